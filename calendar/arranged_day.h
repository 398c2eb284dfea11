#pragma once
// One day of the State Council's yearly holiday arrangement: a rest day of a
// break (休息) or a weekend day that became a working day (上班).

#include <cstdint>
#include <map>
#include <vector>

#include "core/text.h"

namespace paylog {

enum class ArrangedKind : uint8_t { Rest, Work };

struct ArrangedDay {
    int32_t day;  // day number (days since 1899-12-30)
    ArrangedKind kind;
    Text holiday;  // GBK: the break's name, such as "春节" or "中秋节、国庆节"
};

// The arranged days of each Gregorian year, in date order. A year that is
// present is described completely: any day not listed is an ordinary day.
using ArrangementYears = std::map<int32_t, std::vector<ArrangedDay>>;

}  // namespace paylog
