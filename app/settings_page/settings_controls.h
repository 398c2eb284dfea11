#pragma once
// Between the settings file and the window's controls: the wage items' edit
// boxes, the night-shift box and the tax choice on page "设置".

#include <filesystem>

#include "app/window/window_controls.h"
#include "core/date_time.h"
#include "settings/settings_file.h"

namespace paylog {

// The kept wage items' stored values (or their import defaults) into their
// edit boxes; nothing else changes.
void importWageItems(const WageBoxes& wages, const std::filesystem::path& dataDir);

// Everything the shutdown keeps, as the controls stand.
SettingsToSave settingsOfWindow(const WageBoxes& wages, const LogGroup& log,
                                const SettingsPage& settings);

// The pay calculation's inputs: the wage boxes' texts as they stand.
PayInputs payInputsOf(const WageBoxes& wages);

void showTaxSettings(const SettingsPage& settings, const TaxSettings& tax);

// A choice of tax rule as the settings page offers it: "按所选月份适用的税法".
const Text& taxChoiceName(TaxMethodChoice method);

// A tax rule as the month's sheet names it: "2011年版（起征点3500元）".
const Text& taxMethodName(TaxMethod method);

// A tax rule in short, as the pay page shows it beside the tax:
// "（2019累计预扣）".
const Text& taxMethodTag(TaxMethod method);

// The tax method and deduction of page "设置", for the year and month of `day`.
TaxChoice taxChoiceOf(const SettingsPage& settings, DateTime day);

}  // namespace paylog
