#pragma once
// The wage items' edit boxes: made from the wage-item table, read once into
// the pay calculation's inputs, and written from the settings file and the
// log's month totals. The boxes only show these: what is computed, saved or
// printed goes through PayInputs and EntrySums.

#include <array>
#include <filesystem>
#include <vector>

#include "app/kit/page_placer.h"
#include "app/pay_page/wage_items.h"
#include "log/month_totals.h"
#include "pay/pay.h"
#include "settings/settings_file.h"

class QLineEdit;

namespace paylog {

// The edit box of each pay input: most on page "工资计算", the working days
// and the sick-leave factor on page "设置".
struct WageBoxes {
    std::array<QLineEdit*, kPayInputCount> boxes{};
    QLineEdit& operator[](PayInput input) const { return *boxes[input]; }
};

// The column of page "工资计算": a row every 32 pixels from y 40, the
// caption at x 19, 15 high; the box at x 152, 80 × 16, wide enough for the
// ten characters it takes.
inline constexpr CaptionColumn kPayColumn{40, 32, 19, 15, 152, QSize(80, 16)};

// The wage items of `page` with their captions, in their rows of `column`,
// each box into `wages`; returns the boxes from top to bottom. Each caption
// is its box's buddy, which gives the box its accessible name.
std::vector<QLineEdit*> addWageItems(const PagePlacer& placer, WagePage page,
                                     const CaptionColumn& column, WageBoxes& wages);

// The pay calculation's inputs: the wage boxes' texts as they stand.
PayInputs payInputsOf(const WageBoxes& wages);

// The month's totals into the boxes the log fills; with no sums (the log
// could not be read) those boxes are emptied rather than left with figures
// that look like the month's.
void showMonthTotals(const WageBoxes& wages, const EntrySums* sums);

// The kept wage items' stored values (or their import defaults) into their
// edit boxes; nothing else changes.
void importWageItems(const WageBoxes& wages, const std::filesystem::path& dataDir);

// The kept items' keys with their values in `inputs`, in the file's order.
std::vector<IniEntry> keptWageItems(const PayInputs& inputs);

}  // namespace paylog
