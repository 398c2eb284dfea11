#include "app/stats/month_bars_chart.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "app/kit/page_placer.h"
#include "app/kit/qt_text.h"

namespace paylog {
namespace {

constexpr int kLegendHeight = 28;
constexpr int kScaleWidth = 48;
constexpr int kMonthLabelHeight = 22;
constexpr int kTopRoom = 16;  // for the overtime sum over the highest bar
constexpr int64_t kMostScaleSteps = 8;

constexpr std::array<EntryKind, 3> kOvertimeKinds = {EntryKind::G1, EntryKind::G2, EntryKind::G3};
constexpr std::array<EntryKind, 3> kLeaveKinds = {EntryKind::PersonalLeave, EntryKind::SickLeave,
                                                  EntryKind::Absence};

QString kindName(EntryKind kind) {
    switch (kind) {
        case EntryKind::G1:
            return formName("加班G1");
        case EntryKind::G2:
            return formName("加班G2");
        case EntryKind::G3:
            return formName("加班G3");
        case EntryKind::PersonalLeave:
            return formName("事假");
        case EntryKind::SickLeave:
            return formName("病假");
        case EntryKind::Absence:
            break;
    }
    return formName("旷工");
}

// A stack counts what was worked or missed: a month whose corrections take
// a kind below zero draws nothing of it.
int64_t shownHours(const MonthFigures& month, EntryKind kind) {
    return std::max<int64_t>(0, month.sums.hours[std::size_t(kind)]);
}

template <std::size_t N>
int64_t stackOf(const MonthFigures& month, const std::array<EntryKind, N>& kinds) {
    int64_t sum = 0;
    for (const EntryKind kind : kinds) sum += shownHours(month, kind);
    return sum;
}

// The smallest step of 1, 2 or 5 times a power of ten hours that reaches
// the highest stack in at most eight steps, so that the scale reads in
// round numbers and ends just above the tallest bar (105 h: to 120 by 20).
int64_t roundStep(int64_t highest) {
    const int64_t wanted = std::max<int64_t>(1, highest);
    for (int64_t power = 1;; power *= 10)
        for (const int64_t factor : {1, 2, 5})
            if (factor * power * kMostScaleSteps >= wanted) return factor * power;
}

int64_t stepsTo(int64_t highest, int64_t step) {
    return std::max<int64_t>(1, (highest + step - 1) / step);
}

}  // namespace

MonthBarsChart::MonthBarsChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void MonthBarsChart::showYear(const YearStatistics& statistics) {
    statistics_ = statistics;
    setAccessibleDescription(toQString(yearTotalsText(statistics)));
    update();
}

QColor MonthBarsChart::colourOf(EntryKind kind) {
    switch (kind) {
        case EntryKind::G1:
            return {66, 133, 244};
        case EntryKind::G2:
            return {251, 140, 0};
        case EntryKind::G3:
            return {211, 47, 47};
        case EntryKind::PersonalLeave:
            return {124, 179, 66};
        case EntryKind::SickLeave:
            return {0, 172, 193};
        case EntryKind::Absence:
            break;
    }
    return {120, 120, 120};
}

QRect MonthBarsChart::plotArea() const {
    return rect().adjusted(kScaleWidth, kLegendHeight + kTopRoom, -8, -kMonthLabelHeight);
}

int64_t MonthBarsChart::highestStack() const {
    int64_t highest = 0;
    for (const MonthFigures& month : statistics_.months)
        highest = std::max({highest, stackOf(month, kOvertimeKinds), stackOf(month, kLeaveKinds)});
    return highest;
}

int64_t MonthBarsChart::scaleStep() const { return roundStep(highestStack()); }

int64_t MonthBarsChart::scaleTop() const {
    const int64_t step = scaleStep();
    return step * stepsTo(highestStack(), step);
}

int MonthBarsChart::yOfHours(int64_t hours) const {
    const QRect plot = plotArea();
    return plot.bottom() + 1 -
           static_cast<int>(static_cast<double>(hours) * plot.height() / scaleTop() + 0.5);
}

std::optional<int32_t> MonthBarsChart::monthAt(QPoint point) const {
    const QRect plot = plotArea();
    if (point.x() < plot.left() || point.x() > plot.right() || point.y() < kLegendHeight ||
        point.y() >= height())
        return std::nullopt;
    return std::min<int32_t>(kMonthsPerYear,
                             1 + (point.x() - plot.left()) * kMonthsPerYear / plot.width());
}

// Each month's column holds the two stacks side by side, with room between
// the months.
MonthBarsChart::Column MonthBarsChart::columnOf(int32_t month) const {
    const QRect plot = plotArea();
    Column column;
    column.left = plot.left() + (month - 1) * plot.width() / kMonthsPerYear;
    column.right = plot.left() + month * plot.width() / kMonthsPerYear;
    const int gap = (column.right - column.left) / 6;
    column.barWidth = (column.right - column.left - 2 * gap) / 2;
    column.firstBar = column.left + gap;
    return column;
}

QRect MonthBarsChart::barOf(int32_t month, EntryKind kind) const {
    const MonthFigures& figures = statistics_.months[std::size_t(month - 1)];
    if (!figures.hasRecords() || shownHours(figures, kind) == 0) return {};
    const Column column = columnOf(month);
    const bool overtime =
        std::find(kOvertimeKinds.begin(), kOvertimeKinds.end(), kind) != kOvertimeKinds.end();
    const auto& stack = overtime ? kOvertimeKinds : kLeaveKinds;
    int64_t below = 0;
    for (const EntryKind lower : stack) {
        if (lower == kind) break;
        below += shownHours(figures, lower);
    }
    const int x = column.firstBar + (overtime ? 0 : column.barWidth);
    const int bottom = yOfHours(below);
    const int top = yOfHours(below + shownHours(figures, kind));
    return QRect(QPoint(x, top), QPoint(x + column.barWidth - 1, bottom - 1));
}

void MonthBarsChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    paintLegend(painter);
    paintScale(painter);
    paintMonths(painter);
}

void MonthBarsChart::paintLegend(QPainter& painter) const {
    const QFontMetrics metrics = painter.fontMetrics();
    int x = kScaleWidth;
    const int swatch = 12;
    const int y = (kLegendHeight - swatch) / 2;
    for (const auto& stack : {kOvertimeKinds, kLeaveKinds}) {
        for (const EntryKind kind : stack) {
            painter.fillRect(QRect(x, y, swatch, swatch), colourOf(kind));
            x += swatch + 4;
            const QString name = kindName(kind);
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(QRect(x, 0, metrics.horizontalAdvance(name) + 2, kLegendHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, name);
            x += metrics.horizontalAdvance(name) + 16;
        }
        x += 16;
    }
    const QString note = formName("每月左栏为加班，右栏为请假与旷工（小时）");
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRect(x, 0, width() - x - 8, kLegendHeight), Qt::AlignRight | Qt::AlignVCenter,
                     note);
}

void MonthBarsChart::paintScale(QPainter& painter) const {
    const QRect plot = plotArea();
    const int64_t step = scaleStep();
    for (int64_t i = 0; step * i <= scaleTop(); ++i) {
        const int y = yOfHours(step * i);
        painter.setPen(i == 0 ? palette().color(QPalette::Text) : QColor(224, 224, 224));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(0, y - 10, kScaleWidth - 6, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(step * i));
    }
}

void MonthBarsChart::paintMonths(QPainter& painter) const {
    const QRect plot = plotArea();
    for (int32_t month = 1; month <= kMonthsPerYear; ++month) {
        const MonthFigures& figures = statistics_.months[std::size_t(month - 1)];
        const Column column = columnOf(month);
        // A month without records reads as such, below its empty column.
        painter.setPen(figures.hasRecords() ? palette().color(QPalette::Text)
                                            : palette().color(QPalette::PlaceholderText));
        painter.drawText(QRect(column.left, plot.bottom() + 2, column.right - column.left,
                               kMonthLabelHeight - 2),
                         Qt::AlignCenter, QString::number(month) + formName("月"));
        if (!figures.hasRecords()) continue;
        for (const auto& stack : {kOvertimeKinds, kLeaveKinds})
            for (const EntryKind kind : stack) {
                const QRect bar = barOf(month, kind);
                if (!bar.isEmpty()) painter.fillRect(bar, colourOf(kind));
            }
        // The overtime sum over its stack.
        const int64_t overtime = stackOf(figures, kOvertimeKinds);
        if (overtime == 0) continue;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(column.firstBar - 8, yOfHours(overtime) - kTopRoom,
                               column.barWidth + 16, kTopRoom),
                         Qt::AlignHCenter | Qt::AlignBottom, QString::number(overtime));
    }
}

bool MonthBarsChart::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<int32_t> month = monthAt(help->pos());
    if (month) {
        QToolTip::showText(help->globalPos(), toQString(monthFiguresText(statistics_, *month)),
                           this);
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

}  // namespace paylog
