#pragma once
// The log's days as a CSV file, in the layout of log_csv_columns.h: what
// export writes. Import reads it back with readLogCsvDays (log_csv_reader.h)
// to the same records.

#include <string>
#include <vector>

#include "log/log_record.h"

namespace paylog {

std::string logCsvText(const std::vector<LogRecord>& days, bool withTotals);

}  // namespace paylog
