#pragma once
// Tables as CSV text and back (RFC 4180, in the layout of log_csv_columns.h:
// UTF-8 with a byte order mark, CR LF, quotes where a field needs them).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "log/export_table.h"

namespace paylog {

// A cell as its field holds it (UTF-8), before quoting: a date
// "2024-10-01", a whole number "-2", an amount as the program writes
// numbers, words in UTF-8; an empty cell gives "".
std::string csvCellText(const ExportCell& cell, ColumnKind kind);

// The whole file: the mark, the titles, the rows and, if the table has one,
// the totals row.
std::string csvText(const ExportTable& table);

// The fields of each line of a CSV text, quotes taken off. A byte order mark
// at the start is skipped; lines may end in CR LF or LF alone; empty lines
// are left out. Not ok: `problem` says why (GBK) and `line` where (1-based
// line of the file), and `lines` is empty.
struct CsvReading {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::size_t> lineNumbers;  // where each of `lines` begins in the file
    std::size_t line = 0;                  // of the problem
    Text problem;
    bool ok() const { return problem.empty(); }
};
CsvReading readCsv(std::string_view bytes);

}  // namespace paylog
