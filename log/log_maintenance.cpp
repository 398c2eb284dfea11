#include "log/log_maintenance.h"

#include <filesystem>
#include <system_error>

#include "core/date_time.h"
#include "core/safe_file.h"
#include "log/log_problem.h"
#include "log/opened_log.h"
#include "log/overtime_log.h"
#include "log/store/log_file.h"

namespace paylog {

namespace {

// The sorted copy's bytes take the log's place through the save helper: one
// rename of a synced file, so the log is at every moment the old or the
// sorted one, and a log that is a link to a file elsewhere (another disk
// even) stays a link with its file updated. Should only the folder's sync
// fail, the log on disk is the old or the sorted one, which hold the same
// records, so the sort still counts as done. The copy has no use after.
StoreResult replaceLogWithSortedCopy(const std::shared_ptr<FileLayer>& files,
                                     const std::filesystem::path& sorted,
                                     const std::filesystem::path& log) {
    const ReadResult copy = readFile(sorted, kMaxLogFileBytes);
    const SaveResult saved = copy ? saveFile(log, copy.bytes, files) : SaveResult{};
    files->unlink(sorted);
    if (!copy) return fileError(copy.error, FileAction::Read, copy.detail);
    if (!saved.replaced) return fileError(saved.error, FileAction::Write, saved.detail);
    return {};
}

}  // namespace

LogReport sortLog(RecordStore& store, TextView password) {
    const Text& kDone = "排序完成！"_gbk;
    const Text& kFailed = "数据库排序失败，加班记录保持原样。"_gbk;
    const Text& kNotWritten = "排序结果无法写入"_gbk;
    const OpenedLog log(store, password);
    if (!log.ok())
        return {log.result(), joinTexts({kFailed, describeLogProblem(store, log.result())})};
    StoreResult sorted = store.sortTableInto(sortTableName(), fieldName(LogField::Date));
    if (sorted) {
        // Swapped while the log is still open and locked, so no other copy of
        // the program can write the log between the sort and the swap.
        sorted = replaceLogWithSortedCopy(store.fileLayer(), store.tablePath(sortTableName()),
                                          store.tablePath(logTableName()));
    }
    if (!sorted) return {sorted, joinTexts({kFailed, withCause(store, kNotWritten, sorted)})};
    return {{}, kDone};
}

LogReport clearLog(RecordStore& store, TextView typedPassword) {
    const Text& kDone = "数据库清空成功！"_gbk;
    const Text& kWrongPassword = "数据库清空失败！请确认密码是否正确！"_gbk;
    const Text& kFailed = "数据库清空失败！"_gbk;
    const OpenedLog log(store, typedPassword);
    LogReport report{log.result(), {}};
    if (report.ok()) report.store = store.clearTable();
    if (report.ok()) {
        report.message = kDone;
    } else if (report.store.status == StoreStatus::WrongPassword) {
        report.message = kWrongPassword;
    } else {
        report.message = joinTexts({kFailed, describeLogProblem(store, report.store)});
    }
    return report;
}

}  // namespace paylog
