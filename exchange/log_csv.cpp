#include "exchange/log_csv.h"

#include "exchange/csv_text.h"
#include "exchange/log_export_table.h"

namespace paylog {

std::string logCsvText(const std::vector<LogRecord>& days, bool withTotals) {
    return csvText(logExportTable(days, withTotals));
}

}  // namespace paylog
