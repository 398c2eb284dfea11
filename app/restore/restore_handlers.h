#pragma once
// The button "从备份恢复…" on page "设置": a backup chosen from the list
// takes the log's place (backup_restore.h), and the window shows it.

#include <QObject>
#include <functional>

#include "app/restore/backup_restore.h"

class QPushButton;

namespace paylog {

class RestoreHandlers : public QObject {
    Q_OBJECT
  public:
    // `showRestored` shows the restored log's figures.
    RestoreHandlers(QObject* parent, QPushButton& button, Dialogs& dialogs, LogSession& session,
                    DateTimeSource clock, std::function<void()> showRestored);

  private:
    BackupRestore restore_;
    std::function<void()> showRestored_;
};

}  // namespace paylog
