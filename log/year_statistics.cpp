#include "log/year_statistics.h"

#include "core/extended_precision.h"
#include "core/number_text.h"
#include "log/log_grid.h"

namespace paylog {
namespace {

const std::array<Text, kEntryKindCount>& kindNames() {
    static const std::array<Text, kEntryKindCount> kNames = {"G1"_gbk,   "G2"_gbk,   "G3"_gbk,
                                                             "事假"_gbk, "病假"_gbk, "旷工"_gbk};
    return kNames;
}

// An average to one decimal, as the page shows it.
Text averageText(double hours) { return numberToText(roundNumber(hours, 1)); }

}  // namespace

int64_t MonthFigures::overtime() const {
    return sums.hours[std::size_t(EntryKind::G1)] + sums.hours[std::size_t(EntryKind::G2)] +
           sums.hours[std::size_t(EntryKind::G3)];
}

int64_t MonthFigures::leave() const {
    return sums.hours[std::size_t(EntryKind::PersonalLeave)] +
           sums.hours[std::size_t(EntryKind::SickLeave)] +
           sums.hours[std::size_t(EntryKind::Absence)];
}

YearStatistics yearStatistics(const std::vector<LogRecord>& records, int32_t year) {
    YearStatistics statistics;
    statistics.year = year;
    for (const LogRecord& record : records) {
        if (yearOf(record.date) != year) continue;
        MonthFigures& month = statistics.months[std::size_t(monthOf(record.date) - 1)];
        month.sums.add(record);
        ++month.days;
        statistics.totals.add(record);
    }
    int64_t most = 0;
    for (int32_t month = 1; month <= kMonthsPerYear; ++month) {
        const MonthFigures& figures = statistics.months[std::size_t(month - 1)];
        if (!figures.hasRecords()) continue;
        ++statistics.monthsWithRecords;
        if (figures.overtime() > most) {
            most = figures.overtime();
            statistics.busiestMonth = month;
        }
    }
    if (statistics.monthsWithRecords > 0) {
        for (std::size_t kind = 0; kind < kEntryKindCount; ++kind)
            statistics.monthlyAverages[kind] = stored(
                static_cast<Wide>(statistics.totals.hours[kind]) / statistics.monthsWithRecords);
    }
    return statistics;
}

Text yearTotalsText(const YearStatistics& statistics) {
    return periodTotalsText({statistics.year, std::nullopt}, statistics.totals);
}

Text monthlyAveragesText(const YearStatistics& statistics) {
    if (statistics.monthsWithRecords == 0) return "月平均：本年没有记录"_gbk;
    Text text = joinTexts(
        {"月平均（有记录的"_gbk, intToText(statistics.monthsWithRecords), "个月）："_gbk});
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind) {
        text = joinTexts({text, kind == 0 ? TextView() : TextView("，"_gbk), kindNames()[kind], " ",
                          averageText(statistics.monthlyAverages[kind]), "小时"_gbk});
    }
    return text;
}

Text busiestMonthText(const YearStatistics& statistics) {
    if (!statistics.busiestMonth) return "加班最多的月份：本年没有加班"_gbk;
    const int32_t month = *statistics.busiestMonth;
    return joinTexts({"加班最多的月份："_gbk, intToText(month), "月，加班"_gbk,
                      hoursText(statistics.months[std::size_t(month - 1)].overtime()), "小时"_gbk});
}

Text monthFiguresText(const YearStatistics& statistics, int32_t month) {
    const Text heading =
        joinTexts({intToText(statistics.year), "年"_gbk, intToText(month), "月："_gbk});
    const MonthFigures& figures = statistics.months[std::size_t(month - 1)];
    if (!figures.hasRecords()) return joinTexts({heading, "没有记录"_gbk});
    const auto hours = [&](EntryKind kind) {
        return hoursText(figures.sums.hours[std::size_t(kind)]);
    };
    return joinTexts({heading,
                      "加班 "_gbk,
                      hoursText(figures.overtime()),
                      "小时（G1 "_gbk,
                      hours(EntryKind::G1),
                      "，G2 "_gbk,
                      hours(EntryKind::G2),
                      "，G3 "_gbk,
                      hours(EntryKind::G3),
                      "）\n事假 "_gbk,
                      hours(EntryKind::PersonalLeave),
                      "小时，病假 "_gbk,
                      hours(EntryKind::SickLeave),
                      "小时，旷工 "_gbk,
                      hours(EntryKind::Absence),
                      "小时，夜班 "_gbk,
                      hoursText(figures.sums.nightShifts),
                      "次，记录 "_gbk,
                      intToText(figures.days),
                      "天"_gbk});
}

}  // namespace paylog
