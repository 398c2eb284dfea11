#pragma once
// Page 1 "加班明细": the period's choice, the grid with its date column kept
// in view, the period's totals, and the buttons that correct a day. The
// page shows what the handlers load; it reads the log itself never.

#include <optional>

#include "app/kit/page_placer.h"
#include "app/window/window_controls.h"
#include "log/log_grid.h"

namespace paylog {

GridPage buildLogGridPage(const PagePlacer& placer);

// The period the year and month boxes choose.
LogPeriod chosenPeriod(const GridPage& page);

// The boxes set to `period`, the years offered being those of `years` and
// the period's own; no signal of a change goes out.
void choosePeriod(const GridPage& page, const LogPeriod& period,
                  const std::vector<int32_t>& years = {});

// The rows and the totals of a fill: a month or a year in date order when
// it is first shown, the whole log in its stored order; then in the order
// the user chose by the titles. The day that was selected stays selected;
// when it is gone, the row in its place is.
void showLogGrid(const GridPage& page, const LogPeriod& period, LogGrid grid);

// The day of the selected row, if a row is selected.
std::optional<DateTime> selectedDay(const GridPage& page);

}  // namespace paylog
