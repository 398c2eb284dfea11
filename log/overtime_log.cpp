#include "log/overtime_log.h"

#include <array>
#include <cerrno>

#include "log/log_place.h"

namespace paylog {

const Text& logTableName() {
    const Text& kName = "加班"_gbk;
    return kName;
}

const Text& sortTableName() {
    const Text& kName = "临时加班"_gbk;
    return kName;
}

const Text& backupFolderName() {
    const Text& kName = "数据库备份"_gbk;
    return kName;
}

const Text& backupFileName() {
    const Text& kName = "加班备份.edb"_gbk;
    return kName;
}

const Text& fieldName(LogField f) {
    static const std::array<Text, kLogFieldCount> kNames = {
        "日期"_gbk, "G1"_gbk,   "G2"_gbk,   "G3"_gbk,   "事假"_gbk,
        "病假"_gbk, "备注"_gbk, "星期"_gbk, "夜班"_gbk, "旷工"_gbk,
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

StoreResult createLog(RecordStore& store, TextView password) {
    if (logExists(store)) {
        return fileError(EEXIST, FileAction::Write,
                         "the overtime log exists already and is left untouched");
    }
    return store.createTable(logTableName(), logFields(), password);
}

}  // namespace paylog
