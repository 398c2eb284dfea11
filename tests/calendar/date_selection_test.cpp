#include "calendar/date_selection.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/date_time.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

// ---- countWeekdayInMonth ----

struct WeekdayCountCase {
    const char* name;
    int32_t weekdayMondayFirst;
    DateTime when;
    int32_t expected;
};

class CountWeekdayInMonth : public testing::TestWithParam<WeekdayCountCase> {};

TEST_P(CountWeekdayInMonth, CountsTheDaysOfTheMonthOnThatWeekday) {
    const WeekdayCountCase& c = GetParam();
    EXPECT_EQ(countWeekdayInMonth(c.weekdayMondayFirst, c.when), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Months, CountWeekdayInMonth,
    testing::Values(
        WeekdayCountCase{"June2013SaturdaysFromTheFirst", 6, makeDateTime(2013, 6, 1), 5},
        WeekdayCountCase{"June2013SundaysFromTheLast", 7, makeDateTime(2013, 6, 30), 5},
        WeekdayCountCase{"June2013SundaysFromAnAfternoon", 7, makeDateTime(2013, 6, 23, 14), 5},
        WeekdayCountCase{"January2012Saturdays", 6, makeDateTime(2012, 1, 15), 4},
        WeekdayCountCase{"January2012Sundays", 7, makeDateTime(2012, 1, 31), 5},
        WeekdayCountCase{"February2013Mondays", 1, makeDateTime(2013, 2, 10), 4},
        WeekdayCountCase{"NoSuchWeekday", 9, makeDateTime(2013, 6, 1), 0}),
    CaseName());

// ---- dayDefaults ----

std::vector<std::pair<EntryKind, bool>> writes(const DayDefaults& d) {
    std::vector<std::pair<EntryKind, bool>> out;
    for (const RadioWrite& w : d.radioWrites) out.emplace_back(w.kind, w.checked);
    return out;
}

TEST(DayDefaults, SundayRestsUnticksNightShiftAndLeavesTheKind) {
    const DayDefaults d = dayDefaults(makeDateTime(2013, 6, 23));
    EXPECT_TRUE(d.radioWrites.empty());
    EXPECT_EQ(utf8(d.comboText), "休息");
    EXPECT_EQ(d.nightShift, std::optional<bool>(false));
}

TEST(DayDefaults, SaturdayChecksG2FirstAndWritesG1Last) {
    const DayDefaults d = dayDefaults(makeDateTime(2013, 6, 22, 18));
    const std::vector<std::pair<EntryKind, bool>> expected{{EntryKind::G2, true},
                                                           {EntryKind::G3, false},
                                                           {EntryKind::Absence, false},
                                                           {EntryKind::SickLeave, false},
                                                           {EntryKind::PersonalLeave, false},
                                                           {EntryKind::G1, false}};
    EXPECT_EQ(writes(d), expected);
    EXPECT_EQ(d.comboText, "10"_gbk);
    EXPECT_FALSE(d.nightShift.has_value());
}

TEST(DayDefaults, WorkdaysCheckG1) {
    const std::vector<std::pair<EntryKind, bool>> expected{
        {EntryKind::G1, true},         {EntryKind::G2, false},
        {EntryKind::G3, false},        {EntryKind::Absence, false},
        {EntryKind::SickLeave, false}, {EntryKind::PersonalLeave, false}};
    for (int32_t day = 24; day <= 28; ++day) {  // Monday 24 to Friday 28 June 2013
        const DayDefaults d = dayDefaults(makeDateTime(2013, 6, day));
        EXPECT_EQ(writes(d), expected) << day;
        EXPECT_EQ(d.comboText, "2"_gbk) << day;
        EXPECT_FALSE(d.nightShift.has_value()) << day;
    }
}

// ---- monthLimits and monthLabelTexts ----

// The plain rules, as in every year the arrangements do not cover.
const Arrangements kNoArrangement;

struct MonthLimitCase {
    const char* name;
    DateTime when;
    double g1, g2, g3, total;
    const char* holidayLabel;  // UTF-8
};

class MonthLimitsOf : public testing::TestWithParam<MonthLimitCase> {};

TEST_P(MonthLimitsOf, FollowTheWorkingDaysSaturdaysAndHolidays) {
    const MonthLimitCase& c = GetParam();
    const MonthLimits m = monthLimits(c.when, kNoArrangement);
    EXPECT_EQ(m.g1, c.g1);
    EXPECT_EQ(m.g2, c.g2);
    EXPECT_EQ(m.g3, c.g3);
    EXPECT_EQ(m.total, c.total);
    EXPECT_EQ(m.total, m.g1 + m.g2 + m.g3);
}

TEST_P(MonthLimitsOf, LabelTextsInWritingOrder) {
    const MonthLimitCase& c = GetParam();
    const MonthLabelTexts t = monthLabelTexts(c.when, "6", "10", "8", "0", kNoArrangement);
    const auto hours = [](const char* label, double v) {
        return std::string(label) + std::to_string(static_cast<int>(v)) + "小时";
    };
    EXPECT_EQ(utf8(t.g1Limit), hours("本月G1最多时数：", c.g1));
    EXPECT_EQ(utf8(t.g2Limit), hours("本月G2最多时数：", c.g2));
    EXPECT_EQ(utf8(t.overtimeSoFar), "6月已加班18小时。");
    EXPECT_EQ(utf8(t.g3Limit), hours("本月G3最多时数：", c.g3));
    EXPECT_EQ(utf8(t.totalLimit), hours("本月最多加班时数：", c.total));
    EXPECT_EQ(utf8(t.holidays), c.holidayLabel);
    EXPECT_EQ(holidayLabelText(c.when), t.holidays);
}

INSTANTIATE_TEST_SUITE_P(
    Months, MonthLimitsOf,
    testing::Values(MonthLimitCase{"June2013OneHoliday", makeDateTime(2013, 6, 23), 38, 50, 10, 98,
                                   "本月法定节假日有：端午节 "},
                    MonthLimitCase{"March2013NoHolidayLeavesTheLabelEmpty",
                                   makeDateTime(2013, 3, 5), 42, 50, 0, 92, ""},
                    MonthLimitCase{"October2013NationalDay", makeDateTime(2013, 10, 9), 40, 40, 30,
                                   110, "本月法定节假日有：国庆 "},
                    MonthLimitCase{"January2012FourHolidays", makeDateTime(2012, 1, 1), 36, 40, 40,
                                   116, "本月法定节假日有：元旦 除夕 春节 正月初二 "},
                    // 31 days, 5 Saturdays, 5 Sundays and five holiday days under the
                    // law from 2025; New Year's Day, a Saturday, counts as both.
                    MonthLimitCase{"January2028FiveHolidays", makeDateTime(2028, 1, 10), 32, 50, 50,
                                   132, "本月法定节假日有：元旦 除夕 春节 正月初二 正月初三 "}),
    CaseName());

struct OvertimeLineCase {
    const char* name;
    const char* month;
    const char *g1, *g2, *g3;  // the hour boxes' texts, UTF-8
    const char* expected;
};

class OvertimeSoFarLine : public testing::TestWithParam<OvertimeLineCase> {};

TEST_P(OvertimeSoFarLine, SumsTheHourBoxesUnderTheLoadedMonth) {
    const OvertimeLineCase& c = GetParam();
    const MonthLabelTexts t =
        monthLabelTexts(makeDateTime(2013, 6, 23), gbk(c.month), gbk(c.g1), gbk(c.g2), gbk(c.g3));
    EXPECT_EQ(utf8(t.overtimeSoFar), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OvertimeSoFarLine,
    testing::Values(OvertimeLineCase{"WholeHours", "6", "10", "8", "0", "6月已加班18小时。"},
                    // The month is that of the last totals load, not of the date.
                    OvertimeLineCase{"MonthOfTheLastLoad", "5", "1", "2", "3", "5月已加班6小时。"},
                    OvertimeLineCase{"FractionsSumWithoutNoise", "12", "0.1", "0.2", "",
                                     "12月已加班0.3小时。"},
                    OvertimeLineCase{"FullWidthDigitsAndTrailingText", "6", "１２", "2.5小时",
                                     "abc", "6月已加班14.5小时。"}),
    CaseName());

// ---- with the yearly arrangement ----

namespace arranged {

const std::vector<std::pair<EntryKind, bool>> kG1Writes{
    {EntryKind::G1, true},       {EntryKind::G2, false},        {EntryKind::G3, false},
    {EntryKind::Absence, false}, {EntryKind::SickLeave, false}, {EntryKind::PersonalLeave, false}};
const std::vector<std::pair<EntryKind, bool>> kG2Writes{{EntryKind::G2, true},
                                                        {EntryKind::G3, false},
                                                        {EntryKind::Absence, false},
                                                        {EntryKind::SickLeave, false},
                                                        {EntryKind::PersonalLeave, false},
                                                        {EntryKind::G1, false}};
const std::vector<std::pair<EntryKind, bool>> kG3Writes{
    {EntryKind::G3, true},         {EntryKind::Absence, false},
    {EntryKind::SickLeave, false}, {EntryKind::PersonalLeave, false},
    {EntryKind::G1, false},        {EntryKind::G2, false}};
const std::vector<std::pair<EntryKind, bool>> kNoWrites;

struct DefaultsCase {
    const char* name;
    int32_t year, month, day;
    const std::vector<std::pair<EntryKind, bool>>* writes;
    const char* comboText;  // UTF-8
    std::optional<bool> nightShift;
};

class DayDefaultsArranged : public testing::TestWithParam<DefaultsCase> {};

TEST_P(DayDefaultsArranged, FollowTheKindOfDay) {
    const DefaultsCase& c = GetParam();
    const DayDefaults d =
        dayDefaults(makeDateTime(c.year, c.month, c.day), Arrangements::shipped());
    EXPECT_EQ(writes(d), *c.writes);
    EXPECT_EQ(utf8(d.comboText), c.comboText);
    EXPECT_EQ(d.nightShift, c.nightShift);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DayDefaultsArranged,
    testing::Values(
        DefaultsCase{"StatutoryTuesdayIsG3", 2026, 2, 17, &kG3Writes, "10", std::nullopt},
        DefaultsCase{"StatutorySaturdayIsG3", 2025, 5, 31, &kG3Writes, "10", std::nullopt},
        DefaultsCase{"BreakFridayIsG2", 2026, 2, 20, &kG2Writes, "10", std::nullopt},
        DefaultsCase{"BreakSundayIsG2NightShiftLeftAlone", 2026, 2, 15, &kG2Writes, "10",
                     std::nullopt},
        DefaultsCase{"SwappedSaturdayIsAWorkday", 2026, 2, 14, &kG1Writes, "2", std::nullopt},
        DefaultsCase{"SwappedSundayIsAWorkday", 2024, 9, 29, &kG1Writes, "2", std::nullopt},
        DefaultsCase{"OrdinaryTuesday", 2026, 2, 24, &kG1Writes, "2", std::nullopt},
        DefaultsCase{"OrdinarySaturday", 2026, 2, 7, &kG2Writes, "10", std::nullopt},
        DefaultsCase{"OrdinarySunday", 2026, 3, 1, &kNoWrites, "休息", false},
        // A year without an arrangement keeps the weekday rules, holidays too.
        DefaultsCase{"NationalDay2030Tuesday", 2030, 10, 1, &kG1Writes, "2", std::nullopt},
        DefaultsCase{"Sunday2030", 2030, 10, 6, &kNoWrites, "休息", false}),
    CaseName());

struct ArrangedMonthCase {
    const char* name;
    int32_t year, month;
    double g1, g2, g3, total;
    const char* arrangementLabel;  // UTF-8
};

class MonthLimitsArranged : public testing::TestWithParam<ArrangedMonthCase> {};

TEST_P(MonthLimitsArranged, CountEachDayOnceByItsKind) {
    const ArrangedMonthCase& c = GetParam();
    const MonthLimits m = monthLimits(makeDateTime(c.year, c.month, 9), Arrangements::shipped());
    EXPECT_EQ(m.g1, c.g1);
    EXPECT_EQ(m.g2, c.g2);
    EXPECT_EQ(m.g3, c.g3);
    EXPECT_EQ(m.total, c.total);
}

TEST_P(MonthLimitsArranged, LabelTextsCarryTheLimitsAndTheSwappedDays) {
    const ArrangedMonthCase& c = GetParam();
    const MonthLabelTexts t =
        monthLabelTexts(makeDateTime(c.year, c.month, 9), "6", "", "", "", Arrangements::shipped());
    EXPECT_EQ(utf8(t.g1Limit), "本月G1最多时数：" + std::to_string(int(c.g1)) + "小时");
    EXPECT_EQ(utf8(t.totalLimit), "本月最多加班时数：" + std::to_string(int(c.total)) + "小时");
    EXPECT_EQ(utf8(t.arrangement), c.arrangementLabel);
}

INSTANTIATE_TEST_SUITE_P(Months, MonthLimitsArranged,
                         testing::Values(
                             // 28 days: 4 statutory (eve to third day), 5 more break days,
                             // Saturdays 14 and 28 worked; of the rest, 14 Monday-to-Friday days,
                             // one Saturday and two Sundays. G1 (14+2)x2, G2 (5+1)x10, G3 4x10.
                             ArrangedMonthCase{"February2026", 2026, 2, 32, 60, 40, 132,
                                               "本月调休上班：2月14日、2月28日"},
                             // 31 days: 1-3 statutory, 4-7 break, Saturday 12 worked; of the rest,
                             // 18 Monday-to-Friday days, two Saturdays and three Sundays.
                             ArrangedMonthCase{"October2024", 2024, 10, 38, 60, 30, 128,
                                               "本月调休上班：10月12日"},
                             // 31 days: 1, 2 and 31 (Dragon Boat, a Saturday) statutory, 3-5 break,
                             // no worked weekend day (27 April is in April); 19 Monday-to-Friday
                             // days, three Saturdays and three Sundays.
                             ArrangedMonthCase{"May2025", 2025, 5, 38, 60, 30, 128, ""},
                             // 1-4 statutory (the Mid-Autumn Festival on 1 October paid on
                             // Sunday 4 October), 5-8 break, Saturday 10 worked; 16 weekdays,
                             // three Saturdays. G1 (16+1)x2, G2 (4+3)x10, G3 4x10.
                             ArrangedMonthCase{"October2020MidAutumnOnNationalDayPaidOn4October",
                                               2020, 10, 34, 70, 40, 144,
                                               "本月调休上班：10月10日"},
                             // 1-3 statutory (the Mid-Autumn Festival among them), 4-8 break,
                             // Saturday 10 worked: the same weekdays and Saturdays as 2020.
                             // G1 (16+1)x2, G2 (5+3)x10, G3 3x10.
                             ArrangedMonthCase{"October2009MidAutumnOnNationalDayGivenAsRest",
                                               2009, 10, 34, 80, 30, 144,
                                               "本月调休上班：10月10日"},
                             // No arrangement for 2030: the plain rules (23 weekdays less three
                             // holiday days, four Saturdays).
                             ArrangedMonthCase{"October2030WithoutArrangement", 2030, 10, 40, 40,
                                               30, 110, "本年调休安排未知，按常规周末计算"}),
                         CaseName());

}  // namespace arranged

}  // namespace
}  // namespace paylog
