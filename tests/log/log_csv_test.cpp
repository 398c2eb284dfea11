// The log's CSV file: exactly the bytes a spreadsheet expects, read back to
// the same records whatever a remark holds, and a file with a wrong line
// refused with the line named.

#include "log/log_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log/csv_text.h"
#include "log/month_totals.h"
#include "overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

LogRecord day(int32_t y, int32_t m, int32_t d) {
    LogRecord record;
    record.date = makeDateTime(y, m, d);
    record.weekday = weekdayName(weekdayOf(record.date));
    return record;
}

// A week of the usual entries, a remark that needs quotes, a negative
// correction and a night shift.
std::vector<LogRecord> week() {
    std::vector<LogRecord> days;
    LogRecord holiday = day(2024, 10, 1);
    holiday.g3 = 8;
    days.push_back(holiday);
    LogRecord rest = day(2024, 10, 5);
    rest.remark = gbk("休息,\"在家\"");
    days.push_back(rest);
    LogRecord night = day(2024, 10, 8);
    night.g1 = 2;
    night.nightShift = 1;
    days.push_back(night);
    LogRecord correction = day(2024, 10, 9);
    correction.g1 = -2;
    correction.absence = 4;
    correction.remark = gbk("两行\r\n备注");
    days.push_back(correction);
    LogRecord leave = day(2024, 10, 16);
    leave.personalLeave = 8;
    leave.sickLeave = 3;
    days.push_back(leave);
    return days;
}

TEST(LogCsvText, IsUtf8WithMarkCrLfQuotesAndTotals) {
    const std::string expected =
        "\xEF\xBB\xBF"
        "日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\r\n"
        "2024-10-01,0,0,8,0,0,,星期二,0,0\r\n"
        "2024-10-05,0,0,0,0,0,\"休息,\"\"在家\"\"\",星期六,0,0\r\n"
        "2024-10-08,2,0,0,0,0,,星期二,1,0\r\n"
        "2024-10-09,-2,0,0,0,0,\"两行\r\n备注\",星期三,0,4\r\n"
        "2024-10-16,0,0,0,8,3,,星期三,0,0\r\n"
        "合计,0,0,8,8,3,,,1,4\r\n";
    EXPECT_EQ(logCsvText(week(), true), expected);
    EXPECT_EQ(logCsvText(week(), false),
              expected.substr(0, expected.size() - std::string("合计,0,0,8,8,3,,,1,4\r\n").size()));
}

TEST(LogCsvText, EmptyPeriodIsTheTitleLineAlone) {
    EXPECT_EQ(
        logCsvText({}, false),
        "\xEF\xBB\xBF日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\r\n");
}

// The totals line adds up as the pay page's month totals do.
TEST(LogCsvText, TotalsLineIsTheMonthTotals) {
    EntrySums sums;
    for (const LogRecord& record : week()) sums.add(record);
    const CsvReading csv = readCsv(logCsvText(week(), true));
    ASSERT_TRUE(csv.ok());
    const std::vector<std::string>& totals = csv.lines.back();
    EXPECT_EQ(totals[0], "合计");
    EXPECT_EQ(totals[1], std::to_string(sums.hours[std::size_t(EntryKind::G1)]));
    EXPECT_EQ(totals[2], std::to_string(sums.hours[std::size_t(EntryKind::G2)]));
    EXPECT_EQ(totals[3], std::to_string(sums.hours[std::size_t(EntryKind::G3)]));
    EXPECT_EQ(totals[4], std::to_string(sums.hours[std::size_t(EntryKind::PersonalLeave)]));
    EXPECT_EQ(totals[5], std::to_string(sums.hours[std::size_t(EntryKind::SickLeave)]));
    EXPECT_EQ(totals[8], std::to_string(sums.nightShifts));
    EXPECT_EQ(totals[9], std::to_string(sums.hours[std::size_t(EntryKind::Absence)]));
}

struct RemarkCase {
    const char* name;
    const char* remark;  // UTF-8
};

class LogCsvRoundTrip : public ::testing::TestWithParam<RemarkCase> {};

TEST_P(LogCsvRoundTrip, ReadsBackTheSameRecords) {
    std::vector<LogRecord> days = week();
    days[1].remark = gbk(GetParam().remark);
    for (const bool totals : {false, true}) {
        const LogCsvReading read = readLogCsv(logCsvText(days, totals));
        ASSERT_TRUE(read.ok()) << utf8(read.problem) << " line " << read.line;
        EXPECT_EQ(read.days, days);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Remarks, LogCsvRoundTrip,
    ::testing::Values(RemarkCase{"Empty", ""}, RemarkCase{"Chinese", "早班"},
                      RemarkCase{"Comma", "a,b"}, RemarkCase{"OnlyQuote", "\""},
                      RemarkCase{"QuotesAround", "\"引用\""},
                      RemarkCase{"CrLfInside", "上午\r\n下午"}, RemarkCase{"LfInside", "a\nb"},
                      RemarkCase{"CrAlone", "a\rb"}, RemarkCase{"EndsInComma", "补班,"},
                      RemarkCase{"SpacesKept", "  两头空格  "},
                      RemarkCase{"LooksLikeTotals", "合计"},
                      RemarkCase{"TwentyBytes", "一二三四五六七八九十"}),
    CaseName());

// Files from a spreadsheet or an editor: no mark, LF alone, empty lines,
// zeros left out, the date as a spreadsheet writes it.
TEST(LogCsvReading, AcceptsWhatOtherProgramsWrite) {
    const LogCsvReading read = readLogCsv(
        "日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\n"
        "\n"
        "2024/10/8,2,,,,,,星期二,1,\n");
    ASSERT_TRUE(read.ok()) << utf8(read.problem);
    LogRecord expected = day(2024, 10, 8);
    expected.g1 = 2;
    expected.nightShift = 1;
    EXPECT_EQ(read.days, std::vector<LogRecord>{expected});
}

struct BadFileCase {
    const char* name;
    std::string file;  // after the title line unless it starts with "!"
    std::size_t line;
    const char* problem;  // part of the message, UTF-8
};

class LogCsvBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(LogCsvBadFile, IsRefusedWithTheLineNamed) {
    const BadFileCase& c = GetParam();
    const std::string titles =
        "日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\r\n"
        "2024-10-01,0,0,8,0,0,,星期二,0,0\r\n";
    const std::string file = c.file.starts_with("!") ? c.file.substr(1) : titles + c.file;
    const LogCsvReading read = readLogCsv(file);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.days.empty()) << "nothing of a wrong file is taken";
    EXPECT_EQ(read.line, c.line);
    EXPECT_NE(utf8(read.problem).find(c.problem), std::string::npos) << utf8(read.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LogCsvBadFile,
    ::testing::Values(
        BadFileCase{"QuoteNeverClosed", "2024-10-02,0,0,0,0,0,\"休息,星期三,0,0\r\n", 3,
                    "引号没有配对"},
        BadFileCase{"QuoteInsideBareField", "2024-10-02,0,0,0,0,0,休\"息,星期三,0,0\r\n", 3,
                    "引号只能出现在加了引号的栏里"},
        BadFileCase{"TextAfterClosingQuote", "2024-10-02,0,0,0,0,0,\"休\"息,星期三,0,0\r\n", 3,
                    "引号后面应是逗号或行尾"},
        BadFileCase{
            "LineAfterTwoLineRemark",
            "2024-10-02,0,0,0,0,0,\"a\r\nb\",星期三,0,0\r\n2024-10-03,x,0,0,0,0,,星期四,0,0\r\n", 5,
            "G1时数“x”不是整数"},
        BadFileCase{"TooFewFields", "2024-10-02,0,0\r\n", 3, "应有10栏，这一行有3栏"},
        BadFileCase{"NoSuchDay", "2023-02-29,0,0,0,0,0,,星期三,0,0\r\n", 3, "不是有效日期"},
        BadFileCase{"HoursBeyond32Bits", "2024-10-02,0,0,0,0,0,,星期三,0,4294967296\r\n", 3,
                    "不是整数"},
        BadFileCase{"FractionalHours", "2024-10-02,1.5,0,0,0,0,,星期三,0,0\r\n", 3, "不是整数"},
        BadFileCase{"RemarkTooLong", "2024-10-02,0,0,0,0,0,一二三四五六七八九十一,星期三,0,0\r\n",
                    3, "超过20字节"},
        BadFileCase{"RemarkBeyondGbk", "2024-10-02,0,0,0,0,0,休息😀,星期三,0,0\r\n", 3,
                    "GBK编码中没有的字"},
        BadFileCase{"NoWeekday", "2024-10-02,0,0,0,0,0,,周三,0,0\r\n", 3, "不是星期日到星期六"},
        BadFileCase{"SavedAsGbk", "!" + gbk("日期,G1时数").bytes() + "\r\n", 1, "不是UTF-8"},
        BadFileCase{"OtherTitles", "!date,g1\r\n", 1, "第一行应是标题"},
        BadFileCase{"EmptyFile", "!", 1, "第一行应是标题"}),
    CaseName());

}  // namespace
}  // namespace paylog
