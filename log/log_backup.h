#pragma once
// The daily backup of the log, taken when the program ends: at most one per
// calendar day, only of a log that holds records or saved months. The backup it replaces
// goes into the generations first (backup_files.h): a dated copy when the
// log holds every day it held, else a copy that is kept for good, so that a
// fresh log after a lost one, or a restore of an older backup, never wipes
// out the last backup of the records.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/date_time.h"
#include "log/log_report.h"
#include "log/store/record_store.h"

namespace paylog {

// yyyymmdd of a DateTime, such as 20130623; 100-01-01 gives 1000101.
int32_t backupDayNumber(DateTime x);

// The file's last-write time as a local DateTime; kMinDateTime when there is
// no such file.
DateTime fileWriteTime(const std::filesystem::path& file);

// A backup is due when the log holds anything (days or saved months) and
// the backup was last written on an earlier day than today.
bool shouldBackup(int32_t heldCount, DateTime backupWritten, DateTime now);

// "数据库备份/加班备份.edb" in the store's data directory, letter case ignored.
std::filesystem::path backupFilePath(const RecordStore& store);

enum class BackupStatus {
    NotDue,    // empty log, or already backed up today: nothing shown
    BackedUp,  // "数据库已备份。", and which earlier backup was kept, if one was
    Failed,    // message says why; a previous backup is left as it was
};

struct BackupResult {
    BackupStatus status = BackupStatus::NotDue;
    LogReport report;
    // The earlier backup kept for good because the log lacked some of its
    // records or it could not be read with the log's password; empty when
    // none was.
    std::filesystem::path kept;
};

// Copies the log into the backup file (same fields, pay history and
// password) when due,
// after the backup it replaces has gone into the generations, and removes
// the dated copies that fell out of the rotation. The log stays held for
// the whole of it, so that two running copies never rotate at once.
BackupResult backupLog(RecordStore& store, TextView password, DateTime now);

}  // namespace paylog
