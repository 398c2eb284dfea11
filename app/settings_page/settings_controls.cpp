#include "app/settings_page/settings_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <vector>

#include "app/kit/qt_text.h"
#include "app/pay_page/wage_items.h"

namespace paylog {
namespace {

TaxSettings taxSettingsOf(const SettingsPage& settings) {
    return {static_cast<TaxMethodChoice>(settings.taxMethod->currentData().toInt()),
            textOf(*settings.specialDeduction)};
}

// The items the settings file keeps, in its order.
std::vector<const WageItem*> keptItems() {
    std::vector<const WageItem*> kept;
    for (const WageItem& item : wageItems())
        if (item.settingsKey) kept.push_back(&item);
    return kept;
}

}  // namespace

void importWageItems(const WageBoxes& wages, const std::filesystem::path& dataDir) {
    const std::vector<const WageItem*> items = keptItems();
    std::vector<IniKey> keys;
    for (const WageItem* item : items)
        keys.push_back({gbk(item->settingsKey), gbk(item->importDefault)});
    const std::vector<Text> values = readWageItems(dataDir, keys);
    for (std::size_t i = 0; i < items.size(); ++i) setText(wages[items[i]->input], values[i]);
}

SettingsToSave settingsOfWindow(const WageBoxes& wages, const LogGroup& log,
                                const SettingsPage& settings) {
    SettingsToSave saved;
    for (const WageItem* item : keptItems())
        saved.wageItems.push_back({gbk(item->settingsKey), textOf(wages[item->input])});
    saved.nightShift = log.nightShift->isChecked();
    saved.tax = taxSettingsOf(settings);
    return saved;
}

const Text& taxChoiceName(TaxMethodChoice method) {
    switch (method) {
        case TaxMethodChoice::LawInForce:
            return "按所选月份适用的税法"_gbk;
        case TaxMethodChoice::CumulativeWithholding2019:
            return taxMethodName(TaxMethod::CumulativeWithholding2019);
        case TaxMethodChoice::Table2011:
            break;
    }
    return taxMethodName(TaxMethod::Table2011);
}

const Text& taxMethodName(TaxMethod method) {
    switch (method) {
        case TaxMethod::CumulativeWithholding2019:
            return "2019年起累计预扣法（起征点5000元）"_gbk;
        case TaxMethod::Table2018:
            return "2018年10月起月度税率表（起征点5000元）"_gbk;
        case TaxMethod::Table2011:
            break;
    }
    return "2011年版（起征点3500元）"_gbk;
}

const Text& taxMethodTag(TaxMethod method) {
    switch (method) {
        case TaxMethod::CumulativeWithholding2019:
            return "（2019累计预扣）"_gbk;
        case TaxMethod::Table2018:
            return "（2018税率表）"_gbk;
        case TaxMethod::Table2011:
            break;
    }
    return "（2011税率表）"_gbk;
}

PayInputs payInputsOf(const WageBoxes& wages) {
    PayInputs inputs;
    for (int input = 0; input < kPayInputCount; ++input)
        inputs[input] = textOf(wages[PayInput(input)]);
    return inputs;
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
