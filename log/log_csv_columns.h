#pragma once
// The log as a CSV file: the layout export writes and import reads, kept in
// one place so that both agree on it.
//
// - UTF-8, beginning with a byte order mark, so that spreadsheet programs
//   that guess the encoding (Excel, WPS) read the Chinese titles right.
// - RFC 4180: fields separated by commas, every line ended by CR LF; a field
//   that holds a comma, a double quote, CR or LF is put in double quotes,
//   and a double quote inside it is doubled.
// - The first line holds the titles of the grid's columns, in the grid's
//   order (kLogCsvColumns); then one line per day, in the log's order.
// - A date is written "YYYY-MM-DD"; hours and the night flag as whole
//   numbers ("-2" for a negative entry); the remark as stored, with a
//   leading "'" where it would begin a spreadsheet formula; the weekday
//   as stored ("星期六"), without the grid's mark "(上班)" of a swapped
//   working day, which follows from the date and the year's arrangement.
// - A last line may hold the totals: "合计" in the date column, the sums in
//   the number columns, the remark and weekday empty. A reader skips it.

#include <array>
#include <string_view>

#include "core/text.h"
#include "log/log_grid.h"
#include "log/overtime_log.h"

namespace paylog {

inline constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char kCsvSeparator = ',';
inline constexpr char kCsvQuote = '"';
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// The columns from left to right.
inline constexpr std::array<LogField, kLogFieldCount> kLogCsvColumns = {
    LogField::Date,          LogField::G1,        LogField::G2,     LogField::G3,
    LogField::PersonalLeave, LogField::SickLeave, LogField::Remark, LogField::Weekday,
    LogField::NightShift,    LogField::Absence,
};

// A column's title (GBK; the file holds it in UTF-8): the grid's, such as
// "G1时数".
inline const Text& logCsvTitle(LogField field) { return logGridTitles()[fieldIndex(field)]; }

// What the date column of the totals line holds.
inline const Text& logCsvTotalsLabel() { return "合计"_gbk; }

}  // namespace paylog
