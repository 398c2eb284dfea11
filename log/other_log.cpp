#include "log/other_log.h"

#include <cmath>

#include "core/file_error_words.h"
#include "log/log_merge.h"
#include "log/log_problem.h"
#include "log/log_record_rules.h"
#include "log/pay_history.h"

namespace paylog {

namespace {

OtherLog unusable(const StoreResult& store, Text why, TextView afterwards) {
    return {OtherLogStatus::Unusable, store, joinTexts({why, afterwards}), {}, {}, false};
}

// Why the file cannot be read, in the words the log's own problems use.
Text unreadable(const RecordStore& other, const std::filesystem::path& file,
                const StoreResult& result) {
    const Text& kMissing = "找不到文件"_gbk;
    const Text& kNotALog = "不是加班记录文件。"_gbk;
    const Text& kNewer = "由更新版本的程序写入，无法读取。"_gbk;
    const Text& kDamaged = "已损坏，无法读取。"_gbk;
    const Text& kBusy = "正被另一个运行中的本程序使用，请先关闭那个程序再试。"_gbk;
    const Text& kCannotRead = "无法读取文件"_gbk;
    const Text& kFile = "文件"_gbk;
    const Text& kStop = "。"_gbk;
    const Text name = quotedPath(file);
    switch (result.status) {
        case StoreStatus::Missing:
            return joinTexts({kMissing, name, kStop});
        case StoreStatus::NotALog:
            return joinTexts({kFile, name, kNotALog});
        case StoreStatus::NewerFormat:
            return joinTexts({kFile, name, kNewer});
        case StoreStatus::Damaged:
            return joinTexts({kFile, name, kDamaged});
        case StoreStatus::Busy:
            return joinTexts({kFile, name, kBusy});
        default:
            break;
    }
    return withCause(other, joinTexts({kCannotRead, name}), result);
}

}  // namespace

const Text& notMergedSentence() {
    const Text& kNotMerged = "没有合并，加班记录保持原样。"_gbk;
    return kNotMerged;
}

OtherLog readOtherLog(const std::filesystem::path& file, TextView password,
                      std::shared_ptr<FileLayer> files, TextView afterwards) {
    const Text& kNoDates = "文件"_gbk;
    const Text& kNoDatesEnd = "里的表格没有日期，不是加班记录。"_gbk;
    const Text& kTwice = "中"_gbk;
    const Text& kTwiceEnd = "有两条记录，这份加班记录有问题。"_gbk;
    RecordStore other(file.parent_path(), KdfLimits::moderate(), std::move(files));
    const StoreResult opened = other.openOtherFile(file, password);
    if (opened.status == StoreStatus::WrongPassword)
        return {OtherLogStatus::WrongPassword, opened, {}, {}, {}, false};
    if (!opened) return unusable(opened, unreadable(other, file, opened), afterwards);

    OtherLog read;
    const LogFieldNumbers fields(other);
    if (fields[LogField::Date] == 0) {
        other.closeTable();
        return unusable({StoreStatus::NotALog, "the table has no date field"},
                        joinTexts({kNoDates, quotedPath(file), kNoDatesEnd}), afterwards);
    }
    read.records.reserve(static_cast<std::size_t>(other.recordCount()));
    for (; !other.atEnd(); other.skipRecord()) {
        LogRecord day = readLogRecord(other, fields);
        // The weekday follows from the date; a table without one gets it.
        if (day.weekday.empty() && std::isfinite(day.date))
            day.weekday = weekdayName(weekdayOf(day.date));
        read.records.push_back(std::move(day));
    }
    std::optional<std::vector<SavedMonth>> months = savedMonthsOf(other);
    other.closeTable();
    read.monthsUnknown = !months;
    if (months) read.months = std::move(*months);
    if (std::optional<Text> refused = firstRefusedRecord(read.records))
        return unusable({StoreStatus::BadArgument, "a record breaks the log's rules"},
                        joinTexts({quotedPath(file), kTwice, *refused, "。"_gbk}), afterwards);
    if (std::optional<Text> refused = firstRefusedMonth(read.months))
        return unusable({StoreStatus::BadArgument, "a saved month is not one a save makes"},
                        joinTexts({quotedPath(file), kTwice, *refused, "。"_gbk}), afterwards);
    if (const auto repeats = repeatedDays(read.records); !repeats.empty()) {
        const DateTime day = dayStart(read.records[repeats.front().second].date);
        return unusable({StoreStatus::BadArgument, "a day is there twice"},
                        joinTexts({quotedPath(file), kTwice, dateTimeToText(day), kTwiceEnd}),
                        afterwards);
    }
    return read;
}

}  // namespace paylog
