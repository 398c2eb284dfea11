#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "core/date_time.h"
#include "log/log_problem.h"
#include "log/record_day.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using paylog::PrintTo;

// Monday 24 June 2013, 08:30 in the date box.
const DateTime kMonday = makeDateTime(2013, 6, 24, 8, 30);
const DateTime kMondayMidnight = makeDateTime(2013, 6, 24);

struct RecordCase {
    const char* name;
    std::optional<EntryKind> kind;
    const char* combo;  // UTF-8
    bool night;
    LogRecord stored;  // date and weekday filled in by the test
};

class RecordDayTableTest : public OvertimeLogTest,
                           public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordDayTableTest, StoresOneRecordOfTheEntry) {
    const RecordCase& c = GetParam();
    const RecordDayResult result = recordDay(store(), "", {kMonday, c.kind, gbk(c.combo), c.night});
    EXPECT_EQ(result.status, RecordDayStatus::Added);
    EXPECT_EQ(result.report.message, "加班记录添加成功！"_gbk);
    LogRecord expected = c.stored;
    expected.date = kMondayMidnight;
    expected.weekday = "星期一"_gbk;
    EXPECT_EQ(records(), std::vector<LogRecord>{expected});
}

LogRecord hours(int32_t g1, int32_t g2, int32_t g3, int32_t personal, int32_t sick, int32_t absence,
                int32_t night) {
    LogRecord r;
    r.g1 = g1, r.g2 = g2, r.g3 = g3, r.personalLeave = personal, r.sickLeave = sick;
    r.absence = absence, r.nightShift = night;
    return r;
}

LogRecord remark(const char* text, int32_t night) {
    LogRecord r;
    r.remark = gbk(text);
    r.nightShift = night;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RecordDayTableTest,
    ::testing::Values(
        RecordCase{"G1_two_hours_by_day", EntryKind::G1, "2", false, hours(2, 0, 0, 0, 0, 0, 0)},
        RecordCase{"G2_at_night_keeps_flag", EntryKind::G2, "10", true,
                   hours(0, 10, 0, 0, 0, 0, 1)},
        RecordCase{"G3_at_night_keeps_flag", EntryKind::G3, "10", true,
                   hours(0, 0, 10, 0, 0, 0, 1)},
        RecordCase{"personal_leave_drops_night", EntryKind::PersonalLeave, "8", true,
                   hours(0, 0, 0, 8, 0, 0, 0)},
        RecordCase{"sick_leave_drops_night", EntryKind::SickLeave, "8", true,
                   hours(0, 0, 0, 0, 8, 0, 0)},
        RecordCase{"absence_drops_night", EntryKind::Absence, "8", true,
                   hours(0, 0, 0, 0, 0, 8, 0)},
        RecordCase{"hours_with_unit", EntryKind::G2, "10小时", false, hours(0, 10, 0, 0, 0, 0, 0)},
        RecordCase{"blanks_and_zero_fraction", EntryKind::G2, " 10.0 小时 ", false,
                   hours(0, 10, 0, 0, 0, 0, 0)},
        RecordCase{"a_whole_day", EntryKind::PersonalLeave, "24", false,
                   hours(0, 0, 0, 24, 0, 0, 0)},
        RecordCase{"negative_hours", EntryKind::G1, "-2", false, hours(-2, 0, 0, 0, 0, 0, 0)},
        RecordCase{"full_width_digits", EntryKind::G1, "３", false, hours(3, 0, 0, 0, 0, 0, 0)},
        RecordCase{"early_shift_keeps_night", EntryKind::G1, "早班", true, remark("早班", 1)},
        RecordCase{"early_shift_by_day", EntryKind::G1, "早班", false, remark("早班", 0)},
        RecordCase{"rest_drops_night", EntryKind::G2, "休息", true, remark("休息", 0)},
        RecordCase{"make_up_day_drops_night", EntryKind::SickLeave, "补班", true,
                   remark("补班", 0)},
        RecordCase{"zero_is_a_remark", EntryKind::G1, "0", true, remark("0", 0)},
        RecordCase{"remark_without_kind", std::nullopt, "休息", false, remark("休息", 0)},
        RecordCase{"long_remark_cut_to_20_bytes", EntryKind::G1, "今天在家休息一整天没有加班",
                   false, remark("今天在家休息一整天没", 0)},
        RecordCase{"long_remark_never_cut_inside_a_character", std::nullopt,
                   "a一二三四五六七八九十", false, remark("a一二三四五六七八九", 0)}),
    CaseName());

// A second recording of a date asks, naming the date and what it holds,
// whatever the time of day and the kind; the log stays as it was.
TEST_F(OvertimeLogTest, SecondRecordOfADateAsksToReplaceAndChangesNothing) {
    ASSERT_EQ(recordDay(store(), "", {kMonday, EntryKind::G1, "2"_gbk, true}).status,
              RecordDayStatus::Added);
    const std::vector<LogRecord> before = records();
    const RecordDayResult again = recordDay(
        store(), "", {makeDateTime(2013, 6, 24, 23, 59, 59), EntryKind::SickLeave, "8"_gbk, false});
    EXPECT_EQ(again.status, RecordDayStatus::Exists);
    EXPECT_EQ(utf8(again.report.message),
              "2013年6月24日已经有记录：加班G1 2小时（夜班）。\n要用这次的记录替换它吗？");
    EXPECT_FALSE(again.change);
    EXPECT_EQ(records(), before);
}

// Replacing keeps the record's place among the others and says what it
// changed, so that the change can be taken back.
TEST_F(OvertimeLogTest, ReplacingADayKeepsItsPlaceAndTheOtherDays) {
    for (const DateTime day : {kMonday - 1, kMonday, kMonday + 1})
        ASSERT_EQ(recordDay(store(), "", {day, EntryKind::G1, "2"_gbk, false}).status,
                  RecordDayStatus::Added);
    const std::vector<LogRecord> before = records();
    const RecordDayResult replaced =
        recordDay(store(), "", {kMonday, std::nullopt, "休息"_gbk, false}, ExistingDay::Replace);
    EXPECT_EQ(replaced.status, RecordDayStatus::Replaced);
    EXPECT_EQ(utf8(replaced.report.message), "2013年6月24日的加班记录已替换。");
    std::vector<LogRecord> expected = before;
    expected[1].g1 = 0;
    expected[1].remark = "休息"_gbk;
    EXPECT_EQ(records(), expected);
    ASSERT_TRUE(replaced.change);
    EXPECT_EQ(replaced.change->day, kMondayMidnight);
    EXPECT_EQ(replaced.change->before, before[1]);
    EXPECT_EQ(replaced.change->after, expected[1]);
    EXPECT_EQ(replaced.change->index, 1);
}

TEST_F(OvertimeLogTest, ReplaceOnADayWithoutRecordAddsIt) {
    const RecordDayResult added =
        recordDay(store(), "", {kMonday, EntryKind::G2, "10"_gbk, false}, ExistingDay::Replace);
    EXPECT_EQ(added.status, RecordDayStatus::Added);
    ASSERT_TRUE(added.change);
    EXPECT_FALSE(added.change->before);
    EXPECT_EQ(added.change->after, records().at(0));
}

TEST_F(OvertimeLogTest, NextDayIsNotADuplicate) {
    ASSERT_EQ(recordDay(store(), "", {kMonday, EntryKind::G1, "2"_gbk, false}).status,
              RecordDayStatus::Added);
    EXPECT_EQ(recordDay(store(), "", {kMonday + 1, EntryKind::G1, "2"_gbk, false}).status,
              RecordDayStatus::Added);
    EXPECT_EQ(records().size(), 2u);
}

// A character GBK cannot hold is neither stored as '?' nor dropped in
// silence: the entry is refused with the characters named.
TEST_F(OvertimeLogTest, RemarkWithCharactersGbkLacksIsRefused) {
    protect("pw");
    CheckedGbk typed = checkedGbk("休息\xF0\x9F\x98\x80");
    const RecordDayResult result = recordDay(
        store(), "pw", {kMonday, std::nullopt, std::move(typed.text), false, typed.lacking});
    EXPECT_EQ(result.status, RecordDayStatus::TextRefused);
    EXPECT_NE(utf8(result.report.message).find("U+1F600"), std::string::npos);
    EXPECT_FALSE(result.change);
    EXPECT_TRUE(records("pw").empty());
}

struct RefusedHoursCase {
    const char* name;
    const char* combo;  // UTF-8
    const char* why;    // part of the message after the text quoted
};

class RefusedHoursTest : public OvertimeLogTest,
                         public ::testing::WithParamInterface<RefusedHoursCase> {};

// A text that begins with a number is hours, all of it: what is not a whole
// number of a day's hours is refused with the text named, never cut to its
// leading number, whether the day is new or replaced.
TEST_P(RefusedHoursTest, NothingIsStoredAndTheTextIsNamed) {
    const RefusedHoursCase& c = GetParam();
    const DayEntry entry{kMonday, EntryKind::G1, gbk(c.combo), false};
    const RecordDayResult result = recordDay(store(), "", entry);
    EXPECT_EQ(result.status, RecordDayStatus::TextRefused);
    EXPECT_EQ(utf8(result.report.message).rfind(std::string("“") + c.combo + "”" + c.why, 0), 0u)
        << utf8(result.report.message);
    EXPECT_FALSE(result.change);
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(recordOfEntry(entry));

    ASSERT_EQ(recordDay(store(), "", {kMonday, EntryKind::G1, "2"_gbk, false}).status,
              RecordDayStatus::Added);
    const std::vector<LogRecord> before = records();
    EXPECT_EQ(recordDay(store(), "", entry, ExistingDay::Replace).status,
              RecordDayStatus::TextRefused);
    EXPECT_EQ(records(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedHoursTest,
    ::testing::Values(RefusedHoursCase{"half_hours", "2.5", "不是整数的小时数"},
                      RefusedHoursCase{"half_an_hour_alone", "0.5", "不是整数的小时数"},
                      RefusedHoursCase{"point_first", ".5", "不是整数的小时数"},
                      RefusedHoursCase{"remark_after_a_number", "8点后加班", "不是小时数"},
                      RefusedHoursCase{"unit_then_more", "10小时半", "不是小时数"},
                      RefusedHoursCase{"two_numbers", "2-3", "不是小时数"},
                      RefusedHoursCase{"more_than_a_day", "25", "超出一天的范围"},
                      RefusedHoursCase{"far_more_than_a_day", "99999999999", "超出一天的范围"},
                      RefusedHoursCase{"less_than_minus_a_day", "-30", "超出一天的范围"},
                      RefusedHoursCase{"full_width_fraction", "２．５", "不是整数的小时数"}),
    CaseName());

TEST_F(OvertimeLogTest, HoursWithoutAKindAddNothingAndSayNothing) {
    const RecordDayResult result = recordDay(store(), "", {kMonday, std::nullopt, "8"_gbk, false});
    EXPECT_EQ(result.status, RecordDayStatus::NothingTicked);
    EXPECT_TRUE(result.report.message.empty());
    EXPECT_TRUE(records().empty());
}

TEST_F(OvertimeLogTest, ProtectedLogRecordsWithItsPassword) {
    protect("pw");
    EXPECT_EQ(recordDay(store(), "pw", {kMonday, EntryKind::G1, "2"_gbk, false}).status,
              RecordDayStatus::Added);
    EXPECT_EQ(records("pw").size(), 1u);
}

TEST_F(OvertimeLogTest, WrongPasswordIsNeverReportedAsAdded) {
    protect("pw");
    const RecordDayResult result =
        recordDay(store(), "other", {kMonday, EntryKind::G1, "2"_gbk, false});
    EXPECT_EQ(result.status, RecordDayStatus::LogUnavailable);
    EXPECT_FALSE(result.report.message.empty());
    EXPECT_TRUE(records("pw").empty());
}

TEST_F(RemovedLogTest, RecordingReportsTheMissingLogAndCreatesNone) {
    const RecordDayResult result = recordDay(store(), "", {kMonday, EntryKind::G1, "2"_gbk, false});
    EXPECT_EQ(result.status, RecordDayStatus::LogUnavailable);
    EXPECT_EQ(result.report.store.status, StoreStatus::Missing);
    EXPECT_EQ(result.report.message,
              joinTexts({""_gbk, describeLogProblem(store(), {StoreStatus::Missing, {}})}));
    EXPECT_EQ(result.report.message.rfind("找不到加班记录文件“加班.edb”。"_gbk, 0), 0u);
    EXPECT_FALSE(logExists(store()));
}

TEST_F(DamagedLogTest, RecordingLeavesTheDamagedFileAlone) {
    const RecordDayResult result = recordDay(store(), "", {kMonday, EntryKind::G1, "2"_gbk, false});
    EXPECT_EQ(result.status, RecordDayStatus::LogUnavailable);
    EXPECT_EQ(result.report.store.status, StoreStatus::Damaged);
    EXPECT_EQ(fileBytes(logPath()), damaged_);
}

// What the edit dialog shows of a record, and the record it makes of that
// again: the same record.
TEST(EntryOfRecordTest, ShowsTheFirstKindWithHoursOrTheRemark) {
    LogRecord hours;
    hours.date = kMondayMidnight;
    hours.weekday = "星期一"_gbk;
    hours.sickLeave = 8;
    const DayEntry sick = entryOfRecord(hours);
    EXPECT_EQ(sick.kind, EntryKind::SickLeave);
    EXPECT_EQ(sick.comboText, "8"_gbk);
    EXPECT_FALSE(sick.nightShift);
    EXPECT_EQ(recordOfEntry(sick), hours);

    LogRecord early = hours;
    early.sickLeave = 0;
    early.remark = "早班"_gbk;
    early.nightShift = 1;
    const DayEntry remark = entryOfRecord(early);
    EXPECT_EQ(remark.kind, std::nullopt);
    EXPECT_EQ(remark.comboText, "早班"_gbk);
    EXPECT_TRUE(remark.nightShift);
    EXPECT_EQ(recordOfEntry(remark), early);

    LogRecord negative = hours;
    negative.sickLeave = 0;
    negative.g2 = -2;
    EXPECT_EQ(entryOfRecord(negative).kind, EntryKind::G2);
    EXPECT_EQ(entryOfRecord(negative).comboText, "-2"_gbk);
}

struct DescribeCase {
    const char* name;
    LogRecord record;
    const char* words;
};

class DescribeEntryTest : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeEntryTest, SaysWhatTheRecordHolds) {
    EXPECT_EQ(utf8(describeEntry(GetParam().record)), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DescribeEntryTest,
    ::testing::Values(DescribeCase{"g3", hours(0, 0, 10, 0, 0, 0, 0), "加班G3 10小时"},
                      DescribeCase{"night_g1", hours(2, 0, 0, 0, 0, 0, 1), "加班G1 2小时（夜班）"},
                      DescribeCase{"absence", hours(0, 0, 0, 0, 0, 8, 0), "旷工 8小时"},
                      DescribeCase{"remark", remark("补班", 0), "备注“补班”"},
                      DescribeCase{"early_shift", remark("早班", 1), "备注“早班”（夜班）"},
                      DescribeCase{"blank", remark("", 0), "空白记录"}),
    CaseName());

struct TickCase {
    const char* name;
    std::array<bool, kEntryKindCount> ticked;
    std::optional<EntryKind> first;
};

class FirstTickedEntryTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(FirstTickedEntryTest, FollowsTheButtonOrder) {
    EXPECT_EQ(firstTickedEntry(GetParam().ticked), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, FirstTickedEntryTest,
    ::testing::Values(
        TickCase{"none", {false, false, false, false, false, false}, std::nullopt},
        TickCase{"g1", {true, false, false, false, false, false}, EntryKind::G1},
        TickCase{"g3", {false, false, true, false, false, false}, EntryKind::G3},
        TickCase{"absence_last", {false, false, false, false, false, true}, EntryKind::Absence},
        TickCase{"g2_before_sick_leave", {false, true, false, false, true, false}, EntryKind::G2}),
    CaseName());

}  // namespace
}  // namespace paylog
