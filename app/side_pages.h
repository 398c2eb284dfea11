#pragma once
// Pages 1 to 3: the log grid, the two calculation settings and the usage page.

#include "app/page_placer.h"
#include "app/window_controls.h"

namespace paylog {

GridPage buildLogGridPage(const PagePlacer& placer);
// The page's wage boxes (working days, sick-leave factor) go into `wages`.
SettingsPage buildSettingsPage(const PagePlacer& placer, WageBoxes& wages);
// `pageCount`: the window's pages, which its keys open.
UsagePage buildUsagePage(const PagePlacer& placer, int pageCount);

}  // namespace paylog
