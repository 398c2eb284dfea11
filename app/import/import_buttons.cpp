/*
 * Builds the two import buttons on the grid page, side by side in one row, each given a tooltip
 * through formName.
 */
#include "app/import/import_buttons.h"

#include <QPushButton>

namespace paylog {

ImportButtons buildImportButtons(const PagePlacer& placer) {
    QWidget* page = placer.page();
    ImportButtons buttons;
    // Both buttons are 26 high at y 686; this one ends at x 656 (560 + 96), leaving 8 before the
    // next one at 664.
    buttons.importCsv = newButton(page, "按钮表格导入", "导入…", placer.onPage({560, 686, 96, 26}));
    buttons.importCsv->setToolTip(formName("从CSV文件导入加班记录（本程序导出的表格）"));
    buttons.mergeLog =
        newButton(page, "按钮合并加班记录", "合并加班记录…", placer.onPage({664, 686, 168, 26}));
    buttons.mergeLog->setToolTip(
        formName("把另一份加班记录文件（备份、另一台电脑上的副本）中的日期合并进来"));
    return buttons;
}

}  // namespace paylog
