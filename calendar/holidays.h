#pragma once
// The statutory public holidays in one Gregorian month, under the holiday law
// in force in that year.

#include <cstdint>
#include <vector>

#include "core/date_time.h"
#include "core/text.h"

namespace paylog {

struct MonthHolidays {
    Text names;  // GBK, earliest day first, each name followed by one space
    // The days paid as statutory holidays (day numbers, days since
    // 1899-12-30), in order. A holiday that falls on a day another one has
    // already is paid on the first day after that has none (4 October when
    // the Mid-Autumn Festival falls on National Day), except where the
    // year's notice gave it back as a rest day of the break instead (2009).
    std::vector<int32_t> days;
    int32_t dayCount() const { return static_cast<int32_t>(days.size()); }
};

// The holidays of the Gregorian month of v (its day and time do not matter).
MonthHolidays monthHolidays(DateTime v);

// Whether a day (a day number) is paid as a statutory holiday under the law
// in force in its year: one of the month's holiday days above.
bool isStatutoryHoliday(int32_t day);

// The same as one text: the names, then the day count as decimal digits, such
// as "元旦 除夕 春节 正月初二 4"; "0" alone for a month without a holiday.
// The law never puts ten holiday days into one month, so the count is the
// text's last byte.
Text holidaysOfMonth(DateTime v);

}  // namespace paylog
