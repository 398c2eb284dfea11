#include "exchange/xlsx_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/iso_date.h"
#include "core/line_count.h"
#include "core/platform.h"

namespace paylog {
namespace {

// Excel counts days from 1899-12-30 as DateTime does, but takes 1900 for a
// leap year: serials before 1 March 1900 would show the wrong day.
constexpr double kFirstTrueSerial = 61;

struct Formats {
    lxw_format* title;
    lxw_format* date;
    lxw_format* whole;
    lxw_format* amount;
    lxw_format* totalsLabel;
    lxw_format* wholeTotal;
    lxw_format* amountTotal;
    lxw_format* lines;  // words with line breaks, shown on as many lines
};

lxw_format* newFormat(lxw_workbook* book, const char* numberFormat, bool bold) {
    lxw_format* format = workbook_add_format(book);
    if (numberFormat) format_set_num_format(format, numberFormat);
    if (bold) format_set_bold(format);
    return format;
}

Formats formatsOf(lxw_workbook* book) {
    lxw_format* lines = newFormat(book, nullptr, false);
    format_set_text_wrap(lines);
    format_set_align(lines, LXW_ALIGN_VERTICAL_TOP);
    return {newFormat(book, nullptr, true), newFormat(book, "yyyy-mm-dd", false),
            newFormat(book, "0", false),    newFormat(book, "0.00", false),
            newFormat(book, nullptr, true), newFormat(book, "0", true),
            newFormat(book, "0.00", true),  lines};
}

// The most lines of a row's words.
int32_t linesOf(const std::vector<ExportCell>& cells) {
    int32_t most = 1;
    for (const ExportCell& cell : cells)
        if (const Text* words = std::get_if<Text>(&cell)) most = std::max(most, lineCount(*words));
    return most;
}

double columnWidth(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Date:
            return 12;
        case ColumnKind::Words:
            return 22;
        case ColumnKind::Whole:
        case ColumnKind::Amount:
            break;
    }
    return 10;
}

// The first error of a sheet's writes is the one reported.
class SheetWriter {
  public:
    SheetWriter(lxw_worksheet* sheet, const Formats& formats) : sheet_(sheet), formats_(formats) {}

    lxw_error write(const ExportTable& table) {
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            const ExportColumn& c = table.columns[column];
            keep(worksheet_set_column(sheet_, col(column), col(column), columnWidth(c.kind),
                                      nullptr));
            keep(worksheet_write_string(sheet_, 0, col(column), utf8(c.title).c_str(),
                                        formats_.title));
        }
        worksheet_freeze_panes(sheet_, 1, 0);
        lxw_row_t row = 1;
        for (const std::vector<ExportCell>& cells : table.rows) {
            // A spreadsheet does not make a row higher for the lines it
            // finds in a cell by itself.
            if (const int32_t lines = linesOf(cells); lines > 1)
                keep(worksheet_set_row(sheet_, row, LXW_DEF_ROW_HEIGHT * lines, nullptr));
            for (std::size_t column = 0; column < table.columns.size() && column < cells.size();
                 ++column)
                writeCell(row, column, cells[column], table.columns[column].kind);
            ++row;
        }
        if (table.withTotals) writeTotals(table, row);
        return error_;
    }

  private:
    static lxw_col_t col(std::size_t column) { return static_cast<lxw_col_t>(column); }

    void keep(lxw_error error) {
        if (error_ == LXW_NO_ERROR) error_ = error;
    }

    void writeCell(lxw_row_t row, std::size_t column, const ExportCell& cell, ColumnKind kind) {
        if (const Text* words = std::get_if<Text>(&cell)) {
            keep(worksheet_write_string(sheet_, row, col(column), utf8(*words).c_str(),
                                        lineCount(*words) > 1 ? formats_.lines : nullptr));
            return;
        }
        const double* number = std::get_if<double>(&cell);
        if (!number) return;
        switch (kind) {
            case ColumnKind::Date:
                if (*number >= kFirstTrueSerial) {
                    keep(worksheet_write_number(sheet_, row, col(column), *number, formats_.date));
                } else {
                    keep(worksheet_write_string(sheet_, row, col(column),
                                                isoDateText(*number).c_str(), nullptr));
                }
                return;
            case ColumnKind::Amount:
                keep(worksheet_write_number(sheet_, row, col(column), *number, formats_.amount));
                return;
            case ColumnKind::Whole:
            case ColumnKind::Words:
                break;
        }
        keep(worksheet_write_number(sheet_, row, col(column), *number, formats_.whole));
    }

    // The formulas carry their values, so that a program that does not
    // recalculate on opening shows the sums all the same.
    void writeTotals(const ExportTable& table, lxw_row_t row) {
        const std::vector<double> sums = columnSums(table);
        keep(worksheet_write_string(sheet_, row, 0, utf8(table.totalsLabel).c_str(),
                                    formats_.totalsLabel));
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            if (!table.columns[column].summed) continue;
            lxw_format* format = table.columns[column].kind == ColumnKind::Amount
                                     ? formats_.amountTotal
                                     : formats_.wholeTotal;
            if (row == 1) {  // nothing above to add up
                keep(worksheet_write_number(sheet_, row, col(column), 0, format));
                continue;
            }
            char range[64];
            lxw_rowcol_to_range(range, 1, col(column), row - 1, col(column));
            const std::string formula = std::string("=SUM(") + range + ")";
            keep(worksheet_write_formula_num(sheet_, row, col(column), formula.c_str(), format,
                                             sums[column]));
        }
    }

    lxw_worksheet* sheet_;
    const Formats& formats_;
    lxw_error error_ = LXW_NO_ERROR;
};

XlsxResult failure(int error, std::string detail) {
    XlsxResult result;
    result.error = error;
    result.detail = std::move(detail);
    return result;
}

}  // namespace

XlsxResult xlsxWorkbook(const std::vector<ExportTable>& sheets) {
    // The library writes to a file name; a scratch file keeps everything it
    // writes away from the user's folders, and nothing is left behind however
    // the export ends.
    const platform::ScratchFile file;
    if (!file.ok())
        return failure(file.error(), std::string("scratch file: ") + std::strerror(file.error()));
    lxw_workbook_options options{};
    std::string folder = file.folder();
    if (!folder.empty()) options.tmpdir = folder.data();
    const std::string name = file.name();
    lxw_workbook* book = workbook_new_opt(name.c_str(), &options);
    if (!book) return failure(ENOMEM, "workbook_new_opt failed");
    const Formats formats = formatsOf(book);
    lxw_error error = LXW_NO_ERROR;
    for (const ExportTable& table : sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, utf8(table.name).c_str());
        const lxw_error written =
            sheet ? SheetWriter(sheet, formats).write(table) : LXW_ERROR_MEMORY_MALLOC_FAILED;
        if (error == LXW_NO_ERROR) error = written;
    }
    // Closing writes the file; it frees the workbook whatever happened.
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) return failure(EIO, std::string("xlsx: ") + lxw_strerror(error));
    XlsxResult result;
    if (const int readError = file.read(result.bytes); readError != 0)
        return failure(readError, std::string("reading the workbook: ") + std::strerror(readError));
    return result;
}

}  // namespace paylog
