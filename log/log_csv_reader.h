#pragma once
// The log as a CSV file, read back: the file the program exports, or the
// same file after a spreadsheet has saved it again. RFC 4180 (cells with a
// comma, a quote or a line break quoted, a quote inside doubled), UTF-8
// with or without a byte order mark (or GBK, as
// a spreadsheet on a Chinese system saves "CSV"); a header row of the
// grid's column titles, in any order; one day a row, the date as
// 2024-10-05 (or 2024/10/5); lines ending in CR LF, LF or CR alone; blank
// rows and a last totals row whose date cell begins with "合计" are passed
// over; a remark the export guarded against formulas ("'=1+1") read as the
// remark it was.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "log/log_record.h"

namespace paylog {

// A CSV bigger than this is no export of a log: 30 years of days take less
// than a megabyte.
inline constexpr std::size_t kMaxLogCsvBytes = std::size_t{16} << 20;

struct CsvProblem {
    int32_t line;  // where the row begins, 1 for the file's first line
    Text reason;   // GBK, such as "日期“2024-02-30”不是有效的日期"
};

// Either the days or the problems: a file with any problem gives no days.
struct CsvDays {
    std::vector<LogRecord> records;  // in the file's order, each day once
    std::vector<CsvProblem> problems;
};

// Every row that breaks a rule is reported, with the first rule it breaks:
// a cell that is no date or no whole number, then the rules of every day
// that enters the log (log_record_rules.h: hours within a day, the night
// flag, the remark, the weekday, one entry a day), and a day twice. A
// remark is taken as it stands, a quoted line break in it too.
CsvDays readLogCsvDays(std::string_view bytes);

// The message for the user (GBK): why the file was not imported, one line
// per problem (the first ten, then how many more), and that the log stayed
// as it was.
Text csvProblemsMessage(const std::filesystem::path& file, std::span<const CsvProblem> problems);

}  // namespace paylog
