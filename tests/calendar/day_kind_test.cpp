#include "calendar/day_kind.h"

#include <gtest/gtest.h>

#include "core/date_time.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

struct DayKindCase {
    const char* name;
    int32_t year, month, day;
    DayKind expected;
};

class DayKindOfShipped : public testing::TestWithParam<DayKindCase> {};

TEST_P(DayKindOfShipped, FollowsTheLawAndTheYearsNotice) {
    const DayKindCase& c = GetParam();
    const Arrangements shipped = Arrangements::shipped();
    EXPECT_EQ(dayKindOf(makeDateTime(c.year, c.month, c.day, 15), shipped), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DayKindOfShipped,
    testing::Values(
        // Spring Festival 2026: 15-23 February off, the eve and first three
        // days statutory; Saturdays 14 and 28 February worked.
        DayKindCase{"SpringFestival2026WorkedSaturdayBefore", 2026, 2, 14, DayKind::SwappedWork},
        DayKindCase{"SpringFestival2026FirstDayASunday", 2026, 2, 15, DayKind::BreakRest},
        DayKindCase{"SpringFestival2026Eve", 2026, 2, 16, DayKind::Statutory},
        DayKindCase{"SpringFestival2026ThirdDay", 2026, 2, 19, DayKind::Statutory},
        DayKindCase{"SpringFestival2026AFriday", 2026, 2, 20, DayKind::BreakRest},
        DayKindCase{"SpringFestival2026LastDayAMonday", 2026, 2, 23, DayKind::BreakRest},
        DayKindCase{"AfterSpringFestival2026", 2026, 2, 24, DayKind::Ordinary},
        DayKindCase{"SpringFestival2026WorkedSaturdayAfter", 2026, 2, 28, DayKind::SwappedWork},
        DayKindCase{"NationalDay2024WorkedSundayBefore", 2024, 9, 29, DayKind::SwappedWork},
        DayKindCase{"NationalDay2024", 2024, 10, 3, DayKind::Statutory},
        DayKindCase{"NationalDay2024BreakSaturday", 2024, 10, 5, DayKind::BreakRest},
        DayKindCase{"NationalDay2024BreakMonday", 2024, 10, 7, DayKind::BreakRest},
        DayKindCase{"NationalDay2024WorkedSaturdayAfter", 2024, 10, 12, DayKind::SwappedWork},
        DayKindCase{"LabourDay2025SecondDayStatutoryFrom2025", 2025, 5, 2, DayKind::Statutory},
        DayKindCase{"LabourDay2025BreakMonday", 2025, 5, 5, DayKind::BreakRest},
        DayKindCase{"LabourDay2025WorkedSunday", 2025, 4, 27, DayKind::SwappedWork},
        DayKindCase{"DragonBoat2025OnASaturday", 2025, 5, 31, DayKind::Statutory},
        DayKindCase{"VictoryDay2015OneOffBreak", 2015, 9, 3, DayKind::BreakRest},
        DayKindCase{"VictoryDay2015BreakSaturday", 2015, 9, 5, DayKind::BreakRest},
        DayKindCase{"VictoryDay2015WorkedSunday", 2015, 9, 6, DayKind::SwappedWork},
        // The later notice of 2020 made the worked Saturday 1 February a
        // rest day and extended the break to Sunday 2 February.
        DayKindCase{"SpringFestival2020ExtendedSaturday", 2020, 2, 1, DayKind::BreakRest},
        DayKindCase{"SpringFestival2020ExtendedSunday", 2020, 2, 2, DayKind::BreakRest},
        DayKindCase{"SpringFestival2020WorkAgain", 2020, 2, 3, DayKind::Ordinary},
        DayKindCase{"MidAutumnOnNationalDay2020", 2020, 10, 1, DayKind::Statutory},
        // The labour authorities named 1-4 October 2020 the holidays: the
        // Mid-Autumn Festival's day on the Sunday after National Day's three.
        DayKindCase{"MidAutumn2020PaidOnTheSundayAfter", 2020, 10, 4, DayKind::Statutory},
        DayKindCase{"NationalDay2020BreakMonday", 2020, 10, 5, DayKind::BreakRest},
        // The 2009 notice: 1-3 October statutory, 4 October "照常公休", the
        // Mid-Autumn Festival (3 October) moved to Tuesday 6 October as rest.
        DayKindCase{"MidAutumnOnNationalDay2009", 2009, 10, 3, DayKind::Statutory},
        DayKindCase{"NationalDay2009SundayAfter", 2009, 10, 4, DayKind::BreakRest},
        DayKindCase{"MidAutumn2009GivenAsRest", 2009, 10, 6, DayKind::BreakRest},
        // "4月5日放假，与周末连休": the weekend stays an ordinary weekend.
        DayKindCase{"Qingming2019WeekendJoinedNotListed", 2019, 4, 6, DayKind::Ordinary},
        DayKindCase{"LeapFifthMonth2009NoHolidayInAnyNotice", 2009, 6, 27, DayKind::Ordinary},
        DayKindCase{"NewYear2008", 2008, 1, 1, DayKind::Statutory},
        DayKindCase{"NationalDay2030WithoutArrangement", 2030, 10, 1, DayKind::Statutory},
        DayKindCase{"Saturday2030WithoutArrangement", 2030, 10, 5, DayKind::Ordinary},
        DayKindCase{"December2007BeforeTheTable", 2007, 12, 31, DayKind::Ordinary}),
    CaseName());

TEST(DayKindOf, WithoutAnyArrangementOnlyTheLawsHolidaysStandOut) {
    const Arrangements none;
    EXPECT_EQ(dayKindOf(makeDateTime(2026, 2, 17), none), DayKind::Statutory);
    EXPECT_EQ(dayKindOf(makeDateTime(2026, 2, 14), none), DayKind::Ordinary);
    EXPECT_EQ(dayKindOf(makeDateTime(2026, 2, 20), none), DayKind::Ordinary);
}

}  // namespace
}  // namespace paylog
