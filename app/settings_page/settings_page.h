#pragma once
// Page "设置": the two calculation settings of the wage items, the tax rule
// and the monthly special deduction, and the restore of a backup. Between
// the settings file and the page: the tax choice.

#include <functional>

#include "app/kit/page_placer.h"
#include "core/date_time.h"
#include "pay/pay.h"
#include "settings/settings_file.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace paylog {

// The page's column: a row every 32 pixels from y 56, a caption at x 40,
// 17 high, ending where the boxes begin at x 176.
inline constexpr CaptionColumn kSettingsColumn{56, 32, 40, 17, 176, QSize(76, 17)};

struct SettingsPage {
    QComboBox* taxMethod = nullptr;         // the TaxMethod as each item's data
    QLineEdit* specialDeduction = nullptr;  // 每月专项附加扣除
    QPushButton* restoreBackup = nullptr;   // 从备份恢复…
};

// `addWageBoxes` makes the page's wage items (working days, sick-leave
// factor) below the warning, before the tax rows.
SettingsPage buildSettingsPage(const PagePlacer& placer, const std::function<void()>& addWageBoxes);

// The tax settings as the page stands.
TaxSettings taxSettingsOf(const SettingsPage& settings);
void showTaxSettings(const SettingsPage& settings, const TaxSettings& tax);

// The tax method and deduction of the page, for the year and month of `day`.
TaxChoice taxChoiceOf(const SettingsPage& settings, DateTime day);

}  // namespace paylog
