#include "log/day_change.h"

namespace paylog {

namespace {

std::optional<LogRecord> currentDay(const RecordStore& store, const LogFieldNumbers& fields) {
    if (store.atEnd()) return std::nullopt;
    return readLogRecord(store, fields);
}

// What the store holds after the write: texts are cut to their fields.
StoreResult noteAfter(const StoreResult& written, const RecordStore& store,
                      const LogFieldNumbers& fields, DayChange& change) {
    if (written) change.after = readLogRecord(store, fields);
    return written;
}

}  // namespace

StoreResult writeDay(RecordStore& store, const LogFieldNumbers& fields, const LogRecord& record,
                     DayChange& change) {
    change = {record.date, currentDay(store, fields), std::nullopt, store.recordIndex()};
    const StoreResult written = change.before ? store.replaceRecord(logRecordValues(record))
                                              : store.addRecord(logRecordValues(record));
    change.index = store.recordIndex();
    return noteAfter(written, store, fields, change);
}

StoreResult deleteCurrentDay(RecordStore& store, const LogFieldNumbers& fields, DayChange& change) {
    change = {readLogDate(store, fields), currentDay(store, fields), std::nullopt,
              store.recordIndex()};
    store.deleteCurrentRecord();
    return store.purgeDeletedRecords();
}

StoreResult insertDay(RecordStore& store, const LogFieldNumbers& fields, int32_t index,
                      const LogRecord& record, DayChange& change) {
    store.goToRecord(index);
    change = {record.date, std::nullopt, std::nullopt, store.recordIndex()};
    return noteAfter(store.insertRecord(logRecordValues(record)), store, fields, change);
}

}  // namespace paylog
