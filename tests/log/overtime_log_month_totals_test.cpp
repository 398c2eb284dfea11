#include <gtest/gtest.h>

#include "core/date_time.h"
#include "core/number_text.h"
#include "log/log_problem.h"
#include "log/month_totals.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using paylog::PrintTo;

const DateTime kJune2013 = makeDateTime(2013, 6, 15, 9, 0);

LogRecord on(int32_t year, int32_t month, int32_t day) {
    LogRecord r;
    r.date = makeDateTime(year, month, day);
    return r;
}

LogRecord nightG1(int32_t day) {
    LogRecord r = on(2013, 6, day);
    r.g1 = 2;
    r.nightShift = 1;
    return r;
}

// The sums as the boxes show them.
Text shown(const MonthTotals& t, EntryKind kind) {
    return hoursText(t.sums.hours[static_cast<std::size_t>(kind)]);
}
Text allowance(const MonthTotals& t) { return numberToText(nightShiftAllowance(t.sums)); }

TEST_F(OvertimeLogTest, EmptyLogShowsZerosAndNoDate) {
    const MonthTotals t = loadMonthTotals(store(), "", kJune2013);
    EXPECT_TRUE(t.report.ok());
    EXPECT_TRUE(t.report.message.empty());
    for (const int64_t hours : t.sums.hours) EXPECT_EQ(hours, 0);
    EXPECT_EQ(allowance(t), "0"_gbk);
    EXPECT_EQ(t.reachedLabel, "当前未加班或未记录加班！！！"_gbk);
}

TEST_F(OvertimeLogTest, EachFieldGoesToItsOwnBox) {
    LogRecord a = on(2013, 6, 3);
    a.g1 = 1, a.g2 = 2, a.g3 = 3, a.personalLeave = 4, a.sickLeave = 5, a.absence = 6;
    LogRecord b = on(2013, 6, 4);
    b.g1 = 10, b.g2 = 20, b.g3 = 30, b.personalLeave = 40, b.sickLeave = 50, b.absence = 60;
    append({a, b});
    const MonthTotals t = loadMonthTotals(store(), "", kJune2013);
    EXPECT_EQ(shown(t, EntryKind::G1), "11"_gbk);
    EXPECT_EQ(shown(t, EntryKind::G2), "22"_gbk);
    EXPECT_EQ(shown(t, EntryKind::G3), "33"_gbk);
    EXPECT_EQ(shown(t, EntryKind::PersonalLeave), "44"_gbk);
    EXPECT_EQ(shown(t, EntryKind::SickLeave), "55"_gbk);
    EXPECT_EQ(shown(t, EntryKind::Absence), "66"_gbk);
    EXPECT_EQ(allowance(t), "0"_gbk);
    EXPECT_EQ(t.reachedLabel, "当前加班统计到：2013年6月4日"_gbk);
}

struct NightCase {
    const char* name;
    int nights;
    TextView allowance;
};

class NightAllowanceTest : public OvertimeLogTest,
                           public ::testing::WithParamInterface<NightCase> {};

TEST_P(NightAllowanceTest, IsFourAndAHalfPerNight) {
    for (int i = 0; i < GetParam().nights; ++i) append({nightG1(i + 1)});
    append({on(2013, 6, 20)});  // a day without the night flag adds nothing
    EXPECT_EQ(allowance(loadMonthTotals(store(), ""_gbk, kJune2013)), GetParam().allowance);
}

INSTANTIATE_TEST_SUITE_P(Nights, NightAllowanceTest,
                         ::testing::Values(NightCase{"one", 1, "4.5"}, NightCase{"two", 2, "9"},
                                           NightCase{"three", 3, "13.5"}),
                         CaseName());

TEST_F(OvertimeLogTest, SameMonthOfAnotherYearIsNotCounted) {
    LogRecord lastYear = on(2012, 6, 10);
    lastYear.g1 = 7;
    lastYear.nightShift = 1;
    LogRecord thisYear = on(2013, 6, 10);
    thisYear.g1 = 3;
    append({lastYear, thisYear});
    const MonthTotals t = loadMonthTotals(store(), "", kJune2013);
    EXPECT_EQ(shown(t, EntryKind::G1), "3"_gbk);
    EXPECT_EQ(allowance(t), "0"_gbk);
    EXPECT_EQ(shown(loadMonthTotals(store(), "", makeDateTime(2012, 6, 1)), EntryKind::G1),
              "7"_gbk);
}

TEST_F(OvertimeLogTest, OtherMonthsGiveZerosButTheLabelStillShowsTheLastDate) {
    LogRecord may = on(2013, 5, 31);
    may.g2 = 10;
    LogRecord july = on(2013, 7, 1);
    july.g3 = 10;
    append({may, july});
    const MonthTotals t = loadMonthTotals(store(), "", kJune2013);
    EXPECT_EQ(shown(t, EntryKind::G2), "0"_gbk);
    EXPECT_EQ(shown(t, EntryKind::G3), "0"_gbk);
    EXPECT_EQ(t.reachedLabel, "当前加班统计到：2013年7月1日"_gbk);
}

TEST_F(OvertimeLogTest, EarlyShiftRemarkAddsAllowanceButNoHours) {
    LogRecord early = on(2013, 6, 5);
    early.remark = "早班"_gbk;
    early.nightShift = 1;
    append({early});
    const MonthTotals t = loadMonthTotals(store(), "", kJune2013);
    EXPECT_EQ(allowance(t), "4.5"_gbk);
    EXPECT_EQ(shown(t, EntryKind::G1), "0"_gbk);
}

// Whatever the order of the records: the latest first, last or between.
TEST_F(OvertimeLogTest, LabelNamesTheLatestDateWhereverItIsStored) {
    append({on(2013, 6, 20), on(2013, 6, 2)});
    EXPECT_EQ(loadMonthTotals(store(), "", kJune2013).reachedLabel,
              "当前加班统计到：2013年6月20日"_gbk);
    append({on(2014, 1, 2), on(2013, 12, 31)});
    EXPECT_EQ(loadMonthTotals(store(), "", kJune2013).reachedLabel,
              "当前加班统计到：2014年1月2日"_gbk);
}

TEST_F(OvertimeLogTest, SumsBeyondThirtyTwoBitsAreNotWrapped) {
    LogRecord a = on(2013, 6, 1);
    a.g1 = 2000000000;
    LogRecord b = on(2013, 6, 2);
    b.g1 = 2000000000;
    append({a, b});
    EXPECT_EQ(shown(loadMonthTotals(store(), ""_gbk, kJune2013), EntryKind::G1), "4000000000"_gbk);
}

TEST_F(RemovedLogTest, TotalsSayTheLogCannotBeReadInsteadOfShowingZeros) {
    const MonthTotals t = loadMonthTotals(store(), "", kJune2013);
    EXPECT_FALSE(t.report.ok());
    EXPECT_EQ(t.report.message,
              joinTexts({""_gbk, describeLogProblem(store(), {StoreStatus::Missing, {}})}));
    EXPECT_EQ(t.report.message.rfind("找不到加班记录文件“加班.edb”。"_gbk, 0), 0u);
    EXPECT_EQ(t.reachedLabel, "加班记录无法读取，本月加班未统计！"_gbk);
}

TEST_F(DamagedLogTest, TotalsNameTheFileInFull) {
    const MonthTotals t = loadMonthTotals(store(), "", kJune2013);
    EXPECT_EQ(t.report.store.status, StoreStatus::Damaged);
    EXPECT_EQ(t.report.message, describeLogProblem(store(), t.report.store));
    EXPECT_NE(t.report.message.find(gbk(utf8Path(logPath()))), Text::npos);
    EXPECT_EQ(fileBytes(logPath()), damaged_);
}

}  // namespace
}  // namespace paylog
