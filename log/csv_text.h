#pragma once
// Tables as CSV text (RFC 4180, in the layout of log_csv_columns.h: UTF-8
// with a byte order mark, CR LF, quotes where a field needs them). The log's
// CSV is read back by log_csv_reader.h.

#include <string>
#include <string_view>
#include <vector>

#include "log/export_table.h"

namespace paylog {

// A cell as its field holds it (UTF-8), before quoting: a date
// "2024-10-01", a whole number "-2", an amount as the program writes
// numbers, words in UTF-8 (guarded, below); an empty cell gives "".
std::string csvCellText(const ExportCell& cell, ColumnKind kind);

// Words that a spreadsheet would take for a formula (they begin with "=",
// "+", "-", "@", a tab or a CR, such as a remark "=1+1") get a leading "'",
// the way spreadsheets mark a text, so that opening the file runs nothing.
// So do words that would otherwise read back as such a guarded cell ("'=x"
// becomes "''=x"), so that every text reads back exactly.
std::string guardedCsvWords(std::string_view words);

// The words of a cell read back: the guard taken off, if it has one.
std::string_view csvCellOfText(std::string_view cell);

// The whole file: the mark, the titles, the rows and, if the table has one,
// the totals row.
std::string csvText(const ExportTable& table);

}  // namespace paylog
