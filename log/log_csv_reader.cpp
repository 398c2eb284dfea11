#include "log/log_csv_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/file_error_words.h"
#include "core/iso_date.h"
#include "core/number_text.h"
#include "log/csv_text.h"
#include "log/log_csv_columns.h"
#include "log/log_grid.h"
#include "log/log_merge.h"
#include "log/log_record_rules.h"
#include "log/overtime_log.h"

namespace paylog {

namespace {

// A message box shows this many problems, then how many more there are.
constexpr std::size_t kShownProblems = 10;

// ----- Rows and cells (RFC 4180) ---------------------------------------------

struct CsvRow {
    int32_t line = 0;                // where the row begins
    std::vector<std::string> cells;  // as in the file, quotes taken off
};

struct CsvRows {
    std::vector<CsvRow> rows;
    std::optional<CsvProblem> problem;  // the text does not split into cells
};

class RowSplitter {
  public:
    explicit RowSplitter(std::string_view text) : text_(text) {}

    CsvRows split() {
        CsvRows out;
        while (i_ < text_.size()) {
            CsvRow row{line_, {}};
            for (bool more = true; more;) {
                std::string cell;
                if (peek() == kCsvQuote) {
                    if (!quotedCell(cell, out.problem)) return out;
                } else {
                    plainCell(cell);
                }
                row.cells.push_back(std::move(cell));
                more = endOfCell();
            }
            out.rows.push_back(std::move(row));
        }
        return out;
    }

  private:
    char peek() const { return i_ < text_.size() ? text_[i_] : '\0'; }

    // Lines end in CR LF, LF, or CR alone (as old spreadsheets on a Mac save).
    bool atLineEnd() const {
        return i_ >= text_.size() || text_[i_] == '\n' || text_[i_] == '\r';
    }

    // A line end at `at` inside a quoted cell: LF, or a CR not followed by LF.
    bool endsALine(std::size_t at) const {
        return text_[at] == '\n' ||
               (text_[at] == '\r' && (at + 1 == text_.size() || text_[at + 1] != '\n'));
    }

    void plainCell(std::string& cell) {
        while (peek() != kCsvSeparator && !atLineEnd()) cell += text_[i_++];
    }

    // A doubled quote stands for one; line breaks inside belong to the cell.
    bool quotedCell(std::string& cell, std::optional<CsvProblem>& problem) {
        const Text& kUnclosed = "引号没有配对：从这一行开始的单元格缺少结尾的引号"_gbk;
        const Text& kAfterQuote = "结尾的引号后面应是逗号或行尾"_gbk;
        const int32_t opened = line_;
        ++i_;
        for (;;) {
            if (i_ >= text_.size()) {
                problem = CsvProblem{opened, kUnclosed};
                return false;
            }
            const char c = text_[i_];
            if (c == kCsvQuote) {
                ++i_;
                if (peek() != kCsvQuote) break;
                ++i_;
            } else {
                if (endsALine(i_)) ++line_;
                ++i_;
            }
            cell += c;
        }
        if (peek() != kCsvSeparator && !atLineEnd()) {
            problem = CsvProblem{line_, kAfterQuote};
            return false;
        }
        return true;
    }

    // Past the comma or the line end; true when another cell of the row follows.
    bool endOfCell() {
        if (peek() == kCsvSeparator) {
            ++i_;
            return true;
        }
        if (i_ < text_.size()) {
            ++line_;
            i_ += text_.compare(i_, 2, "\r\n") == 0 ? 2 : 1;
        }
        return false;
    }

    std::string_view text_;
    std::size_t i_ = 0;
    int32_t line_ = 1;
};

std::string_view trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool isBlank(const CsvRow& row) {
    return std::all_of(row.cells.begin(), row.cells.end(),
                       [](const std::string& cell) { return trimmed(cell).empty(); });
}

// ----- The header: which column holds which field ----------------------------

using ColumnOf = std::array<std::size_t, kLogFieldCount>;  // by field: the cell's place

struct Header {
    ColumnOf columns{};
    std::optional<Text> problem;
};

Text gridTitlesText() {
    Text titles;
    for (const Text& title : logGridTitles())
        titles = joinTexts({titles, titles.empty() ? Text() : Text(TextView(",")), title});
    return titles;
}

Header readHeader(const CsvRow& row) {
    const Text& kNotATitle = "不是加班记录的列"_gbk;
    const Text& kTwice = "列出现了两次"_gbk;
    const Text& kMissing = "缺少"_gbk;
    const Text& kColumn = "列"_gbk;
    const auto& titles = logGridTitles();
    Header header;
    std::array<bool, kLogFieldCount> found{};
    for (std::size_t cell = 0; cell < row.cells.size(); ++cell) {
        const std::string_view name = trimmed(row.cells[cell]);
        const std::optional<Text> title = gbkExactly(name);
        const auto at = title ? std::find(titles.begin(), titles.end(), *title) : titles.end();
        if (at == titles.end()) {
            header.problem = joinTexts({quotedExcerpt(name), kNotATitle});
            return header;
        }
        const auto field = static_cast<std::size_t>(at - titles.begin());
        if (found[field]) {
            header.problem = joinTexts({quotedExcerpt(name), kTwice});
            return header;
        }
        found[field] = true;
        header.columns[field] = cell;
    }
    for (std::size_t field = 0; field < kLogFieldCount; ++field) {
        if (!found[field]) {
            header.problem = joinTexts({kMissing, "“"_gbk, titles[field], "”"_gbk, kColumn});
            return header;
        }
    }
    return header;
}

// ----- One day's row ---------------------------------------------------------

// Each cell read into the record; the rules every day that enters the log
// keeps (log_record_rules.h) are checked once it is whole.
class DayRow {
  public:
    DayRow(const CsvRow& row, const ColumnOf& columns) : row_(row), columns_(columns) {}

    // The record, or the first rule the row breaks.
    std::optional<LogRecord> read(Text& problem) {
        const Text& kNotADate = "不是有效的日期（应写作2024-10-05）"_gbk;
        const Text& kDate = "日期"_gbk;
        LogRecord record;
        const std::string_view date = cell(LogField::Date);
        const std::optional<DateTime> day = readIsoDate(date);
        if (!day) {
            fail(problem, joinTexts({kDate, quotedExcerpt(date), kNotADate}));
            return std::nullopt;
        }
        record.date = *day;
        record.weekday = weekdayName(weekdayOf(*day));
        for (std::size_t kind = 0; kind < kEntryKindCount; ++kind) {
            if (!wholeCell(hoursField(EntryKind(kind)), record.hoursOf(EntryKind(kind)),
                           "不是整数小时数"_gbk, problem))
                return std::nullopt;
        }
        if (!wholeCell(LogField::NightShift, record.nightShift, "应为0或1"_gbk, problem) ||
            !remark(record.remark, problem) || !weekday(record, problem))
            return std::nullopt;
        if (std::optional<Text> broken = logRecordProblem(record)) {
            fail(problem, std::move(*broken));
            return std::nullopt;
        }
        return record;
    }

  private:
    std::string_view cell(LogField field) const { return row_.cells[columns_[fieldIndex(field)]]; }

    static const Text& title(LogField field) { return logGridTitles()[fieldIndex(field)]; }

    static bool fail(Text& problem, Text reason) {
        problem = std::move(reason);
        return false;
    }

    // A whole number with an optional sign; an empty cell is 0.
    static std::optional<int32_t> wholeNumber(std::string_view s) {
        if (s.empty()) return 0;
        if (s.front() == '+') s.remove_prefix(1);
        int32_t value = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
        return value;
    }

    bool wholeCell(LogField field, int32_t& out, const Text& notWhole, Text& problem) const {
        const std::string_view text = trimmed(cell(field));
        const std::optional<int32_t> value = wholeNumber(text);
        if (!value) return fail(problem, joinTexts({title(field), quotedExcerpt(text), notWhole}));
        out = *value;
        return true;
    }

    // Taken as it stands, spaces, line breaks and all: the remark is the
    // user's text, the log stores whatever the entry box held, and the export
    // writes it quoted; a file the program wrote must read back to its days.
    // A cell the export guarded against spreadsheet formulas loses its guard.
    bool remark(Text& out, Text& problem) const {
        const Text& kRemark = "备注"_gbk;
        const Text& kNoGbk = "含有GBK编码中没有的字符，无法保存"_gbk;
        const std::string_view text = csvCellOfText(cell(LogField::Remark));
        const std::optional<Text> converted = gbkExactly(text);
        if (!converted) return fail(problem, joinTexts({kRemark, quotedExcerpt(text), kNoGbk}));
        out = *converted;
        return true;
    }

    // Empty, the date's weekday, or that marked as a swapped working day, as
    // the grid shows it.
    bool weekday(const LogRecord& record, Text& problem) const {
        const Text& kWorkMark = "(上班)"_gbk;
        const Text& kNotTheDays = "与日期不符（那天是"_gbk;
        const Text& kClose = "）"_gbk;
        const std::string_view text = trimmed(cell(LogField::Weekday));
        if (text.empty()) return true;
        const std::optional<Text> named = gbkExactly(text);
        if (named && (*named == record.weekday || *named == record.weekday + kWorkMark))
            return true;
        return fail(problem, joinTexts({title(LogField::Weekday), quotedExcerpt(text),
                                        kNotTheDays, record.weekday, kClose}));
    }

    const CsvRow& row_;
    const ColumnOf& columns_;
};

// ----- The whole file --------------------------------------------------------

struct Reading {
    CsvDays days;
    bool headerRead = false;  // false: not a log's CSV at all, or not one of this encoding
};

// "合计" in the date column, wherever the header put it.
bool isTotalsRow(const CsvRow& row, std::size_t dateColumn) {
    static const std::string kTotals = utf8(logCsvTotalsLabel());
    return dateColumn < row.cells.size() && trimmed(row.cells[dateColumn]).starts_with(kTotals);
}

Reading readRows(std::string_view text) {
    const Text& kEmpty = "文件是空的"_gbk;
    const Text& kHeader = "应是表头（"_gbk;
    const Text& kHeaderEnd = "）："_gbk;
    const Text& kColumns = "这一行有"_gbk;
    const Text& kColumnsOf = "列，表头有"_gbk;
    const Text& kColumnsEnd = "列"_gbk;
    const Text& kTotalsNotLast = "“合计”行后面还有记录，合计行只能是最后一行"_gbk;
    const Text& kTwice = "日期"_gbk;
    const Text& kTwiceAt = "在第"_gbk;
    const Text& kTwiceEnd = "行已经有了，一天只能有一条记录"_gbk;

    Reading reading;
    std::vector<CsvProblem>& problems = reading.days.problems;
    CsvRows split = RowSplitter(text).split();
    if (split.problem) {
        problems.push_back(*split.problem);
        return reading;
    }
    std::vector<CsvRow> rows;
    for (CsvRow& row : split.rows)
        if (!isBlank(row)) rows.push_back(std::move(row));
    if (rows.empty()) {
        problems.push_back({1, kEmpty});
        return reading;
    }
    const Header header = readHeader(rows.front());
    if (header.problem) {
        problems.push_back({rows.front().line,
                            joinTexts({kHeader, gridTitlesText(), kHeaderEnd, *header.problem})});
        return reading;
    }
    reading.headerRead = true;

    std::vector<int32_t> lines;  // of each record
    const std::size_t width = rows.front().cells.size();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        if (isTotalsRow(row, header.columns[fieldIndex(LogField::Date)])) {
            if (r + 1 != rows.size()) problems.push_back({row.line, kTotalsNotLast});
            continue;
        }
        if (row.cells.size() != width) {
            problems.push_back(
                {row.line,
                 joinTexts({kColumns, intToText(static_cast<int32_t>(row.cells.size())), kColumnsOf,
                            intToText(static_cast<int32_t>(width)), kColumnsEnd})});
            continue;
        }
        Text problem;
        if (std::optional<LogRecord> record = DayRow(row, header.columns).read(problem)) {
            reading.days.records.push_back(std::move(*record));
            lines.push_back(row.line);
        } else {
            problems.push_back({row.line, std::move(problem)});
        }
    }
    for (const auto& [first, repeat] : repeatedDays(reading.days.records)) {
        const DateTime day = reading.days.records[repeat].date;
        problems.push_back({lines[repeat], joinTexts({kTwice, dateTimeToText(day), kTwiceAt,
                                                      intToText(lines[first]), kTwiceEnd})});
    }
    std::stable_sort(problems.begin(), problems.end(),
                     [](const CsvProblem& a, const CsvProblem& b) { return a.line < b.line; });
    if (!problems.empty()) reading.days.records.clear();
    return reading;
}

// The first line that is not UTF-8, for a file that is neither UTF-8 nor GBK.
int32_t firstLineNotUtf8(std::string_view text) {
    int32_t line = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (!isUtf8(text.substr(0, end))) return line;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        ++line;
    }
    return line;
}

}  // namespace

CsvDays readLogCsvDays(std::string_view bytes) {
    const Text& kNotUtf8 = "不是UTF-8编码的文字，请把文件存为UTF-8编码（“CSV UTF-8”）"_gbk;
    if (bytes.starts_with(kCsvByteOrderMark)) {
        bytes.remove_prefix(kCsvByteOrderMark.size());
    } else if (!isUtf8(bytes)) {
        // A spreadsheet on a Chinese system saves "CSV" as GBK. A file that
        // reads as GBK but has no header of the log is more likely UTF-8 cut
        // or damaged, and is named as such.
        if (const std::optional<std::string> fromGbk = utf8Exactly(TextView::ofBytes(bytes))) {
            Reading reading = readRows(*fromGbk);
            if (reading.headerRead) return std::move(reading.days);
        }
        return {{}, {{firstLineNotUtf8(bytes), kNotUtf8}}};
    }
    return readRows(bytes).days;
}

Text csvProblemsMessage(const std::filesystem::path& file, std::span<const CsvProblem> problems) {
    const Text& kNotImported = "无法导入"_gbk;
    const Text& kUnchanged = "，加班记录没有改动：\n"_gbk;
    const Text& kLine = "第"_gbk;
    const Text& kLineEnd = "行："_gbk;
    const Text& kMore = "……另有"_gbk;
    const Text& kMoreEnd = "处有误"_gbk;
    Text message = joinTexts({kNotImported, quotedPath(file), kUnchanged});
    for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i) {
        message = joinTexts({message, i == 0 ? Text() : Text(TextView("\n")), kLine,
                             intToText(problems[i].line), kLineEnd, problems[i].reason});
    }
    if (problems.size() > kShownProblems) {
        message = joinTexts({message, "\n", kMore,
                             intToText(static_cast<int32_t>(problems.size() - kShownProblems)),
                             kMoreEnd});
    }
    return message;
}

}  // namespace paylog
