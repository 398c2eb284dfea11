#include "app/export/month_sheet_painter.h"

#include <QApplication>
#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <numeric>

#include "app/kit/qt_text.h"
#include "core/line_count.h"

namespace paylog {
namespace {

constexpr double kMargin = 15;         // mm, around the PDF's pages
constexpr double kSmallestPoints = 6;  // a figure too long shrinks down to this
// The grid's columns, in shares of the page's width: the date, the five
// hour columns, the remark, the weekday, the night flag, the absence.
constexpr std::array<double, kGridColumnCount> kColumnShares = {2.1, 1,   1,   1,   1.1,
                                                                1.1, 2.6, 1.7, 0.8, 1.1};
const QColor kRuleColour(160, 160, 160);
const QColor kHeaderShade(230, 230, 230);

// A PDF viewer copies and finds text by the table Qt writes from each
// embedded font's own map of characters to shapes, taking for each shape
// the first character that has it. The interface's CJK font gives 工 the
// shape of the radical ⼯ (U+2F2F, which comes first) and the digit of
// "G1" a shape of its own that no character maps to, so copied text would
// read "G ⼯资". Latin letters and digits are therefore set in DejaVu Sans
// and Chinese in Droid Sans Fallback, neither of which shares shapes so;
// where they are missing, the interface's font still draws the page.
QStringList paperFamilies() {
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Droid Sans Fallback"),
            QApplication::font().family()};
}

// The longest of a text's lines.
int widestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The most lines of a row's cells: a remark may hold line breaks (an
// import brings them).
int linesOf(const SheetLine& cells) {
    int most = 1;
    for (const Text& cell : cells) most = std::max(most, int(lineCount(cell)));
    return most;
}

class SheetPainter {
  public:
    SheetPainter(QPainter& painter, QRect area, int dpi)
        : painter_(painter), area_(area), dpi_(dpi) {}

    void paint(const MonthSheet& sheet) {
        y_ = area_.top();
        line(sheet.heading, font(15, true), Qt::AlignHCenter);
        y_ += mm(2);
        line(sheet.taxRule, font(9.5, false), Qt::AlignLeft);
        if (!sheet.taxNote.empty()) line(sheet.taxNote, font(9.5, false), Qt::AlignLeft);
        y_ += mm(1);
        figures(sheet);
        y_ += mm(4);
        const int notesHeight = notesHeightOf(sheet);
        days(sheet, area_.bottom() - notesHeight - mm(3) - y_);
        y_ += mm(3);
        for (const Text& text : sheet.calendar) line(text, font(9, false), Qt::AlignLeft);
        painter_.setPen(Qt::darkGray);
        line(sheet.basis, font(8, false), Qt::AlignLeft);
        painter_.setPen(Qt::black);
    }

  private:
    int mm(double millimetres) const { return int(millimetres * dpi_ / 25.4 + 0.5); }

    QFont font(double points, bool bold) const {
        QFont f;
        f.setFamilies(paperFamilies());
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }

    int lineHeight(const QFont& f) const { return QFontMetrics(f, painter_.device()).height(); }

    void line(const Text& text, const QFont& f, Qt::Alignment align) {
        painter_.setFont(f);
        const QRect room(area_.left(), y_, area_.width(), lineHeight(f));
        painter_.drawText(room, align | Qt::AlignVCenter, toQString(text));
        y_ += room.height();
    }

    int notesHeightOf(const MonthSheet& sheet) const {
        return int(sheet.calendar.size()) * lineHeight(font(9, false)) + lineHeight(font(8, false));
    }

    // Shrunk until it fits `room`, down to the smallest readable size.
    void fitted(const QString& text, QRect room, double points, Qt::Alignment align,
                bool bold = false) {
        QFont f = font(points, bold);
        while (f.pointSizeF() > kSmallestPoints &&
               widestLine(QFontMetrics(f, painter_.device()), text) > room.width())
            f.setPointSizeF(f.pointSizeF() - 0.5);
        painter_.setFont(f);
        painter_.drawText(room, align | Qt::AlignVCenter, text);
    }

    // The figures in the pay page's three columns, framed.
    void figures(const MonthSheet& sheet) {
        std::size_t rows = 0;
        for (const auto& column : sheet.figures) rows = std::max(rows, column.size());
        const int rowHeight = lineHeight(font(9, false)) + mm(1);
        const int columnWidth = area_.width() / int(kSheetFigureColumns);
        const QRect frame(area_.left(), y_, columnWidth * int(kSheetFigureColumns),
                          rowHeight * int(rows));
        painter_.setPen(kRuleColour);
        painter_.drawRect(frame);
        for (std::size_t c = 1; c < kSheetFigureColumns; ++c)
            painter_.drawLine(frame.left() + int(c) * columnWidth, frame.top(),
                              frame.left() + int(c) * columnWidth, frame.bottom());
        painter_.setPen(Qt::black);
        for (std::size_t c = 0; c < kSheetFigureColumns; ++c)
            for (std::size_t r = 0; r < sheet.figures[c].size(); ++r) {
                const QRect cell(frame.left() + int(c) * columnWidth + mm(1.5),
                                 frame.top() + int(r) * rowHeight, columnWidth - mm(3), rowHeight);
                fitted(toQString(sheet.figures[c][r]), cell, 9, Qt::AlignLeft);
            }
        y_ = frame.bottom() + 1;
    }

    // The month's days as the grid shows them, the titles shaded and the
    // totals in bold; a day with a remark of several lines has a row of as
    // many lines, and the lines are as high as the page leaves room for.
    void days(const MonthSheet& sheet, int room) {
        int lines = 2;
        for (const SheetLine& line : sheet.lines) lines += linesOf(line);
        const int preferred = lineHeight(font(8.5, false)) + mm(1);
        const int unit = std::min(preferred, room / lines);
        const double points = 8.5 * std::min(1.0, double(unit) / preferred);
        const double shares = std::accumulate(kColumnShares.begin(), kColumnShares.end(), 0.0);
        std::array<int, kGridColumnCount + 1> x{};
        double share = 0;
        for (std::size_t c = 0; c <= kGridColumnCount; ++c) {
            x[c] = area_.left() + int(area_.width() * share / shares + 0.5);
            if (c < kGridColumnCount) share += kColumnShares[c];
        }
        std::vector<int> rules{y_};
        const auto row = [&](const SheetLine& cells, bool bold, bool shaded) {
            const int top = rules.back();
            const int height = unit * linesOf(cells);
            if (shaded) painter_.fillRect(QRect(x[0], top, x.back() - x[0], height), kHeaderShade);
            for (std::size_t c = 0; c < kGridColumnCount; ++c) {
                const QRect cell(x[c] + mm(1), top, x[c + 1] - x[c] - mm(2), height);
                fitted(toQString(cells[c]), cell, points, Qt::AlignLeft, bold);
            }
            rules.push_back(top + height);
        };
        row(sheet.titles, true, true);
        for (const SheetLine& line : sheet.lines) row(line, false, false);
        row(sheet.totals, true, true);
        const int bottom = rules.back();
        painter_.setPen(kRuleColour);
        for (const int r : rules) painter_.drawLine(x[0], r, x.back(), r);
        for (const int column : x) painter_.drawLine(column, y_, column, bottom);
        painter_.setPen(Qt::black);
        y_ = bottom;
    }

    QPainter& painter_;
    QRect area_;
    int dpi_;
    int y_ = 0;
};

}  // namespace

void paintMonthSheets(QPagedPaintDevice& device, const std::vector<MonthSheet>& sheets) {
    QPainter painter(&device);
    const int dpi = device.logicalDpiY();
    const QRect area(QPoint(0, 0), device.pageLayout().paintRectPixels(dpi).size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        if (i > 0) device.newPage();
        SheetPainter(painter, area, dpi).paint(sheets[i]);
    }
}

QByteArray monthSheetsPdf(const std::vector<MonthSheet>& sheets, const Text& title) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(toQString(title));
        writer.setCreator(QApplication::applicationName());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(kMargin, kMargin, kMargin, kMargin),
                              QPageLayout::Millimeter);
        paintMonthSheets(writer, sheets);
    }
    return pdf.data();
}

}  // namespace paylog
