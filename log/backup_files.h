#pragma once
// The files of the backup folder "数据库备份" and their names:
// - "加班备份.edb", the newest backup, taken at the first exit of a day;
// - "加班备份-20130623.edb", a dated copy of an earlier backup: one for each
//   of the last 7 backup days and one for each of the last 12 months;
// - "加班备份-保留-20130623-183000.edb", an earlier backup kept because it
//   held records the log did not (or could not be read with the log's
//   password): never removed by the program;
// - "加班-恢复前-20130623-183000.edb", the log as it was before a restore,
//   so that the restore can be undone.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "log/store/record_store.h"

namespace paylog {

enum class BackupKind { Newest, Dated, Kept, BeforeRestore };

struct BackupFile {
    std::filesystem::path file;
    BackupKind kind = BackupKind::Newest;
    // When it was made: for the newest its last write, for a dated copy its
    // last write too (the copy keeps the moment of the backup it was) when
    // that falls on its name's day, else from its name.
    DateTime taken = 0;
    std::uintmax_t bytes = 0;
    // False for a dated copy whose file does not say the time of day (one
    // made by an earlier version, or copied by hand): `taken` is then the
    // day at 0:00.
    bool timeOfDayKnown = true;
};

// "数据库备份" in the store's data directory, letter case ignored.
std::filesystem::path backupFolderPath(const RecordStore& store);

// Every backup in the folder, newest first; nothing when there is no folder.
std::vector<BackupFile> listBackups(const RecordStore& store);

// The file names (UTF-8), from the day or moment they stand for.
std::string datedBackupName(DateTime day);
std::string keptBackupName(DateTime taken);
std::string beforeRestoreName(DateTime now);

// `name` in `folder` when nothing has it yet, else the first of "-2", "-3" …
// put before its extension that is free: a copy that is kept never replaces
// another one.
std::filesystem::path freePath(const std::filesystem::path& folder, const std::string& name);

// The dated copies the rotation no longer keeps: all but those of the 7 most
// recent backup days and the most recent one of each of the 12 most recent
// months that have one. Kept copies, the newest backup and the log before
// a restore never expire.
std::vector<std::filesystem::path> expiredDatedCopies(const std::vector<BackupFile>& backups);

}  // namespace paylog
