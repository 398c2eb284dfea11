#include "log/log_merge.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/number_text.h"
#include "log/log_problem.h"
#include "log/opened_log.h"

namespace paylog {

namespace {

// Days are compared by their start, whatever time of day a record carries.
DateTime dayKey(const LogRecord& record) { return dayStart(record.date); }

// The open log's days and saved months (none when its pay history is of a
// kind this program does not know).
struct LogContents {
    std::vector<LogRecord> days;
    std::optional<std::vector<SavedMonth>> months;
};

LogContents readAll(RecordStore& store) {
    LogContents ours;
    ours.days.reserve(static_cast<std::size_t>(store.recordCount()));
    const LogFieldNumbers fields(store);
    for (store.goToRecord(0); !store.atEnd(); store.skipRecord())
        ours.days.push_back(readLogRecord(store, fields));
    ours.months = savedMonthsOf(store);
    return ours;
}

// Each day's first place in `records` (a log should hold a day once; should
// it hold one twice, its first record stands for it, as everywhere).
std::map<DateTime, std::size_t> firstPlaces(const std::vector<LogRecord>& records) {
    std::map<DateTime, std::size_t> places;
    for (std::size_t i = 0; i < records.size(); ++i) places.try_emplace(dayKey(records[i]), i);
    return places;
}

MergePlan planAgainst(const LogContents& log, const std::vector<LogRecord>& incoming,
                      const std::vector<SavedMonth>& incomingMonths) {
    MergePlan plan;
    if (!incomingMonths.empty()) {
        if (log.months) {
            plan.months = planPayMonths(*log.months, incomingMonths);
        } else {
            plan.monthsLeftOut = true;
        }
    }
    const std::vector<LogRecord>& ours = log.days;
    const std::map<DateTime, std::size_t> places = firstPlaces(ours);
    for (const LogRecord& theirs : incoming) {
        const auto found = places.find(dayKey(theirs));
        if (found == places.end()) {
            plan.added.push_back(theirs);
        } else if (sameEntry(ours[found->second], theirs)) {
            ++plan.same;
        } else {
            plan.conflicts.push_back({ours[found->second], theirs});
        }
    }
    std::stable_sort(
        plan.conflicts.begin(), plan.conflicts.end(),
        [](const DayConflict& a, const DayConflict& b) { return dayKey(a.ours) < dayKey(b.ours); });
    return plan;
}

// Where each added day goes: right after the last record dated before it.
// The earliest date from each place to the end never falls, so the place is
// the first one from which every record is dated on or after the day.
std::vector<int32_t> insertionPlaces(const std::vector<LogRecord>& ours,
                                     const std::vector<LogRecord>& added) {
    std::vector<DateTime> earliestFrom(ours.size());
    for (std::size_t i = ours.size(); i-- > 0;) {
        const DateTime day = dayKey(ours[i]);
        earliestFrom[i] = i + 1 < ours.size() ? std::min(day, earliestFrom[i + 1]) : day;
    }
    std::vector<int32_t> places;
    places.reserve(added.size());
    for (const LogRecord& record : added) {
        const DateTime day = dayKey(record);
        const auto at = std::partition_point(earliestFrom.begin(), earliestFrom.end(),
                                             [day](DateTime earliest) { return earliest < day; });
        places.push_back(static_cast<int32_t>(at - earliestFrom.begin()));
    }
    return places;
}

// A conflict without a choice keeps the log's entry.
bool takesTheirs(const std::vector<bool>& takeTheirs, std::size_t conflict) {
    return conflict < takeTheirs.size() && takeTheirs[conflict];
}

RecordStore::RecordChanges changesOf(const std::vector<LogRecord>& ours, const MergePlan& plan,
                                     const std::vector<bool>& takeTheirs,
                                     const TableData* payHistory) {
    RecordStore::RecordChanges changes;
    const std::vector<bool> monthChoices(
        takeTheirs.begin() + static_cast<std::ptrdiff_t>(
                                 std::min(plan.conflicts.size(), takeTheirs.size())),
        takeTheirs.end());
    const bool monthTaken = std::find(monthChoices.begin(), monthChoices.end(), true) !=
                            monthChoices.end();
    if (!plan.months.added.empty() || monthTaken)
        changes.second = mergedPayHistory(payHistory, plan.months, monthChoices);
    const std::map<DateTime, std::size_t> places = firstPlaces(ours);
    for (std::size_t i = 0; i < plan.conflicts.size(); ++i) {
        if (!takesTheirs(takeTheirs, i)) continue;
        const std::size_t at = places.at(dayKey(plan.conflicts[i].ours));
        changes.replaced.emplace_back(static_cast<int32_t>(at),
                                      logRecordValues(plan.conflicts[i].theirs));
    }
    const std::vector<int32_t> insertAt = insertionPlaces(ours, plan.added);
    for (std::size_t i = 0; i < plan.added.size(); ++i)
        changes.inserted.emplace_back(insertAt[i], logRecordValues(plan.added[i]));
    return changes;
}

MergeCounts countsOf(const MergePlan& plan, const std::vector<bool>& takeTheirs) {
    MergeCounts counts;
    counts.added = static_cast<int32_t>(plan.added.size());
    counts.skipped = plan.same;
    for (std::size_t i = 0; i < plan.conflicts.size(); ++i)
        counts.replaced += takesTheirs(takeTheirs, i) ? 1 : 0;
    counts.kept = static_cast<int32_t>(plan.conflicts.size()) - counts.replaced;
    counts.monthsAdded = static_cast<int32_t>(plan.months.added.size());
    counts.monthsSkipped = plan.months.same;
    for (std::size_t i = 0; i < plan.months.conflicts.size(); ++i)
        counts.monthsReplaced += takesTheirs(takeTheirs, plan.conflicts.size() + i) ? 1 : 0;
    counts.monthsKept = static_cast<int32_t>(plan.months.conflicts.size()) - counts.monthsReplaced;
    return counts;
}

}  // namespace

bool sameEntry(const LogRecord& a, const LogRecord& b) {
    return a.g1 == b.g1 && a.g2 == b.g2 && a.g3 == b.g3 && a.personalLeave == b.personalLeave &&
           a.sickLeave == b.sickLeave && a.remark == b.remark && a.nightShift == b.nightShift &&
           a.absence == b.absence;
}

std::vector<std::pair<std::size_t, std::size_t>> repeatedDays(const std::vector<LogRecord>& days) {
    std::vector<std::pair<std::size_t, std::size_t>> repeats;
    std::map<DateTime, std::size_t> first;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const auto [found, isNew] = first.try_emplace(dayKey(days[i]), i);
        if (!isNew) repeats.emplace_back(found->second, i);
    }
    return repeats;
}

MergePlan planMerge(RecordStore& store, TextView password, const std::vector<LogRecord>& incoming,
                    const std::vector<SavedMonth>& incomingMonths) {
    const OpenedLog log(store, password, /*readOnly=*/true);
    if (!log.ok()) {
        MergePlan failed;
        failed.report = {log.result(), describeLogProblem(store, log.result())};
        return failed;
    }
    return planAgainst(readAll(store), incoming, incomingMonths);
}

Text mergeCountsText(const MergeCounts& counts) {
    const Text& kAdded = "新增 "_gbk;
    const Text& kSkipped = " 天，跳过 "_gbk;
    const Text& kSame = " 天（记录相同）"_gbk;
    const Text& kReplaced = "，替换 "_gbk;
    const Text& kKept = "，保留原有记录 "_gbk;
    const Text& kDays = " 天"_gbk;
    const Text& kStop = "。"_gbk;
    Text text =
        joinTexts({kAdded, intToText(counts.added), kSkipped, intToText(counts.skipped), kSame});
    if (counts.replaced + counts.kept > 0) {
        text = joinTexts({text, kReplaced, intToText(counts.replaced), kDays, kKept,
                          intToText(counts.kept), kDays});
    }
    text = joinTexts({text, kStop});
    if (counts.monthsAdded + counts.monthsSkipped + counts.monthsReplaced + counts.monthsKept == 0)
        return text;
    const Text& kPay = "工资：新增 "_gbk;
    const Text& kMonthsSkipped = " 个月，跳过 "_gbk;
    const Text& kSameFigures = " 个月（数额相同）"_gbk;
    const Text& kMonths = " 个月"_gbk;
    text = joinTexts({text, kPay, intToText(counts.monthsAdded), kMonthsSkipped,
                      intToText(counts.monthsSkipped), kSameFigures});
    if (counts.monthsReplaced + counts.monthsKept > 0) {
        text = joinTexts({text, kReplaced, intToText(counts.monthsReplaced), kMonths, kKept,
                          intToText(counts.monthsKept), kMonths});
    }
    return joinTexts({text, kStop});
}

MergeResult applyMerge(RecordStore& store, TextView password,
                       const std::vector<LogRecord>& incoming, const MergePlan& plan,
                       const std::vector<bool>& takeTheirs,
                       const std::vector<SavedMonth>& incomingMonths) {
    const Text& kNothingNew = "没有需要导入的记录，加班记录没有改动："_gbk;
    const Text& kDone = "导入完成："_gbk;
    const Text& kChangedSince =
        "加班记录在选择期间被改动了（可能是另一个运行中的本程序），这次导入没有进行，"
        "加班记录保持原样。请重新导入。"_gbk;
    const Text& kFailed = "导入失败，加班记录保持原样。"_gbk;
    const Text& kMonthsLeftOut =
        "加班记录文件中的工资记录格式无法识别（可能由更新版本的程序写入），导入的工资没有合并。"_gbk;
    MergeResult result;
    result.counts = countsOf(plan, takeTheirs);
    const OpenedLog log(store, password);
    if (!log.ok()) {
        result.status = MergeStatus::LogUnavailable;
        result.report = {log.result(),
                         joinTexts({kFailed, describeLogProblem(store, log.result())})};
        return result;
    }
    const LogContents ours = readAll(store);
    if (!planAgainst(ours, incoming, incomingMonths).sameAs(plan)) {
        result.status = MergeStatus::ChangedSince;
        result.report.message = kChangedSince;
        return result;
    }
    const Text leftOut = plan.monthsLeftOut ? kMonthsLeftOut : Text();
    if (result.counts.added == 0 && result.counts.replaced == 0 &&
        result.counts.monthsAdded == 0 && result.counts.monthsReplaced == 0) {
        result.status = MergeStatus::NothingNew;
        result.report.message =
            joinTexts({kNothingNew, mergeCountsText(result.counts), leftOut});
        return result;
    }
    const StoreResult saved =
        store.changeRecords(changesOf(ours.days, plan, takeTheirs, store.secondTable()));
    if (!saved) {
        result.status = MergeStatus::SaveFailed;
        result.report = {saved, joinTexts({kFailed, describeLogProblem(store, saved)})};
        return result;
    }
    result.status = MergeStatus::Done;
    result.report.message = joinTexts({kDone, mergeCountsText(result.counts), leftOut});
    return result;
}

ReportSeverity severityOf(MergeStatus status) {
    switch (status) {
        case MergeStatus::Done:
        case MergeStatus::NothingNew:
            return ReportSeverity::Information;
        case MergeStatus::ChangedSince:
            return ReportSeverity::Warning;
        case MergeStatus::SaveFailed:
        case MergeStatus::LogUnavailable:
            break;
    }
    return ReportSeverity::Error;
}

}  // namespace paylog
