#include "log/month_totals.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/extended_precision.h"
#include "core/number_text.h"
#include "log/log_problem.h"
#include "log/opened_log.h"
#include "log/overtime_log.h"

namespace paylog {

namespace {

// "当前加班统计到：" and the latest date, or that there is none.
Text reachedLabel(bool anyRecord, DateTime latest) {
    const Text& kReached = "当前加班统计到："_gbk;
    const Text& kNothing = "当前未加班或未记录加班！！！"_gbk;
    if (!anyRecord) return kNothing;
    return joinTexts({kReached, dateTimeToText(latest)});
}

}  // namespace

void EntrySums::add(const LogRecord& record) {
    nightShifts += record.nightShift;
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind)
        hours[kind] += record.hoursOf(EntryKind(kind));
}

double nightShiftAllowance(const EntrySums& sums) {
    return stored(static_cast<Wide>(sums.nightShifts) * kNightShiftAllowance);
}

// A month of 32-bit hour values can add up beyond 32 bits; show the true sum
// rather than a wrapped one.
Text hoursText(int64_t hours) {
    if (hours == static_cast<int32_t>(hours)) return intToText(static_cast<int32_t>(hours));
    return gbk(std::to_string(hours));
}

// Only the dates of the other months are read.
MonthTotals loadMonthTotals(RecordStore& store, TextView password, DateTime dateBoxValue) {
    const Text& kUnreadable = "加班记录无法读取，本月加班未统计！"_gbk;
    MonthTotals totals;
    const OpenedLog log(store, password, /*readOnly=*/true);
    if (!log.ok()) {
        totals.report = {log.result(), describeLogProblem(store, log.result())};
        totals.reachedLabel = kUnreadable;
        return totals;
    }
    const LogFieldNumbers fields(store);
    // The year counts too: a log kept for more than a year holds the same
    // month more than once.
    const int32_t year = yearOf(dateBoxValue), month = monthOf(dateBoxValue);
    DateTime latest = 0;
    for (; !store.atEnd(); store.skipRecord()) {
        const DateTime day = readLogDate(store, fields);
        latest = store.recordIndex() == 0 ? day : std::max(latest, day);
        if (yearOf(day) == year && monthOf(day) == month)
            totals.sums.add(readLogRecord(store, fields));
    }
    totals.reachedLabel = reachedLabel(store.recordCount() > 0, latest);
    return totals;
}

}  // namespace paylog
