#include "calendar/holidays.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calendar_csv.h"
#include "core/date_time.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

int32_t dayNumber(int32_t year, int32_t month, int32_t day) {
    return static_cast<int32_t>(makeDateTime(year, month, day));
}

struct MonthCase {
    const char* name;
    int32_t year, month;
    const char* expected;  // UTF-8
};

class HolidaysOfMonth : public testing::TestWithParam<MonthCase> {};

TEST_P(HolidaysOfMonth, NamesEarliestFirstThenTheDayCount) {
    const MonthCase& c = GetParam();
    EXPECT_EQ(utf8(holidaysOfMonth(makeDateTime(c.year, c.month, 1))), c.expected);
}

// Years up to 2013: the eve, first and second day of the Spring Festival,
// 1 May, and the rest of the year's holidays.
INSTANTIATE_TEST_SUITE_P(
    LawUntil2013, HolidaysOfMonth,
    testing::Values(MonthCase{"March2013HasNone", 2013, 3, "0"},
                    MonthCase{"January2012NewYearAndSpringFestival", 2012, 1,
                              "元旦 除夕 春节 正月初二 4"},
                    MonthCase{"February2013SpringFestival", 2013, 2, "除夕 春节 正月初二 3"},
                    MonthCase{"April2013Qingming", 2013, 4, "清明 1"},
                    MonthCase{"October2013NationalDay", 2013, 10, "国庆 3"},
                    MonthCase{"September2013MidAutumn", 2013, 9, "中秋节 1"},
                    MonthCase{"June2013DragonBoat", 2013, 6, "端午节 1"},
                    MonthCase{"May2013LabourDay", 2013, 5, "劳动节 1"},
                    // The Dragon Boat Festival of 2009 fell on 28 May; the fifth
                    // day of the leap fifth month (27 June) is no holiday.
                    MonthCase{"May2009DragonBoat", 2009, 5, "劳动节 端午节 2"},
                    MonthCase{"June2009LeapFifthMonthHoldsNone", 2009, 6, "0"},
                    // The fifteenth of a leap eighth month (9 October 1995,
                    // 8 October 1976) is no Mid-Autumn Festival either.
                    MonthCase{"September1995MidAutumn", 1995, 9, "中秋节 1"},
                    MonthCase{"October1995LeapEighthMonthHoldsNone", 1995, 10, "国庆 3"},
                    MonthCase{"October1976LeapEighthMonthHoldsNone", 1976, 10, "国庆 3"},
                    // The 2009 notice named 1-3 October the statutory days; the
                    // Mid-Autumn Festival on 3 October became a rest day (6 October).
                    MonthCase{"October2009MidAutumnOnNationalDay", 2009, 10, "国庆 中秋节 3"},
                    // The eve is the day before the first day of the first month,
                    // also where that day opens the calendar's range.
                    MonthCase{"February1901EveBeforeTheRange", 1901, 2, "除夕 春节 正月初二 3"},
                    MonthCase{"October2049OutsideTheRangeGregorianOnly", 2049, 10, "国庆 3"},
                    MonthCase{"March2049OutsideTheRange", 2049, 3, "0"}),
    CaseName());

// 2014 to 2024: first, second and third day of the Spring Festival, no eve.
INSTANTIATE_TEST_SUITE_P(
    Law2014To2024, HolidaysOfMonth,
    testing::Values(
        MonthCase{"January2014EveNotCounted", 2014, 1, "元旦 春节 2"},
        MonthCase{"February2014SecondAndThirdDay", 2014, 2, "正月初二 正月初三 2"},
        MonthCase{"February2015ThirdDayCountedEveNot", 2015, 2, "春节 正月初二 正月初三 3"},
        // National Day's three days and the Mid-Autumn Festival's one: the
        // labour authorities named 1-4 October the days paid as holidays.
        MonthCase{"October2020MidAutumnOnNationalDayPaidOn4October", 2020, 10, "国庆 中秋节 4"},
        MonthCase{"May2024OneDay", 2024, 5, "劳动节 1"}),
    CaseName());

// From 2025: eve and three days of the Spring Festival, 1 and 2 May.
INSTANTIATE_TEST_SUITE_P(
    LawFrom2025, HolidaysOfMonth,
    testing::Values(MonthCase{"January2025FiveDays", 2025, 1, "元旦 除夕 春节 正月初二 正月初三 5"},
                    MonthCase{"May2025TwoDaysAndDragonBoat", 2025, 5, "劳动节 端午节 3"},
                    MonthCase{"February2026FourDays", 2026, 2, "除夕 春节 正月初二 正月初三 4"},
                    MonthCase{"May2026TwoDays", 2026, 5, "劳动节 2"},
                    MonthCase{"January2028FiveDays", 2028, 1, "元旦 除夕 春节 正月初二 正月初三 5"},
                    MonthCase{"May2028DragonBoat", 2028, 5, "劳动节 端午节 3"},
                    MonthCase{"June2028LeapFifthMonthHoldsNone", 2028, 6, "0"},
                    MonthCase{"October2031MidAutumnOnNationalDay", 2031, 10, "国庆 中秋节 4"},
                    MonthCase{"October2047MidAutumnTheDayAfter", 2047, 10, "国庆 中秋节 4"},
                    MonthCase{"May2049OutsideTheRange", 2049, 5, "劳动节 2"}),
    CaseName());

TEST(HolidaysOfMonthInput, OnlyYearAndMonthMatter) {
    const Text expected = holidaysOfMonth(makeDateTime(2013, 5, 1));
    EXPECT_EQ(holidaysOfMonth(makeDateTime(2013, 5, 31)), expected);
    EXPECT_EQ(holidaysOfMonth(makeDateTime(2013, 5, 17, 23, 59, 59)), expected);
}

TEST(MonthHolidays, SplitsNamesFromTheCount) {
    const MonthHolidays h = monthHolidays(makeDateTime(2012, 1, 15));
    EXPECT_EQ(utf8(h.names), "元旦 除夕 春节 正月初二 ");
    const std::vector<int32_t> days = {dayNumber(2012, 1, 1), dayNumber(2012, 1, 22), dayNumber(2012, 1, 23),
                                       dayNumber(2012, 1, 24)};
    EXPECT_EQ(h.days, days);
    EXPECT_EQ(h.dayCount(), 4);
    const MonthHolidays none = monthHolidays(makeDateTime(2013, 3, 15));
    EXPECT_EQ(none.names, ""_gbk);
    EXPECT_EQ(none.dayCount(), 0);
}

// The day a holiday that fell on another one is paid on: the day after
// National Day's three in 2020, none of its own in 2009.
TEST(MonthHolidays, ADayOfTwoHolidaysOwesADayUnlessTheNoticeGaveItAsRest) {
    EXPECT_EQ(monthHolidays(makeDateTime(2020, 10, 1)).days,
              (std::vector<int32_t>{dayNumber(2020, 10, 1), dayNumber(2020, 10, 2), dayNumber(2020, 10, 3),
                                    dayNumber(2020, 10, 4)}));
    EXPECT_EQ(monthHolidays(makeDateTime(2009, 10, 1)).days,
              (std::vector<int32_t>{dayNumber(2009, 10, 1), dayNumber(2009, 10, 2), dayNumber(2009, 10, 3)}));
    EXPECT_TRUE(isStatutoryHoliday(dayNumber(2020, 10, 4)));
    EXPECT_FALSE(isStatutoryHoliday(dayNumber(2020, 10, 5)));
    EXPECT_FALSE(isStatutoryHoliday(dayNumber(2009, 10, 4)));
}

// A second, plain reading of the law straight from the reference tables,
// for every month of 1900..2050, day after day from the first.
class ReferenceHolidays {
  public:
    ReferenceHolidays() {
        // The calendar converts 1901-02-19 .. 2048-12-31 only.
        const auto inRange = [](int32_t day) {
            return day >= dayNumber(1901, 2, 19) && day <= dayNumber(2048, 12, 31);
        };
        for (const test::CsvLunarMonth& m : test::readLunarMonths()) {
            for (int32_t d = 1; d <= m.length; ++d)
                if (inRange(m.firstDay + d - 1))
                    lunar_[m.firstDay + d - 1] = {m.month, d, m.leap};
            if (m.month == 1 && !m.leap && inRange(m.firstDay)) eves_.insert(m.firstDay - 1);
        }
        for (const test::CsvSolarTerm& t : test::readSolarTerms())
            if (t.number == 5 && inRange(t.dayNumber)) qingming_.insert(t.dayNumber);

        int owed = 0;
        for (int32_t day = dayNumber(1900, 1, 1); day <= dayNumber(2050, 12, 31); ++day) {
            const int32_t year = yearOf(day), month = monthOf(day), d = dayOf(day);
            const auto found = lunar_.find(day);
            const Lunar l = found != lunar_.end() ? found->second : Lunar{};
            const bool festival = !l.leap;  // a leap month holds no festival
            const bool eve = year <= 2013 || year >= 2025;
            const bool thirdDay = year >= 2014;
            const bool secondOfMay = year >= 2025;
            std::string& names = names_[{year, month}];
            int held = 0;
            const auto add = [&](bool holds, const char* name) {
                if (!holds) return;
                ++held;
                names += name;
            };
            add(month == 1 && d == 1, "元旦 ");
            add(eve && eves_.count(day) == 1, "除夕 ");
            add(festival && l.month == 1 && l.day == 1, "春节 ");
            add(festival && l.month == 1 && l.day == 2, "正月初二 ");
            add(thirdDay && festival && l.month == 1 && l.day == 3, "正月初三 ");
            add(qingming_.count(day) == 1, "清明 ");
            add(month == 5 && d == 1, "劳动节 ");
            add(secondOfMay && month == 5 && d == 2, "");
            add(festival && l.month == 5 && l.day == 5, "端午节 ");
            add(month == 10 && d == 1, "国庆 ");
            add(month == 10 && d == 2, "");
            add(month == 10 && d == 3, "");
            add(festival && l.month == 8 && l.day == 15, "中秋节 ");
            // Two holidays on one day: the second is paid on the next day
            // free of holidays, but in 2009 the notice made it a rest day.
            bool paid = held > 0;
            if (held > 1 && year != 2009) owed += held - 1;
            if (held == 0 && owed > 0) {
                paid = true;
                --owed;
            }
            if (paid) ++counts_[{year, month}];
        }
    }

    std::string holidaysOf(int32_t year, int32_t month) const {
        const auto names = names_.find({year, month});
        const auto count = counts_.find({year, month});
        return (names != names_.end() ? names->second : std::string()) +
               std::to_string(count != counts_.end() ? count->second : 0);
    }

  private:
    struct Lunar {
        int32_t month = 0, day = 0;
        bool leap = false;
    };
    std::map<int32_t, Lunar> lunar_;
    std::set<int32_t> eves_;
    std::set<int32_t> qingming_;
    std::map<std::pair<int32_t, int32_t>, std::string> names_;
    std::map<std::pair<int32_t, int32_t>, int> counts_;
};

TEST(HolidaysOfMonthAgainstReferenceTables, EveryMonthOf1900To2050) {
    const ReferenceHolidays reference;
    for (int32_t year = 1900; year <= 2050; ++year)
        for (int32_t month = 1; month <= 12; ++month)
            ASSERT_EQ(utf8(holidaysOfMonth(makeDateTime(year, month, 1))),
                      reference.holidaysOf(year, month))
                << year << "-" << month;
}

// The single-day question and the month's list agree on every day.
TEST(IsStatutoryHoliday, AgreesWithTheMonthsDaysOnEveryDayOf1900To2050) {
    for (int32_t year = 1900; year <= 2050; ++year) {
        for (int32_t month = 1; month <= 12; ++month) {
            const MonthHolidays h = monthHolidays(makeDateTime(year, month, 1));
            const std::set<int32_t> paid(h.days.begin(), h.days.end());
            const int32_t first = dayNumber(year, month, 1);
            for (int32_t day = first; day < first + daysInMonth(year, month); ++day)
                ASSERT_EQ(isStatutoryHoliday(day), paid.count(day) == 1) << year << "-" << month;
        }
    }
}

}  // namespace
}  // namespace paylog
