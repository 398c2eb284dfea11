#include <gtest/gtest.h>

#include "calendar/arrangements.h"
#include "core/date_time.h"
#include "log/log_grid.h"
#include "log/month_totals.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using paylog::PrintTo;

const DateTime kSunday = makeDateTime(2013, 6, 23);

std::vector<std::string> texts(const LogRecord& record) {
    std::vector<std::string> out;
    for (std::size_t c = 0; c < kGridColumnCount; ++c) out.push_back(utf8(gridCellText(record, c)));
    return out;
}

std::vector<bool> shading(const LogRecord& record) {
    std::vector<bool> out;
    for (std::size_t c = 0; c < kGridColumnCount; ++c) out.push_back(isShadedCell(record, c));
    return out;
}

std::vector<std::string> dates(const LogGrid& grid) {
    std::vector<std::string> out;
    for (const LogRecord& r : grid.rows) out.push_back(utf8(dateTimeToText(r.date)));
    return out;
}

LogRecord dayOf(DateTime date, int32_t g1 = 0) {
    LogRecord r;
    r.date = date;
    r.weekday = weekdayName(weekdayOf(date));
    r.g1 = g1;
    return r;
}

const LogPeriod kWholeLog{};

TEST(LogGridTitlesTest, NameTheTenColumns) {
    std::vector<std::string> titles;
    for (const Text& t : logGridTitles()) titles.push_back(utf8(t));
    EXPECT_EQ(titles, (std::vector<std::string>{"日期", "G1时数", "G2时数", "G3时数", "事假时数",
                                                "病假时数", "备注", "星期", "夜班", "旷工时数"}));
}

TEST_F(OvertimeLogTest, EmptyLogGivesNoRows) {
    const LogGrid grid = loadLogGrid(store(), "", kWholeLog);
    EXPECT_TRUE(grid.report.ok());
    EXPECT_TRUE(grid.rows.empty());
    EXPECT_TRUE(grid.years.empty());
}

struct GridCase {
    const char* name;
    LogRecord record;  // dated Sunday 23 June 2013
    std::vector<std::string> cells;
    std::vector<bool> shaded;
};

class LogGridRowTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(LogGridRowTest, ShowsAndShadesTheEntry) {
    LogRecord r = GetParam().record;
    r.date = kSunday;
    r.weekday = "星期日"_gbk;
    EXPECT_EQ(texts(r), GetParam().cells);
    EXPECT_EQ(shading(r), GetParam().shaded);
}

LogRecord make(int32_t g1, int32_t g2, int32_t sick, const char* remark, int32_t night,
               int32_t absence) {
    LogRecord r;
    r.g1 = g1, r.g2 = g2, r.sickLeave = sick, r.remark = gbk(remark), r.nightShift = night;
    r.absence = absence;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LogGridRowTest,
    ::testing::Values(
        GridCase{"g2_shaded_night_flag_not",
                 make(0, 10, 0, "", 1, 0),
                 {"2013年6月23日", "0", "10", "0", "0", "0", "", "星期日", "1", "0"},
                 {false, false, true, false, false, false, false, false, false, false}},
        GridCase{"remark_shaded_zero_hours_not",
                 make(0, 0, 0, "休息", 0, 0),
                 {"2013年6月23日", "0", "0", "0", "0", "0", "休息", "星期日", "0", "0"},
                 {false, false, false, false, false, false, true, false, false, false}},
        GridCase{"absence_never_shaded",
                 make(0, 0, 0, "", 0, 8),
                 {"2013年6月23日", "0", "0", "0", "0", "0", "", "星期日", "0", "8"},
                 {false, false, false, false, false, false, false, false, false, false}},
        GridCase{"negative_hours_shown_not_shaded",
                 make(-2, 0, 0, "", 0, 0),
                 {"2013年6月23日", "-2", "0", "0", "0", "0", "", "星期日", "0", "0"},
                 {false, false, false, false, false, false, false, false, false, false}},
        GridCase{"sick_leave_shaded",
                 make(0, 0, 8, "", 0, 0),
                 {"2013年6月23日", "0", "0", "0", "0", "8", "", "星期日", "0", "0"},
                 {false, false, false, false, false, true, false, false, false, false}}),
    CaseName());

// A weekend day that the year's arrangement made a working day says so; the
// stored weekday itself stays as it is.
TEST(LogGridWeekdayTest, SwappedWorkingDaysAreMarked) {
    const LogRecord workingSaturday = dayOf(makeDateTime(2026, 2, 14));
    const LogRecord plainSaturday = dayOf(makeDateTime(2026, 2, 7));
    const LogRecord festival = dayOf(makeDateTime(2026, 2, 17));
    const std::size_t weekday = fieldIndex(LogField::Weekday);
    EXPECT_EQ(utf8(gridCellText(workingSaturday, weekday)), "星期六(上班)");
    EXPECT_EQ(utf8(gridCellText(plainSaturday, weekday)), "星期六");
    EXPECT_EQ(utf8(gridCellText(festival, weekday)), "星期二");
    EXPECT_EQ(workingSaturday.weekday, "星期六"_gbk);
}

struct PeriodCase {
    const char* name;
    LogPeriod period;
    std::vector<std::string> dates;
    const char* totals;
};

class LogPeriodTest : public OvertimeLogTest, public ::testing::WithParamInterface<PeriodCase> {};

// Stored out of date order, over two years: a period keeps the stored order.
TEST_P(LogPeriodTest, ListsThePeriodsDaysInStoredOrderWithTheirSums) {
    LogRecord night = dayOf(makeDateTime(2013, 6, 24), 2);
    night.nightShift = 1;
    LogRecord leave = dayOf(makeDateTime(2013, 6, 3));
    leave.personalLeave = 8;
    LogRecord rest = dayOf(makeDateTime(2014, 6, 1));
    rest.remark = "休息"_gbk;
    append({night, dayOf(makeDateTime(2013, 7, 1), 3), leave, rest,
            dayOf(makeDateTime(2013, 6, 10), 1)});
    const LogGrid grid = loadLogGrid(store(), "", GetParam().period);
    ASSERT_TRUE(grid.report.ok());
    EXPECT_EQ(dates(grid), GetParam().dates);
    EXPECT_EQ(grid.years, (std::vector<int32_t>{2013, 2014}));
    EXPECT_EQ(utf8(periodTotalsText(GetParam().period, grid.sums)), GetParam().totals);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, LogPeriodTest,
    ::testing::Values(
        PeriodCase{"month",
                   monthPeriod(makeDateTime(2013, 6, 30, 12, 0)),
                   {"2013年6月24日", "2013年6月3日", "2013年6月10日"},
                   "2013年6月合计：G1 3小时，G2 0小时，G3 0小时，事假 8小时，病假 0小时，"
                   "旷工 0小时，夜班 1次"},
        PeriodCase{"same_month_of_another_year",
                   {2014, 6},
                   {"2014年6月1日"},
                   "2014年6月合计：G1 0小时，G2 0小时，G3 0小时，事假 0小时，病假 0小时，"
                   "旷工 0小时，夜班 0次"},
        PeriodCase{"year",
                   {2013, std::nullopt},
                   {"2013年6月24日", "2013年7月1日", "2013年6月3日", "2013年6月10日"},
                   "2013年合计：G1 6小时，G2 0小时，G3 0小时，事假 8小时，病假 0小时，"
                   "旷工 0小时，夜班 1次"},
        PeriodCase{
            "whole_log",
            {},
            {"2013年6月24日", "2013年7月1日", "2013年6月3日", "2014年6月1日", "2013年6月10日"},
            "全部合计：G1 6小时，G2 0小时，G3 0小时，事假 8小时，病假 0小时，"
            "旷工 0小时，夜班 1次"},
        PeriodCase{"month_without_records",
                   {2013, 8},
                   {},
                   "2013年8月合计：G1 0小时，G2 0小时，G3 0小时，事假 0小时，病假 0小时，"
                   "旷工 0小时，夜班 0次"}),
    CaseName());

// The grid's totals row and the pay page's month totals add up alike.
TEST_F(OvertimeLogTest, MonthsSumsAreTheMonthTotals) {
    for (int day = 1; day <= 30; ++day) {
        LogRecord r = dayOf(makeDateTime(2013, 6, day));
        r.hoursOf(EntryKind(day % kEntryKindCount)) = day % 4;
        r.nightShift = day % 3 == 0;
        append({r});
    }
    append({dayOf(makeDateTime(2013, 7, 1), 9)});
    const DateTime june = makeDateTime(2013, 6, 15);
    const LogGrid grid = loadLogGrid(store(), "", monthPeriod(june));
    const MonthTotals totals = loadMonthTotals(store(), "", june);
    EXPECT_EQ(grid.sums.hours, totals.sums.hours);
    EXPECT_EQ(grid.sums.nightShifts, totals.sums.nightShifts);
}

struct CompareCase {
    const char* name;
    std::size_t column;
    LogRecord smaller, larger;
};

class CompareGridCellsTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareGridCellsTest, OrdersByValue) {
    const CompareCase& c = GetParam();
    EXPECT_LT(compareGridCells(c.smaller, c.larger, c.column), 0);
    EXPECT_GT(compareGridCells(c.larger, c.smaller, c.column), 0);
    EXPECT_EQ(compareGridCells(c.larger, c.larger, c.column), 0);
}

LogRecord withRemark(const char* remark) {
    LogRecord r;
    r.remark = gbk(remark);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Columns, CompareGridCellsTest,
    ::testing::Values(
        // As texts "2013年6月10日" would come before "2013年6月9日".
        CompareCase{"dates_by_day", 0, dayOf(makeDateTime(2013, 6, 9)),
                    dayOf(makeDateTime(2013, 6, 10))},
        // As texts "10" would come before "9".
        CompareCase{"hours_by_number", 1, dayOf(kSunday, 9), dayOf(kSunday, 10)},
        CompareCase{"negative_hours_first", 1, dayOf(kSunday, -2), dayOf(kSunday, 0)},
        CompareCase{"remarks_byte_wise", 6, withRemark(""), withRemark("休息")}),
    CaseName());

TEST_F(RemovedLogTest, GridReportsTheMissingLogWithNoRows) {
    const LogGrid grid = loadLogGrid(store(), "", kWholeLog);
    EXPECT_EQ(grid.report.store.status, StoreStatus::Missing);
    EXPECT_FALSE(grid.report.message.empty());
    EXPECT_TRUE(grid.rows.empty());
}

}  // namespace
}  // namespace paylog
