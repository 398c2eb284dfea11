#include "calendar/day_kind.h"

#include "calendar/calendar_days.h"
#include "calendar/holidays.h"

namespace paylog {

DayKind dayKindOf(DateTime v, const Arrangements& arrangements) {
    const int32_t day = dayNumberOf(v);
    if (isStatutoryHoliday(day)) return DayKind::Statutory;
    if (!arrangements.coversYear(yearOf(v))) return DayKind::Ordinary;
    const ArrangedDay* arranged = arrangements.find(day);
    if (arranged == nullptr) return DayKind::Ordinary;
    return arranged->kind == ArrangedKind::Work ? DayKind::SwappedWork : DayKind::BreakRest;
}

}  // namespace paylog
