#include "app/settings_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <vector>

#include "app/qt_text.h"
#include "app/wage_items.h"

namespace paylog {
namespace {

TaxSettings taxSettingsOf(const SettingsPage& settings) {
    return {static_cast<TaxMethod>(settings.taxMethod->currentData().toInt()),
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

const Text& taxMethodName(TaxMethod method) {
    if (method == TaxMethod::CumulativeWithholding2019)
        return "2019年起累计预扣法（起征点5000元）"_gbk;
    return "2011年版（起征点3500元）"_gbk;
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
