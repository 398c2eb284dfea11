// The reader of the user's arrangement file on any bytes. A file gives either
// years or problems, never both; each problem names a line of the file and
// has a reason; the years hold each day once, in order, under its own year;
// and the message for a refused file is never empty.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "calendar/arrangement_file.h"
#include "core/date_time.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace paylog;
    const std::string_view bytes = inputText(data, size);
    const ArrangementFileReading r = readArrangementFile(bytes);
    PAYLOG_FUZZ_CHECK(r.problems.empty() || r.years.empty());
    const auto lines = static_cast<int32_t>(std::count(bytes.begin(), bytes.end(), '\n') + 1);
    for (const ArrangementFileProblem& p : r.problems) {
        PAYLOG_FUZZ_CHECK(p.line >= 1 && p.line <= lines);
        PAYLOG_FUZZ_CHECK(!p.reason.empty());
    }
    if (!r.problems.empty()) PAYLOG_FUZZ_CHECK(!arrangementFileMessage(r.problems).empty());
    for (const auto& [year, days] : r.years) {
        PAYLOG_FUZZ_CHECK(!days.empty());
        for (size_t i = 0; i < days.size(); ++i) {
            PAYLOG_FUZZ_CHECK(yearOf(days[i].day) == year);
            PAYLOG_FUZZ_CHECK(!days[i].holiday.empty());
            if (i > 0) PAYLOG_FUZZ_CHECK(days[i - 1].day < days[i].day);
        }
    }
    return 0;
}
