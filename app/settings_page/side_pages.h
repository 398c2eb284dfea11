#pragma once
// Pages 2 and 3: the two calculation settings and the usage page (page 1,
// the log grid, is in log_grid_page.h).

#include "app/kit/page_placer.h"
#include "app/window/window_controls.h"

namespace paylog {

// The page's wage boxes (working days, sick-leave factor) go into `wages`.
SettingsPage buildSettingsPage(const PagePlacer& placer, WageBoxes& wages);
// `pageCount`: the window's pages, which its keys open.
UsagePage buildUsagePage(const PagePlacer& placer, int pageCount);

}  // namespace paylog
