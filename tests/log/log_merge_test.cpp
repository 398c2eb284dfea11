// Merging days from elsewhere into the log: what is added, skipped and
// replaced, where added days go, one save for all of it, and the log byte
// for byte as it was when anything stops the import.

#include "log/log_merge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "log/overtime_log.h"
#include "log/pay_history.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"

namespace paylog {
namespace {

using paylog::PrintTo;

LogRecord g1Day(int32_t dayOfJune, int32_t hours) {
    LogRecord r;
    r.date = makeDateTime(2013, 6, dayOfJune);
    r.g1 = hours;
    r.weekday = weekdayName(weekdayOf(r.date));
    return r;
}

std::vector<LogRecord> g1Days(int32_t first, int32_t last, int32_t hours) {
    std::vector<LogRecord> days;
    for (int32_t d = first; d <= last; ++d) days.push_back(g1Day(d, hours));
    return days;
}

std::vector<LogRecord> joined(std::vector<LogRecord> a, const std::vector<LogRecord>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SameEntryTest, LooksAtTheEntryNotAtTheWeekdayText) {
    LogRecord ours = g1Day(3, 2);
    LogRecord theirs = ours;
    theirs.weekday = Text();
    EXPECT_TRUE(sameEntry(ours, theirs));
    theirs.nightShift = 1;
    EXPECT_FALSE(sameEntry(ours, theirs));
    theirs = ours;
    theirs.remark = "早班"_gbk;
    EXPECT_FALSE(sameEntry(ours, theirs));
}

TEST(RepeatedDaysTest, NamesEachRepeatWithTheFirstPlaceOfItsDay) {
    std::vector<LogRecord> days = {g1Day(1, 2), g1Day(2, 2), g1Day(1, 3), g1Day(1, 4)};
    days[2].date += 0.5;  // the same day at noon
    using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(repeatedDays(days), (Pairs{{0, 2}, {0, 3}}));
    EXPECT_TRUE(repeatedDays(g1Days(1, 30, 2)).empty());
}

// The log holds June 1 to 20; the backup shares half of its days: 11 to 15
// the same, 16 to 20 with other hours, 21 to 30 new.
class MergeBackupTest : public OvertimeLogTest {
  protected:
    void SetUp() override {
        OvertimeLogTest::SetUp();
        protect("pw");
        append(g1Days(1, 20, 2), "pw");
        backup_ = joined(joined(g1Days(11, 15, 2), g1Days(16, 20, 5)), g1Days(21, 30, 2));
        before_ = fileBytes(logPath());
    }
    std::vector<LogRecord> backup_;
    std::vector<uint8_t> before_;
};

TEST_F(MergeBackupTest, PlanCountsAddedSameAndDifferingDaysAndWritesNothing) {
    const MergePlan plan = planMerge(store(), "pw", backup_);
    ASSERT_TRUE(plan.report.ok());
    EXPECT_EQ(plan.added, g1Days(21, 30, 2));
    EXPECT_EQ(plan.same, 5);
    ASSERT_EQ(plan.conflicts.size(), 5u);
    EXPECT_EQ(plan.conflicts.front().ours, g1Day(16, 2));
    EXPECT_EQ(plan.conflicts.front().theirs, g1Day(16, 5));
    EXPECT_EQ(fileBytes(logPath()), before_);
}

TEST_F(MergeBackupTest, ChosenDaysAreReplacedInPlaceAndNewDaysAddedInOneSave) {
    const MergePlan plan = planMerge(store(), "pw", backup_);
    const std::vector<bool> takeTheirs = {true, false, true, false, false};
    const MergeResult merged = applyMerge(store(), "pw", backup_, plan, takeTheirs);
    ASSERT_EQ(merged.status, MergeStatus::Done) << utf8(merged.report.message);
    EXPECT_EQ(utf8(merged.report.message),
              "导入完成：新增 10 天，跳过 5 天（记录相同），替换 2 天，保留原有记录 3 天。");

    std::vector<LogRecord> expected = g1Days(1, 30, 2);
    expected[15].g1 = 5;  // June 16
    expected[17].g1 = 5;  // June 18
    EXPECT_EQ(records("pw"), expected);
}

TEST_F(MergeBackupTest, FailedSaveLeavesTheLogByteForByteAndTheStoreUsable) {
    auto disk = std::make_shared<FillingDiskLayer>();
    RecordStore filling(dir_, KdfLimits::forTests(), disk);
    const MergePlan plan = planMerge(filling, "pw", backup_);
    disk->full = true;
    const MergeResult failed =
        applyMerge(filling, "pw", backup_, plan, {true, true, true, true, true});
    EXPECT_EQ(failed.status, MergeStatus::SaveFailed);
    EXPECT_EQ(utf8(failed.report.message).find("导入失败，加班记录保持原样。无法保存加班记录文件"),
              0u)
        << utf8(failed.report.message);
    EXPECT_NE(utf8(failed.report.message).find("磁盘已满"), std::string::npos);
    EXPECT_EQ(fileBytes(logPath()), before_);

    // The store kept the log as it was: the same plan goes through once
    // there is room.
    disk->full = false;
    EXPECT_TRUE(planMerge(filling, "pw", backup_).sameAs(plan));
    EXPECT_EQ(applyMerge(filling, "pw", backup_, plan, {}).status, MergeStatus::Done);
}

TEST_F(MergeBackupTest, LogChangedWhileTheUserChoseIsLeftAlone) {
    const MergePlan plan = planMerge(store(), "pw", backup_);
    {
        // Another running copy corrects June 17 meanwhile.
        RecordStore other(dir_, KdfLimits::forTests());
        ASSERT_TRUE(other.openTable(logTableName(), "pw"));
        other.goToRecord(16);
        ASSERT_TRUE(other.replaceRecord(logRecordValues(g1Day(17, 8))));
        other.closeTable();
    }
    const std::vector<uint8_t> changed = fileBytes(logPath());
    const MergeResult merged =
        applyMerge(store(), "pw", backup_, plan, {true, true, true, true, true});
    EXPECT_EQ(merged.status, MergeStatus::ChangedSince);
    EXPECT_NE(utf8(merged.report.message).find("这次导入没有进行"), std::string::npos);
    EXPECT_EQ(fileBytes(logPath()), changed);
}

TEST_F(MergeBackupTest, NothingNewSavesNothing) {
    const std::vector<LogRecord> shared = g1Days(3, 9, 2);
    const MergePlan plan = planMerge(store(), "pw", shared);
    const MergeResult merged = applyMerge(store(), "pw", shared, plan, {});
    EXPECT_EQ(merged.status, MergeStatus::NothingNew);
    EXPECT_EQ(utf8(merged.report.message),
              "没有需要导入的记录，加班记录没有改动：新增 0 天，跳过 7 天（记录相同）。");
    EXPECT_EQ(fileBytes(logPath()), before_);

    // Keeping every differing day is nothing new either.
    const MergePlan differing = planMerge(store(), "pw", g1Days(16, 20, 5));
    EXPECT_EQ(applyMerge(store(), "pw", g1Days(16, 20, 5), differing, {}).status,
              MergeStatus::NothingNew);
    EXPECT_EQ(fileBytes(logPath()), before_);
}

TEST_F(MergeBackupTest, WrongPasswordReadsAndWritesNothing) {
    const MergePlan plan = planMerge(store(), "not-pw", backup_);
    EXPECT_EQ(plan.report.store.status, StoreStatus::WrongPassword);
    EXPECT_TRUE(plan.added.empty());
    const MergeResult merged =
        applyMerge(store(), "not-pw", backup_, planMerge(store(), "pw", backup_), {});
    EXPECT_EQ(merged.status, MergeStatus::LogUnavailable);
    EXPECT_EQ(fileBytes(logPath()), before_);
}

SavedMonth payOf(int32_t month, double grossPay) {
    return {.year = 2013, .month = month, .grossPay = grossPay, .taxWithheld = 30,
            .netPay = grossPay - 30};
}

// Another log's saved months go the way of its days: a month the log lacks
// is added, the same figures skipped, other figures the user's to decide
// month by month; in the one save with the days.
class MergeMonthsTest : public OvertimeLogTest {
  protected:
    void SetUp() override {
        OvertimeLogTest::SetUp();
        for (const SavedMonth& month : {payOf(5, 5000), payOf(6, 5200)})
            ASSERT_EQ(savePayMonth(store(), "", month).status, SaveMonthStatus::Saved);
    }
    std::vector<double> grossPays() {
        std::vector<double> pays;
        for (const SavedMonth& m : loadPayHistory(store(), "").months) pays.push_back(m.grossPay);
        return pays;
    }
    const std::vector<SavedMonth> theirs_ = {payOf(7, 5100), payOf(6, 5300), payOf(5, 5000)};
};

TEST_F(MergeMonthsTest, MonthsAreAddedSkippedOrChosenAlongWithTheDays) {
    const MergePlan plan = planMerge(store(), "", g1Days(1, 2, 2), theirs_);
    ASSERT_EQ(plan.months.added.size(), 1u);
    EXPECT_EQ(plan.months.added[0].month, 7);
    EXPECT_EQ(plan.months.same, 1);
    ASSERT_EQ(plan.months.conflicts.size(), 1u);
    EXPECT_EQ(plan.months.conflicts[0].ours.grossPay, 5200);
    EXPECT_EQ(plan.months.conflicts[0].theirs.grossPay, 5300);
    EXPECT_EQ(plan.choices(), 1u);

    const MergeResult merged = applyMerge(store(), "", g1Days(1, 2, 2), plan, {true}, theirs_);
    ASSERT_EQ(merged.status, MergeStatus::Done) << utf8(merged.report.message);
    EXPECT_EQ(utf8(merged.report.message),
              "导入完成：新增 2 天，跳过 0 天（记录相同）。工资：新增 1 个月，跳过 1 个月（数额相同），"
              "替换 1 个月，保留原有记录 0 个月。");
    EXPECT_EQ(grossPays(), (std::vector<double>{5000, 5300, 5100}));
    EXPECT_EQ(records().size(), 2u);
}

TEST_F(MergeMonthsTest, KeptMonthStaysAndMonthsAloneAreAnImportToo) {
    const MergePlan plan = planMerge(store(), "", {}, theirs_);
    const MergeResult merged = applyMerge(store(), "", {}, plan, {false}, theirs_);
    ASSERT_EQ(merged.status, MergeStatus::Done);
    EXPECT_EQ(merged.counts.monthsKept, 1);
    EXPECT_EQ(grossPays(), (std::vector<double>{5000, 5200, 5100}));
}

// A pay history of a kind this program does not know is left as it is; the
// months brought in are not merged, and the summary says so.
TEST_F(MergeMonthsTest, MonthsAreLeftOutOfALogWhosePayHistoryIsUnknown) {
    ASSERT_TRUE(store().openTable(logTableName(), ""));
    ASSERT_TRUE(store().setSecondTable({{{"账目"_gbk, FieldKind::Integer}}, {}}));
    store().closeTable();
    const MergePlan plan = planMerge(store(), "", g1Days(1, 1, 2), theirs_);
    EXPECT_TRUE(plan.monthsLeftOut);
    EXPECT_EQ(plan.choices(), 0u);
    const MergeResult merged = applyMerge(store(), "", g1Days(1, 1, 2), plan, {}, theirs_);
    ASSERT_EQ(merged.status, MergeStatus::Done);
    EXPECT_NE(utf8(merged.report.message).find("导入的工资没有合并"), std::string::npos)
        << utf8(merged.report.message);
    EXPECT_EQ(records().size(), 1u);
}

// Added days go in after the last record dated before them.
struct Placement {
    const char* name;
    std::vector<int32_t> log;       // days of June, in stored order
    std::vector<int32_t> incoming;  // in the import's order
    std::vector<int32_t> after;     // the log's days afterwards
};

const Placement kPlacements[] = {
    {"EmptyLogKeepsTheImportsOrder", {}, {5, 3, 9}, {5, 3, 9}},
    {"LogInDateOrderStaysInDateOrder", {2, 4, 6, 8}, {7, 1, 5, 9, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"DaysBetweenTwoRecordsKeepTheImportsOrder", {1, 9}, {5, 3}, {1, 5, 3, 9}},
    {"AfterADayRecordedLate", {1, 2, 3, 6, 7, 5}, {4, 8}, {1, 2, 3, 4, 6, 7, 5, 8}},
    {"LogStoredBackwards", {9, 6, 3}, {1, 4, 7, 10}, {1, 9, 6, 3, 4, 7, 10}},
};

class MergePlacementTest : public OvertimeLogTest,
                           public ::testing::WithParamInterface<Placement> {};

TEST_P(MergePlacementTest, AddedDaysFollowTheLastEarlierRecord) {
    const Placement& c = GetParam();
    std::vector<LogRecord> log, incoming;
    for (const int32_t d : c.log) log.push_back(g1Day(d, 2));
    for (const int32_t d : c.incoming) incoming.push_back(g1Day(d, 3));
    append(log);
    const MergePlan plan = planMerge(store(), "", incoming);
    ASSERT_EQ(applyMerge(store(), "", incoming, plan, {}).status, MergeStatus::Done);
    std::vector<int32_t> after;
    for (const LogRecord& r : records()) after.push_back(dayOf(r.date));
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(Logs, MergePlacementTest, ::testing::ValuesIn(kPlacements), CaseName());

}  // namespace
}  // namespace paylog
