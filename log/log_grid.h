#pragma once
// The log as the grid page lists it: the records of a period (a month, a
// year or the whole log) in stored order, with the period's sums for the
// totals row, ten columns of cell texts, and the cells that hold an entry
// marked for shading.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/text.h"
#include "log/log_record.h"
#include "log/log_report.h"
#include "log/month_totals.h"
#include "log/overtime_log.h"
#include "log/store/record_store.h"

namespace paylog {

// Column c shows the log field of position c (overtime_log.h).
inline constexpr std::size_t kGridColumnCount = kLogFieldCount;

// The days the grid lists.
struct LogPeriod {
    std::optional<int32_t> year;   // none: the whole log
    std::optional<int32_t> month;  // none: the whole year
    bool contains(DateTime day) const;
    bool operator==(const LogPeriod&) const = default;
};

// The month of a day, such as the date box's.
LogPeriod monthPeriod(DateTime day);

// A period that holds every one of `days`: `shown` when it does, else their
// month when they share one, their year when they share one, or the whole
// log.
LogPeriod periodHolding(const LogPeriod& shown, const std::vector<DateTime>& days);

struct LogGrid {
    LogReport report;  // not ok: the log could not be read, nothing else filled
    std::vector<LogRecord> rows;
    EntrySums sums;              // of the rows, as the month totals add them up
    std::vector<int32_t> years;  // that hold a record, in the whole log, ascending
};

// Titles of the title row: "日期", "G1时数", ... "旷工时数".
const std::array<Text, kGridColumnCount>& logGridTitles();

// A cell as the grid shows it: the date "2013年6月23日", the numbers as
// written, the remark as stored, and the stored weekday, marked "(上班)" on
// a swapped working day.
Text gridCellText(const LogRecord& record, std::size_t column);

// Hour columns (1 to 5) are shaded above 0, the remark column when not
// empty; the date, weekday, night flag and absence columns never.
bool isShadedCell(const LogRecord& record, std::size_t column);

// The order of two rows by a column: dates and numbers by value, texts
// byte-wise; negative, 0 or positive.
int compareGridCells(const LogRecord& a, const LogRecord& b, std::size_t column);

// The period's totals row: "2024年10月合计：G1 33小时，…，夜班 4次".
Text periodTotalsText(const LogPeriod& period, const EntrySums& sums);

LogGrid loadLogGrid(RecordStore& store, TextView password, const LogPeriod& period);

}  // namespace paylog
