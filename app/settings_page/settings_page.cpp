#include "app/settings_page/settings_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "app/kit/qt_text.h"
#include "app/kit/tax_method_names.h"

namespace paylog {

SettingsPage buildSettingsPage(const PagePlacer& placer,
                               const std::function<void()>& addWageBoxes) {
    QLabel* warning = newLabel(placer.page(), "透明标签7", "不懂的不要乱改！后续内容以后再添加！",
                               placer.onPage({272, 64, 344, 24}), QColor(0, 136, 255));
    setFontPixelSize(warning, 19);
    addWageBoxes();

    // Each choice is kept as the item's data, so the settings file and the
    // pay calculation never depend on the order of the items. The law in
    // force, the default, comes first.
    QLabel* taxCaption = newLabel(placer.page(), "透明标签个税计算方法", "个税计算方法：",
                                  placer.onPage(kSettingsColumn.caption(2)));
    auto* taxMethod = new QComboBox(placer.page());
    taxMethod->setObjectName(formName("组合框个税计算方法"));
    taxMethod->setGeometry(placer.onPage({kSettingsColumn.boxX, 118, 272, 22}));
    for (const TaxMethodChoice method : {TaxMethodChoice::LawInForce, TaxMethodChoice::Table2011,
                                         TaxMethodChoice::CumulativeWithholding2019})
        taxMethod->addItem(toQString(taxChoiceName(method)), int(method));
    QLabel* deductionCaption =
        newLabel(placer.page(), "透明标签每月专项附加扣除", "每月专项附加扣除(元)：",
                 placer.onPage(kSettingsColumn.caption(3)));
    auto* deduction = new QLineEdit(formName("0"), placer.page());
    deduction->setObjectName(formName("编辑框每月专项附加扣除"));
    deduction->setGeometry(placer.onPage(kSettingsColumn.boxAt(3)));
    // The captions name their controls to a screen reader.
    taxCaption->setBuddy(taxMethod);
    deductionCaption->setBuddy(deduction);

    // A row of its own below the settings: it acts on the log, not on the
    // calculation.
    QPushButton* restore = newButton(placer.page(), "按钮从备份恢复", "从备份恢复…",
                                     placer.onPage({40, 192, 120, 26}));
    return {taxMethod, deduction, restore};
}

TaxSettings taxSettingsOf(const SettingsPage& settings) {
    return {static_cast<TaxMethodChoice>(settings.taxMethod->currentData().toInt()),
            textOf(*settings.specialDeduction)};
}

void showTaxSettings(const SettingsPage& settings, const TaxSettings& tax) {
    settings.taxMethod->setCurrentIndex(settings.taxMethod->findData(int(tax.method)));
    setText(*settings.specialDeduction, tax.monthlySpecialDeduction);
}

TaxChoice taxChoiceOf(const SettingsPage& settings, DateTime day) {
    TaxSettings tax = taxSettingsOf(settings);
    return {tax.method, std::move(tax.monthlySpecialDeduction), monthOf(day), yearOf(day)};
}

}  // namespace paylog
