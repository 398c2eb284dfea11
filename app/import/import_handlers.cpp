/*
 * Connects the two import buttons to their slots, and each slot gets a file from the dialogs and
 * reads it. importCsv reads a CSV through readFile and readLogCsvDays, and mergeLog opens another
 * log through openOtherLog, which retries passwords. Both hand their days to merge, which plans
 * against the session's store, asks about conflicts through chooseSides, applies the merge and
 * reports. Paths that stop before applyMerge leave the log unchanged: most tell why, while a
 * cancelled file or password dialog returns silently. Dialogs and session are held by reference
 * and must outlive the handlers.
 */
#include "app/import/import_handlers.h"

#include <QPushButton>
#include <system_error>

#include "app/kit/documents_folder.h"
#include "core/file_error_words.h"
#include "core/number_text.h"
#include "core/safe_file.h"
#include "exchange/log_csv_reader.h"
#include "log/backup_files.h"
#include "log/log_problem.h"
#include "log/pay_history.h"
#include "log/record_day.h"

namespace paylog {

namespace {

// Ends each message from a path that saved nothing.
const Text& kUnchanged() {
    const Text& kText = "加班记录没有改动。"_gbk;
    return kText;
}

// Why the file could not be read at all.
Text unreadableFile(const RecordStore& store, const std::filesystem::path& file,
                    const ReadResult& read) {
    const Text& kMissing = "找不到文件"_gbk;
    const Text& kTooLarge = "太大，不是本程序导出的加班记录表格。"_gbk;
    const Text& kFile = "文件"_gbk;
    const Text& kCannotRead = "无法读取文件"_gbk;
    // Missing and TooLarge get their own wording; every other status goes on to the generic read
    // failure below.
    switch (read.status) {
        case ReadStatus::Missing:
            return joinTexts({kMissing, quotedPath(file), "。"_gbk, kUnchanged()});
        case ReadStatus::TooLarge:
            return joinTexts({kFile, quotedPath(file), kTooLarge, kUnchanged()});
        default:
            break;
    }
    // The generic case: withCause adds the words for a failed read, from read.error and
    // read.detail, after "无法读取文件" and the quoted path.
    return joinTexts({withCause(store, joinTexts({kCannotRead, quotedPath(file)}),
                                fileError(read.error, FileAction::Read, read.detail)),
                      kUnchanged()});
}

}  // namespace

// Dialogs and session are kept by reference, so both must live as long as this object.
ImportHandlers::ImportHandlers(QObject* parent, const ImportButtons& buttons, Dialogs& dialogs,
                               LogSession& session, std::filesystem::path dataDirectory,
                               ShowImport showImport)
    : QObject(parent),
      dialogs_(dialogs),
      session_(session),
      dataDirectory_(std::move(dataDirectory)),
      showImport_(std::move(showImport)) {
    // With `this` as context, the connections end when the handlers are destroyed.
    connect(buttons.importCsv, &QPushButton::clicked, this, &ImportHandlers::importCsv);
    connect(buttons.mergeLog, &QPushButton::clicked, this, &ImportHandlers::mergeLog);
}

void ImportHandlers::importCsv() {
    const Text& kTitle = "导入加班记录"_gbk;
    const Text& kFilter = "CSV 文件 (*.csv *.CSV);;所有文件 (*)"_gbk;
    const std::optional<std::filesystem::path> file =
        dialogs_.chooseFileToOpen({kTitle, kFilter, documentsFolder()});
    if (!file) return;
    // Reads at most kMaxLogCsvBytes; any failed read, whatever its status, is explained by
    // unreadableFile and nothing is merged.
    const ReadResult read = readFile(*file, kMaxLogCsvBytes);
    if (!read) {
        tell(dialogs_, unreadableFile(session_.store(), *file, read), MessageIcon::Error);
        return;
    }
    const CsvDays days = readLogCsvDays(read.bytes);
    // One problem anywhere rejects the whole file: no day of it is merged, so a CSV is never
    // applied in part.
    if (!days.problems.empty()) {
        tell(dialogs_, csvProblemsMessage(*file, days.problems), MessageIcon::Warning);
        return;
    }
    // A CSV brings no months of pay, so merge uses its defaults: no months and no afterword.
    merge(*file, days.records);
}

// Backups are the likeliest files to merge, so the dialog starts among them.
void ImportHandlers::mergeLog() {
    const Text& kTitle = "合并加班记录"_gbk;
    const Text& kFilter = "加班记录 (*.edb *.EDB);;所有文件 (*)"_gbk;
    std::filesystem::path folder = backupFolderPath(session_.store());
    std::error_code error;
    // The error code keeps is_directory from throwing; a backup folder that is missing or cannot
    // be checked gives way to the data directory.
    if (!std::filesystem::is_directory(folder, error)) folder = dataDirectory_;
    const std::optional<std::filesystem::path> file =
        dialogs_.chooseFileToOpen({kTitle, kFilter, folder});
    if (!file) return;
    const std::optional<OtherLog> other = openOtherLog(*file);
    // Nothing here means the user gave up at the password prompt, which needs no message.
    if (!other) return;
    // Any status but Ok carries its own message, shown as an error.
    if (other->status != OtherLogStatus::Ok) {
        tell(dialogs_, other->message, MessageIcon::Error);
        return;
    }
    // The days still merge when the months cannot be read; this note then follows the summary, so
    // the user knows pay was left out.
    const Text& kMonthsUnknown =
        "\n这份加班记录中的工资记录格式无法识别（可能由更新版本的程序写入），其中的工资没有合并。"_gbk;
    merge(*file, other->records, other->months, other->monthsUnknown ? kMonthsUnknown : Text());
}

std::optional<OtherLog> ImportHandlers::openOtherLog(const std::filesystem::path& file) {
    const Text& kTitle = "请输入密码"_gbk;
    const Text& kOtherPassword = "要合并的加班记录使用另一个密码，请输入它的密码"_gbk;
    OtherLog read = readOtherLog(file, session_.password(), session_.store().fileLayer());
    // An empty password is tried only when the session has one; otherwise the first try already
    // used the empty password.
    if (read.status == OtherLogStatus::WrongPassword && !session_.password().empty())
        read = readOtherLog(file, "", session_.store().fileLayer());
    Text prompt = kOtherPassword;
    // Loops until the status is anything but WrongPassword, which is returned for mergeLog to
    // judge, or until the user cancels.
    while (read.status == OtherLogStatus::WrongPassword) {
        const std::optional<PasswordEntry> entry = askForPassword(dialogs_, kTitle, prompt);
        if (!entry) return std::nullopt;
        // An entry with characters GBK lacks is never tried.
        if (!entry->unheld.empty()) {
            // An entry with unheld characters only changes the prompt to explain them, and nothing
            // is read until a new entry comes.
            prompt = unheldPasswordPrompt();
            continue;
        }
        read = readOtherLog(file, entry->password, session_.store().fileLayer());
        // The first prompt asks for the other log's password; after a failed try, the prompt says
        // the password was wrong.
        prompt = wrongPasswordPrompt();
    }
    return read;
}

void ImportHandlers::merge(const std::filesystem::path& source,
                           const std::vector<LogRecord>& incoming,
                           const std::vector<SavedMonth>& incomingMonths, const Text& afterwards) {
    const Text& kCancelled = "已取消导入，"_gbk;
    // planMerge compares the incoming days and months with the store; a failed report stops here,
    // before any question.
    const MergePlan plan =
        planMerge(session_.store(), session_.password(), incoming, incomingMonths);
    if (!plan.report.ok()) {
        tell(dialogs_, plan.report.message, MessageIcon::Error);
        return;
    }
    std::vector<bool> takeTheirs;
    // choices() counts differing days and months; with none, the dialog is skipped and takeTheirs
    // stays empty.
    if (plan.choices() > 0) {
        std::optional<std::vector<bool>> chosen = chooseSides(source, plan);
        if (!chosen) {
            // Cancelling the choice cancels the whole import, and nothing has been applied yet.
            tell(dialogs_, joinTexts({kCancelled, kUnchanged()}), MessageIcon::Information);
            return;
        }
        takeTheirs = std::move(*chosen);
    }
    const MergeResult merged = applyMerge(session_.store(), session_.password(), incoming, plan,
                                          takeTheirs, incomingMonths);
    // Only a Done merge refreshes the view, but every status still gets its message below.
    if (merged.status == MergeStatus::Done) {
        std::vector<DateTime> brought;
        // The days shown are every added day plus each conflict where the imported side was taken:
        // with 3 added and conflicts [take, keep], 4 days. Month choices follow the day conflicts
        // in takeTheirs and are not part of this list.
        for (const LogRecord& day : plan.added) brought.push_back(day.date);
        // The bounds check covers an empty takeTheirs, which is what merge has when nothing was
        // asked.
        for (std::size_t i = 0; i < plan.conflicts.size(); ++i)
            if (i < takeTheirs.size() && takeTheirs[i])
                brought.push_back(plan.conflicts[i].theirs.date);
        showImport_(brought);
    }
    // The summary always follows applyMerge, with the afterword appended and an icon chosen by the
    // merge status.
    tell(dialogs_, joinTexts({merged.report.message, afterwards}), severityOf(merged.status));
}

std::optional<std::vector<bool>> ImportHandlers::chooseSides(const std::filesystem::path& source,
                                                             const MergePlan& plan) {
    const Text& kTitle = "导入的记录与现有的不同"_gbk;
    const Text& kHas = "中有 "_gbk;
    const Text& kDiffer =
        " 天的记录与现有的加班记录不同。请逐日选择保留现有的记录，还是采用导入的记录；"
        "取消则整个导入都不进行。\n其余的日期："_gbk;
    const Text& kAdded = "新增 "_gbk;
    const Text& kSkipped = " 天，跳过 "_gbk;
    const Text& kSame = " 天（记录相同）。"_gbk;
    const Text& kMonthsDiffer = "\n另有 "_gbk;
    const Text& kMonthsDifferEnd = " 个月的工资与已保存的不同，也列在下面，按月选择。"_gbk;
    const Text& kPay = "工资"_gbk;
    MergeChoiceRequest request;
    request.title = kTitle;
    // With 2 conflicts, 5 added and 3 the same, the text reads: path, "中有 2 天…", then "新增 5 天，跳过 3
    // 天（记录相同）。".
    request.text =
        joinTexts({quotedPath(source), kHas, intToText(static_cast<int32_t>(plan.conflicts.size())),
                   kDiffer, kAdded, intToText(static_cast<int32_t>(plan.added.size())), kSkipped,
                   intToText(plan.same), kSame});
    // The sentence about months is added only when months differ.
    if (!plan.months.conflicts.empty())
        request.text = joinTexts({request.text, kMonthsDiffer,
                                  intToText(static_cast<int32_t>(plan.months.conflicts.size())),
                                  kMonthsDifferEnd});
    // Lines are the day conflicts first, then the month conflicts, each in the plan's order; the
    // answers come back in that order, and merge indexes takeTheirs by it.
    request.days.reserve(plan.choices());
    for (const DayConflict& day : plan.conflicts) {
        // A day's line shows the start of the log's date for that day and both entries in words.
        request.days.push_back({dateTimeToText(dayStart(day.ours.date)), describeEntry(day.ours),
                                describeEntry(day.theirs)});
    }
    for (const MonthConflict& month : plan.months.conflicts) {
        // A month's line is labelled by its year and month plus "工资", with the saved figures of
        // each side.
        request.days.push_back({joinTexts({yearMonthText(month.ours.year, month.ours.month), kPay}),
                                savedMonthFigures(month.ours), savedMonthFigures(month.theirs)});
    }
    std::optional<std::vector<bool>> chosen = dialogs_.chooseMergeSides(request);
    // The answer is resized to plan.choices(), padded with false (keep the log's) or cut, so its
    // indexes match the plan.
    if (chosen) chosen->resize(plan.choices(), false);
    return chosen;
}

}  // namespace paylog
