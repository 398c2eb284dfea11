#include "log/day_edits.h"

#include "log/log_problem.h"
#include "log/opened_log.h"

namespace paylog {

namespace {

DayResult unavailable(const RecordStore& store, const OpenedLog& log) {
    return {DayStatus::LogUnavailable,
            {log.result(), describeLogProblem(store, log.result())},
            std::nullopt};
}

// A save that failed leaves the log as it was.
DayResult saveFailed(const RecordStore& store, const StoreResult& result, const Text& lead) {
    return {DayStatus::SaveFailed,
            {result, joinTexts({lead, describeLogProblem(store, result)})},
            std::nullopt};
}

struct FoundDay {
    DayLookup lookup;
    bool logEmpty = false;
};

// The record of `day`, read only.
FoundDay lookUp(RecordStore& store, TextView password, DateTime day) {
    const OpenedLog log(store, password, /*readOnly=*/true);
    if (!log.ok()) {
        return {{DayStatus::LogUnavailable,
                 {log.result(), describeLogProblem(store, log.result())},
                 std::nullopt},
                false};
    }
    const LogFieldNumbers fields(store);
    if (!goToDay(store, fields, dayStart(day)))
        return {{DayStatus::NothingThere, {}, std::nullopt}, store.recordCount() == 0};
    return {{DayStatus::Done, {}, readLogRecord(store, fields)}, false};
}

}  // namespace

DayLookup findDayToEdit(RecordStore& store, TextView password, DateTime day) {
    const Text& kNoRecord = "没有加班记录，无可修改。要记录这一天，请用“加班记录”。"_gbk;
    DayLookup found = lookUp(store, password, day).lookup;
    if (found.status == DayStatus::NothingThere)
        found.report.message = joinTexts({dateTimeToText(dayStart(day)), kNoRecord});
    return found;
}

DayLookup askToDeleteDay(RecordStore& store, TextView password, DateTime day) {
    const Text& kAsk = "确认要删除"_gbk;
    const Text& kRecord = "的加班记录！"_gbk;
    const Text& kNoRecord = "没有加班记录，无可删除。"_gbk;
    const Text& kEmptyLog = "加班记录是空的，没有可删除的记录。"_gbk;
    const Text date = dateTimeToText(dayStart(day));
    FoundDay found = lookUp(store, password, day);
    if (found.lookup.status == DayStatus::Done) {
        found.lookup.report.message = joinTexts({kAsk, date, kRecord});
    } else if (found.lookup.status == DayStatus::NothingThere) {
        found.lookup.report.message = found.logEmpty ? kEmptyLog : joinTexts({date, kNoRecord});
    }
    return found.lookup;
}

DayResult editDay(RecordStore& store, TextView password, const DayEntry& entry) {
    const Text& kNoRecord = "没有加班记录，无可修改。"_gbk;
    const Text& kEdited = "的加班记录已修改。"_gbk;
    const Text& kSame = "的加班记录没有改动。"_gbk;
    const Text& kFailed = "加班记录修改失败！"_gbk;
    if (std::optional<Text> refusal = entryRefusal(entry))
        return {DayStatus::TextRefused, {{}, std::move(*refusal)}, std::nullopt};
    const OpenedLog log(store, password);
    if (!log.ok()) return unavailable(store, log);
    const LogFieldNumbers fields(store);
    const DateTime day = dayStart(entry.date);
    const Text date = dateTimeToText(day);
    if (!goToDay(store, fields, day))
        return {DayStatus::NothingThere, {{}, joinTexts({date, kNoRecord})}, std::nullopt};
    const std::optional<LogRecord> record = recordOfEntry(entry);
    if (!record) return {DayStatus::NothingTicked, {}, std::nullopt};
    if (*record == readLogRecord(store, fields))
        return {DayStatus::Done, {{}, joinTexts({date, kSame})}, std::nullopt};
    DayChange change;
    const StoreResult written = writeDay(store, fields, *record, change);
    if (!written) return saveFailed(store, written, kFailed);
    return {DayStatus::Done, {written, joinTexts({date, kEdited})}, change};
}

DayResult deleteDay(RecordStore& store, TextView password, DateTime day) {
    const Text& kNoRecord = "没有加班记录，无可删除。"_gbk;
    const Text& kFailed = "删除记录失败！"_gbk;
    const OpenedLog log(store, password);
    if (!log.ok()) return unavailable(store, log);
    const LogFieldNumbers fields(store);
    if (!goToDay(store, fields, dayStart(day)))
        return {DayStatus::NothingThere,
                {{}, joinTexts({dateTimeToText(dayStart(day)), kNoRecord})},
                std::nullopt};
    DayChange change;
    const StoreResult deleted = deleteCurrentDay(store, fields, change);
    if (!deleted) return saveFailed(store, deleted, kFailed);
    return {DayStatus::Done, {deleted, {}}, change};
}

DayResult undoDayChange(RecordStore& store, TextView password, const DayChange& change) {
    const Text& kUndone = "已撤销对"_gbk;
    const Text& kOfRecord = "加班记录的更改。"_gbk;
    const Text& kChangedSince = "的加班记录在这次更改之后又有了改动，无法撤销。"_gbk;
    const Text& kFailed = "撤销失败！"_gbk;
    const OpenedLog log(store, password);
    if (!log.ok()) return unavailable(store, log);
    const LogFieldNumbers fields(store);
    const Text date = dateTimeToText(change.day);
    const bool hasRecord = goToDay(store, fields, change.day);
    const std::optional<LogRecord> now =
        hasRecord ? std::optional(readLogRecord(store, fields)) : std::nullopt;
    if (now != change.after)
        return {DayStatus::ChangedSince, {{}, joinTexts({date, kChangedSince})}, std::nullopt};

    DayChange undone;
    StoreResult written;
    if (change.before && change.after) {
        written = writeDay(store, fields, *change.before, undone);
    } else if (change.before) {
        written = insertDay(store, fields, change.index, *change.before, undone);
    } else if (change.after) {
        written = deleteCurrentDay(store, fields, undone);
    }
    if (!written) return saveFailed(store, written, kFailed);
    return {DayStatus::Done, {written, joinTexts({kUndone, date, kOfRecord})}, undone};
}

ReportSeverity severityOf(DayStatus status) {
    switch (status) {
        case DayStatus::Done:
        case DayStatus::NothingThere:
            return ReportSeverity::Information;
        case DayStatus::ChangedSince:
        case DayStatus::SaveFailed:
        case DayStatus::TextRefused:
            return ReportSeverity::Warning;
        case DayStatus::LogUnavailable:
        case DayStatus::NothingTicked:
            break;
    }
    return ReportSeverity::Error;
}

}  // namespace paylog
