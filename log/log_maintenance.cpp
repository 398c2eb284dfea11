#include "log/log_maintenance.h"

#include <filesystem>
#include <system_error>

#include "core/date_time.h"
#include "core/safe_file.h"
#include "log/log_problem.h"
#include "log/opened_log.h"
#include "log/overtime_log.h"

namespace paylog {

namespace {

// One rename puts the sorted copy in the log's place. The directory is synced
// so that the swap survives a power cut; should that sync fail, the log on
// disk is the old one or the sorted one, which hold the same records, so the
// sort still counts as done.
StoreResult replaceLogWithSortedCopy(FileLayer& files, const std::filesystem::path& sorted,
                                     const std::filesystem::path& log) {
    if (const int error = files.rename(sorted, log); error != 0) {
        // The copy has no use without the swap.
        files.unlink(sorted);
        return {StoreStatus::IoError, std::generic_category().message(error)};
    }
    files.fsyncDirectory(log.parent_path());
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
        sorted = replaceLogWithSortedCopy(*store.fileLayer(), store.tablePath(sortTableName()),
                                          store.tablePath(logTableName()));
    }
    if (!sorted) return {sorted, joinTexts({kFailed, withDetail(kNotWritten, sorted)})};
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
