#pragma once
// The settings file "配置项目.ini" in the data directory: the pay page's wage
// items, the night-shift choice and the tax settings, kept from one run to
// the next. Every value is the control's text as it stood (GBK), unchecked.
// The window names the wage items' keys; the file's section, the shift and
// tax keys are this file's own.

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/ini_file.h"
#include "core/text.h"
#include "pay/pay.h"

namespace paylog {

class FileLayer;

// The file the settings live in: "配置项目.ini" in `dataDir`, or the existing
// file whose name differs from it only in letter case.
std::filesystem::path settingsFilePath(const std::filesystem::path& dataDir);

// Whether the settings file can be read: Ok, Missing, or Unreadable with the
// errno of the refusal (a folder, a pipe or a link to nothing under its
// name, no permission, too large). An unreadable file gives the fallbacks
// and is never replaced.
IniResult checkSettingsFile(const std::filesystem::path& dataDir);

// The values of the wage items' keys, in the order asked; a missing (or
// unreadable) file or key gives the key's fallback (its import default), a
// present empty value the empty text.
std::vector<Text> readWageItems(const std::filesystem::path& dataDir,
                                std::span<const IniKey> items);

// The night-shift choice as stored: "夜班" or "白班" (the default), or
// whatever a hand edit left there.
Text readShiftSetting(const std::filesystem::path& dataDir);

// Whether a stored night-shift choice ticks the night-shift box: only the
// exact text "夜班" does.
bool isNightShift(TextView shiftSetting);

// The tax settings, kept as "按月份" (the law in force in each month),
// "2011" or "2019", and the deduction box's text. Missing keys give the law
// in force and "0"; any other method, which only a hand edit could leave,
// reads as the 2011 table, as it always has (the program wrote "2011" or
// "2019" before the law in force could be chosen).
struct TaxSettings {
    TaxMethodChoice method = TaxMethodChoice::LawInForce;
    Text monthlySpecialDeduction = "0"_gbk;
};
TaxSettings readTaxSettings(const std::filesystem::path& dataDir);

struct SettingsToSave {
    std::vector<IniEntry> wageItems;  // each kept item's key and its box's text, in file order
    bool nightShift = false;          // the night-shift box is ticked
    TaxSettings tax;
};

// Writes every key in one atomic save: the file afterwards holds all the new
// values or, on failure, exactly what it held before. Other lines of the file
// stay as they are. A line break in a box's text becomes a blank, since one
// value is one line of the file. `files` is the file system seam; null means
// the real one.
IniResult saveSettings(const std::filesystem::path& dataDir, const SettingsToSave& settings,
                       const std::shared_ptr<FileLayer>& files = nullptr);

}  // namespace paylog
