#include "log/log_problem.h"

#include "core/file_error_words.h"
#include "log/backup_files.h"
#include "log/overtime_log.h"

namespace paylog {

Text restoreHint(const RecordStore& store) {
    static const Text kUse = gbk("可以在“设置”页用“从备份恢复…”换回最近的备份（");
    static const Text kClose = gbk("）。");
    const std::vector<BackupFile> backups = listBackups(store);
    if (backups.empty()) return {};
    return joinTexts({kUse, dateTimeToText(dayStart(backups.front().taken)), kClose});
}

Text withCause(const RecordStore& store, const Text& lead, const StoreResult& result) {
    static const Text kColon = gbk("：");
    static const Text kStop = gbk("。");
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
    static const Text kMissing = gbk("找不到加班记录文件“加班.edb”。它应在数据文件夹");
    static const Text kMissingEnd = gbk("中。");
    static const Text kWrongPassword = gbk("密码不正确，无法打开加班记录文件“加班.edb”。");
    static const Text kNotALog = gbk("文件“加班.edb”不是加班记录文件，无法读取。");
    static const Text kNewerFormat = gbk("加班记录文件“加班.edb”由更新版本的程序写入，无法读取。");
    static const Text kNewerAdvice = gbk("请使用新版本的程序。");
    static const Text kDamaged = gbk("加班记录文件“加班.edb”已损坏，无法读取。");
    static const Text kLeftAlone = gbk("该文件");
    static const Text kLeftAloneEnd = gbk("保持原样未被改动。");
    static const Text kBusy =
        gbk("加班记录文件“加班.edb”正被另一个运行中的本程序使用，请先关闭那个程序再试。");
    static const Text kCannotRead = gbk("无法读取加班记录文件");
    static const Text kCannotSave = gbk("无法保存加班记录文件");
    static const Text kFailed = gbk("加班记录操作失败");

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
        case StoreStatus::IoError:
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
    static const Text kNewEmpty = gbk("重新启动本程序会新建一个空的记录文件。");
    static const Text kAskedAtStart = gbk("重新启动本程序时也会先问是否用备份恢复。");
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
