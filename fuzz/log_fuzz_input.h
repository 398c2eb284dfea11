#pragma once
// What an input of log_file_fuzz and log_merge_fuzz holds, shared with the
// seed generator: the first byte says how to take the rest.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/text.h"
#include "fuzz/fuzz_support.h"
#include "log/log_record.h"
#include "log/store/log_file.h"
#include "pay/saved_month.h"

namespace paylog {

// Bit 0 clear: the rest is a log file as it lies on disk. Bit 0 set: the rest
// is a table's database image, which the program's own encoder wraps into a
// sound file (header and checksum), sealed with the fuzz password when bit 1
// is set too, and in the format of a file with a second table when bit 2 is
// set. The checksum and the sealing turn away nearly every mutated file, so
// only the second way reaches the image reader.
inline constexpr uint8_t kImageInputBit = 1;
inline constexpr uint8_t kSealedInputBit = 2;
inline constexpr uint8_t kSecondTableInputBit = 4;

// The one password the seeds are protected with and the target tries.
inline const Text& fuzzLogPassword() {
    const Text& kPassword = "工资123"_gbk;
    return kPassword;
}

// How an image input is sealed: with the fuzz password, or without one.
// Derived once per process: the key cache keeps the key afterwards.
inline const Protection& fuzzProtection(bool sealed) {
    static const auto make = [](TextView password) {
        Protection p;
        PAYLOG_FUZZ_CHECK(protectionFor(password, KdfLimits::forTests(), p).ok());
        return p;
    };
    static const Protection kSealed = make(fuzzLogPassword());
    static const Protection kPlain = make({});
    return sealed ? kSealed : kPlain;
}

// The log log_merge_fuzz merges into, the same for every input, so that the
// seeds (another log of the program's own) meet days and months it holds,
// the same and otherwise: a week of June 2013 and the pay of May and June.
inline std::vector<LogRecord> fuzzMergeLogDays() {
    std::vector<LogRecord> days;
    for (int32_t day = 1; day <= 7; ++day) {
        LogRecord r;
        r.date = makeDateTime(2013, 6, day);
        r.weekday = weekdayName(weekdayOf(r.date));
        if (day == 2) {
            r.remark = "休息"_gbk;
        } else {
            r.g1 = day;
            r.nightShift = day % 2;
        }
        days.push_back(r);
    }
    return days;
}

inline std::vector<SavedMonth> fuzzMergeLogMonths() {
    return {{.year = 2013, .month = 5, .grossPay = 5000, .taxWithheld = 45, .netPay = 4955},
            {.year = 2013, .month = 6, .grossPay = 5200, .taxWithheld = 51, .netPay = 5149}};
}

// The file an input stands for, `mode` being its first byte.
inline std::string logFileOfInput(uint8_t mode, std::string_view rest) {
    if ((mode & kImageInputBit) == 0) return std::string(rest);
    return encodeLogFile(rest, fuzzProtection((mode & kSealedInputBit) != 0),
                         (mode & kSecondTableInputBit) != 0);
}

}  // namespace paylog
