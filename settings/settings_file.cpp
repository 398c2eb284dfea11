#include "settings/settings_file.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/file_names.h"

namespace paylog {
namespace {

const Text& sectionName() {
    const Text& kSection = "工资总项目"_gbk;
    return kSection;
}

const Text& shiftKey() {
    const Text& kKey = "夜班"_gbk;
    return kKey;
}
const Text& nightShiftValue() {
    const Text& kNight = "夜班"_gbk;
    return kNight;
}
const Text& dayShiftValue() {
    const Text& kDay = "白班"_gbk;
    return kDay;
}

const Text& taxMethodKey() {
    const Text& kKey = "个税计算方法"_gbk;
    return kKey;
}
const Text& specialDeductionKey() {
    const Text& kKey = "每月专项附加扣除"_gbk;
    return kKey;
}
const Text& kTaxMethod2011 = "2011"_gbk;
const Text& kTaxMethod2019 = "2019"_gbk;
const Text& kTaxMethodInForce = "按月份"_gbk;

const Text& taxMethodValue(TaxMethodChoice method) {
    switch (method) {
        case TaxMethodChoice::LawInForce:
            return kTaxMethodInForce;
        case TaxMethodChoice::CumulativeWithholding2019:
            return kTaxMethod2019;
        case TaxMethodChoice::Table2011:
            break;
    }
    return kTaxMethod2011;
}

TaxMethodChoice taxMethodOfValue(TextView value) {
    if (value == kTaxMethodInForce) return TaxMethodChoice::LawInForce;
    if (value == kTaxMethod2019) return TaxMethodChoice::CumulativeWithholding2019;
    return TaxMethodChoice::Table2011;
}

// The edit boxes are single-line, but a paste can still bring a line break.
// It would make the value's tail a line of its own, so it becomes a blank.
Text oneLine(Text value) {
    std::string bytes = std::move(value).bytes();
    std::replace_if(
        bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return Text::ofBytes(std::move(bytes));
}

std::vector<Text> readSettings(const std::filesystem::path& dataDir, std::span<const IniKey> keys) {
    return readIniFile(settingsFilePath(dataDir), sectionName(), keys).values;
}

}  // namespace

std::filesystem::path settingsFilePath(const std::filesystem::path& dataDir) {
    return resolveIgnoringCase(dataDir, "配置项目.ini");
}

IniResult checkSettingsFile(const std::filesystem::path& dataDir) {
    return readIniFile(settingsFilePath(dataDir), sectionName(), {}).result;
}

std::vector<Text> readWageItems(const std::filesystem::path& dataDir,
                                std::span<const IniKey> items) {
    return readSettings(dataDir, items);
}

Text readShiftSetting(const std::filesystem::path& dataDir) {
    return readIniFileValue(settingsFilePath(dataDir), sectionName(), shiftKey(), dayShiftValue());
}

bool isNightShift(TextView shiftSetting) { return shiftSetting == nightShiftValue(); }

TaxSettings readTaxSettings(const std::filesystem::path& dataDir) {
    TaxSettings tax;
    const std::vector<IniKey> keys = {{taxMethodKey(), taxMethodValue(tax.method)},
                                      {specialDeductionKey(), tax.monthlySpecialDeduction}};
    std::vector<Text> values = readSettings(dataDir, keys);
    tax.method = taxMethodOfValue(values[0]);
    tax.monthlySpecialDeduction = std::move(values[1]);
    return tax;
}

IniResult saveSettings(const std::filesystem::path& dataDir, const SettingsToSave& settings,
                       const std::shared_ptr<FileLayer>& files) {
    std::vector<IniEntry> entries;
    for (const IniEntry& item : settings.wageItems)
        entries.push_back({item.key, oneLine(item.value)});
    entries.push_back({shiftKey(), settings.nightShift ? nightShiftValue() : dayShiftValue()});
    entries.push_back({taxMethodKey(), taxMethodValue(settings.tax.method)});
    entries.push_back({specialDeductionKey(), oneLine(settings.tax.monthlySpecialDeduction)});
    return writeIniFile(settingsFilePath(dataDir), sectionName(), entries, files);
}

}  // namespace paylog
