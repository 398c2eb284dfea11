#include "app/restore_handlers.h"

#include <QPushButton>
#include <vector>

#include "app/dialogs.h"
#include "core/file_error_words.h"
#include "core/number_text.h"
#include "log/log_restore.h"
#include "log/overtime_log.h"

namespace paylog {
namespace {

Text twoDigits(int32_t value) { return textRight(joinTexts({"0", intToText(value)}), 2); }

// "2013年6月23日 18:30"
Text momentText(DateTime moment) {
    const DateTimeParts p = splitDateTime(moment);
    return joinTexts(
        {dateTimeToText(dayStart(moment)), " ", intToText(p.hour), ":", twoDigits(p.minute)});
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
    return joinTexts({momentText(backup.taken), kGap, kindText(backup.kind), kGap,
                      intToText(static_cast<int32_t>(kilobytes)), " KB"});
}

RestoreHandlers::RestoreHandlers(QObject* parent, QPushButton& button, WindowServices& services,
                                 RecordStore& store, SecretText& logPassword,
                                 std::function<void()> refresh)
    : QObject(parent),
      services_(services),
      store_(store),
      logPassword_(logPassword),
      refresh_(std::move(refresh)) {
    connect(&button, &QPushButton::clicked, this, &RestoreHandlers::restoreFromBackup);
}

RestoreHandlers::StartChoice RestoreHandlers::offerForMissingLog() {
    const Text& kMissing = "找不到加班记录文件"_gbk;
    const Text& kFound = "，但找到了它的备份。最新的备份是"_gbk;
    const Text& kOf = "的"_gbk;
    const Text& kWhat =
        "。\n\n可以用这份备份恢复加班记录（之后输入它的密码），也可以新建一个空的加班记录；"
        "备份都会保留。"_gbk;
    const Text& kRestore = "用最新的备份恢复"_gbk;
    const Text& kNew = "新建空的加班记录"_gbk;
    const Text& kQuit = "退出"_gbk;
    for (;;) {
        const std::vector<BackupFile> backups = listBackups(store_);
        if (backups.empty()) return StartChoice::NewLog;
        const BackupFile& newest = backups.front();
        ChoiceRequest question;
        question.text = joinTexts({kMissing, quotedPath(store_.tablePath(logTableName())), kFound,
                                   momentText(newest.taken), kOf, quotedPath(newest.file), kWhat});
        question.choices = {kRestore, kNew, kQuit};
        switch (services_.dialogs.askChoice(question)) {
            case 0:
                if (restore(newest)) return StartChoice::Restored;
                break;  // told why; asked again
            case 1:
                return StartChoice::NewLog;
            default:
                return StartChoice::Quit;
        }
    }
}

bool RestoreHandlers::offerForUnreadableLog(const Text& problem) {
    const Text& kOffer = "\n\n可以从备份恢复加班记录，当前的文件会先另存一份。"_gbk;
    const Text& kRestore = "从备份恢复…"_gbk;
    const Text& kQuit = "退出"_gbk;
    if (listBackups(store_).empty()) {
        services_.dialogs.showMessage({.text = problem, .icon = MessageIcon::Error});
        return false;
    }
    for (;;) {
        ChoiceRequest question;
        question.text = joinTexts({problem, kOffer});
        question.icon = MessageIcon::Warning;
        question.choices = {kRestore, kQuit};
        if (services_.dialogs.askChoice(question) != 0) return false;
        if (chooseAndRestore()) return true;
    }
}

void RestoreHandlers::restoreFromBackup() {
    if (chooseAndRestore()) refresh_();
}

bool RestoreHandlers::chooseAndRestore() {
    const Text& kNoBackups = "还没有备份。每天第一次关闭程序时，加班记录会自动备份到文件夹"_gbk;
    const Text& kTitle = "从备份恢复"_gbk;
    const Text& kPrompt = "请选择要恢复的备份："_gbk;
    const Text& kAsk = "确定要用备份"_gbk;
    const Text& kTaken = "（"_gbk;
    const Text& kTakenEnd = "）替换当前的加班记录吗？\n\n当前的加班记录会先另存到文件夹"_gbk;
    const Text& kUndo = "中，需要时可以再恢复回来。"_gbk;
    const std::vector<BackupFile> backups = listBackups(store_);
    if (backups.empty()) {
        services_.dialogs.showMessage(
            {.text = joinTexts({kNoBackups, quotedPath(backupFolderPath(store_)), "。"_gbk}),
             .icon = MessageIcon::Information});
        return false;
    }
    ListRequest list{kTitle, kPrompt, {}};
    for (const BackupFile& backup : backups) list.items.push_back(backupListLine(backup));
    const std::optional<std::size_t> chosen = services_.dialogs.chooseFromList(list);
    if (!chosen || *chosen >= backups.size()) return false;
    const BackupFile& backup = backups[*chosen];

    MessageRequest confirm;
    confirm.text = joinTexts({kAsk, quotedPath(backup.file), kTaken, momentText(backup.taken),
                              kTakenEnd, quotedPath(backupFolderPath(store_)), kUndo});
    confirm.title = kTitle;
    confirm.icon = MessageIcon::Warning;
    confirm.buttons = MessageButtons::OkCancel;
    confirm.cancelIsDefault = true;
    if (services_.dialogs.showMessage(confirm) != kAnswerOk) return false;
    return restore(backup);
}

bool RestoreHandlers::restore(const BackupFile& backup) {
    const Text& kTitle = "请输入密码"_gbk;
    const Text& kOtherPassword = "恢复的加班记录使用另一个密码，请输入它的密码"_gbk;
    const Text& kBackupsPassword = "请输入要恢复的备份的密码"_gbk;
    const Text& kNotRestored = "没有输入备份的密码，没有恢复，加班记录保持原样。"_gbk;
    std::optional<SecretText> other;  // the backup's own password, once asked for
    Text prompt = logPassword_.empty() ? kBackupsPassword : kOtherPassword;
    for (;;) {
        const TextView password = other ? other->view() : logPassword_.view();
        const RestoreResult result = restoreLog(store_, backup.file, services_.clock(), password);
        if (!result.needsPassword) {
            services_.dialogs.showMessage(
                {.text = result.report.message,
                 .icon = result.report.ok() ? MessageIcon::Information : MessageIcon::Error});
            if (result.report.ok() && other) logPassword_ = std::move(*other);
            return result.report.ok();
        }
        if (other) prompt = wrongPasswordPrompt();
        for (;;) {
            std::optional<PasswordEntry> entry = askForPassword(services_.dialogs, kTitle, prompt);
            if (!entry) {
                services_.dialogs.showMessage({.text = kNotRestored, .icon = MessageIcon::Warning});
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
