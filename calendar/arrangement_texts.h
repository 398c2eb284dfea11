#pragma once
// Texts (GBK) that show the yearly arrangement to the user.

#include <string_view>

#include "calendar/arrangements.h"
#include "core/date_time.h"
#include "core/text.h"

namespace paylog {

// The swapped working days of v's month: "本月调休上班：2月14日、2月28日";
// empty when the month has none; "本年调休安排未知，按常规周末计算" in a year
// the arrangements do not cover.
Text arrangementLabelText(DateTime v, const Arrangements& arrangements = installedArrangements());

// The log grid's 星期 column for a record of `day`: the stored weekday text,
// marked "(上班)" on a swapped working day ("星期六(上班)").
Text weekdayColumnText(TextView storedWeekday, DateTime day,
                       const Arrangements& arrangements = installedArrangements());

}  // namespace paylog
