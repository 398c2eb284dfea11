#include "log/log_problem.h"

#include "core/file_error_words.h"
#include "core/number_text.h"
#include "log/backup_files.h"
#include "log/overtime_log.h"
#include "log/store/log_file.h"
#include "log/store/table_lock.h"

namespace paylog {

Text restoreHint(const RecordStore& store) {
    const Text& kUse = "可以在“设置”页用“从备份恢复…”换回最近的备份（"_gbk;
    const Text& kClose = "）。"_gbk;
    const std::vector<BackupFile> backups = listBackups(store);
    if (backups.empty()) return {};
    return joinTexts({kUse, dateTimeToText(dayStart(backups.front().taken)), kClose});
}

Text withCause(const RecordStore& store, const Text& lead, const StoreResult& result) {
    const Text& kColon = "："_gbk;
    const Text& kStop = "。"_gbk;
    const std::filesystem::path folder = store.tablePath(logTableName()).parent_path();
    if (result.status != StoreStatus::IoError) return joinTexts({lead, kStop});
    if (result.error == 0) {
        // Nothing more is known than that the system refused.
        return joinTexts({lead, kStop, fileErrorAdvice(0, result.action, folder)});
    }
    return joinTexts({lead, kColon, fileErrorReason(result.error, result.action), kStop,
                      fileErrorAdvice(result.error, result.action, folder)});
}

Text statementOfLogProblem(const RecordStore& store, const StoreResult& result) {
    const Text& kMissing = "找不到加班记录文件“加班.edb”。它应在数据文件夹"_gbk;
    const Text& kMissingEnd = "中。"_gbk;
    const Text& kWrongPassword = "密码不正确，无法打开加班记录文件“加班.edb”。"_gbk;
    const Text& kNotALog = "文件“加班.edb”不是加班记录文件，无法读取。"_gbk;
    const Text& kNewerFormat = "加班记录文件“加班.edb”由更新版本的程序写入，无法读取。"_gbk;
    const Text& kNewerAdvice = "请使用新版本的程序。"_gbk;
    const Text& kDamaged = "加班记录文件“加班.edb”已损坏，无法读取。"_gbk;
    const Text& kLeftAlone = "该文件"_gbk;
    const Text& kLeftAloneEnd = "保持原样未被改动。"_gbk;
    const Text& kBusy =
        "加班记录文件“加班.edb”正被另一个运行中的本程序使用，请先关闭那个程序再试。"_gbk;
    const Text& kTooLarge = "加班记录文件“加班.edb”将超过本程序能打开的大小（"_gbk;
    const Text& kTooLargeEnd = " MB），这次的改动没有保存。"_gbk;
    const Text& kCannotRead = "无法读取加班记录文件"_gbk;
    const Text& kCannotSave = "无法保存加班记录文件"_gbk;
    const Text& kCannotLock = "无法使用加班记录的锁文件"_gbk;
    const Text& kFailed = "加班记录操作失败"_gbk;

    const std::filesystem::path log = store.tablePath(logTableName());
    // The file that cannot be read is named in full: the user may not know
    // where the program keeps it.
    const auto leftAlone = [&] { return joinTexts({kLeftAlone, quotedPath(log), kLeftAloneEnd}); };
    switch (result.status) {
        case StoreStatus::Ok:
            return {};
        case StoreStatus::Missing:
            return joinTexts({kMissing, quotedPath(log.parent_path()), kMissingEnd});
        case StoreStatus::WrongPassword:
            return kWrongPassword;
        case StoreStatus::NotALog:
            return joinTexts({kNotALog, leftAlone()});
        case StoreStatus::NewerFormat:
            return joinTexts({kNewerFormat, leftAlone(), kNewerAdvice});
        case StoreStatus::Damaged:
            return joinTexts({kDamaged, leftAlone()});
        case StoreStatus::Busy:
            return kBusy;
        case StoreStatus::TooLarge:
            return joinTexts({kTooLarge, intToText(static_cast<int32_t>(kMaxLogFileBytes >> 20)),
                              kTooLargeEnd});
        case StoreStatus::IoError:
            // The lock file is named, not the log: it is what is in the way.
            if (result.action == FileAction::Lock)
                return withCause(store,
                                 joinTexts({kCannotLock, quotedPath(TableLock::lockFileOf(log))}),
                                 result);
            return withCause(
                store,
                joinTexts({result.action == FileAction::Read ? kCannotRead : kCannotSave,
                           quotedPath(log)}),
                result);
        case StoreStatus::NothingOpen:
        case StoreStatus::AlreadyOpen:
        case StoreStatus::ReadOnly:
        case StoreStatus::BadArgument:
            break;
    }
    return withCause(store, kFailed, result);
}

Text describeLogProblem(const RecordStore& store, const StoreResult& result) {
    const Text& kNewEmpty = "重新启动本程序会新建一个空的记录文件。"_gbk;
    const Text& kAskedAtStart = "重新启动本程序时也会先问是否用备份恢复。"_gbk;
    const Text statement = statementOfLogProblem(store, result);
    switch (result.status) {
        case StoreStatus::Missing: {
            const Text hint = restoreHint(store);
            return joinTexts({statement, hint, hint.empty() ? kNewEmpty : kAskedAtStart});
        }
        case StoreStatus::NotALog:
        case StoreStatus::NewerFormat:
        case StoreStatus::Damaged:
            return joinTexts({statement, restoreHint(store)});
        default:
            break;
    }
    return statement;
}

}  // namespace paylog
