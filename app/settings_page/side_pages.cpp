#include "app/settings_page/side_pages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/kit/fitting_label.h"
#include "app/pay_page/pay_page.h"
#include "app/kit/picture_button.h"
#include "app/usage/pictures.h"
#include "app/kit/qt_text.h"
#include "app/settings_page/settings_controls.h"
#include "app/window/shortcuts.h"
#include "app/usage/usage_canvas.h"
#include "app/usage/usage_texts.h"
#include "app/pay_page/wage_items.h"
#include "pay/pay.h"

namespace paylog {

SettingsPage buildSettingsPage(const PagePlacer& placer, WageBoxes& wages) {
    QLabel* warning = newLabel(placer.page(), "透明标签7", "不懂的不要乱改！后续内容以后再添加！",
                               placer.onPage({272, 64, 344, 24}), QColor(0, 136, 255));
    setFontPixelSize(warning, 19);
    addWageItems(placer, WagePage::Settings, wages);

    // Each choice is kept as the item's data, so the settings file and the
    // pay calculation never depend on the order of the items. The law in
    // force, the default, comes first.
    QLabel* taxCaption = newLabel(placer.page(), "透明标签个税计算方法", "个税计算方法：",
                                  placer.onPage(settingsCaptionAt(120)));
    auto* taxMethod = new QComboBox(placer.page());
    taxMethod->setObjectName(formName("组合框个税计算方法"));
    taxMethod->setGeometry(placer.onPage({kSettingsBoxX, 118, 272, 22}));
    for (const TaxMethodChoice method : {TaxMethodChoice::LawInForce, TaxMethodChoice::Table2011,
                                         TaxMethodChoice::CumulativeWithholding2019})
        taxMethod->addItem(toQString(taxChoiceName(method)), int(method));
    QLabel* deductionCaption =
        newLabel(placer.page(), "透明标签每月专项附加扣除", "每月专项附加扣除(元)：",
                 placer.onPage(settingsCaptionAt(152)));
    auto* deduction = new QLineEdit(formName("0"), placer.page());
    deduction->setObjectName(formName("编辑框每月专项附加扣除"));
    deduction->setGeometry(placer.onPage(settingsBoxAt(152, 76)));
    // The captions name their controls to a screen reader.
    taxCaption->setBuddy(taxMethod);
    deductionCaption->setBuddy(deduction);

    // A row of its own below the settings: it acts on the log, not on the
    // calculation.
    QPushButton* restore = newButton(placer.page(), "按钮从备份恢复", "从备份恢复…",
                                     placer.onPage({40, 192, 120, 26}));
    return {taxMethod, deduction, restore};
}

// The tab control's right edge cuts the canvas off, as laid out. Below the
// verse and left of the button, what the user looks up rather than reads
// once: the keys and the arrangement file, shown from the start.
UsagePage buildUsagePage(const PagePlacer& placer, int pageCount) {
    const QRect canvasRect = placer.onPage({0, 24, 916, 691});
    auto* canvas = new UsageCanvas(usageBackground(canvasRect.size()), placer.page());
    canvas->setObjectName(formName("画板1"));
    canvas->setGeometry(canvasRect);

    const QSize buttonSize(77, 22);
    auto* contact = new PictureButton(feedbackButtonPicture(buttonSize), canvas);
    contact->setObjectName(formName("图形按钮1"));
    contact->setGeometry({QPoint(776, 632), buttonSize});
    contact->setAccessibleName(formName("意见反馈"));

    QLabel* help = newLabel<FittingLabel>(canvas, "标签快捷键与调休说明", {}, {10, 604, 756, 84});
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(*help, joinTexts({keyboardNote(pageCount), "\n", arrangementFileNote()}));
    return {canvas, contact, help};
}

}  // namespace paylog
