#include "log/log_csv.h"

#include "log/csv_text.h"
#include "log/log_export_table.h"

namespace paylog {

std::string logCsvText(const std::vector<LogRecord>& days, bool withTotals) {
    return csvText(logExportTable(days, withTotals));
}

}  // namespace paylog
