#pragma once
// Getting a backup of the log back: from page "设置" with the button
// "从备份恢复…", and at start-up when the log is missing or cannot be read.
// The log as it was is always kept first, so a restore can be undone; the
// backup may have another password than the run's, which is asked for
// before anything changes, so that its days are checked before they take
// the log's place; the run then goes on with it.

#include <utility>

#include "app/kit/dialogs.h"
#include "core/date_time.h"
#include "core/text.h"
#include "log/backup_files.h"
#include "log/log_session.h"

namespace paylog {

class BackupRestore {
  public:
    // A restore changes which password opens the log: the session takes the
    // backup's. `clock` dates the copy of the log as it was.
    BackupRestore(Dialogs& dialogs, LogSession& session, DateTimeSource clock)
        : dialogs_(dialogs), session_(session), clock_(std::move(clock)) {}

    enum class StartChoice { Restored, NewLog, Quit };
    // Start-up found no log but backups: restore the newest, begin a new
    // empty log (the backups stay), or end the program.
    StartChoice offerForMissingLog();
    // Start-up found a log it cannot read (`problem` says why): true when a
    // backup has taken its place, false when the program is to end.
    bool offerForUnreadableLog(const Text& problem);

    // Lists the backups and restores the one chosen after the user confirmed
    // it; true when one was restored.
    bool chooseAndRestore();

  private:
    // The run's password is tried first: most backups share it. Another
    // is asked for until it opens the backup or the user gives up.
    bool restore(const BackupFile& backup);

    Dialogs& dialogs_;
    LogSession& session_;
    DateTimeSource clock_;
};

// One line of the backup list: when it was taken, what it is and its size,
// such as "2013年6月23日 18:30　最新的备份　12 KB".
Text backupListLine(const BackupFile& backup);

}  // namespace paylog
