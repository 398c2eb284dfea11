#pragma once
// Days of the log for the tests to fill in, dated as the program records
// them.

#include <cstdint>

#include "core/date_time.h"
#include "log/log_record.h"

namespace paylog {

// The day's record with its date and weekday, and nothing entered yet.
inline LogRecord blankDay(int32_t year, int32_t month, int32_t day) {
    LogRecord record;
    record.date = makeDateTime(year, month, day);
    record.weekday = weekdayName(weekdayOf(record.date));
    return record;
}

}  // namespace paylog
