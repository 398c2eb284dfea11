#pragma once
// What kind of day a date is for overtime: a statutory holiday (by the
// holiday law in force), another rest day of an arranged break, a weekend day
// that the arrangement made a working day, or an ordinary day.

#include "calendar/arrangements.h"
#include "core/date_time.h"

namespace paylog {

enum class DayKind { Statutory, BreakRest, SwappedWork, Ordinary };

// In a year the arrangements cover, they say which days are rest days and
// which weekend days are working days, and the holiday law which of those
// rest days are statutory holidays. (So the fifth day of a leap fifth month,
// which the holiday finder counts again, is no holiday in 2009: no notice
// made it one.) In a year they do not cover, the law's holidays are the only
// days that stand out.
DayKind dayKindOf(DateTime v, const Arrangements& arrangements = installedArrangements());

}  // namespace paylog
