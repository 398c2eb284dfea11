#pragma once
// The log's days as a table to export: the grid's columns and titles
// (log_csv_columns.h), one row per day in the order given, hours and the
// night flag as whole numbers that a totals row adds up.

#include <vector>

#include "exchange/export_table.h"
#include "log/log_record.h"

namespace paylog {

// The sheet's name in a workbook.
const Text& logSheetName();  // "加班明细"

ExportTable logExportTable(const std::vector<LogRecord>& days, bool withTotals);

}  // namespace paylog
