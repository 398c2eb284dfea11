#include "calendar/lunar_calendar.h"

#include <array>

#include "calendar/calendar_days.h"

namespace paylog {
namespace {

const Text& solarTermName(int32_t number) {
    static const std::array<Text, 24> kNames{
        "立春"_gbk, "雨水"_gbk, "惊蛰"_gbk, "春分"_gbk, "清明"_gbk, "谷雨"_gbk,
        "立夏"_gbk, "小满"_gbk, "芒种"_gbk, "夏至"_gbk, "小暑"_gbk, "大暑"_gbk,
        "立秋"_gbk, "处暑"_gbk, "白露"_gbk, "秋分"_gbk, "寒露"_gbk, "霜降"_gbk,
        "立冬"_gbk, "小雪"_gbk, "大雪"_gbk, "冬至"_gbk, "小寒"_gbk, "大寒"_gbk};
    return kNames[number - 1];
}

}  // namespace

bool toLunarDate(DateTime v, LunarDate& out) {
    const std::optional<LunarDay> lunar = lunarDayOf(dayNumberOf(v));
    if (!lunar) return false;
    out = lunar->date;
    return true;
}

int32_t lunarMonthLength(int32_t year, int32_t month, bool leap) {
    // Lunar 1900 began before the range and is not offered.
    if (year < 1901) return 0;
    const LunarYearRow* row = lunarYearRow(year);
    if (row == nullptr) return 0;
    const int32_t index = monthIndexOf(*row, month, leap);
    return index < 0 ? 0 : monthLengthAt(*row, index);
}

std::optional<SolarTerm> solarTermOfLunarDate(const LunarDate& d) {
    const std::optional<int32_t> day = dayOfLunarDate(d);
    if (!day) return std::nullopt;
    const int32_t number = solarTermNumberOn(*day);
    if (number == 0) return SolarTerm{};
    return SolarTerm{solarTermName(number), number};
}

}  // namespace paylog
