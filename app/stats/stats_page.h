#pragma once
// Page 4 "统计": a year's chooser, the chart of its months and its figures.
// The page shows what its handler loads; it reads the log itself never.

#include <cstdint>
#include <vector>

#include "app/kit/page_placer.h"
#include "app/window/window_controls.h"
#include "log/year_statistics.h"

namespace paylog {

StatsPage buildStatsPage(const PagePlacer& placer);

// The year chosen; 0 before any is offered.
int32_t chosenYear(const StatsPage& page);

// The years offered: those of `years` and `year` itself, which is chosen; no
// signal of a change goes out.
void offerYears(const StatsPage& page, std::vector<int32_t> years, int32_t year);

void showYearStatistics(const StatsPage& page, const YearStatistics& statistics);

}  // namespace paylog
