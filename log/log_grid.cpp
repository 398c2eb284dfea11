#include "log/log_grid.h"

#include <algorithm>

#include "calendar/arrangement_texts.h"
#include "core/number_text.h"
#include "log/log_problem.h"
#include "log/opened_log.h"

namespace paylog {

namespace {

int32_t numberOf(const LogRecord& record, LogField field) {
    switch (field) {
        case LogField::G1:
            return record.g1;
        case LogField::G2:
            return record.g2;
        case LogField::G3:
            return record.g3;
        case LogField::PersonalLeave:
            return record.personalLeave;
        case LogField::SickLeave:
            return record.sickLeave;
        case LogField::NightShift:
            return record.nightShift;
        case LogField::Absence:
            return record.absence;
        case LogField::Date:
        case LogField::Remark:
        case LogField::Weekday:
            break;
    }
    return 0;
}

template <class T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

bool LogPeriod::contains(DateTime day) const {
    return (!year || yearOf(day) == *year) && (!month || monthOf(day) == *month);
}

LogPeriod monthPeriod(DateTime day) { return {yearOf(day), monthOf(day)}; }

LogPeriod periodHolding(const LogPeriod& shown, const std::vector<DateTime>& days) {
    const auto holdsAll = [&days](const LogPeriod& period) {
        return std::all_of(days.begin(), days.end(),
                           [&period](DateTime day) { return period.contains(day); });
    };
    if (days.empty() || holdsAll(shown)) return shown;
    const LogPeriod month = monthPeriod(days.front());
    if (holdsAll(month)) return month;
    const LogPeriod year{month.year, std::nullopt};
    if (holdsAll(year)) return year;
    return {};
}

const std::array<Text, kGridColumnCount>& logGridTitles() {
    static const std::array<Text, kGridColumnCount> kTitles = {
        "日期"_gbk,     "G1时数"_gbk, "G2时数"_gbk, "G3时数"_gbk, "事假时数"_gbk,
        "病假时数"_gbk, "备注"_gbk,   "星期"_gbk,   "夜班"_gbk,   "旷工时数"_gbk,
    };
    return kTitles;
}

Text gridCellText(const LogRecord& record, std::size_t column) {
    const auto field = static_cast<LogField>(column);
    switch (field) {
        case LogField::Date:
            return dateTimeToText(record.date);
        case LogField::Remark:
            return record.remark;
        case LogField::Weekday:
            return weekdayColumnText(record.weekday, record.date);
        default:
            return intToText(numberOf(record, field));
    }
}

bool isShadedCell(const LogRecord& record, std::size_t column) {
    const auto field = static_cast<LogField>(column);
    if (field >= LogField::G1 && field <= LogField::SickLeave) return numberOf(record, field) > 0;
    if (field == LogField::Remark) return !record.remark.empty();
    return false;
}

int compareGridCells(const LogRecord& a, const LogRecord& b, std::size_t column) {
    const auto field = static_cast<LogField>(column);
    switch (field) {
        case LogField::Date:
            return threeWay(a.date, b.date);
        case LogField::Remark:
            return compareText(a.remark, b.remark);
        case LogField::Weekday:
            return compareText(a.weekday, b.weekday);
        default:
            return threeWay(numberOf(a, field), numberOf(b, field));
    }
}

Text periodTotalsText(const LogPeriod& period, const EntrySums& sums) {
    const Text& kAll = "全部"_gbk;
    const Text& kYear = "年"_gbk;
    const Text& kMonth = "月"_gbk;
    const Text& kTotals = "合计："_gbk;
    const Text& kHours = "小时"_gbk;
    const Text& kSeparator = "，"_gbk;
    const Text& kSpace = " "_gbk;
    const Text& kNights = "夜班 "_gbk;
    const Text& kTimes = "次"_gbk;
    static const std::array<Text, kEntryKindCount> kNames = {"G1"_gbk,   "G2"_gbk,   "G3"_gbk,
                                                             "事假"_gbk, "病假"_gbk, "旷工"_gbk};
    Text text;
    if (!period.year) {
        text = kAll;
    } else {
        text = joinTexts({intToText(*period.year), kYear});
        if (period.month) text = joinTexts({text, intToText(*period.month), kMonth});
    }
    text = joinTexts({text, kTotals});
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind) {
        text = joinTexts(
            {text, kNames[kind], kSpace, hoursText(sums.hours[kind]), kHours, kSeparator});
    }
    return joinTexts({text, kNights, hoursText(sums.nightShifts), kTimes});
}

LogGrid loadLogGrid(RecordStore& store, TextView password, const LogPeriod& period) {
    LogGrid grid;
    const OpenedLog log(store, password, /*readOnly=*/true);
    if (!log.ok()) {
        grid.report = {log.result(), describeLogProblem(store, log.result())};
        return grid;
    }
    const LogFieldNumbers fields(store);
    if (!period.year) grid.rows.reserve(static_cast<std::size_t>(store.recordCount()));
    for (; !store.atEnd(); store.skipRecord()) {
        const DateTime day = readLogDate(store, fields);
        grid.years.push_back(yearOf(day));
        if (!period.contains(day)) continue;
        grid.rows.push_back(readLogRecord(store, fields));
        grid.sums.add(grid.rows.back());
    }
    std::sort(grid.years.begin(), grid.years.end());
    grid.years.erase(std::unique(grid.years.begin(), grid.years.end()), grid.years.end());
    return grid;
}

}  // namespace paylog
