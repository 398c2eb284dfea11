#pragma once
// Tables as an Excel workbook (.xlsx), one sheet each: numbers as number
// cells with a number format, dates as date cells, the title row in bold
// and frozen, and a totals row of SUM formulas under the rows.

#include <string>
#include <vector>

#include "exchange/export_table.h"

namespace paylog {

struct XlsxResult {
    std::string bytes;   // the whole file; empty when not ok
    int error = 0;       // errno where the system refused, else EIO
    std::string detail;  // UTF-8, what went wrong
    bool ok() const { return detail.empty(); }
};

// Built in memory: nothing is written to any folder of the user's.
XlsxResult xlsxWorkbook(const std::vector<ExportTable>& sheets);

}  // namespace paylog
