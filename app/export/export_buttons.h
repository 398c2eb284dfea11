#pragma once
// The export and print buttons in the free row under the grid's totals,
// left of x 552 (the row's right part is the import's).

#include "app/kit/page_placer.h"

class QCheckBox;
class QPushButton;

namespace paylog {

// The grid's period (everything, a year or a month) to a file or on paper.
struct ExportButtons {
    QPushButton* csv = nullptr;           // 导出CSV…
    QPushButton* xlsx = nullptr;          // 导出Excel…
    QCheckBox* withTotals = nullptr;      // 含合计行
    QPushButton* printPreview = nullptr;  // 打印预览…: a sheet per month
    QPushButton* savePdf = nullptr;       // 存为PDF…
};

ExportButtons buildExportButtons(const PagePlacer& gridPage);

}  // namespace paylog
