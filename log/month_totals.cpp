#include "log/month_totals.h"

#include <cstdint>
#include <string>

#include "core/extended_precision.h"
#include "core/number_text.h"
#include "log/log_problem.h"
#include "log/log_record.h"
#include "log/opened_log.h"
#include "log/overtime_log.h"

namespace paylog {

namespace {

// Walks the cursor from the first record.
void sumMonth(RecordStore& store, int32_t year, int32_t month, MonthTotals& totals) {
    for (int32_t i = store.recordCount(); i > 0; --i) {
        const LogRecord record = readLogRecord(store);
        // The year counts too: a log kept for more than a year holds the same
        // month more than once.
        if (yearOf(record.date) == year && monthOf(record.date) == month) {
            totals.nightShifts += record.nightShift;
            for (std::size_t kind = 0; kind < kEntryKindCount; ++kind)
                totals.hours[kind] += record.hoursOf(EntryKind(kind));
        }
        store.skipRecord();
    }
}

// An empty log reads its last date as the zero DateTime.
Text reachedLabel(RecordStore& store) {
    const Text& kReached = "当前加班统计到："_gbk;
    const Text& kNothing = "当前未加班或未记录加班！！！"_gbk;
    static const Text kZeroDate = dateTimeToText(0);
    store.goToLastRecord();
    const Text last = dateTimeToText(store.readDate(fieldName(LogField::Date)));
    if (compareText(last, kZeroDate) == 0) return kNothing;
    return joinTexts({kReached, last});
}

}  // namespace

double nightShiftAllowance(const MonthTotals& totals) {
    return stored(static_cast<Wide>(totals.nightShifts) * kNightShiftAllowance);
}

// A month of 32-bit hour values can add up beyond 32 bits; show the true sum
// rather than a wrapped one.
Text hoursText(int64_t hours) {
    if (hours == static_cast<int32_t>(hours)) return intToText(static_cast<int32_t>(hours));
    return Text::ofBytes(std::to_string(hours));
}

MonthTotals loadMonthTotals(RecordStore& store, TextView password, DateTime dateBoxValue) {
    const Text& kUnreadable = "加班记录无法读取，本月加班未统计！"_gbk;
    MonthTotals totals;
    const OpenedLog log(store, password, /*readOnly=*/true);
    if (!log.ok()) {
        totals.report = {log.result(), describeLogProblem(store, log.result())};
        totals.reachedLabel = kUnreadable;
        return totals;
    }
    sumMonth(store, yearOf(dateBoxValue), monthOf(dateBoxValue), totals);
    totals.reachedLabel = reachedLabel(store);
    return totals;
}

}  // namespace paylog
