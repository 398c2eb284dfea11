// The figures of the statistics page from a small log of two years.

#include "log/year_statistics.h"

#include <gtest/gtest.h>

#include "overtime_log_fixture.h"

namespace paylog {
namespace {

LogRecord entry(int32_t y, int32_t m, int32_t d, EntryKind kind, int32_t hours, int32_t night = 0) {
    LogRecord record;
    record.date = makeDateTime(y, m, d);
    record.weekday = weekdayName(weekdayOf(record.date));
    record.hoursOf(kind) = hours;
    record.nightShift = night;
    return record;
}

// January: 10 hours of overtime and a sick day; March: a remark only;
// October: 13 hours of overtime, the most; December of the year before and
// January of the year after must not count.
std::vector<LogRecord> twoYears() {
    LogRecord remark;
    remark.date = makeDateTime(2024, 3, 3);
    remark.weekday = weekdayName(weekdayOf(remark.date));
    remark.remark = gbk("休息");
    return {entry(2023, 12, 30, EntryKind::G2, 10),
            entry(2024, 1, 2, EntryKind::G1, 2, 1),
            entry(2024, 1, 6, EntryKind::G2, 8),
            entry(2024, 1, 9, EntryKind::SickLeave, 8),
            remark,
            entry(2024, 10, 1, EntryKind::G3, 8),
            entry(2024, 10, 2, EntryKind::G3, 8),
            entry(2024, 10, 8, EntryKind::G1, 3, 1),
            entry(2024, 10, 9, EntryKind::G1, -6),
            entry(2024, 10, 16, EntryKind::PersonalLeave, 4),
            entry(2024, 10, 17, EntryKind::Absence, 2),
            entry(2025, 1, 2, EntryKind::G1, 50)};
}

TEST(YearStatistics, MonthsTotalsAveragesAndTheBusiestMonth) {
    const YearStatistics s = yearStatistics(twoYears(), 2024);
    EXPECT_EQ(s.year, 2024);
    EXPECT_EQ(s.monthsWithRecords, 3);
    EXPECT_EQ(s.months[0].days, 3);
    EXPECT_EQ(s.months[0].overtime(), 10);
    EXPECT_EQ(s.months[0].leave(), 8);
    EXPECT_EQ(s.months[2].days, 1) << "a month of remarks has records, no hours";
    EXPECT_EQ(s.months[2].overtime(), 0);
    EXPECT_FALSE(s.months[1].hasRecords());
    EXPECT_EQ(s.months[9].overtime(), 13);
    EXPECT_EQ(s.months[9].leave(), 6);
    EXPECT_EQ(s.months[11].days, 0) << "December 2023 is another year";

    EXPECT_EQ(s.totals.hours[std::size_t(EntryKind::G1)], -1);
    EXPECT_EQ(s.totals.hours[std::size_t(EntryKind::G2)], 8);
    EXPECT_EQ(s.totals.hours[std::size_t(EntryKind::G3)], 16);
    EXPECT_EQ(s.totals.nightShifts, 2);
    // Over the three months with records, not twelve.
    EXPECT_DOUBLE_EQ(s.monthlyAverages[std::size_t(EntryKind::G3)], 16.0 / 3);
    EXPECT_DOUBLE_EQ(s.monthlyAverages[std::size_t(EntryKind::SickLeave)], 8.0 / 3);
    EXPECT_EQ(s.busiestMonth, 10);

    EXPECT_EQ(utf8(yearTotalsText(s)),
              "2024年合计：G1 -1小时，G2 8小时，G3 16小时，事假 4小时，病假 8小时，旷工 2小时，"
              "夜班 2次");
    EXPECT_EQ(utf8(monthlyAveragesText(s)),
              "月平均（有记录的3个月）：G1 -0.3小时，G2 2.7小时，G3 5.3小时，事假 1.3小时，"
              "病假 2.7小时，旷工 0.7小时");
    EXPECT_EQ(utf8(busiestMonthText(s)), "加班最多的月份：10月，加班13小时");
    EXPECT_EQ(utf8(monthFiguresText(s, 10)),
              "2024年10月：加班 13小时（G1 -3，G2 0，G3 16）\n"
              "事假 4小时，病假 0小时，旷工 2小时，夜班 1次，记录 6天");
    EXPECT_EQ(utf8(monthFiguresText(s, 2)), "2024年2月：没有记录");
}

TEST(YearStatistics, EqualMonthsGiveTheEarlierAndNoOvertimeGivesNone) {
    const YearStatistics tie = yearStatistics(
        {entry(2024, 5, 6, EntryKind::G1, 4), entry(2024, 2, 5, EntryKind::G2, 4)}, 2024);
    EXPECT_EQ(tie.busiestMonth, 2);

    const YearStatistics leaveOnly =
        yearStatistics({entry(2024, 5, 6, EntryKind::SickLeave, 8)}, 2024);
    EXPECT_FALSE(leaveOnly.busiestMonth);
    EXPECT_EQ(utf8(busiestMonthText(leaveOnly)), "加班最多的月份：本年没有加班");

    const YearStatistics empty = yearStatistics(twoYears(), 2030);
    EXPECT_EQ(empty.monthsWithRecords, 0);
    EXPECT_EQ(empty.monthlyAverages[0], 0);
    EXPECT_EQ(utf8(monthlyAveragesText(empty)), "月平均：本年没有记录");
}

}  // namespace
}  // namespace paylog
