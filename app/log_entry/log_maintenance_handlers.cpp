/*
 * Wires the log group's sort, clear and change-password buttons to the log through the session's
 * store. A sort or clear that succeeds tells the edit handlers to forget their kept change.
 * Clearing needs a warning confirmed and the password typed again. A new password is asked twice
 * and becomes the run's password only after the log has accepted it.
 */
#include "app/log_entry/log_maintenance_handlers.h"

#include <QPushButton>

#include "log/log_maintenance.h"
#include "log/log_password.h"

namespace paylog {

LogMaintenanceHandlers::LogMaintenanceHandlers(QObject* parent, const LogGroup& log,
                                               Dialogs& dialogs, LogSession& session,
                                               LogEditHandlers& edits)
    : QObject(parent), dialogs_(dialogs), session_(session), edits_(edits) {
    connect(log.sort, &QPushButton::clicked, this, &LogMaintenanceHandlers::sortLog);
    connect(log.clear, &QPushButton::clicked, this, &LogMaintenanceHandlers::clearLog);
    connect(log.changePassword, &QPushButton::clicked, this,
            &LogMaintenanceHandlers::changePassword);
}

void LogMaintenanceHandlers::sortLog() {
    // The log is sorted with the run's password; a failed sort leaves the kept change undoable.
    const LogReport sorted = paylog::sortLog(session_.store(), session_.password());
    if (sorted.ok()) edits_.forgetChange();
    tell(dialogs_, sorted.message, sorted.ok() ? MessageIcon::Information : MessageIcon::Error);
}

// Opened with the password typed here, not the one of the run, so that
// clearing asks once more who is at the keyboard.
void LogMaintenanceHandlers::clearLog() {
    const Text& kWarning =
        "当前操作将清空数据库中的所有加班记录，不可恢复，请确认！已保存的工资记录保留不变。"_gbk;
    const Text& kWarningTitle = "警告"_gbk;
    const Text& kTitle = "请输入数据库密码"_gbk;
    const Text& kPrompt = "数据库清空后将不可恢复！"_gbk;
    const Text& kNotCleared = "数据库清空失败！"_gbk;
    MessageRequest warning;
    warning.text = kWarning;
    warning.title = kWarningTitle;
    warning.icon = MessageIcon::Warning;
    warning.buttons = MessageButtons::OkCancel;
    warning.cancelIsDefault = true;
    // Cancel is the default button, so pressing Return alone does not clear.
    if (dialogs_.showMessage(warning) != kAnswerOk) return;
    const std::optional<PasswordEntry> typed = askForPassword(dialogs_, kTitle, kPrompt);
    // A typed password with characters GBK cannot hold stops the clearing, with a note saying so.
    if (typed && !typed->unheld.empty()) {
        tell(dialogs_, joinTexts({kNotCleared, unheldPasswordNote()}), MessageIcon::Warning);
        return;
    }
    // A cancelled password box is passed on as an empty view.
    const LogReport cleared =
        paylog::clearLog(session_.store(), typed ? typed->password.view() : TextView());
    if (cleared.ok()) {
        edits_.forgetChange();
        tell(dialogs_, cleared.message, MessageIcon::Information);
    } else {
        // A wrong password is shown as a warning; any other failure is shown as an error.
        const bool wrongPassword = cleared.store.status == StoreStatus::WrongPassword;
        tell(dialogs_, cleared.message, wrongPassword ? MessageIcon::Warning : MessageIcon::Error);
    }
}

// The run's password changes only when the log took the new one.
void LogMaintenanceHandlers::changePassword() {
    const Text& kFirst = "请设置新密码"_gbk;
    const Text& kSecond = "请再次输入新密码"_gbk;
    const Text& kMismatch = "两次密码输入不一致！"_gbk;
    const Text& kEmpty = "是否设定空密码？"_gbk;
    const Text& kChanged = "数据库密码已修改。以后启动程序时请输入新密码。"_gbk;
    const Text& kRemoved = "数据库密码已取消，加班记录不再加密。"_gbk;
    const Text& kBackups = "\n此前的备份要用当时的密码打开。"_gbk;
    std::optional<SecretText> first = askNewPassword(kFirst, forgottenPasswordNote());
    if (!first) return;
    const std::optional<SecretText> second = askNewPassword(kSecond);
    if (!second) return;
    // The two entries must match exactly. Cancel in both boxes gives two empty passwords, which
    // then reach the empty-password question.
    if (first->view() != second->view()) {
        tell(dialogs_, kMismatch, MessageIcon::Error);
        return;
    }
    if (first->empty() &&
        confirmWithCancelDefault(dialogs_, kEmpty, MessageIcon::Question) != kAnswerOk)
        return;
    // The log is moved from the run's password to the new one; on failure the run keeps its old
    // password.
    const LogReport changed = setLogPassword(session_.store(), session_.password(), *first);
    if (!changed.ok()) {
        tell(dialogs_, changed.message, MessageIcon::Error);
        return;
    }
    // This is read before the move below, after which first is no longer relied on.
    const bool removed = first->empty();
    session_.setPassword(std::move(*first));
    tell(dialogs_, joinTexts({removed ? kRemoved : kChanged, kBackups}), MessageIcon::Information);
}

std::optional<SecretText> LogMaintenanceHandlers::askNewPassword(const Text& title,
                                                                 const Text& prompt) {
    std::optional<PasswordEntry> entry = askForPassword(dialogs_, title, prompt);
    // Cancel yields an empty password rather than nothing, so only characters GBK cannot hold end
    // the change here.
    if (!entry) return SecretText();
    if (!entry->unheld.empty()) {
        tell(dialogs_, unheldPasswordMessage(entry->unheld), MessageIcon::Error);
        return std::nullopt;
    }
    return std::move(entry->password);
}

}  // namespace paylog
