#include "app/side_pages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/pay_page.h"
#include "app/picture_button.h"
#include "app/pictures.h"
#include "app/usage_canvas.h"
#include "pay/pay.h"

namespace paylog {

SettingsPage buildSettingsPage(const PagePlacer& placer, WageBoxes& wages) {
    QLabel* warning = newLabel(placer.page(), "透明标签7", "不懂的不要乱改！后续内容以后再添加！",
                               placer.onPage({272, 64, 344, 24}), QColor(0, 136, 255));
    setFontPixelSize(warning, 19);
    addWageItems(placer, WagePage::Settings, wages);

    // Each method is kept as the item's data, so the settings file and the
    // pay calculation never depend on the order of the items.
    newLabel(placer.page(), "透明标签个税计算方法", "个税计算方法：",
             placer.onPage({40, 120, 104, 17}));
    auto* taxMethod = new QComboBox(placer.page());
    taxMethod->setObjectName(formName("组合框个税计算方法"));
    taxMethod->setGeometry(placer.onPage({144, 118, 272, 22}));
    taxMethod->addItem(formName("2011年版（起征点3500元）"), int(TaxMethod::Table2011));
    taxMethod->addItem(formName("2019年起累计预扣法（起征点5000元）"),
                       int(TaxMethod::CumulativeWithholding2019));
    // The longer caption needs more room than the rows above give a label.
    newLabel(placer.page(), "透明标签每月专项附加扣除", "每月专项附加扣除(元)：",
             placer.onPage({40, 152, 152, 17}));
    auto* deduction = new QLineEdit(formName("0"), placer.page());
    deduction->setObjectName(formName("编辑框每月专项附加扣除"));
    deduction->setGeometry(placer.onPage({192, 152, 76, 17}));

    // A row of its own below the settings: it acts on the log, not on the
    // calculation.
    QPushButton* restore = newButton(placer.page(), "按钮从备份恢复", "从备份恢复…",
                                     placer.onPage({40, 192, 120, 26}));
    return {taxMethod, deduction, restore};
}

// The tab control's right edge cuts the canvas off, as laid out.
UsagePage buildUsagePage(const PagePlacer& placer) {
    const QRect canvasRect = placer.onPage({0, 24, 916, 691});
    auto* canvas = new UsageCanvas(usageBackground(canvasRect.size()), placer.page());
    canvas->setObjectName(formName("画板1"));
    canvas->setGeometry(canvasRect);

    const QSize buttonSize(77, 22);
    auto* contact = new PictureButton(feedbackButtonPicture(buttonSize), canvas);
    contact->setObjectName(formName("图形按钮1"));
    contact->setGeometry({QPoint(776, 632), buttonSize});
    return {canvas, contact};
}

}  // namespace paylog
