#pragma once
// The arrangement table as a CSV text, one day a line: "2026-02-14,上班,春节".
// The same reader checks the table shipped in data/calendar when the program
// is built and the user's file "调休安排.csv" in the data folder at start-up,
// so both follow one set of rules.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "calendar/arranged_day.h"
#include "core/text.h"

namespace paylog {

// The user's file in the data folder (UTF-8 name).
inline constexpr std::string_view kArrangementFileName = "调休安排.csv";

struct ArrangementFileProblem {
    int32_t line;  // 1 for the file's first line
    Text reason;   // GBK, such as "日期“2027-02-30”不是有效日期"
};

// Either years or problems: a file with any problem gives no years at all.
struct ArrangementFileReading {
    ArrangementYears years;
    std::vector<ArrangementFileProblem> problems;
};

// Reads the file's bytes: UTF-8, with or without a byte order mark; lines end
// in LF, CR LF or CR; blank lines are skipped; a NUL byte is refused; a first line that begins with
// "date" or "日期" is a header. Every other line holds three fields: the date
// (2027-02-06 or 2027/2/6), 休息 or 上班, and the break's name. Each line that
// breaks a rule is reported once, with the first rule it breaks.
ArrangementFileReading readArrangementFile(std::string_view bytes);

// The message for the user (GBK): one line per problem, such as
// "调休安排.csv 第3行：日期“2027-02-30”不是有效日期", then a line saying that
// the file was not used.
Text arrangementFileMessage(std::span<const ArrangementFileProblem> problems);

}  // namespace paylog
