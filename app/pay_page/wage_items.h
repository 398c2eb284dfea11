#pragma once
// Every wage item of the calculator in one row: its edit box and caption,
// where they sit, what the box starts with and how it behaves, the settings
// key that keeps it, the month total of the log that fills it, and the pay
// input it feeds. Adding an item is one row here plus its part in the pay
// formula.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <array>
#include <optional>

#include "app/kit/number_edit.h"
#include "core/entry_kind.h"
#include "log/month_totals.h"
#include "pay/pay.h"

namespace paylog {

enum class WagePage { Pay, Settings };

enum class WageBoxKind {
    Number,   // amounts and hours: digits, "-" and "." only, at most 10 typed
    AnyText,  // any text of any length, centred
    Setting,  // a plain box of page "设置"
};

// What the log's month totals write into the box, if anything.
struct FromLog {
    enum Kind { Nothing, Hours, NightAllowance } kind = Nothing;
    EntryKind hours = EntryKind::G1;  // for Hours: the entries summed
};

// A month's total as its box shows it: hours, or the night-shift allowance.
Text logTotalText(const FromLog& figure, const EntrySums& sums);

struct WageItem {
    PayInput input;
    WagePage page;
    // Its place in its page's column of items, from the top: where it sits,
    // and the order Tab goes down the column.
    int row;
    const char* label;  // form name of the caption
    const char* caption;
    int captionWidth;         // wide enough for the whole caption in the interface font
    const char* box;          // form name of the edit box
    QPoint boxNudge;          // the box off its row's place, as laid out
    const char* initialText;  // as the form starts
    QColor colour;            // red: the item is part of the base wage
    WageBoxKind kind;
    EntrySelection entrySelection;
    const char* settingsKey;    // kept in the settings file under this key; null: not kept
    const char* importDefault;  // what an import gives when the key is missing
    FromLog fromLog;
};

inline constexpr std::size_t kWageItemCount = kPayInputCount;

// The kept items first, in the order the settings file lists their keys.
const std::array<WageItem, kWageItemCount>& wageItems();

// The pay inputs with the items the log fills (hours, night allowance) taken
// from `sums`, as reading a month from the log shows them.
PayInputs withMonthTotals(PayInputs inputs, const EntrySums& sums);

}  // namespace paylog
