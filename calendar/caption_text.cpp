#include "calendar/caption_text.h"

#include "calendar/lunar_calendar.h"

namespace paylog {

Text captionText(DateTime sessionStartTime, DateTime now) {
    const Text& kTitle = "工资计算与加班记录 "_gbk;
    const Text time = dateTimeToText(now, DateTextForm::TimeOnly);
    const Text weekday = weekdayName(weekdayOf(sessionStartTime));
    const Text lunarDate = lunarDateText(sessionStartTime);
    return joinTexts({kTitle, lunarDate, "-"_gbk, time, "    "_gbk, weekday});
}

}  // namespace paylog
