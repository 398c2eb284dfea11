#pragma once
// Putting a backup in the log's place. The log as it stands is kept first in
// the backup folder ("加班-恢复前-YYYYMMDD-HHMMSS.edb"), so that a restore can
// be undone by restoring that copy; the exchange happens with the log held
// against other running copies, and the backup takes the log's place in one
// atomic save.

#include <filesystem>

#include "core/date_time.h"
#include "log/log_report.h"
#include "log/store/record_store.h"

namespace paylog {

struct RestoreResult {
    LogReport report;            // the message to show, on success too
    std::filesystem::path kept;  // the log as it was; empty when there was none
    // `password` does not open the backup: nothing was done, and there is
    // no message; ask for the backup's own password and try again.
    bool needsPassword = false;
};

// Restores `backup`, a file of the backup folder, at the moment `now`. The
// log may be missing, or any file at all (a damaged one is kept as it is);
// anything else under its name (a folder, a link to nothing) is left alone
// and the restore refused. The backup is read with `password` first, and
// refused unless each of its days keeps the rules of a day that enters the
// log (log_record_rules.h), the refused one named. The restored log keeps
// its own password, which is `password`.
RestoreResult restoreLog(RecordStore& store, const std::filesystem::path& backup, DateTime now,
                         TextView password);

}  // namespace paylog
