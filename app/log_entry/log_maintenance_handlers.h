#pragma once
// The log group's maintenance buttons: sorting and clearing the log, and
// changing its password.

#include <QObject>
#include <optional>

#include "app/kit/dialogs.h"
#include "app/log_entry/log_edit_handlers.h"
#include "app/log_entry/log_group.h"
#include "core/secret_text.h"
#include "log/log_session.h"

namespace paylog {

class LogMaintenanceHandlers : public QObject {
    Q_OBJECT
  public:
    // A sorted or cleared log can no longer take the last change back: `edits`
    // forgets it.
    LogMaintenanceHandlers(QObject* parent, const LogGroup& log, Dialogs& dialogs,
                           LogSession& session, LogEditHandlers& edits);

  private:
    void sortLog();
    void clearLog();
    void changePassword();

    // A new password: Cancel gives the empty one; nothing, after saying
    // which characters cannot be used, when GBK cannot hold some of it.
    std::optional<SecretText> askNewPassword(const Text& title, const Text& prompt = {});

    Dialogs& dialogs_;
    LogSession& session_;
    LogEditHandlers& edits_;
};

}  // namespace paylog
