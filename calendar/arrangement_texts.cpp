#include "calendar/arrangement_texts.h"

#include "calendar/calendar_days.h"
#include "calendar/day_kind.h"
#include "core/number_text.h"

namespace paylog {

Text arrangementLabelText(DateTime v, const Arrangements& arrangements) {
    const Text& kUnknown = "本年调休安排未知，按常规周末计算"_gbk;
    const Text& kLabel = "本月调休上班："_gbk;
    const Text& kMonth = "月"_gbk;
    const Text& kDay = "日"_gbk;
    const Text& kSeparator = "、"_gbk;
    const DateTimeParts p = splitDateTime(v);
    if (!arrangements.coversYear(p.year)) return kUnknown;
    const int32_t first = dayNumberOf(makeDateTime(p.year, p.month, 1));
    const int32_t last = first + daysInMonth(p.year, p.month) - 1;
    Text days;
    for (const ArrangedDay& d : arrangements.between(first, last)) {
        if (dayKindOf(d.day, arrangements) != DayKind::SwappedWork) continue;
        days = joinTexts({days, days.empty() ? Text() : kSeparator, intToText(p.month), kMonth,
                          intToText(dayOf(d.day)), kDay});
    }
    return days.empty() ? Text() : joinTexts({kLabel, days});
}

Text weekdayColumnText(TextView storedWeekday, DateTime day, const Arrangements& arrangements) {
    const Text& kWorkMark = "(上班)"_gbk;
    // Only a day listed as worked can be one: the grid asks for every row,
    // and the law is looked at for those days alone.
    const ArrangedDay* listed = arrangements.find(dayNumberOf(day));
    if (listed == nullptr || listed->kind != ArrangedKind::Work ||
        dayKindOf(day, arrangements) != DayKind::SwappedWork)
        return Text(storedWeekday);
    return joinTexts({storedWeekday, kWorkMark});
}

}  // namespace paylog
