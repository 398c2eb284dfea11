#include "calendar/date_selection.h"

#include <array>

#include "calendar/arrangement_texts.h"
#include "calendar/day_kind.h"
#include "calendar/holidays.h"
#include "core/extended_precision.h"
#include "core/number_text.h"

namespace paylog {
namespace {

constexpr int32_t kSunday = 1;  // weekdayOf's numbering
constexpr int32_t kSaturday = 7;

// The window writes every radio button so that exactly one stays checked:
// the chosen one first, then the others in the order of the group box from
// the chosen one on.
constexpr std::array<RadioWrite, 6> kG1Radios{{
    {EntryKind::G1, true},
    {EntryKind::G2, false},
    {EntryKind::G3, false},
    {EntryKind::Absence, false},
    {EntryKind::SickLeave, false},
    {EntryKind::PersonalLeave, false},
}};
constexpr std::array<RadioWrite, 6> kG2Radios{{
    {EntryKind::G2, true},
    {EntryKind::G3, false},
    {EntryKind::Absence, false},
    {EntryKind::SickLeave, false},
    {EntryKind::PersonalLeave, false},
    {EntryKind::G1, false},
}};
constexpr std::array<RadioWrite, 6> kG3Radios{{
    {EntryKind::G3, true},
    {EntryKind::Absence, false},
    {EntryKind::SickLeave, false},
    {EntryKind::PersonalLeave, false},
    {EntryKind::G1, false},
    {EntryKind::G2, false},
}};

MonthLimits limitsFor(DateTime v, int32_t holidayDays) {
    const DateTimeParts p = splitDateTime(v);
    const Wide n = daysInMonth(p.year, p.month);
    const Wide sundays = countWeekdayInMonth(7, v);
    const Wide saturdays = countWeekdayInMonth(6, v);
    const Wide holidays = holidayDays;
    MonthLimits m;
    m.g1 = stored((n - saturdays - sundays) * 2 - holidays * 2);
    m.g2 = stored(saturdays * 10);
    m.g3 = stored(holidays * 10);
    m.total = stored((n - saturdays - sundays) * 2 + saturdays * 10 + holidays * 10 - holidays * 2);
    return m;
}

// Each day of the month once, by its kind and weekday: the holiday label,
// the days that default to G3 and the G3 limit all count the same days.
MonthLimits arrangedLimitsFor(DateTime v, const Arrangements& arrangements) {
    const DateTimeParts p = splitDateTime(v);
    const DateTime first = makeDateTime(p.year, p.month, 1);
    const int32_t firstWeekday = weekdayOf(first);
    int32_t g1Days = 0, g2Days = 0, g3Days = 0;
    for (int32_t d = 0, n = daysInMonth(p.year, p.month); d < n; ++d) {
        switch (dayKindOf(first + d, arrangements)) {
            case DayKind::Statutory:
                ++g3Days;
                break;
            case DayKind::BreakRest:
                ++g2Days;
                break;
            case DayKind::SwappedWork:
                ++g1Days;
                break;
            case DayKind::Ordinary: {
                const int32_t weekday = (firstWeekday - 1 + d) % 7 + 1;
                if (weekday == kSaturday) ++g2Days;
                if (weekday != kSaturday && weekday != kSunday) ++g1Days;
                break;
            }
        }
    }
    MonthLimits m;
    m.g1 = stored(Wide{2} * g1Days);
    m.g2 = stored(Wide{10} * g2Days);
    m.g3 = stored(Wide{10} * g3Days);
    m.total = stored(Wide{m.g1} + m.g2 + m.g3);
    return m;
}

Text hoursLimitText(const Text& label, double hours) {
    const Text& kHours = "小时"_gbk;
    return joinTexts({label, numberToText(hours), kHours});
}

}  // namespace

int32_t countWeekdayInMonth(int32_t weekdayMondayFirst, DateTime v) {
    const int32_t wanted = weekdayMondayFirst + 1 == 8 ? 1 : weekdayMondayFirst + 1;
    const DateTimeParts p = splitDateTime(v);
    const int32_t firstWeekday = weekdayOf(makeDateTime(p.year, p.month, 1));
    int32_t count = 0;
    for (int32_t d = 0, n = daysInMonth(p.year, p.month); d < n; ++d)
        if ((firstWeekday - 1 + d) % 7 + 1 == wanted) ++count;
    return count;
}

DayDefaults dayDefaults(DateTime v, const Arrangements& arrangements) {
    const Text& kRest = "休息"_gbk;
    if (arrangements.coversYear(yearOf(v))) {
        switch (dayKindOf(v, arrangements)) {
            case DayKind::Statutory:
                return {kG3Radios, "10"_gbk, std::nullopt};
            case DayKind::BreakRest:
                return {kG2Radios, "10"_gbk, std::nullopt};
            case DayKind::SwappedWork:
                return {kG1Radios, "2"_gbk, std::nullopt};
            case DayKind::Ordinary:
                break;
        }
    }
    switch (weekdayOf(v)) {
        case kSunday:
            return {{}, kRest, false};
        case kSaturday:
            return {kG2Radios, "10"_gbk, std::nullopt};
        default:
            return {kG1Radios, "2"_gbk, std::nullopt};
    }
}

MonthLimits monthLimits(DateTime v, const Arrangements& arrangements) {
    if (arrangements.coversYear(yearOf(v))) return arrangedLimitsFor(v, arrangements);
    return limitsFor(v, monthHolidays(v).dayCount());
}

MonthLabelTexts monthLabelTexts(DateTime v, TextView selectedMonthText, TextView g1HoursText,
                                TextView g2HoursText, TextView g3HoursText,
                                const Arrangements& arrangements) {
    const Text& kG1 = "本月G1最多时数："_gbk;
    const Text& kG2 = "本月G2最多时数："_gbk;
    const Text& kG3 = "本月G3最多时数："_gbk;
    const Text& kTotal = "本月最多加班时数："_gbk;
    const Text& kSoFar = "月已加班"_gbk;
    const Text& kSoFarEnd = "小时。"_gbk;
    const MonthLimits limits = monthLimits(v, arrangements);
    const double hoursSoFar = stored(Wide{textToNumber(g1HoursText)} + textToNumber(g2HoursText) +
                                     textToNumber(g3HoursText));
    return {hoursLimitText(kG1, limits.g1),
            hoursLimitText(kG2, limits.g2),
            joinTexts({selectedMonthText, kSoFar, numberToText(hoursSoFar), kSoFarEnd}),
            hoursLimitText(kG3, limits.g3),
            hoursLimitText(kTotal, limits.total),
            holidayLabelText(v),
            arrangementLabelText(v, arrangements)};
}

Text holidayLabelText(DateTime v) {
    const Text& kLabel = "本月法定节假日有："_gbk;
    const MonthHolidays h = monthHolidays(v);
    return h.days.empty() ? Text() : joinTexts({kLabel, h.names});
}

}  // namespace paylog
