#include "log/log_record.h"

#include "log/store/table_data.h"

namespace paylog {

namespace {

int32_t intAt(const RecordStore& store, int32_t number) {
    const auto value = store.readField(number);
    return value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : 0;
}

Text textAt(const RecordStore& store, int32_t number) {
    auto value = store.readField(number);
    return value && std::holds_alternative<Text>(*value) ? std::get<Text>(std::move(*value))
                                                         : Text();
}

}  // namespace

int32_t& LogRecord::hoursOf(EntryKind kind) {
    switch (kind) {
        case EntryKind::G1:
            return g1;
        case EntryKind::G2:
            return g2;
        case EntryKind::G3:
            return g3;
        case EntryKind::PersonalLeave:
            return personalLeave;
        case EntryKind::SickLeave:
            return sickLeave;
        case EntryKind::Absence:
            break;
    }
    return absence;
}

LogFieldNumbers::LogFieldNumbers(const RecordStore& store) {
    for (std::size_t i = 0; i < kLogFieldCount; ++i) {
        const auto position = fieldPosition(store.fields(), fieldName(static_cast<LogField>(i)));
        numbers_[i] = position ? static_cast<int32_t>(*position + 1) : 0;
    }
}

DateTime readLogDate(const RecordStore& store, const LogFieldNumbers& fields) {
    const auto value = store.readField(fields[LogField::Date]);
    return value && std::holds_alternative<DateTime>(*value) ? std::get<DateTime>(*value)
                                                             : DateTime{0};
}

LogRecord readLogRecord(const RecordStore& store, const LogFieldNumbers& fields) {
    const auto number = [&](LogField f) { return intAt(store, fields[f]); };
    const auto words = [&](LogField f) { return textAt(store, fields[f]); };
    return {readLogDate(store, fields),
            number(LogField::G1),
            number(LogField::G2),
            number(LogField::G3),
            number(LogField::PersonalLeave),
            number(LogField::SickLeave),
            words(LogField::Remark),
            words(LogField::Weekday),
            number(LogField::NightShift),
            number(LogField::Absence)};
}

LogRecord readLogRecord(const RecordStore& store) {
    return readLogRecord(store, LogFieldNumbers(store));
}

bool goToDay(RecordStore& store, const LogFieldNumbers& fields, DateTime day) {
    for (store.goToRecord(0); !store.atEnd(); store.skipRecord()) {
        if (sameDateTime(readLogDate(store, fields), day)) return true;
    }
    return false;
}

// In the order of the log's fields.
std::vector<std::optional<FieldValue>> logRecordValues(const LogRecord& r) {
    return {r.date,      r.g1,     r.g2,      r.g3,         r.personalLeave,
            r.sickLeave, r.remark, r.weekday, r.nightShift, r.absence};
}

}  // namespace paylog
