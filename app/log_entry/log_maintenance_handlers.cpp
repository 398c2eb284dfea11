// The maintenance buttons of the log group and the backup at shutdown.

#include "app/log_entry/log_edit_handlers.h"
#include "app/window/log_handlers.h"
#include "log/log_backup.h"
#include "log/log_maintenance.h"
#include "log/log_password.h"

namespace paylog {

void LogHandlers::sortLog() {
    const LogReport sorted = paylog::sortLog(store_, logPassword_);
    if (sorted.ok()) edits_->forgetChange();
    tell(sorted.message, sorted.ok() ? MessageIcon::Information : MessageIcon::Error);
}

// Opened with the password typed here, not the one of the run, so that
// clearing asks once more who is at the keyboard.
void LogHandlers::clearLog() {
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
    if (services_.dialogs.showMessage(warning) != kAnswerOk) return;
    const std::optional<PasswordEntry> typed = askPassword(kTitle, kPrompt);
    if (typed && !typed->unheld.empty()) {
        tell(joinTexts({kNotCleared, unheldPasswordNote()}), MessageIcon::Warning);
        return;
    }
    const LogReport cleared = paylog::clearLog(store_, typed ? typed->password.view() : TextView());
    if (cleared.ok()) {
        edits_->forgetChange();
        tell(cleared.message, MessageIcon::Information);
    } else {
        const bool wrongPassword = cleared.store.status == StoreStatus::WrongPassword;
        tell(cleared.message, wrongPassword ? MessageIcon::Warning : MessageIcon::Error);
    }
}

// The run's password changes only when the log took the new one.
void LogHandlers::changePassword() {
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
    if (first->view() != second->view()) {
        tell(kMismatch, MessageIcon::Error);
        return;
    }
    if (first->empty() && confirmIrreversible(kEmpty, MessageIcon::Question) != kAnswerOk) return;
    const LogReport changed = setLogPassword(store_, logPassword_, *first);
    if (!changed.ok()) {
        tell(changed.message, MessageIcon::Error);
        return;
    }
    const bool removed = first->empty();
    logPassword_ = std::move(*first);
    tell(joinTexts({removed ? kRemoved : kChanged, kBackups}), MessageIcon::Information);
}

void LogHandlers::backupLog() {
    const BackupResult backup = paylog::backupLog(store_, logPassword_, services_.clock());
    switch (backup.status) {
        case BackupStatus::NotDue:
            break;
        case BackupStatus::BackedUp:
            tell(backup.report.message, MessageIcon::Information);
            break;
        case BackupStatus::Failed:
            tell(backup.report.message, MessageIcon::Error);
            break;
    }
}

}  // namespace paylog
