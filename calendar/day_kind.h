#pragma once
// What kind of day a date is for overtime: a statutory holiday (by the
// holiday law in force), another rest day of an arranged break, a weekend day
// that the arrangement made a working day, or an ordinary day.

#include "calendar/arrangements.h"
#include "core/date_time.h"

namespace paylog {

enum class DayKind { Statutory, BreakRest, SwappedWork, Ordinary };

// A statutory holiday stays one whatever the arrangement lists for it. In a
// year the arrangements do not cover only statutory and ordinary days exist.
DayKind dayKindOf(DateTime v, const Arrangements& arrangements = installedArrangements());

}  // namespace paylog
