#pragma once
// What kind of day a date is for overtime: a statutory holiday (by the
// holiday law in force), another rest day of an arranged break, a weekend day
// that the arrangement made a working day, or an ordinary day.

#include "calendar/arrangements.h"
#include "core/date_time.h"

namespace paylog {

enum class DayKind { Statutory, BreakRest, SwappedWork, Ordinary };

// A statutory holiday is one by the law, whatever the arrangements list (a
// user's file that leaves one out cannot make it a working day). Of the other
// days, in a year the arrangements cover, they say which are rest days of a
// break and which weekend days are working days; in a year they do not
// cover, none stands out.
DayKind dayKindOf(DateTime v, const Arrangements& arrangements = installedArrangements());

}  // namespace paylog
