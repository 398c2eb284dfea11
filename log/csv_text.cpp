#include "log/csv_text.h"

#include <cmath>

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

void appendLine(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += kCsvSeparator;
        appendField(out, fields[i]);
    }
    out += kCsvLineEnd;
}

// Reads one line after another; a quoted field may run over line ends.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    CsvReading read() {
        CsvReading reading;
        while (at_ < text_.size()) {
            std::vector<std::string> fields;
            const std::size_t first = line_ + 1;
            if (!readLine(fields)) {
                reading.line = line_;
                reading.problem = problem_;
                reading.lines.clear();
                reading.lineNumbers.clear();
                return reading;
            }
            if (fields.size() > 1 || !fields.front().empty()) {
                reading.lines.push_back(std::move(fields));
                reading.lineNumbers.push_back(first);
            }
        }
        return reading;
    }

  private:
    bool readLine(std::vector<std::string>& fields) {
        const std::size_t startLine = ++line_;
        for (;;) {
            std::string field;
            if (at_ < text_.size() && text_[at_] == kCsvQuote) {
                if (!readQuoted(field)) return fail(startLine, "引号没有配对"_gbk);
            } else {
                const std::size_t end = text_.find_first_of(",\"\r\n", at_);
                const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
                field.assign(text_.substr(at_, stop - at_));
                at_ = stop;
                if (at_ < text_.size() && text_[at_] == kCsvQuote)
                    return fail(line_, "引号只能出现在加了引号的栏里"_gbk);
            }
            fields.push_back(std::move(field));
            if (at_ >= text_.size()) return true;
            const char next = text_[at_++];
            if (next == kCsvSeparator) continue;
            if (next == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
            if (next == '\r' || next == '\n') return true;
            return fail(line_, "引号后面应是逗号或行尾"_gbk);
        }
    }

    // From the opening quote to the one that closes it; a doubled quote is
    // one quote of the field. The cursor ends after the closing quote.
    bool readQuoted(std::string& field) {
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '\n') ++line_;
            if (c != kCsvQuote) {
                field += c;
                continue;
            }
            if (at_ + 1 < text_.size() && text_[at_ + 1] == kCsvQuote) {
                field += kCsvQuote;
                ++at_;
                continue;
            }
            ++at_;
            return true;
        }
        return false;
    }

    bool fail(std::size_t line, const Text& problem) {
        line_ = line;
        problem_ = problem;
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 0;
    Text problem_;
};

}  // namespace

std::string csvCellText(const ExportCell& cell, ColumnKind kind) {
    if (const Text* words = std::get_if<Text>(&cell)) return utf8(*words);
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

CsvReading readCsv(std::string_view bytes) {
    if (bytes.starts_with(kCsvByteOrderMark)) bytes.remove_prefix(kCsvByteOrderMark.size());
    if (!isUtf8(bytes)) {
        CsvReading reading;
        reading.line = 1;
        reading.problem = "不是UTF-8文字，请把文件存为UTF-8编码"_gbk;
        return reading;
    }
    return CsvReader(bytes).read();
}

}  // namespace paylog
