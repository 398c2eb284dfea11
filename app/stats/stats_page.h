#pragma once
// Page "统计": a year's chooser, the chart of its months and its figures.
// The page shows what its handler loads; it reads the log itself never.

#include <cstdint>
#include <vector>

#include "app/kit/page_placer.h"
#include "log/year_statistics.h"

class QComboBox;
class QLabel;

namespace paylog {

class MonthBarsChart;

// A year of the log at a glance.
struct StatsPage {
    QComboBox* year = nullptr;  // the year shown (the item's data)
    MonthBarsChart* chart = nullptr;
    QLabel* totals = nullptr;        // the year's sums
    QLabel* averages = nullptr;      // per month with records
    QLabel* busiestMonth = nullptr;  // the month of most overtime
};

StatsPage buildStatsPage(const PagePlacer& placer);

// The year chosen; 0 before any is offered.
int32_t chosenYear(const StatsPage& page);

// The years offered: those of `years` and `year` itself, which is chosen; no
// signal of a change goes out.
void offerYears(const StatsPage& page, std::vector<int32_t> years, int32_t year);

void showYearStatistics(const StatsPage& page, const YearStatistics& statistics);

}  // namespace paylog
