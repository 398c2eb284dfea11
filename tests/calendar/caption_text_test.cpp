// The window caption's text: the start day's lunar and Gregorian date, the
// running time of day and the start day's weekday.

#include "calendar/caption_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paylog {
namespace {

const std::string kTitle = "工资计算与加班记录 ";

struct CaptionCase {
    const char* name;
    DateTime sessionStart;
    DateTime now;
    std::string caption;  // UTF-8, after the fixed title
};

TEST(CaptionText, ShowsStartDayWithRunningTime) {
    const std::vector<CaptionCase> cases{
        {"sunday afternoon", makeDateTime(2013, 6, 23, 8, 0, 0),
         makeDateTime(2013, 6, 23, 14, 5, 9), "癸巳年(蛇)五月十六 2013-6-23-14时5分9秒    星期日"},
        {"nine o'clock without leading zeros", makeDateTime(2013, 6, 23, 8, 0, 0),
         makeDateTime(2013, 6, 23, 9, 0, 0), "癸巳年(蛇)五月十六 2013-6-23-9时0分0秒    星期日"},
        {"past midnight keeps the start day", makeDateTime(2013, 6, 23, 23, 59, 30),
         makeDateTime(2013, 6, 24, 0, 0, 0), "癸巳年(蛇)五月十六 2013-6-23-0时0分0秒    星期日"},
        {"a day later still the start day", makeDateTime(2013, 6, 23, 23, 59, 30),
         makeDateTime(2013, 6, 25, 23, 59, 59),
         "癸巳年(蛇)五月十六 2013-6-23-23时59分59秒    星期日"},
    };
    for (const CaptionCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(utf8(captionText(row.sessionStart, row.now)), kTitle + row.caption);
    }
}

}  // namespace
}  // namespace paylog
