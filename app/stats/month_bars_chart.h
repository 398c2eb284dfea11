#pragma once
// A year's hours per month as bars, drawn with QPainter: for each month the
// overtime stacked G1, G2, G3, and beside it personal and sick leave and
// absence stacked, each kind in a colour of its own with a legend. A month
// without records is left empty. Hovering a month shows its figures.

#include <QColor>
#include <QWidget>
#include <array>
#include <optional>

#include "core/entry_kind.h"
#include "log/year_statistics.h"

namespace paylog {

class MonthBarsChart : public QWidget {
    Q_OBJECT
  public:
    explicit MonthBarsChart(QWidget* parent = nullptr);

    void showYear(const YearStatistics& statistics);
    const YearStatistics& statistics() const { return statistics_; }

    // Where the bars stand, below the legend and right of the hour scale.
    QRect plotArea() const;
    // The month (1..12) whose column lies under `point`, if any.
    std::optional<int32_t> monthAt(QPoint point) const;
    // The bar of a kind in a month; empty when the month has none of it.
    QRect barOf(int32_t month, EntryKind kind) const;
    // The scale's step, 1, 2 or 5 times a power of ten hours, and its top,
    // the first step at or above every stack.
    int64_t scaleStep() const;
    int64_t scaleTop() const;

    static QColor colourOf(EntryKind kind);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    // A month's place across the plot, and its two bars'.
    struct Column {
        int left = 0, right = 0;  // the column, right exclusive
        int firstBar = 0;         // where the overtime bar begins
        int barWidth = 0;
    };
    Column columnOf(int32_t month) const;

    void paintLegend(QPainter& painter) const;
    void paintScale(QPainter& painter) const;
    void paintMonths(QPainter& painter) const;
    int yOfHours(int64_t hours) const;
    int64_t highestStack() const;

    YearStatistics statistics_;
};

}  // namespace paylog
