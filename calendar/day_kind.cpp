#include "calendar/day_kind.h"

#include "calendar/calendar_days.h"
#include "calendar/holidays.h"

namespace paylog {

DayKind dayKindOf(DateTime v, const Arrangements& arrangements) {
    const int32_t day = dayNumberOf(v);
    if (!arrangements.coversYear(yearOf(v)))
        return isStatutoryHoliday(day) ? DayKind::Statutory : DayKind::Ordinary;
    const ArrangedDay* arranged = arrangements.find(day);
    if (arranged == nullptr) return DayKind::Ordinary;
    if (arranged->kind == ArrangedKind::Work) return DayKind::SwappedWork;
    return isStatutoryHoliday(day) ? DayKind::Statutory : DayKind::BreakRest;
}

}  // namespace paylog
