#pragma once
// A year of the log at a glance: the hours of each kind in each month, the
// year's totals, the monthly averages over the months that hold records,
// and the month with most overtime.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/text.h"
#include "log/log_record.h"
#include "log/month_totals.h"

namespace paylog {

inline constexpr int32_t kMonthsPerYear = 12;

struct MonthFigures {
    EntrySums sums;
    int32_t days = 0;  // records of the month
    bool hasRecords() const { return days > 0; }
    int64_t overtime() const;  // G1 + G2 + G3
    int64_t leave() const;     // personal and sick leave and absence
};

struct YearStatistics {
    int32_t year = 0;
    std::array<MonthFigures, kMonthsPerYear> months{};  // January first
    EntrySums totals;
    int32_t monthsWithRecords = 0;
    // Hours per month by EntryKind, over the months with records; 0 when
    // there are none.
    std::array<double, kEntryKindCount> monthlyAverages{};
    // 1..12: the month of most G1 + G2 + G3 hours, the earliest of equal
    // ones; none when the year holds no overtime.
    std::optional<int32_t> busiestMonth;
};

// The records of other years are left out.
YearStatistics yearStatistics(const std::vector<LogRecord>& records, int32_t year);

// The page's lines (GBK): "2024年合计：G1 330小时，…，夜班 40次",
// "月平均（有记录的10个月）：G1 33小时，…", "加班最多：10月，85小时".
Text yearTotalsText(const YearStatistics& statistics);
Text monthlyAveragesText(const YearStatistics& statistics);
Text busiestMonthText(const YearStatistics& statistics);
// One month's figures (1..12), as the chart tells them on hover:
// "2024年10月：加班 85小时（G1 33，G2 36，G3 16）\n事假 8小时，病假 4小时，
// 旷工 2小时，夜班 4次，记录 22天", or that the month has no records.
Text monthFiguresText(const YearStatistics& statistics, int32_t month);

}  // namespace paylog
