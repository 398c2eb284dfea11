#include "app/restore/backup_restore.h"

#include <vector>

#include "core/file_error_words.h"
#include "core/number_text.h"
#include "log/log_place.h"
#include "log/log_restore.h"
#include "log/overtime_log.h"

namespace paylog {
namespace {

Text twoDigits(int32_t value) { return textRight(joinTexts({"0", intToText(value)}), 2); }

// "2013年6月23日 18:30", or the day alone when its file does not say the
// time (a dated copy made by an earlier version).
Text momentText(const BackupFile& backup) {
    const Text day = dateTimeToText(dayStart(backup.taken));
    if (!backup.timeOfDayKnown) return day;
    const DateTimeParts p = splitDateTime(backup.taken);
    return joinTexts({day, " ", intToText(p.hour), ":", twoDigits(p.minute)});
}

// The backup the start-up offers when the log is missing: the newest of
// the log as it was used (the newest backup or a dated copy). A kept copy
// or the log from before a restore is listed, never offered first: the user
// turned away from it, or the program put it aside.
const BackupFile* logAsUsed(const std::vector<BackupFile>& backups) {
    for (const BackupFile& backup : backups)
        if (backup.kind == BackupKind::Newest || backup.kind == BackupKind::Dated) return &backup;
    return nullptr;
}

const Text& kindText(BackupKind kind) {
    const Text& kNewest = "最新的备份"_gbk;
    const Text& kDated = "较早的备份"_gbk;
    const Text& kKept = "保留的备份"_gbk;
    const Text& kBeforeRestore = "恢复前的加班记录"_gbk;
    switch (kind) {
        case BackupKind::Newest:
            return kNewest;
        case BackupKind::Dated:
            return kDated;
        case BackupKind::Kept:
            return kKept;
        case BackupKind::BeforeRestore:
            break;
    }
    return kBeforeRestore;
}

}  // namespace

Text backupListLine(const BackupFile& backup) {
    const Text& kGap = "　"_gbk;
    const std::uintmax_t kilobytes = (backup.bytes + 1023) / 1024;
    return joinTexts({momentText(backup), kGap, kindText(backup.kind), kGap,
                      intToText(static_cast<int32_t>(kilobytes)), " KB"});
}

BackupRestore::StartChoice BackupRestore::offerForMissingLog() {
    const Text& kMissing = "找不到加班记录文件"_gbk;
    const Text& kFound = "，但找到了它的备份。最新的备份是"_gbk;
    const Text& kOf = "的"_gbk;
    const Text& kWhat =
        "。\n\n可以用这份备份恢复加班记录（之后输入它的密码），也可以从全部备份中另选一份，"
        "或者新建一个空的加班记录；备份都会保留。"_gbk;
    const Text& kOnlyPutAside =
        "，备份文件夹中只有保留的备份或恢复前的加班记录。\n\n可以从中选择一份恢复加班记录"
        "（之后输入它的密码），也可以新建一个空的加班记录；备份都会保留。"_gbk;
    const Text& kRestore = "用最新的备份恢复"_gbk;
    const Text& kChoose = "从全部备份中选择…"_gbk;
    const Text& kNew = "新建空的加班记录"_gbk;
    const Text& kQuit = "退出"_gbk;
    for (;;) {
        const std::vector<BackupFile> backups = listBackups(session_.store());
        if (backups.empty()) return StartChoice::NewLog;
        const BackupFile* offered = logAsUsed(backups);
        const Text missing =
            joinTexts({kMissing, quotedPath(session_.store().tablePath(logTableName()))});
        ChoiceRequest question;
        if (offered) {
            question.text = joinTexts(
                {missing, kFound, momentText(*offered), kOf, quotedPath(offered->file), kWhat});
            question.choices = {kRestore, kChoose, kNew, kQuit};
        } else {
            question.text = joinTexts({missing, kOnlyPutAside});
            question.choices = {kChoose, kNew, kQuit};
        }
        const std::size_t answer = dialogs_.askChoice(question) + (offered ? 0 : 1);
        switch (answer) {
            case 0:
                if (restore(*offered)) return StartChoice::Restored;
                break;  // told why; asked again
            case 1:
                if (chooseAndRestore()) return StartChoice::Restored;
                break;  // cancelled or refused: asked again
            case 2:
                return StartChoice::NewLog;
            default:
                return StartChoice::Quit;
        }
    }
}

bool BackupRestore::offerForUnreadableLog(const Text& problem) {
    const Text& kOffer = "\n\n可以从备份恢复加班记录，当前的文件会先另存一份。"_gbk;
    const Text& kRestore = "从备份恢复…"_gbk;
    const Text& kQuit = "退出"_gbk;
    if (listBackups(session_.store()).empty()) {
        dialogs_.showMessage({.text = problem, .icon = MessageIcon::Error});
        return false;
    }
    for (;;) {
        ChoiceRequest question;
        question.text = joinTexts({problem, kOffer});
        question.icon = MessageIcon::Warning;
        question.choices = {kRestore, kQuit};
        if (dialogs_.askChoice(question) != 0) return false;
        if (chooseAndRestore()) return true;
    }
}

bool BackupRestore::chooseAndRestore() {
    const Text& kNoBackups = "还没有备份。每天第一次关闭程序时，加班记录会自动备份到文件夹"_gbk;
    const Text& kTitle = "从备份恢复"_gbk;
    const Text& kPrompt = "请选择要恢复的备份："_gbk;
    const Text& kAsk = "确定要用备份"_gbk;
    const Text& kTaken = "（"_gbk;
    const Text& kTakenEnd = "）替换当前的加班记录吗？\n\n当前的加班记录会先另存到文件夹"_gbk;
    const Text& kUndo = "中，需要时可以再恢复回来。"_gbk;
    const Text& kTakenNoLog = "）恢复加班记录吗？"_gbk;
    const std::vector<BackupFile> backups = listBackups(session_.store());
    if (backups.empty()) {
        dialogs_.showMessage(
            {.text =
                 joinTexts({kNoBackups, quotedPath(backupFolderPath(session_.store())), "。"_gbk}),
             .icon = MessageIcon::Information});
        return false;
    }
    ListRequest list{kTitle, kPrompt, {}};
    for (const BackupFile& backup : backups) list.items.push_back(backupListLine(backup));
    if (const BackupFile* used = logAsUsed(backups))
        list.current = static_cast<std::size_t>(used - backups.data());
    const std::optional<std::size_t> chosen = dialogs_.chooseFromList(list);
    if (!chosen || *chosen >= backups.size()) return false;
    const BackupFile& backup = backups[*chosen];

    MessageRequest confirm;
    confirm.text = joinTexts({kAsk, quotedPath(backup.file), kTaken, momentText(backup)});
    // With no log there is nothing to replace or keep.
    confirm.text = checkLogPlace(session_.store()).place == LogPlace::Missing
                       ? joinTexts({confirm.text, kTakenNoLog})
                       : joinTexts({confirm.text, kTakenEnd,
                                    quotedPath(backupFolderPath(session_.store())), kUndo});
    confirm.title = kTitle;
    confirm.icon = MessageIcon::Warning;
    confirm.buttons = MessageButtons::OkCancel;
    confirm.cancelIsDefault = true;
    if (dialogs_.showMessage(confirm) != kAnswerOk) return false;
    return restore(backup);
}

bool BackupRestore::restore(const BackupFile& backup) {
    const Text& kTitle = "请输入密码"_gbk;
    const Text& kOtherPassword = "恢复的加班记录使用另一个密码，请输入它的密码"_gbk;
    const Text& kBackupsPassword = "请输入要恢复的备份的密码"_gbk;
    const Text& kNotRestored = "没有输入备份的密码，没有恢复，加班记录保持原样。"_gbk;
    std::optional<SecretText> other;  // the backup's own password, once asked for
    Text prompt = session_.password().empty() ? kBackupsPassword : kOtherPassword;
    for (;;) {
        const TextView password = other ? other->view() : session_.password().view();
        const RestoreResult result = restoreLog(session_.store(), backup.file, clock_(), password);
        if (!result.needsPassword) {
            dialogs_.showMessage(
                {.text = result.report.message,
                 .icon = result.report.ok() ? MessageIcon::Information : MessageIcon::Error});
            if (result.report.ok() && other) session_.setPassword(std::move(*other));
            return result.report.ok();
        }
        if (other) prompt = wrongPasswordPrompt();
        for (;;) {
            std::optional<PasswordEntry> entry = askForPassword(dialogs_, kTitle, prompt);
            if (!entry) {
                dialogs_.showMessage({.text = kNotRestored, .icon = MessageIcon::Warning});
                return false;
            }
            if (entry->unheld.empty()) {
                other = std::move(entry->password);
                break;
            }
            prompt = unheldPasswordPrompt();
        }
    }
}

}  // namespace paylog
