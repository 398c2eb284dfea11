#include "log/csv_text.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "core/iso_date.h"
#include "core/number_text.h"
#include "log/log_csv_columns.h"

namespace paylog {
namespace {

bool needsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos;
}

void appendField(std::string& out, std::string_view field) {
    if (!needsQuotes(field)) {
        out += field;
        return;
    }
    out += kCsvQuote;
    for (const char c : field) {
        if (c == kCsvQuote) out += kCsvQuote;
        out += c;
    }
    out += kCsvQuote;
}

constexpr char kFormulaGuard = '\'';

// Whether the words, leading guards aside, begin as a formula would.
bool startsAFormula(std::string_view words) {
    const std::size_t first = words.find_first_not_of(kFormulaGuard);
    return first != std::string_view::npos &&
           std::string_view("=+-@\t\r").find(words[first]) != std::string_view::npos;
}

void appendLine(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += kCsvSeparator;
        appendField(out, fields[i]);
    }
    out += kCsvLineEnd;
}

}  // namespace

std::string guardedCsvWords(std::string_view words) {
    if (!startsAFormula(words)) return std::string(words);
    return kFormulaGuard + std::string(words);
}

std::string_view csvCellOfText(std::string_view cell) {
    if (cell.starts_with(kFormulaGuard) && startsAFormula(cell.substr(1))) cell.remove_prefix(1);
    return cell;
}

std::string csvCellText(const ExportCell& cell, ColumnKind kind) {
    if (const Text* words = std::get_if<Text>(&cell)) return guardedCsvWords(utf8(*words));
    const double* number = std::get_if<double>(&cell);
    if (!number) return {};
    switch (kind) {
        case ColumnKind::Date:
            return isoDateText(*number);
        case ColumnKind::Whole:
            if (std::isfinite(*number)) return std::to_string(std::llround(*number));
            break;
        case ColumnKind::Amount:
        case ColumnKind::Words:
            break;
    }
    return numberToText(*number).bytes();
}

std::string csvText(const ExportTable& table) {
    std::string out(kCsvByteOrderMark);
    std::vector<std::string> fields;
    for (const ExportColumn& column : table.columns) fields.push_back(utf8(column.title));
    appendLine(out, fields);
    for (const std::vector<ExportCell>& row : table.rows) {
        fields.clear();
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            fields.push_back(column < row.size()
                                 ? csvCellText(row[column], table.columns[column].kind)
                                 : std::string());
        }
        appendLine(out, fields);
    }
    if (table.withTotals) {
        const std::vector<double> sums = columnSums(table);
        fields.assign(table.columns.size(), std::string());
        for (std::size_t column = 0; column < table.columns.size(); ++column)
            if (table.columns[column].summed)
                fields[column] = csvCellText(sums[column], table.columns[column].kind);
        if (!fields.empty()) fields.front() = utf8(table.totalsLabel);
        appendLine(out, fields);
    }
    return out;
}

}  // namespace paylog
