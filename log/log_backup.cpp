#include "log/log_backup.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>
#include <system_error>

#include "core/number_text.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "log/backup_files.h"
#include "log/log_problem.h"
#include "log/opened_log.h"
#include "log/overtime_log.h"
#include "log/pay_history.h"
#include "core/file_names.h"
#include "core/platform.h"

namespace paylog {

namespace {

Text twoDigits(int32_t v) {
    const Text& kZero = "0"_gbk;
    return textRight(joinTexts({kZero, intToText(v)}), 2);
}

// Relative to the data directory, so the store resolves it (letter case
// ignored) without the directory's own name passing through GBK.
const Text& backupTableName() {
    static const Text kName = joinTexts({backupFolderName(), "/"_gbk, backupFileName()});
    return kName;
}

// The folder may already exist; a file of that name is in the way. Made
// through the store's file layer and synced into the data directory, so
// that a backup reported as made cannot vanish with its folder.
StoreResult ensureFolder(const RecordStore& store, const std::filesystem::path& folder) {
    const FolderResult made = ensureDirectory(folder, store.fileLayer());
    if (made) return {};
    return fileError(made.error, FileAction::MakeFolder, made.detail);
}

// The dated copy keeps the moment its backup was made, as the restore list
// shows it; without it the list shows the copy's day alone, so a failure
// here costs nothing else.
void keepWriteTime(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ignored;
    const auto written = std::filesystem::last_write_time(from, ignored);
    if (!ignored) std::filesystem::last_write_time(to, written, ignored);
}

BackupResult failed(const StoreResult& store, const Text& reason) {
    const Text& kFailed = "数据库备份失败！"_gbk;
    return {BackupStatus::Failed, {store, joinTexts({kFailed, reason})}, {}};
}

// What the backup about to be replaced holds, measured against the log.
enum class EarlierBackup {
    Covered,            // every day it holds is in the log: an ordinary generation
    CoveredInTheClear,  // the same, but without the password the log now has
    OtherDays,          // days the log does not hold (a fresh log, a restored older one)
    OtherMonths,        // saved months of pay the log does not hold
    OtherPassword,      // the log's password does not open it: perhaps another log's
    Unreadable,         // damaged, or from a newer version
    Foreign,            // not a backup of this program at all: left alone
};

using MonthKey = std::pair<int32_t, int32_t>;  // year, month

std::set<MonthKey> savedMonthKeys(const RecordStore& store) {
    std::set<MonthKey> keys;
    for (const SavedMonth& m : savedMonthsOf(store).value_or(std::vector<SavedMonth>{}))
        keys.insert({m.year, m.month});
    return keys;
}

std::set<DateTime> daysOf(RecordStore& store) {
    std::set<DateTime> days;
    for (; !store.atEnd(); store.skipRecord())
        days.insert(dayStart(store.readDate(fieldName(LogField::Date))));
    return days;
}

// `log` holds the log open. The backup is opened in a store of its own, with
// the log's password or, being perhaps from before the password was set,
// with none.
EarlierBackup judgeEarlierBackup(RecordStore& log, TextView password) {
    const std::set<DateTime> logDays = daysOf(log);
    const std::set<MonthKey> logMonths = savedMonthKeys(log);
    RecordStore backups(backupFilePath(log).parent_path(), KdfLimits::moderate(), log.fileLayer());
    StoreResult opened = backups.openTable(backupFileName(), password, /*readOnly=*/true);
    const bool inTheClear = opened.status == StoreStatus::WrongPassword && !password.empty();
    if (inTheClear) opened = backups.openTable(backupFileName(), "", /*readOnly=*/true);
    switch (opened.status) {
        case StoreStatus::Ok:
            break;
        case StoreStatus::WrongPassword:
            return EarlierBackup::OtherPassword;
        case StoreStatus::NotALog:
            return EarlierBackup::Foreign;
        default:
            return EarlierBackup::Unreadable;
    }
    const std::set<DateTime> backupDays = daysOf(backups);
    const std::set<MonthKey> backupMonths = savedMonthKeys(backups);
    backups.closeTable();
    if (!std::includes(logDays.begin(), logDays.end(), backupDays.begin(), backupDays.end()))
        return EarlierBackup::OtherDays;
    if (!std::includes(logMonths.begin(), logMonths.end(), backupMonths.begin(),
                       backupMonths.end()))
        return EarlierBackup::OtherMonths;
    return inTheClear ? EarlierBackup::CoveredInTheClear : EarlierBackup::Covered;
}

Text keptSentence(EarlierBackup earlier, const std::filesystem::path& copy) {
    const Text& kOtherDays = "原有的备份中有当前加班记录里没有的日期，"_gbk;
    const Text& kOtherMonths = "原有的备份中有当前记录里没有的已保存工资月份，"_gbk;
    const Text& kOtherPassword =
        "原有的备份无法用当前的密码打开（它可能属于另一份加班记录，或用的是以前的密码），"_gbk;
    const Text& kUnreadable = "原有的备份无法读取（可能已损坏），"_gbk;
    const Text& kKeptAs = "已另存为"_gbk;
    const Text& kNeverRemoved = "，不会被自动删除。"_gbk;
    const Text& why = earlier == EarlierBackup::OtherDays       ? kOtherDays
                      : earlier == EarlierBackup::OtherMonths   ? kOtherMonths
                      : earlier == EarlierBackup::OtherPassword ? kOtherPassword
                                                                : kUnreadable;
    return joinTexts({why, kKeptAs, quotedPath(copy), kNeverRemoved});
}

// Dated copies that fell out of the rotation, and, once the log has a
// password, those from before it had one: the log's records must not stay
// readable without it. Each of their days is in the log or in a kept copy
// (whenever a backup lacked a day of the one before, that one was kept), so
// nothing is lost. A copy that cannot be removed only stays a little longer.
void removeExpiredCopies(const RecordStore& store, const std::filesystem::path& folder,
                         TextView password) {
    const std::vector<BackupFile> backups = listBackups(store);
    std::vector<std::filesystem::path> expired = expiredDatedCopies(backups);
    if (!password.empty()) {
        RecordStore copies(folder, KdfLimits::moderate(), store.fileLayer());
        for (const BackupFile& backup : backups) {
            if (backup.kind != BackupKind::Dated) continue;
            // The empty password opens only a file without one, at no cost.
            if (!copies.openTable(gbk(utf8Path(backup.file.filename())), "", /*readOnly=*/true))
                continue;
            copies.closeTable();
            if (std::find(expired.begin(), expired.end(), backup.file) == expired.end())
                expired.push_back(backup.file);
        }
    }
    for (const std::filesystem::path& file : expired) store.fileLayer()->unlink(file);
    if (!expired.empty()) store.fileLayer()->fsyncDirectory(folder);
}

}  // namespace

int32_t backupDayNumber(DateTime x) {
    return textToInt(joinTexts({intToText(yearOf(x)), twoDigits(monthOf(x)), twoDigits(dayOf(x))}));
}

DateTime fileWriteTime(const std::filesystem::path& file) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    if (ec) return kMinDateTime;
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(system));
    std::tm local{};
    if (!platform::localTime(seconds, local)) return kMinDateTime;
    // A leap second reads as the last second of its minute.
    return makeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, std::min(local.tm_sec, 59));
}

bool shouldBackup(int32_t heldCount, DateTime backupWritten, DateTime now) {
    return heldCount > 0 && backupDayNumber(backupWritten) < backupDayNumber(now);
}

std::filesystem::path backupFilePath(const RecordStore& store) {
    return store.tablePath(backupTableName());
}

BackupResult backupLog(RecordStore& store, TextView password, DateTime now) {
    const Text& kDone = "数据库已备份。"_gbk;
    const Text& kNoFolder = "无法创建备份文件夹“数据库备份”"_gbk;
    const Text& kNotWritten = "无法写入备份文件“数据库备份/加班备份.edb”，原有的备份保持不变"_gbk;
    const Text& kNotCopied = "无法另存原有的备份，原有的备份保持不变"_gbk;
    const Text& kForeign =
        "“数据库备份”文件夹中的“加班备份.edb”不是本程序的备份，已保持原样未被改动；"
        "请将它移走或改名，下次关闭程序时会重新备份。"_gbk;

    const OpenedLog log(store, password);
    if (!log.ok()) return failed(log.result(), describeLogProblem(store, log.result()));
    const std::filesystem::path newest = backupFilePath(store);
    const DateTime written = fileWriteTime(newest);
    // A worker who only saves months has a pay history worth a backup too.
    const auto savedMonths = static_cast<int32_t>(savedMonthKeys(store).size());
    if (!shouldBackup(store.recordCount() + savedMonths, written, now)) return {};

    const std::filesystem::path folder = newest.parent_path();
    if (const StoreResult made = ensureFolder(store, folder); !made)
        return failed(made, withCause(store, kNoFolder, made));

    BackupResult result{BackupStatus::BackedUp, {{}, kDone}, {}};
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(newest, ignored))) {
        const EarlierBackup earlier = judgeEarlierBackup(store, password);
        if (earlier == EarlierBackup::Foreign) return failed({StoreStatus::NotALog, {}}, kForeign);
        // Without the log's password now, and holding nothing the log does
        // not: no generation keeps it readable.
        if (earlier != EarlierBackup::CoveredInTheClear) {
            const bool covered = earlier == EarlierBackup::Covered;
            const std::filesystem::path copy = covered ? folder / pathFromUtf8(datedBackupName(written))
                                                       : freePath(folder, keptBackupName(written));
            // A damaged backup is copied as it is: it may still be read by hand.
            const StoreResult copied = store.copyTableFile(
                newest, copy, {.soundSource = false, .keepForeignTarget = true});
            if (!copied) return failed(copied, withCause(store, kNotCopied, copied));
            if (covered) keepWriteTime(newest, copy);
            if (!covered) {
                result.kept = copy;
                result.report.message = joinTexts({kDone, keptSentence(earlier, copy)});
            }
        }
    }
    // A damaged backup of this program is replaced by a sound one; a file
    // that is no backup of it may be the user's and is left for them.
    if (const StoreResult copied = store.copyRecordsInto(backupTableName()); !copied) {
        if (copied.status == StoreStatus::NotALog) return failed(copied, kForeign);
        return failed(copied, withCause(store, kNotWritten, copied));
    }
    removeExpiredCopies(store, folder, password);
    return result;
}

}  // namespace paylog
