// The password gate at start-up: what killed runs left is cleared away, the
// log's name is looked at before any password is asked, a missing log with
// backups is offered back before a new one is made, and the password is
// asked for until it opens the log or the user gives up.

#include "app/window/log_handlers.h"
#include "app/restore/restore_handlers.h"
#include "log/backup_files.h"
#include "log/leftovers.h"
#include "log/log_password.h"
#include "log/log_place.h"
#include "log/log_problem.h"
#include "log/overtime_log.h"
#include "settings/settings_file.h"
#include "core/file_names.h"

namespace paylog {

// Only a wrong password brings the prompt back without a message (its line
// then says so); a file that cannot be read as a log is reported, and the
// backups offered when there are some, since asking again cannot mend it.
bool LogHandlers::unlockLog() {
    const Text& kPrompt = "请输入密码"_gbk;
    removeLeftovers();
    Text promptLine;
    for (;;) {
        const LogPlaceCheck place = checkLogPlace(store_);
        if (place.place == LogPlace::Missing) {
            const auto choice = restore_->offerForMissingLog();
            if (choice == RestoreHandlers::StartChoice::Quit) return closeWindow();
            if (choice == RestoreHandlers::StartChoice::NewLog)
                return createProtectedLog() || closeWindow();
            if (restoredLogOpens()) return true;
            promptLine = {};
            continue;  // looked at again: the log restored is there now
        }
        if (place.place != LogPlace::File) {
            tell(describeLogPlace(place), MessageIcon::Error);
            return closeWindow();
        }
        std::optional<PasswordEntry> entry = askPassword(kPrompt, promptLine);
        if (!entry) return closeWindow();
        // No password holds such characters; tried without them, the entry
        // might open a log whose password merely lacks them.
        if (!entry->unheld.empty()) {
            promptLine = unheldPasswordPrompt();
            continue;
        }
        const PasswordTry attempt = tryLogPassword(store_, entry->password);
        switch (attempt.access) {
            case LogAccess::Ok:
                logPassword_ = std::move(entry->password);
                return true;
            case LogAccess::WrongPassword:
                promptLine = wrongPasswordPrompt();
                break;
            case LogAccess::Missing:  // gone since it was looked at: asked about afresh
                promptLine = {};
                break;
            case LogAccess::Unreadable:
                if (!restore_->offerForUnreadableLog(statementOfLogProblem(store_, attempt.store)))
                    return closeWindow();
                if (restoredLogOpens()) return true;
                promptLine = {};
                break;
            case LogAccess::Busy:
            case LogAccess::IoError:
                // May pass: another copy ends, a disk comes back.
                tell(attempt.message, MessageIcon::Error);
                break;
        }
    }
}

// The first start: the password typed twice, then the log made with it in
// one save, so that a first start cut off anywhere leaves either no log at
// all or one protected by the password the user settled; no third prompt
// follows. Both entries empty make an unprotected log; Cancel in either
// ends the run without one (the next start asks again).
bool LogHandlers::createProtectedLog() {
    const Text& kNotCreated = "无法创建加班记录文件“加班.edb”"_gbk;
    const Text& kFirst = "请设置密码"_gbk;
    const Text& kSecond = "确认密码"_gbk;
    const Text& kMismatch = "两次密码输入不一致！"_gbk;
    const std::optional<SecretText> first = askFirstPassword(kFirst, forgottenPasswordNote());
    if (!first) return false;
    std::optional<SecretText> second = askFirstPassword(kSecond, {});
    if (!second) return false;
    if (first->view() != second->view()) {
        tell(kMismatch, MessageIcon::Error);
        return false;
    }
    const StoreResult created = createLog(store_, *second);
    if (!created) {
        tell(withCause(store_, kNotCreated, created), MessageIcon::Error);
        return false;
    }
    logPassword_ = std::move(*second);
    return true;
}

// A password with characters that cannot be used is asked for again.
std::optional<SecretText> LogHandlers::askFirstPassword(const Text& title, const Text& prompt) {
    for (;;) {
        std::optional<PasswordEntry> entry = askPassword(title, prompt);
        if (!entry) return std::nullopt;
        if (entry->unheld.empty()) return std::move(entry->password);
        tell(unheldPasswordMessage(entry->unheld), MessageIcon::Error);
    }
}

// A restore at start-up settled the restored log's password.
bool LogHandlers::restoredLogOpens() {
    return tryLogPassword(store_, logPassword_).access == LogAccess::Ok;
}

// Before anything else: nothing of this run has been saved yet, so every
// temporary file of a held file is a killed run's. When another running copy
// holds the log, its files are left for a later start.
void LogHandlers::removeLeftovers() {
    const std::string settings = utf8Path(settingsFilePath(services_.dataDirectory).filename());
    paylog::removeLeftovers(store_, {settings});
}

}  // namespace paylog
