#pragma once
// The log's days as a CSV file and back, in the layout of
// log_csv_columns.h: what export writes, import reads to the same records.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "log/log_record.h"

namespace paylog {

std::string logCsvText(const std::vector<LogRecord>& days, bool withTotals);

// The days of a CSV file, in the file's order; the totals line is skipped.
// Not ok: `problem` (GBK) names what is wrong and `line` where (1-based line
// of the file), and `days` is empty: a file with one wrong line gives
// nothing, so that half a file is never taken for the whole.
struct LogCsvReading {
    std::vector<LogRecord> days;
    std::size_t line = 0;
    Text problem;
    bool ok() const { return problem.empty(); }
};
LogCsvReading readLogCsv(std::string_view bytes);

}  // namespace paylog
