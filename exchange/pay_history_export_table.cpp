#include "exchange/pay_history_export_table.h"

#include <vector>

#include "exchange/log_csv_columns.h"
#include "pay/pay_history_sheet.h"

namespace paylog {
namespace {

// A whole number (year, month) is written as it is and never summed; an
// amount is written to the cent and summed; a text stays words.
ExportColumn columnOf(const Text& title, const SheetCell& sample) {
    if (std::holds_alternative<int32_t>(sample)) return {title, ColumnKind::Whole, false};
    if (std::holds_alternative<double>(sample)) return {title, ColumnKind::Amount, true};
    return {title, ColumnKind::Words, false};
}

ExportCell exportCellOf(const SheetCell& cell) {
    if (const auto* whole = std::get_if<int32_t>(&cell)) return double(*whole);
    if (const auto* amount = std::get_if<double>(&cell)) return *amount;
    return std::get<Text>(cell);
}

}  // namespace

ExportTable payHistoryExportTable(std::span<const SavedMonth> months, const LogPeriod& period,
                                  bool withTotals) {
    std::vector<SavedMonth> inPeriod;
    for (const SavedMonth& month : months)
        if (period.contains(makeDateTime(month.year, month.month, 1))) inPeriod.push_back(month);
    const Sheet sheet = payHistorySheet(inPeriod);
    ExportTable table{
        .name = sheet.name, .withTotals = withTotals, .totalsLabel = logCsvTotalsLabel()};
    for (std::size_t column = 0; column < sheet.columnTitles.size(); ++column) {
        const Text& title = sheet.columnTitles[column];
        table.columns.push_back(sheet.rows.empty() ? ExportColumn{title}
                                                   : columnOf(title, sheet.rows[0][column]));
    }
    table.rows.reserve(sheet.rows.size());
    for (const std::vector<SheetCell>& cells : sheet.rows) {
        std::vector<ExportCell>& row = table.rows.emplace_back();
        row.reserve(cells.size());
        for (const SheetCell& cell : cells) row.push_back(exportCellOf(cell));
    }
    return table;
}

}  // namespace paylog
