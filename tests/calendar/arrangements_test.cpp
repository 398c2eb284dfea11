// The user's years on top of the shipped table, and what they change.

#include "calendar/arrangements.h"

#include <gtest/gtest.h>

#include "calendar/arrangement_file.h"
#include "calendar/arrangement_texts.h"
#include "calendar/date_selection.h"
#include "calendar/day_kind.h"
#include "core/date_time.h"

namespace paylog {
namespace {

ArrangementYears yearsOf(std::string_view bytes) {
    ArrangementFileReading r = readArrangementFile(bytes);
    EXPECT_TRUE(r.problems.empty()) << utf8(arrangementFileMessage(r.problems));
    return std::move(r.years);
}

// A made-up Spring Festival break for 2027: Friday 5 (the eve) to Friday 12
// February off, Saturday 20 February worked.
constexpr std::string_view kFile2027 =
    "date,kind,holiday\n"
    "2027-02-05,休息,春节\n2027-02-06,休息,春节\n2027-02-07,休息,春节\n"
    "2027-02-08,休息,春节\n2027-02-09,休息,春节\n2027-02-10,休息,春节\n"
    "2027-02-11,休息,春节\n2027-02-12,休息,春节\n2027-02-20,上班,春节\n";

bool sameLimits(const MonthLimits& a, const MonthLimits& b) {
    return a.g1 == b.g1 && a.g2 == b.g2 && a.g3 == b.g3 && a.total == b.total;
}

TEST(UserArrangements, Adding2027ChangesThe2027MonthsOnly) {
    const Arrangements shipped = Arrangements::shipped();
    const Arrangements with2027 = shipped.withYears(yearsOf(kFile2027));
    EXPECT_FALSE(shipped.coversYear(2027));
    EXPECT_TRUE(with2027.coversYear(2027));
    for (int32_t year = 1901; year <= 2048; ++year) {
        for (int32_t month = 1; month <= 12; ++month) {
            const DateTime v = makeDateTime(year, month, 1);
            if (year == 2027) {
                EXPECT_EQ(utf8(arrangementLabelText(v, with2027)),
                          month == 2 ? "本月调休上班：2月20日" : "")
                    << month;
                continue;
            }
            ASSERT_TRUE(sameLimits(monthLimits(v, shipped), monthLimits(v, with2027)))
                << year << "-" << month;
            ASSERT_EQ(arrangementLabelText(v, shipped), arrangementLabelText(v, with2027))
                << year << "-" << month;
        }
    }
    // February 2027, 28 days from a Monday: the eve and the first three days
    // statutory (5-8), four more break days (9-12), the worked Saturday 20th;
    // of the rest 14 Monday-to-Friday days, two Saturdays and three Sundays.
    const MonthLimits feb = monthLimits(makeDateTime(2027, 2, 1), with2027);
    EXPECT_EQ(feb.g1, (14 + 1) * 2);
    EXPECT_EQ(feb.g2, (4 + 2) * 10);
    EXPECT_EQ(feb.g3, 4 * 10);
    EXPECT_EQ(feb.total, 130);
    EXPECT_EQ(dayKindOf(makeDateTime(2027, 2, 20), with2027), DayKind::SwappedWork);
}

TEST(UserArrangements, AYearOfTheFileReplacesTheShippedYearWhole) {
    const Arrangements shipped = Arrangements::shipped();
    const Arrangements replaced = shipped.withYears(yearsOf("2026-02-14,休息,春节\n"));
    EXPECT_EQ(dayKindOf(makeDateTime(2026, 2, 14), replaced), DayKind::BreakRest);
    EXPECT_EQ(dayKindOf(makeDateTime(2026, 2, 28), replaced), DayKind::Ordinary);
    EXPECT_EQ(dayKindOf(makeDateTime(2026, 2, 20), replaced), DayKind::Ordinary);
    // A holiday by the law stays one, listed or not.
    EXPECT_EQ(dayKindOf(makeDateTime(2026, 2, 17), replaced), DayKind::Statutory);
    EXPECT_EQ(dayKindOf(makeDateTime(2025, 1, 26), replaced), DayKind::SwappedWork);
    EXPECT_EQ(arrangementLabelText(makeDateTime(2026, 2, 1), replaced), ""_gbk);
}

TEST(WeekdayColumnText, MarksSwappedWorkingDaysOnly) {
    const Arrangements shipped = Arrangements::shipped();
    const Text saturday = "星期六"_gbk;
    EXPECT_EQ(utf8(weekdayColumnText(saturday, makeDateTime(2026, 2, 14), shipped)),
              "星期六(上班)");
    EXPECT_EQ(utf8(weekdayColumnText("星期日"_gbk, makeDateTime(2024, 9, 29), shipped)),
              "星期日(上班)");
    EXPECT_EQ(weekdayColumnText(saturday, makeDateTime(2026, 2, 21), shipped), saturday);
    EXPECT_EQ(weekdayColumnText(saturday, makeDateTime(2030, 10, 5), shipped), saturday);
}

class InstalledArrangements : public testing::Test {
  protected:
    void TearDown() override { installArrangements(Arrangements::shipped()); }
};

TEST_F(InstalledArrangements, AreTheShippedOnesUntilOthersAreInstalled) {
    const DateTime day = makeDateTime(2027, 2, 11);  // a Thursday
    EXPECT_EQ(utf8(dayDefaults(day).comboText), "2");
    EXPECT_EQ(utf8(arrangementLabelText(day)), "本年调休安排未知，按常规周末计算");
    installArrangements(Arrangements::shipped().withYears(yearsOf(kFile2027)));
    EXPECT_EQ(utf8(dayDefaults(day).comboText), "10");
    EXPECT_EQ(dayKindOf(day), DayKind::BreakRest);
    EXPECT_EQ(utf8(monthLabelTexts(day, "2", "", "", "").arrangement), "本月调休上班：2月20日");
}

}  // namespace
}  // namespace paylog
