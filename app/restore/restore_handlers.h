#pragma once
// Getting a backup of the log back: from page "设置" with the button
// "从备份恢复…", and at start-up when the log is missing or cannot be read.
// The log as it was is always kept first, so a restore can be undone; the
// backup may have another password than the run's, which is asked for
// before anything changes, so that its days are checked before they take
// the log's place; the run then goes on with it.

#include <QObject>
#include <functional>
#include <optional>

#include "app/window/window_services.h"
#include "core/secret_text.h"
#include "core/text.h"
#include "log/backup_files.h"
#include "log/store/record_store.h"

class QPushButton;

namespace paylog {

class RestoreHandlers : public QObject {
    Q_OBJECT
  public:
    // `store` and `logPassword` are the log handlers' own: a restore changes
    // which password opens the log. `refresh` shows the restored log's
    // figures.
    RestoreHandlers(QObject* parent, QPushButton& button, WindowServices& services,
                    RecordStore& store, SecretText& logPassword, std::function<void()> refresh);

    enum class StartChoice { Restored, NewLog, Quit };
    // Start-up found no log but backups: restore the newest, begin a new
    // empty log (the backups stay), or end the program.
    StartChoice offerForMissingLog();
    // Start-up found a log it cannot read (`problem` says why): true when a
    // backup has taken its place, false when the program is to end.
    bool offerForUnreadableLog(const Text& problem);

  private:
    void restoreFromBackup();  // the button
    // Lists the backups and restores the one chosen after the user confirmed
    // it; true when one was restored.
    bool chooseAndRestore();
    // The run's password is tried first: most backups share it. Another
    // is asked for until it opens the backup or the user gives up.
    bool restore(const BackupFile& backup);

    WindowServices& services_;
    RecordStore& store_;
    SecretText& logPassword_;
    std::function<void()> refresh_;
};

// One line of the backup list: when it was taken, what it is and its size,
// such as "2013年6月23日 18:30　最新的备份　12 KB".
Text backupListLine(const BackupFile& backup);

}  // namespace paylog
