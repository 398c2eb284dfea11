// Another log file, read to be merged: with its own password, whatever its
// name, and refused in words that name it when it cannot serve.

#include "log/other_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <fstream>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "log/overtime_log.h"
#include "log/pay_history.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_log.h"

namespace paylog {
namespace {

namespace fs = std::filesystem;
using paylog::PrintTo;

LogRecord g2Day(int32_t dayOfJune) {
    LogRecord r;
    r.date = makeDateTime(2013, 6, dayOfJune);
    r.g2 = 10;
    r.weekday = weekdayName(weekdayOf(r.date));
    return r;
}

class OtherLogTest : public testing::TempDirTest {
  public:
    // A log of `days` under `password`, at `name` in a folder of its own.
    fs::path otherLog(const std::string& name, const std::vector<LogRecord>& days,
                      TextView password = "他的"_gbk) {
        const fs::path folder = dir() / ("from-" + std::to_string(++made_));
        fs::create_directory(folder);
        EXPECT_EQ(writeWholeLog(folder, days, password, KdfLimits::forTests()), "");
        fs::rename(folder / u8"加班.EDB", folder / pathFromUtf8(name));
        return folder / pathFromUtf8(name);
    }
    int made_ = 0;
};

// A sync folder's conflict copy has a name of its own, without extension.
TEST_F(OtherLogTest, ReadsTheDaysWithItsOwnPasswordWhateverItsName) {
    const std::vector<LogRecord> days = {g2Day(8), g2Day(1), g2Day(15)};
    const fs::path file = otherLog("加班 (另一台电脑的冲突副本)", days);
    const OtherLog read = readOtherLog(file, "他的"_gbk);
    ASSERT_EQ(read.status, OtherLogStatus::Ok) << utf8(read.message);
    EXPECT_EQ(read.records, days);

    const OtherLog wrong = readOtherLog(file, "pw");
    EXPECT_EQ(wrong.status, OtherLogStatus::WrongPassword);
    EXPECT_TRUE(wrong.records.empty());
    EXPECT_EQ(readOtherLog(otherLog("加班备份.edb", days, ""), "").status, OtherLogStatus::Ok);
}

struct Unusable {
    const char* name;
    fs::path (*make)(OtherLogTest& test, const fs::path& dir);
    const char* says;
};

const Unusable kUnusable[] = {
    {"Missing", [](OtherLogTest&, const fs::path& dir) { return dir / u8"加班备份.edb"; },
     "找不到文件"},
    {"NotALog",
     [](OtherLogTest&, const fs::path& dir) {
         std::ofstream(dir / u8"加班.csv") << "日期,G1时数\n2013-06-01,2\n";
         return dir / u8"加班.csv";
     },
     "不是加班记录文件。"},
    {"Damaged",
     [](OtherLogTest& test, const fs::path&) {
         const fs::path file = test.otherLog("加班备份.edb", {g2Day(1), g2Day(2)});
         std::string bytes = testing::readBytes(file);
         bytes[bytes.size() / 2] ^= 0x5a;
         testing::writeBytes(file, bytes);
         return file;
     },
     "已损坏，无法读取。"},
    {"DayTwice",
     [](OtherLogTest& test, const fs::path&) {
         return test.otherLog("加班备份.edb", {g2Day(1), g2Day(2), g2Day(1)});
     },
     "中2013年6月1日有两条记录，这份加班记录有问题。"},
    // A crafted log: days no entry could make. The first is named with the
    // rule it breaks; the others are counted.
    {"DayBeyondTheRules",
     [](OtherLogTest& test, const fs::path&) {
         std::vector<LogRecord> days = {g2Day(1), g2Day(2), g2Day(3), g2Day(4)};
         days[1].g2 = std::numeric_limits<int32_t>::max();
         days[2].nightShift = 7;
         days[3].weekday = "星期八"_gbk;
         return test.otherLog("加班备份.edb", days);
     },
     "中2013年6月2日的记录有误：G2时数“2147483647”超出一天的范围（-24到24小时）"
     "（另有2条记录也有误）。"},
    {"DateBeyondAnyCalendar",
     [](OtherLogTest& test, const fs::path&) {
         std::vector<LogRecord> days = {g2Day(1), g2Day(2)};
         days[1].date = 1e15;
         return test.otherLog("加班备份.edb", days);
     },
     "中第2条记录的记录有误：日期不是1000年到9999年之间的某一天。"},
    {"RemarkWithANul",
     [](OtherLogTest& test, const fs::path&) {
         std::vector<LogRecord> days = {g2Day(1)};
         days[0].g2 = 0;
         days[0].remark = Text::ofBytes(std::string("a\0b", 3));
         return test.otherLog("加班备份.edb", days);
     },
     "中2013年6月1日的记录有误：备注“a?b”含有空字符（NUL），无法保存。"},
    {"SavedMonthOfNoCalendarYear",
     [](OtherLogTest&, const fs::path& dir) {
         EXPECT_EQ(writeWholeLog(dir, {g2Day(1)}, "他的"_gbk, KdfLimits::forTests()), "");
         RecordStore other(dir, KdfLimits::forTests());
         const SavedMonth month{.year = 99999, .month = 5, .grossPay = 1};
         EXPECT_EQ(savePayMonth(other, "他的"_gbk, month).status, SaveMonthStatus::Saved);
         return dir / u8"加班.EDB";
     },
     "中99999年5月的工资有误。"},
    {"TableWithoutDates",
     [](OtherLogTest&, const fs::path& dir) {
         RecordStore other(dir, KdfLimits::forTests());
         EXPECT_TRUE(other.createTable("账目"_gbk, {{"金额"_gbk, FieldKind::Integer}}));
         EXPECT_TRUE(other.openTable("账目"_gbk, ""));
         EXPECT_TRUE(other.setTablePassword("他的"_gbk));
         other.closeTable();
         return dir / u8"账目.EDB";
     },
     "里的表格没有日期，不是加班记录。"},
};

class OtherLogUnusableTest : public OtherLogTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(OtherLogUnusableTest, IsNamedAndGivesNoDays) {
    const fs::path file = GetParam().make(*this, dir());
    const OtherLog read = readOtherLog(file, "他的"_gbk);
    EXPECT_EQ(read.status, OtherLogStatus::Unusable);
    EXPECT_TRUE(read.records.empty());
    const std::string message = utf8(read.message);
    EXPECT_NE(message.find("“" + utf8Path(file) + "”"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with("没有合并，加班记录保持原样。")) << message;
}

INSTANTIATE_TEST_SUITE_P(Files, OtherLogUnusableTest, ::testing::ValuesIn(kUnusable), CaseName());

}  // namespace
}  // namespace paylog
