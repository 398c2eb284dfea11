#pragma once
// The export and print buttons in the free row under the grid's totals,
// left of x 552 (the row's right part is the import's).

#include "app/kit/page_placer.h"
#include "app/window/window_controls.h"

namespace paylog {

ExportButtons buildExportButtons(const PagePlacer& gridPage);

}  // namespace paylog
