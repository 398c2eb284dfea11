#include "log/log_restore.h"

#include "core/file_error_words.h"
#include "core/safe_file.h"
#include "log/backup_files.h"
#include "log/log_place.h"
#include "log/log_problem.h"
#include "log/other_log.h"
#include "log/overtime_log.h"

namespace paylog {
namespace {

// The log held for the whole exchange, let go on every way out.
class HeldLog {
  public:
    explicit HeldLog(RecordStore& store)
        : store_(store), result_(store.holdTable(logTableName())) {}
    ~HeldLog() {
        if (result_) store_.closeTable();
    }
    HeldLog(const HeldLog&) = delete;
    HeldLog& operator=(const HeldLog&) = delete;
    const StoreResult& result() const { return result_; }

  private:
    RecordStore& store_;
    StoreResult result_;
};

const Text& notRestoredSentence() {
    const Text& kNotRestored = "没有恢复，加班记录保持原样。"_gbk;
    return kNotRestored;
}

RestoreResult refused(const StoreResult& store, const Text& why) {
    return {{store, joinTexts({why, notRestoredSentence()})}, {}};
}

// Why the chosen backup cannot take the log's place.
Text unsoundBackup(const RecordStore& store, const std::filesystem::path& backup,
                   const StoreResult& result) {
    const Text& kBackup = "备份文件"_gbk;
    const Text& kDamaged = "已损坏，无法使用。"_gbk;
    const Text& kNotALog = "不是加班记录的备份，无法使用。"_gbk;
    const Text& kNewer = "由更新版本的程序写入，无法使用。"_gbk;
    const Text& kCannotRead = "无法读取备份文件"_gbk;
    const Text file = quotedPath(backup);
    switch (result.status) {
        case StoreStatus::Damaged:
            return joinTexts({kBackup, file, kDamaged});
        case StoreStatus::NotALog:
            return joinTexts({kBackup, file, kNotALog});
        case StoreStatus::NewerFormat:
            return joinTexts({kBackup, file, kNewer});
        default:
            break;
    }
    return withCause(store, joinTexts({kCannotRead, file}), result);
}

}  // namespace

RestoreResult restoreLog(RecordStore& store, const std::filesystem::path& backup, DateTime now,
                         TextView password) {
    const Text& kNotKept = "无法先把当前的加班记录另存一份"_gbk;
    const Text& kRestored = "已用备份"_gbk;
    const Text& kRestoredEnd = "恢复了加班记录。"_gbk;
    const Text& kKeptAs = "恢复前的加班记录已另存为"_gbk;
    const Text& kUndo = "，需要时可以再用它恢复。"_gbk;

    const HeldLog held(store);
    if (!held.result()) return refused(held.result(), describeLogProblem(store, held.result()));
    const LogPlaceCheck place = checkLogPlace(store);
    if (place.place != LogPlace::File && place.place != LogPlace::Missing)
        return refused({StoreStatus::IoError, {}, place.error}, describeLogPlace(place));

    // A backup the program cannot use would only swap one problem for
    // another; it is looked at before anything is written.
    if (const StoreResult usable = store.checkTableFile(backup); !usable)
        return refused(usable, unsoundBackup(store, backup, usable));
    const OtherLog days = readOtherLog(backup, password, store.fileLayer(), notRestoredSentence());
    if (days.status == OtherLogStatus::WrongPassword) {
        RestoreResult ask;
        ask.report.store = days.store;
        ask.needsPassword = true;
        return ask;
    }
    if (days.status != OtherLogStatus::Ok) return {{days.store, days.message}, {}};
    RestoreResult result;
    if (place.place == LogPlace::File) {
        const std::filesystem::path folder = backupFolderPath(store);
        if (const FolderResult made = ensureDirectory(folder, store.fileLayer()); !made) {
            const StoreResult failed = fileError(made.error, FileAction::MakeFolder, made.detail);
            return refused(failed, withCause(store, kNotKept, failed));
        }
        result.kept = freePath(folder, beforeRestoreName(now));
        const StoreResult kept = store.copyTableFile(
            place.path, result.kept, {.soundSource = false, .keepForeignTarget = true});
        if (!kept) return refused(kept, withCause(store, kNotKept, kept));
    }
    const std::filesystem::path log =
        place.place == LogPlace::File ? place.path : store.tablePath(logTableName());
    const StoreResult restored =
        store.copyTableFile(backup, log, {.soundSource = true, .keepForeignTarget = false});
    if (!restored) {
        RestoreResult failed = refused(restored, unsoundBackup(store, backup, restored));
        failed.kept = result.kept;
        return failed;
    }
    result.report.message = joinTexts({kRestored, quotedPath(backup), kRestoredEnd});
    if (!result.kept.empty())
        result.report.message =
            joinTexts({result.report.message, kKeptAs, quotedPath(result.kept), kUndo});
    return result;
}

}  // namespace paylog
