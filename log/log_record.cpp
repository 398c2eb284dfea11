#include "log/log_record.h"

namespace paylog {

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

LogRecord readLogRecord(const RecordStore& store) {
    const auto number = [&store](LogField f) { return store.readInt(fieldName(f)); };
    const auto words = [&store](LogField f) { return store.readText(fieldName(f)); };
    return {store.readDate(fieldName(LogField::Date)),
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

// In the order of the log's fields.
std::vector<std::optional<FieldValue>> logRecordValues(const LogRecord& r) {
    return {r.date,      r.g1,     r.g2,      r.g3,         r.personalLeave,
            r.sickLeave, r.remark, r.weekday, r.nightShift, r.absence};
}

}  // namespace paylog
