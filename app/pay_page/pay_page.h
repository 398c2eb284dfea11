#pragma once
// Page 0 "工资计算": the wage items, the figures and month labels, the log's
// entry controls and the month progress bar.

#include <vector>

#include "app/kit/page_placer.h"
#include "app/window/window_controls.h"
#include "core/date_time.h"

namespace paylog {

// `today` is the day the date box starts on. The page's wage boxes go into
// `wages`.
PayPage buildPayPage(const PagePlacer& placer, DateTime today, WageBoxes& wages);

// The wage items of `page` with their captions, each box into `wages`;
// returns the boxes from top to bottom.
std::vector<QLineEdit*> addWageItems(const PagePlacer& placer, WagePage page, WageBoxes& wages);

}  // namespace paylog
