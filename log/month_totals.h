#pragma once
// The month's totals of the overtime log, as the pay page shows them: hours
// per kind, the night-shift allowance, and the date the log reaches.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/date_time.h"
#include "core/entry_kind.h"
#include "core/text.h"
#include "log/log_record.h"
#include "log/log_report.h"
#include "log/store/record_store.h"

namespace paylog {

// Allowance per night entry.
inline constexpr double kNightShiftAllowance = 4.5;

// The sums of a number of days: the pay page's month and the grid's totals
// row add up alike.
struct EntrySums {
    std::array<int64_t, kEntryKindCount> hours{};  // by EntryKind; 64 bits never wrap
    int64_t nightShifts = 0;                       // entries with the night flag
    void add(const LogRecord& record);
};

struct MonthTotals {
    // Not ok: the log could not be read. The sums are then zero but mean
    // nothing (the window empties its boxes rather than show a month without
    // overtime), the label says the log could not be read, and the message
    // says why.
    LogReport report;
    EntrySums sums;
    Text reachedLabel;  // "当前加班统计到：…" or why not
};

// The night-shift allowance: night entries × 4.5.
double nightShiftAllowance(const EntrySums& sums);

// A sum as the hour boxes show it.
Text hoursText(int64_t hours);

// Sums the entries of the date box's year and month; the label names the
// latest date in the log, whatever the order of its records.
MonthTotals loadMonthTotals(RecordStore& store, TextView password, DateTime dateBoxValue);

}  // namespace paylog
