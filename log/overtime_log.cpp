#include "log/overtime_log.h"

#include <array>
#include <cerrno>

#include "log/log_place.h"

namespace paylog {

const Text& logTableName() {
    static const Text kName = gbk("加班");
    return kName;
}

const Text& sortTableName() {
    static const Text kName = gbk("临时加班");
    return kName;
}

const Text& backupFolderName() {
    static const Text kName = gbk("数据库备份");
    return kName;
}

const Text& backupFileName() {
    static const Text kName = gbk("加班备份.edb");
    return kName;
}

const Text& fieldName(LogField f) {
    static const std::array<Text, kLogFieldCount> kNames = {
        gbk("日期"), gbk("G1"),   gbk("G2"),   gbk("G3"),   gbk("事假"),
        gbk("病假"), gbk("备注"), gbk("星期"), gbk("夜班"), gbk("旷工"),
    };
    return kNames[fieldIndex(f)];
}

LogField hoursField(EntryKind kind) {
    switch (kind) {
        case EntryKind::G1:
            return LogField::G1;
        case EntryKind::G2:
            return LogField::G2;
        case EntryKind::G3:
            return LogField::G3;
        case EntryKind::PersonalLeave:
            return LogField::PersonalLeave;
        case EntryKind::SickLeave:
            return LogField::SickLeave;
        case EntryKind::Absence:
            break;
    }
    return LogField::Absence;
}

const std::vector<FieldInfo>& logFields() {
    static const std::vector<FieldInfo> kFields = {
        {fieldName(LogField::Date), FieldKind::Date},
        {fieldName(LogField::G1), FieldKind::Integer},
        {fieldName(LogField::G2), FieldKind::Integer},
        {fieldName(LogField::G3), FieldKind::Integer},
        {fieldName(LogField::PersonalLeave), FieldKind::Integer},
        {fieldName(LogField::SickLeave), FieldKind::Integer},
        {fieldName(LogField::Remark), FieldKind::GbkText, 20},
        {fieldName(LogField::Weekday), FieldKind::GbkText, 6},
        {fieldName(LogField::NightShift), FieldKind::Integer},
        {fieldName(LogField::Absence), FieldKind::Integer},
    };
    return kFields;
}

bool logExists(const RecordStore& store) { return checkLogPlace(store).place != LogPlace::Missing; }

StoreResult createLog(RecordStore& store) {
    if (logExists(store)) {
        return fileError(EEXIST, FileAction::Write,
                         "the overtime log exists already and is left untouched");
    }
    return store.createTable(logTableName(), logFields());
}

}  // namespace paylog
