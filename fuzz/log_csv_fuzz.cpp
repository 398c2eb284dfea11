// The reader of the log's CSV files, two ways (the first byte says which).
//
// Bit 0 clear: the rest is a file to import. It gives days or problems,
// never both; every problem names a line of the file, with a reason short
// enough to show however long the bad cell (a quote is cut short); every day
// keeps the rules of a day that enters the log, each date once; and the
// days, exported again, read back to themselves.
//
// Bit 0 set: the rest is days, seven bytes and a remark each (below). Those
// that keep the rules are exported, with and without the totals row, and
// must read back exactly: remarks that look like spreadsheet formulas,
// quotes, commas and line breaks included.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "fuzz/fuzz_support.h"
#include "log/log_csv.h"
#include "log/log_csv_reader.h"
#include "log/log_record_rules.h"

namespace paylog {
namespace {

// A reason quotes at most a few dozen characters of a cell, whatever its
// size; this bound leaves room for the words around the quote.
constexpr std::size_t kLongestReason = 512;

// Lines as the reader counts them: each LF, each CR LF and each CR alone
// ends one.
int32_t linesOf(std::string_view bytes) {
    int32_t lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

void checkReadsBack(const std::vector<LogRecord>& days) {
    for (const bool withTotals : {false, true}) {
        const CsvDays again = readLogCsvDays(logCsvText(days, withTotals));
        PAYLOG_FUZZ_CHECK(again.problems.empty());
        PAYLOG_FUZZ_CHECK(again.records == days);
    }
}

void checkFile(std::string_view bytes) {
    const CsvDays read = readLogCsvDays(bytes);
    PAYLOG_FUZZ_CHECK(read.problems.empty() || read.records.empty());
    const int32_t lines = linesOf(bytes);
    for (const CsvProblem& p : read.problems) {
        PAYLOG_FUZZ_CHECK(p.line >= 1 && p.line <= lines);
        PAYLOG_FUZZ_CHECK(!p.reason.empty() && p.reason.size() <= kLongestReason);
    }
    if (!read.problems.empty()) {
        PAYLOG_FUZZ_CHECK(!csvProblemsMessage("x.csv", read.problems).empty());
        return;
    }
    std::set<DateTime> dates;
    for (const LogRecord& day : read.records) {
        PAYLOG_FUZZ_CHECK(!logRecordProblem(day));
        PAYLOG_FUZZ_CHECK(dates.insert(day.date).second);
    }
    checkReadsBack(read.records);
}

// Each day: two bytes of days after 2000-01-01, the kind (0..5 hours of an
// entry kind, else a remark), the hours, the night flag, the remark's length
// and the remark's bytes (GBK). Days that break a rule, or come twice, are
// left out.
std::vector<LogRecord> daysOf(std::string_view bytes) {
    std::vector<LogRecord> days;
    std::set<DateTime> dates;
    const DateTime first = makeDateTime(2000, 1, 1);
    while (bytes.size() >= 6) {
        const auto byte = [&bytes](std::size_t i) { return static_cast<uint8_t>(bytes[i]); };
        LogRecord day;
        day.date = first + (byte(0) | byte(1) << 8);
        day.weekday = weekdayName(weekdayOf(day.date));
        const uint8_t kind = byte(2);
        const auto hours = static_cast<int8_t>(byte(3));
        day.nightShift = byte(4) & 1;
        const std::size_t remarkLength = std::min<std::size_t>(byte(5), bytes.size() - 6);
        if (kind < kEntryKindCount) {
            day.hoursOf(EntryKind(kind)) = hours;
        } else {
            day.remark = Text::ofBytes(std::string(bytes.substr(6, remarkLength)));
        }
        bytes.remove_prefix(6 + remarkLength);
        if (!logRecordProblem(day) && dates.insert(day.date).second) days.push_back(day);
    }
    return days;
}

}  // namespace
}  // namespace paylog

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace paylog;
    if (size == 0) return 0;
    const std::string_view rest = inputText(data + 1, size - 1);
    if ((data[0] & 1) == 0) {
        checkFile(rest);
    } else {
        checkReadsBack(daysOf(rest));
    }
    return 0;
}
