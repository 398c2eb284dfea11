#include "app/export/export_buttons.h"

#include <QCheckBox>
#include <QPushButton>

namespace paylog {

ExportButtons buildExportButtons(const PagePlacer& placer) {
    QWidget* page = placer.page();
    ExportButtons buttons;
    buttons.csv = newButton(page, "按钮导出CSV", "导出CSV…", placer.onPage({8, 686, 96, 26}));
    buttons.xlsx =
        newButton(page, "按钮导出Excel", "导出Excel…", placer.onPage({112, 686, 104, 26}));
    buttons.withTotals = new QCheckBox(formName("含合计行"), page);
    buttons.withTotals->setObjectName(formName("选择框导出合计行"));
    buttons.withTotals->setGeometry(placer.onPage({224, 689, 88, 20}));
    buttons.withTotals->setChecked(true);
    buttons.printPreview =
        newButton(page, "按钮打印预览", "打印预览…", placer.onPage({328, 686, 104, 26}));
    buttons.savePdf =
        newButton(page, "按钮存为PDF", "存为PDF…", placer.onPage({440, 686, 104, 26}));
    const QString scope = formName("表格所选的范围：全部、一年或一个月");
    buttons.csv->setToolTip(formName("把") + scope + formName("的记录导出为CSV文件"));
    buttons.xlsx->setToolTip(formName("把") + scope + formName("的记录导出为Excel文件（.xlsx）"));
    buttons.printPreview->setToolTip(formName("每月一页：工资、当月记录与合计、节假日与上限"));
    buttons.savePdf->setToolTip(formName("把打印的内容存为PDF文件，每月一页"));
    return buttons;
}

}  // namespace paylog
