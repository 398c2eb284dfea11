#pragma once
// The arrangements shipped with the program, compiled in from
// data/calendar/arrangements.csv by tools/arrangement_table_generator.

#include <cstdint>
#include <span>

#include "calendar/arranged_day.h"

namespace paylog {

struct ArrangementRow {
    int32_t day;  // day number (days since 1899-12-30)
    ArrangedKind kind;
    const char* holiday;  // UTF-8
};

// In date order, each day once.
std::span<const ArrangementRow> shippedArrangementRows();

}  // namespace paylog
