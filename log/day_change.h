#pragma once
// One change to one day of the log, as the program remembers it to take the
// change back: the day's record before and after it, and where the record
// stood. The writes here each make one save of the open log and say what
// they changed.

#include <cstdint>
#include <optional>

#include "core/date_time.h"
#include "log/log_record.h"
#include "log/store/record_store.h"

namespace paylog {

struct DayChange {
    DateTime day = 0;
    std::optional<LogRecord> before;  // none: the day had no record
    std::optional<LogRecord> after;   // none: the change deleted it
    int32_t index = 0;                // the record's place in stored order
};

// `record` replaces the current record, or is added at the end when the
// cursor stands past it.
StoreResult writeDay(RecordStore& store, const LogFieldNumbers& fields, const LogRecord& record,
                     DayChange& change);

// The current record goes.
StoreResult deleteCurrentDay(RecordStore& store, const LogFieldNumbers& fields, DayChange& change);

// `record` goes in front of the record at `index` (at the end beyond it).
StoreResult insertDay(RecordStore& store, const LogFieldNumbers& fields, int32_t index,
                      const LogRecord& record, DayChange& change);

}  // namespace paylog
