#pragma once
// One day of the overtime log as the program works with it: typed values
// instead of fields looked up by name in every operation.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/date_time.h"
#include "core/entry_kind.h"
#include "core/text.h"
#include "log/overtime_log.h"
#include "log/store/record_store.h"

namespace paylog {

// Hours are whole; a record carries one kind of entry (one of the hour
// fields, or a remark) and zero or empty elsewhere.
struct LogRecord {
    DateTime date = 0;  // the day at 00:00
    int32_t g1 = 0, g2 = 0, g3 = 0, personalLeave = 0, sickLeave = 0;
    Text remark;             // GBK, at most 20 bytes as stored
    Text weekday;            // GBK, "星期日" .. "星期六"
    int32_t nightShift = 0;  // 1 for an entry made as a night shift
    int32_t absence = 0;

    int32_t& hoursOf(EntryKind kind);
    int32_t hoursOf(EntryKind kind) const { return const_cast<LogRecord&>(*this).hoursOf(kind); }
    bool operator==(const LogRecord&) const = default;
};

// Where the log's fields are in the open table, found by name once per
// operation rather than for every record read. A field the table lacks
// reads as its zero value.
class LogFieldNumbers {
  public:
    explicit LogFieldNumbers(const RecordStore& store);
    int32_t operator[](LogField field) const { return numbers_[fieldIndex(field)]; }

  private:
    std::array<int32_t, kLogFieldCount> numbers_{};  // 1-based; 0: missing
};

// The record at the store's cursor (zero values past the end).
LogRecord readLogRecord(const RecordStore& store, const LogFieldNumbers& fields);
LogRecord readLogRecord(const RecordStore& store);
DateTime readLogDate(const RecordStore& store, const LogFieldNumbers& fields);

// Moves the cursor to the record of `day` (the first, should a log hold the
// day twice) and says whether there is one; past the end when there is not.
bool goToDay(RecordStore& store, const LogFieldNumbers& fields, DateTime day);

// The values addRecord takes for the record, in the log's field order.
std::vector<std::optional<FieldValue>> logRecordValues(const LogRecord& record);

}  // namespace paylog
