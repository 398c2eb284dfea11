#include "app/window/log_gate.h"

#include <optional>

#include "app/restore/backup_restore.h"
#include "core/file_names.h"
#include "log/backup_files.h"
#include "log/leftovers.h"
#include "log/log_password.h"
#include "log/log_place.h"
#include "log/log_problem.h"
#include "log/overtime_log.h"
#include "settings/settings_file.h"

namespace paylog {
namespace {

class LogGate {
  public:
    explicit LogGate(const WindowServices& services)
        : services_(services),
          session_(std::make_unique<LogSession>(services.dataDirectory, services.kdfLimits,
                                                services.files)),
          restore_(services.dialogs, *session_, services.clock) {}

    // Each false means the program is to end.
    bool unlockLog();
    std::unique_ptr<LogSession> session() { return std::move(session_); }

  private:
    bool createProtectedLog();
    // One of the first start's two entries; nothing when it was cancelled.
    std::optional<SecretText> askFirstPassword(const Text& title, const Text& prompt);
    bool restoredLogOpens();
    void removeLeftovers();
    void tell(const Text& text) { paylog::tell(services_.dialogs, text, MessageIcon::Error); }

    const WindowServices& services_;
    std::unique_ptr<LogSession> session_;
    BackupRestore restore_;
};

// Only a wrong password brings the prompt back without a message (its line
// then says so); a file that cannot be read as a log is reported, and the
// backups offered when there are some, since asking again cannot mend it.
bool LogGate::unlockLog() {
    const Text& kPrompt = "请输入密码"_gbk;
    removeLeftovers();
    Text promptLine;
    for (;;) {
        const LogPlaceCheck place = checkLogPlace(session_->store());
        if (place.place == LogPlace::Missing) {
            const auto choice = restore_.offerForMissingLog();
            if (choice == BackupRestore::StartChoice::Quit) return false;
            if (choice == BackupRestore::StartChoice::NewLog) return createProtectedLog();
            if (restoredLogOpens()) return true;
            promptLine = {};
            continue;  // looked at again: the log restored is there now
        }
        if (place.place != LogPlace::File) {
            tell(describeLogPlace(place));
            return false;
        }
        std::optional<PasswordEntry> entry = askForPassword(services_.dialogs, kPrompt, promptLine);
        if (!entry) return false;
        // No password holds such characters; tried without them, the entry
        // might open a log whose password merely lacks them.
        if (!entry->unheld.empty()) {
            promptLine = unheldPasswordPrompt();
            continue;
        }
        const PasswordTry attempt = tryLogPassword(session_->store(), entry->password);
        switch (attempt.access) {
            case LogAccess::Ok:
                session_->setPassword(std::move(entry->password));
                return true;
            case LogAccess::WrongPassword:
                promptLine = wrongPasswordPrompt();
                break;
            case LogAccess::Missing:  // gone since it was looked at: asked about afresh
                promptLine = {};
                break;
            case LogAccess::Unreadable:
                if (!restore_.offerForUnreadableLog(
                        statementOfLogProblem(session_->store(), attempt.store)))
                    return false;
                if (restoredLogOpens()) return true;
                promptLine = {};
                break;
            case LogAccess::Busy:
            case LogAccess::IoError:
                // May pass: another copy ends, a disk comes back.
                tell(attempt.message);
                break;
        }
    }
}

// The first start: the password typed twice, then the log made with it in
// one save, so that a first start cut off anywhere leaves either no log at
// all or one protected by the password the user settled; no third prompt
// follows. Both entries empty make an unprotected log; Cancel in either
// ends the run without one (the next start asks again).
bool LogGate::createProtectedLog() {
    const Text& kNotCreated = "无法创建加班记录文件“加班.edb”"_gbk;
    const Text& kFirst = "请设置密码"_gbk;
    const Text& kSecond = "确认密码"_gbk;
    const Text& kMismatch = "两次密码输入不一致！"_gbk;
    const std::optional<SecretText> first = askFirstPassword(kFirst, forgottenPasswordNote());
    if (!first) return false;
    std::optional<SecretText> second = askFirstPassword(kSecond, {});
    if (!second) return false;
    if (first->view() != second->view()) {
        tell(kMismatch);
        return false;
    }
    const StoreResult created = createLog(session_->store(), *second);
    if (!created) {
        tell(withCause(session_->store(), kNotCreated, created));
        return false;
    }
    session_->setPassword(std::move(*second));
    return true;
}

// A password with characters that cannot be used is asked for again.
std::optional<SecretText> LogGate::askFirstPassword(const Text& title, const Text& prompt) {
    for (;;) {
        std::optional<PasswordEntry> entry = askForPassword(services_.dialogs, title, prompt);
        if (!entry) return std::nullopt;
        if (entry->unheld.empty()) return std::move(entry->password);
        tell(unheldPasswordMessage(entry->unheld));
    }
}

// A restore at start-up settled the restored log's password.
bool LogGate::restoredLogOpens() {
    return tryLogPassword(session_->store(), session_->password()).access == LogAccess::Ok;
}

// Before anything else: nothing of this run has been saved yet, so every
// temporary file of a held file is a killed run's. When another running copy
// holds the log, its files are left for a later start.
void LogGate::removeLeftovers() {
    const std::string settings = utf8Path(settingsFilePath(services_.dataDirectory).filename());
    paylog::removeLeftovers(session_->store(), {settings});
}

}  // namespace

std::unique_ptr<LogSession> openLogSession(const WindowServices& services) {
    LogGate gate(services);
    if (!gate.unlockLog()) return nullptr;
    return gate.session();
}

}  // namespace paylog
