#include "app/kit/fitting_label.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace paylog {
namespace {

// Where a line may break: after a blank or the punctuation that ends a part
// of a sentence; after a line break it must.
bool breaksAfter(QChar c) {
    return c == u' ' || c == u'\n' || c == u':' || c == u',' || c == u';' ||
           c == u'\u3001' /* 、 */ || c == u'\u3002' /* 。 */ || c == u'\uFF1A' /* ： */ ||
           c == u'\uFF0C' /* ， */ || c == u'\uFF1B' /* ； */;
}

// The text cut after each place a line may break; blanks stay with the word
// before them.
QStringList wordsOf(const QString& text) {
    QStringList words;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool lastOfRun = i + 1 == text.size() || !(text[i] == u' ' && text[i + 1] == u' ');
        if (breaksAfter(text[i]) && lastOfRun) {
            words << text.mid(start, i + 1 - start);
            start = i + 1;
        }
    }
    if (start < text.size()) words << text.mid(start);
    return words;
}

// What of a line shows: not the blanks or the line break at its end.
QString visiblePart(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == u' ' || line[end - 1] == u'\n')) --end;
    return line.left(end);
}

int widthOf(const QFontMetrics& metrics, const QString& line) {
    return metrics.horizontalAdvance(visiblePart(line));
}

// The words filled into lines of `width`, each line as full as it can be; a
// word wider than that stands alone on its line.
QStringList fill(const QFontMetrics& metrics, const QStringList& words, int width) {
    QStringList lines;
    for (const QString& word : words) {
        const bool lineEnded = !lines.isEmpty() && lines.back().endsWith(u'\n');
        if (!lines.isEmpty() && !lineEnded && widthOf(metrics, lines.back() + word) <= width)
            lines.back() += word;
        else
            lines << word;
    }
    return lines;
}

bool fits(const QFontMetrics& metrics, const QStringList& lines, int width, int maxLines) {
    return lines.size() <= maxLines &&
           std::all_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return widthOf(metrics, line) <= width; });
}

int maxLinesOf(const QFontMetrics& metrics, QRect room) {
    return std::max(1, room.height() / metrics.lineSpacing());
}

int pixelSizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

}  // namespace

FittingLabel::FittingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

FittingLabel::Shown FittingLabel::shown() const {
    const QRect room = contentsRect();
    const QStringList words = wordsOf(text());
    QFont font = this->font();
    for (int size = pixelSizeOf(font); size >= kSmallestPixelSize; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        const QStringList lines = fill(metrics, words, room.width());
        if (fits(metrics, lines, room.width(), maxLinesOf(metrics, room)))
            return {font, lines, false};
    }
    // At the smallest size: the lines that fit, then the rest cut short.
    const QFontMetrics metrics(font);
    const QStringList all = fill(metrics, words, room.width());
    QStringList lines;
    while (lines.size() + 1 < std::min(all.size(), qsizetype(maxLinesOf(metrics, room))) &&
           widthOf(metrics, all[lines.size()]) <= room.width())
        lines << all[lines.size()];
    const QString rest = all.sliced(lines.size()).join(QString()).replace(u'\n', u' ').trimmed();
    lines << metrics.elidedText(rest, Qt::ElideRight, room.width());
    return {font, lines, true};
}

void FittingLabel::paintEvent(QPaintEvent*) {
    const Shown fitted = shown();
    QPainter painter(this);
    painter.setFont(fitted.font);
    const QFontMetrics metrics(fitted.font);
    const QRect room = contentsRect();
    const int blockHeight = int(fitted.lines.size()) * metrics.lineSpacing();
    int y = room.top();
    if (alignment() & Qt::AlignVCenter) y += (room.height() - blockHeight) / 2;
    if (alignment() & Qt::AlignBottom) y += room.height() - blockHeight;
    const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
    for (const QString& line : fitted.lines) {
        style()->drawItemText(&painter, QRect(room.left(), y, room.width(), metrics.lineSpacing()),
                              horizontal | Qt::AlignVCenter, palette(), isEnabled(),
                              visiblePart(line), foregroundRole());
        y += metrics.lineSpacing();
    }
}

// Only a text cut short needs its tooltip.
bool FittingLabel::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QLabel::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (shown().cutShort)
        QToolTip::showText(help->globalPos(), text(), this);
    else
        QToolTip::hideText();
    return true;
}

}  // namespace paylog
