#pragma once
// A table as export writes it, whatever its file: a name (the sheet of a
// workbook), titled columns of a kind each, rows of cells, and optionally a
// totals row under them. The log's days are one such table; a workbook may
// hold several.

#include <cstddef>
#include <variant>
#include <vector>

#include "core/text.h"

namespace paylog {

// How a column's cells are written: a date as a day ("2024-10-01", a date
// cell of a workbook), whole numbers without decimals, amounts as the
// program writes numbers (to the cent in a workbook), words as they are.
enum class ColumnKind { Date, Whole, Amount, Words };

struct ExportColumn {
    Text title;
    ColumnKind kind = ColumnKind::Words;
    bool summed = false;  // the totals row adds this column up
};

// Empty, a number (a date column holds the DateTime), or words (GBK).
using ExportCell = std::variant<std::monostate, double, Text>;

struct ExportTable {
    Text name;
    std::vector<ExportColumn> columns{};
    std::vector<std::vector<ExportCell>> rows{};  // each as many cells as columns
    bool withTotals = false;
    Text totalsLabel;  // the totals row's first cell
};

// The sum of each summed column's numbers; 0 for the other columns.
std::vector<double> columnSums(const ExportTable& table);

}  // namespace paylog
