#pragma once
// What the entry box's text means when a day is recorded: a whole number of
// hours, a remark, or neither. A text that begins with a number is hours,
// and must be a whole number of a day's hours, with "小时" after it at
// most; anything else that begins with a number ("2.5", "8点后加班") is
// refused rather than cut to its leading number. A text without a leading
// number, and "0", is a remark. The one place that says which hours a day
// may hold.

#include <cstdint>

#include "core/text.h"

namespace paylog {

// Hours of one day, either way: a negative entry corrects an earlier one.
inline constexpr int32_t kMaxDayHours = 24;

enum class EntryTextKind { Hours, Remark, Refused };

struct EntryHours {
    EntryTextKind kind = EntryTextKind::Remark;
    int32_t hours = 0;  // Hours: the number typed, never 0
    Text problem;       // Refused: why, naming the text as typed
};

EntryHours readEntryHours(TextView typed);

}  // namespace paylog
