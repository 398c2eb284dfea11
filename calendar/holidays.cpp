#include "calendar/holidays.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "calendar/calendar_days.h"
#include "core/number_text.h"

namespace paylog {
namespace {

// One bit per holiday test, so that a law can name the tests it keeps.
enum TestBit : uint32_t {
    kNewYearsDay = 1u << 0,
    kSpringFestivalEve = 1u << 1,
    kSpringFestival = 1u << 2,
    kSpringFestivalDay2 = 1u << 3,
    kSpringFestivalDay3 = 1u << 4,
    kQingming = 1u << 5,
    kLabourDay = 1u << 6,
    kLabourDay2 = 1u << 7,
    kDragonBoatFestival = 1u << 8,
    kMidAutumnFestival = 1u << 9,
    kNationalDay = 1u << 10,
    kNationalDay2 = 1u << 11,
    kNationalDay3 = 1u << 12,
};

enum class DayRule { Gregorian, Lunar, EveOfNewYear, SolarTerm };

struct HolidayTest {
    TestBit bit;
    DayRule rule;
    int32_t month;  // Gregorian or lunar month; the term number for SolarTerm
    int32_t day;
    const char* name;  // UTF-8; empty for days that add to the count only
};

// The tests run for every day in this order, and a day's names follow it.
// National Day comes before the Mid-Autumn Festival, as the notices name
// the break when the two fall on one day ("国庆节、中秋节").
constexpr std::array<HolidayTest, 13> kHolidayTests{{
    {kNewYearsDay, DayRule::Gregorian, 1, 1, "元旦 "},
    {kSpringFestivalEve, DayRule::EveOfNewYear, 0, 0, "除夕 "},
    {kSpringFestival, DayRule::Lunar, 1, 1, "春节 "},
    {kSpringFestivalDay2, DayRule::Lunar, 1, 2, "正月初二 "},
    {kSpringFestivalDay3, DayRule::Lunar, 1, 3, "正月初三 "},
    {kQingming, DayRule::SolarTerm, 5, 0, "清明 "},
    {kLabourDay, DayRule::Gregorian, 5, 1, "劳动节 "},
    {kLabourDay2, DayRule::Gregorian, 5, 2, ""},
    {kDragonBoatFestival, DayRule::Lunar, 5, 5, "端午节 "},
    {kNationalDay, DayRule::Gregorian, 10, 1, "国庆 "},
    {kNationalDay2, DayRule::Gregorian, 10, 2, ""},
    {kNationalDay3, DayRule::Gregorian, 10, 3, ""},
    {kMidAutumnFestival, DayRule::Lunar, 8, 15, "中秋节 "},
}};

constexpr uint32_t kLawUntil2013 = kNewYearsDay | kSpringFestivalEve | kSpringFestival |
                                   kSpringFestivalDay2 | kQingming | kLabourDay |
                                   kDragonBoatFestival | kMidAutumnFestival | kNationalDay |
                                   kNationalDay2 | kNationalDay3;

// The holiday law by the Gregorian year of the month: each row holds from its
// first year until the next row. A change of the law is one more row.
struct HolidayLaw {
    int32_t firstYear;
    uint32_t tests;
};
constexpr std::array<HolidayLaw, 3> kHolidayLaws{{
    {0, kLawUntil2013},  // every year before 2014
    {2014, (kLawUntil2013 & ~kSpringFestivalEve) | kSpringFestivalDay3},
    {2025, kLawUntil2013 | kSpringFestivalDay3 | kLabourDay2},
}};

uint32_t testsInForce(int32_t year) {
    uint32_t tests = 0;
    for (const HolidayLaw& law : kHolidayLaws)
        if (year >= law.firstYear) tests = law.tests;
    return tests;
}

// Years whose notice paid a holiday that fell on another one as a rest day
// of the break, not as a day of its own: 2009's named 1-3 October the
// statutory days and moved the Mid-Autumn Festival (3 October) to 6 October.
constexpr std::array<int32_t, 1> kSharedDayGivenAsRest{2009};

bool sharedDayGivenAsRest(int32_t year) {
    return std::find(kSharedDayGivenAsRest.begin(), kSharedDayGivenAsRest.end(), year) !=
           kSharedDayGivenAsRest.end();
}

const Text& testName(size_t index) {
    static const std::array<Text, kHolidayTests.size()> kNames = [] {
        std::array<Text, kHolidayTests.size()> names;
        for (size_t i = 0; i < names.size(); ++i) names[i] = gbk(kHolidayTests[i].name);
        return names;
    }();
    return kNames[index];
}

// What the tests look at for one day. Without a lunar date (outside the
// calendar's range) neither the lunar tests nor the solar term hold; the eve
// holds on the day before the first day of the first month, in a leap month
// no lunar test holds: no law made a holiday of 闰五月初五 or 闰八月十五.
struct ExaminedDay {
    int32_t year, month, day;
    std::optional<LunarDay> lunar;
    bool eveOfNewYear;
    int32_t solarTerm;
};

ExaminedDay examine(int32_t day) {
    const DateTimeParts p = splitDateTime(day);
    const std::optional<LunarDay> next = lunarDayOf(day + 1);
    ExaminedDay examined{p.year,
                         p.month,
                         p.day,
                         lunarDayOf(day),
                         next && next->date.month == 1 && next->date.day == 1 && !next->date.leap,
                         0};
    if (examined.lunar) examined.solarTerm = solarTermNumberOn(day);
    return examined;
}

bool holds(const HolidayTest& test, const ExaminedDay& d) {
    switch (test.rule) {
        case DayRule::Gregorian:
            return d.month == test.month && d.day == test.day;
        case DayRule::Lunar:
            return d.lunar && !d.lunar->date.leap && d.lunar->date.month == test.month &&
                   d.lunar->date.day == test.day;
        case DayRule::EveOfNewYear:
            return d.eveOfNewYear;
        case DayRule::SolarTerm:
            return d.solarTerm == test.month;
    }
    return false;
}

// The tests that hold on a day under the law of its year, one bit per
// position in kHolidayTests.
uint32_t holidaysOn(const ExaminedDay& d) {
    const uint32_t tests = testsInForce(d.year);
    uint32_t held = 0;
    for (size_t i = 0; i < kHolidayTests.size(); ++i)
        if ((tests & kHolidayTests[i].bit) != 0 && holds(kHolidayTests[i], d)) held |= 1u << i;
    return held;
}

// A day owed for a holiday that fell on another can only follow a run of
// holiday days closely; a week back reaches past the longest run.
constexpr int32_t kLookBack = 7;

// Calls visit(day, held, paid) for every day from `first` to `last`: the
// tests that hold on it, and whether it is paid as a holiday. Two holidays
// on one day owe a day, paid on the first day after that holds none.
template <class Visit>
void walkDays(int32_t first, int32_t last, Visit visit) {
    int32_t owed = 0;
    for (int32_t day = first - kLookBack; day <= last; ++day) {
        const ExaminedDay examined = examine(day);
        const uint32_t held = holidaysOn(examined);
        const auto count = static_cast<int32_t>(std::popcount(held));
        bool paid = count > 0;
        if (count > 1 && !sharedDayGivenAsRest(examined.year)) owed += count - 1;
        if (count == 0 && owed > 0) {
            paid = true;
            --owed;
        }
        if (day >= first) visit(day, held, paid);
    }
}

}  // namespace

bool isStatutoryHoliday(int32_t day) {
    if (holidaysOn(examine(day)) != 0) return true;
    // Only the Mid-Autumn Festival can fall on another holiday (National
    // Day), and never twice in a run: a day owed directly follows a holiday.
    if (holidaysOn(examine(day - 1)) == 0) return false;
    bool paid = false;
    walkDays(day, day, [&paid](int32_t, uint32_t, bool p) { paid = p; });
    return paid;
}

MonthHolidays monthHolidays(DateTime v) {
    const DateTimeParts p = splitDateTime(v);
    const int32_t first = dayNumberOf(makeDateTime(p.year, p.month, 1));
    MonthHolidays result;
    walkDays(first, first + daysInMonth(p.year, p.month) - 1,
             [&result](int32_t day, uint32_t held, bool paid) {
                 for (size_t i = 0; i < kHolidayTests.size(); ++i)
                     if ((held >> i & 1u) != 0) result.names += testName(i);
                 if (paid) result.days.push_back(day);
             });
    return result;
}

Text holidaysOfMonth(DateTime v) {
    MonthHolidays h = monthHolidays(v);
    return h.names + intToText(h.dayCount());
}

}  // namespace paylog
