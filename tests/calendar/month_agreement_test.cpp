// The holiday label, the day each date defaults to and the month's limits
// are three views of one calendar: for every month the program has the
// year's arrangement for, they must name the same days.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calendar/arrangements.h"
#include "calendar/date_selection.h"
#include "calendar/holidays.h"
#include "core/date_time.h"

namespace paylog {
namespace {

// The entry kind a day's defaults tick; none on an ordinary Sunday.
std::optional<EntryKind> tickedKind(const DayDefaults& d) {
    for (const RadioWrite& write : d.radioWrites)
        if (write.checked) return write.kind;
    return std::nullopt;
}

struct MonthByDefaults {
    std::vector<int32_t> g3Days;
    int32_t g1Days = 0, g2Days = 0;
};

MonthByDefaults countDefaults(int32_t year, int32_t month, const Arrangements& arrangements) {
    MonthByDefaults counted;
    for (int32_t d = 1; d <= daysInMonth(year, month); ++d) {
        const DateTime day = makeDateTime(year, month, d);
        const DayDefaults defaults = dayDefaults(day, arrangements);
        switch (tickedKind(defaults).value_or(EntryKind::Absence)) {
            case EntryKind::G1:
                ++counted.g1Days;
                EXPECT_EQ(utf8(defaults.comboText), "2");
                break;
            case EntryKind::G2:
                ++counted.g2Days;
                EXPECT_EQ(utf8(defaults.comboText), "10");
                break;
            case EntryKind::G3:
                counted.g3Days.push_back(static_cast<int32_t>(day));
                EXPECT_EQ(utf8(defaults.comboText), "10");
                break;
            default:
                EXPECT_EQ(utf8(defaults.comboText), "休息") << year << "-" << month << "-" << d;
                break;
        }
    }
    return counted;
}

TEST(LabelDefaultsAndLimits, NameTheSameDaysInEveryMonthOf2008To2026) {
    const Arrangements shipped = Arrangements::shipped();
    std::map<int32_t, int32_t> holidayDaysOfYear;
    for (int32_t year = 2008; year <= 2026; ++year) {
        ASSERT_TRUE(shipped.coversYear(year));
        for (int32_t month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
            const DateTime v = makeDateTime(year, month, 15);
            const MonthHolidays holidays = monthHolidays(v);
            const MonthLimits limits = monthLimits(v, shipped);
            const MonthByDefaults defaults = countDefaults(year, month, shipped);
            const Text label = holidayLabelText(v);

            EXPECT_EQ(defaults.g3Days, holidays.days);
            EXPECT_EQ(limits.g3, 10.0 * holidays.dayCount());
            EXPECT_EQ(limits.g1, 2.0 * defaults.g1Days);
            EXPECT_EQ(limits.g2, 10.0 * defaults.g2Days);
            EXPECT_EQ(limits.total, limits.g1 + limits.g2 + limits.g3);
            EXPECT_EQ(label.empty(), holidays.days.empty());
            EXPECT_EQ(holidays.names.empty(), holidays.days.empty());
            if (!label.empty()) {
                EXPECT_EQ(utf8(label), "本月法定节假日有：" + utf8(holidays.names));
            }
            EXPECT_EQ(utf8(holidaysOfMonth(v)),
                      utf8(holidays.names) + std::to_string(holidays.dayCount()));
            holidayDaysOfYear[year] += holidays.dayCount();
        }
    }
    // The law: 11 holiday days a year from 2008 (the eve, first and second day
    // of the Spring Festival until 2013, the first three days from 2014), 13
    // from 2025 (the eve and 2 May added). In 2009 the Mid-Autumn Festival
    // fell on 3 October, which the notice paid as a rest day; in 2020 it fell
    // on 1 October and was paid on 4 October.
    std::map<int32_t, int32_t> expected;
    for (int32_t year = 2008; year <= 2026; ++year) expected[year] = year >= 2025 ? 13 : 11;
    expected[2009] = 10;
    EXPECT_EQ(holidayDaysOfYear, expected);
}

}  // namespace
}  // namespace paylog
