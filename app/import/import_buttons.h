#pragma once
// The import buttons on the grid page, in the right part of the row under
// the grid's totals (from x 560).

#include "app/kit/page_placer.h"

class QPushButton;

namespace paylog {

struct ImportButtons {
    QPushButton* importCsv = nullptr;  // 导入…: days from a CSV file
    QPushButton* mergeLog = nullptr;   // 合并加班记录…: days from another log file
};

ImportButtons buildImportButtons(const PagePlacer& gridPage);

}  // namespace paylog
