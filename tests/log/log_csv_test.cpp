// The log's CSV file: exactly the bytes a spreadsheet expects, and read back
// by the import to the same records whatever a remark holds.

#include "log/log_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "log/log_csv_reader.h"
#include "log/month_totals.h"
#include "overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using paylog::PrintTo;

LogRecord day(int32_t y, int32_t m, int32_t d) {
    LogRecord record;
    record.date = makeDateTime(y, m, d);
    record.weekday = weekdayName(weekdayOf(record.date));
    return record;
}

// Days as the program records them, one entry each: every kind of hours, a
// negative correction, a night shift, the early shift's remark with its
// night flag, and remarks that need quotes.
std::vector<LogRecord> week() {
    std::vector<LogRecord> days(10);
    days[0] = day(2024, 10, 1), days[0].g3 = 8;
    days[1] = day(2024, 10, 5), days[1].remark = gbk("休息,\"在家\"");
    days[2] = day(2024, 10, 8), days[2].g1 = 2, days[2].nightShift = 1;
    days[3] = day(2024, 10, 9), days[3].g1 = -2;
    days[4] = day(2024, 10, 10), days[4].absence = 4;
    days[5] = day(2024, 10, 12), days[5].remark = gbk("两行\r\n备注");
    days[6] = day(2024, 10, 13), days[6].remark = "早班"_gbk, days[6].nightShift = 1;
    days[7] = day(2024, 10, 16), days[7].personalLeave = 8;
    days[8] = day(2024, 10, 17), days[8].g2 = 10;
    days[9] = day(2024, 10, 18), days[9].sickLeave = 3;
    return days;
}

const std::string kTotalsLine = "合计,0,10,8,8,3,,,2,4\r\n";

TEST(LogCsvText, IsUtf8WithMarkCrLfQuotesAndTotals) {
    const std::string expected =
        "\xEF\xBB\xBF"
        "日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\r\n"
        "2024-10-01,0,0,8,0,0,,星期二,0,0\r\n"
        "2024-10-05,0,0,0,0,0,\"休息,\"\"在家\"\"\",星期六,0,0\r\n"
        "2024-10-08,2,0,0,0,0,,星期二,1,0\r\n"
        "2024-10-09,-2,0,0,0,0,,星期三,0,0\r\n"
        "2024-10-10,0,0,0,0,0,,星期四,0,4\r\n"
        "2024-10-12,0,0,0,0,0,\"两行\r\n备注\",星期六,0,0\r\n"
        "2024-10-13,0,0,0,0,0,早班,星期日,1,0\r\n"
        "2024-10-16,0,0,0,8,0,,星期三,0,0\r\n"
        "2024-10-17,0,10,0,0,0,,星期四,0,0\r\n"
        "2024-10-18,0,0,0,0,3,,星期五,0,0\r\n";
    EXPECT_EQ(logCsvText(week(), false), expected);
    EXPECT_EQ(logCsvText(week(), true), expected + kTotalsLine);
}

TEST(LogCsvText, EmptyPeriodIsTheTitleLineAloneAndReadsBackAsNoDays) {
    const std::string text = logCsvText({}, false);
    EXPECT_EQ(
        text,
        "\xEF\xBB\xBF日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\r\n");
    const CsvDays read = readLogCsvDays(text);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_TRUE(read.records.empty());
}

// The totals line adds up as the pay page's month totals do.
TEST(LogCsvText, TotalsLineIsTheMonthTotals) {
    EntrySums sums;
    for (const LogRecord& record : week()) sums.add(record);
    const auto hours = [&](EntryKind kind) {
        return std::to_string(sums.hours[static_cast<std::size_t>(kind)]);
    };
    const std::string expected =
        "合计," + hours(EntryKind::G1) + "," + hours(EntryKind::G2) + "," + hours(EntryKind::G3) +
        "," + hours(EntryKind::PersonalLeave) + "," + hours(EntryKind::SickLeave) + ",,," +
        std::to_string(sums.nightShifts) + "," + hours(EntryKind::Absence) + "\r\n";
    EXPECT_EQ(expected, kTotalsLine);
    EXPECT_TRUE(logCsvText(week(), true).ends_with(expected));
}

// A remark a spreadsheet would take for a formula is written as a text with
// a leading apostrophe, so that opening the file runs nothing; a negative
// number of hours stays a number.
TEST(LogCsvText, CellsThatWouldStartAFormulaBeginWithAnApostrophe) {
    std::vector<LogRecord> days = {day(2024, 10, 1), day(2024, 10, 2), day(2024, 10, 3),
                                   day(2024, 10, 4), day(2024, 10, 5)};
    days[0].remark = "=1+1"_gbk;
    days[1].remark = gbk("+cmd|'/C calc'!A0");
    days[2].remark = gbk("=HYPERLINK(\"//e.x\")");
    days[3].remark = gbk("'=2");  // would read back as a guarded "=2"
    days[4].g1 = -2;
    const std::string text = logCsvText(days, false);
    EXPECT_NE(text.find("\r\n2024-10-01,0,0,0,0,0,'=1+1,星期二,0,0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(",'+cmd|'/C calc'!A0,"), std::string::npos);
    EXPECT_NE(text.find(",\"'=HYPERLINK(\"\"//e.x\"\")\","), std::string::npos);
    EXPECT_NE(text.find(",''=2,"), std::string::npos);
    EXPECT_NE(text.find("\r\n2024-10-05,-2,0,0,0,0,,星期六,0,0\r\n"), std::string::npos);
}

struct RemarkCase {
    const char* name;
    const char* remark;  // UTF-8
};

// Export, then import: the same days, with or without the totals line,
// whatever the remark holds that the log can hold.
class LogCsvRoundTrip : public ::testing::TestWithParam<RemarkCase> {};

TEST_P(LogCsvRoundTrip, ImportReadsBackTheExportedDays) {
    std::vector<LogRecord> days = week();
    days[1].remark = gbk(GetParam().remark);
    for (const bool totals : {false, true}) {
        const CsvDays read = readLogCsvDays(logCsvText(days, totals));
        ASSERT_TRUE(read.problems.empty())
            << "totals " << totals << ", line " << read.problems.front().line << ": "
            << utf8(read.problems.front().reason);
        EXPECT_EQ(read.records, days) << "totals " << totals;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Remarks, LogCsvRoundTrip,
    ::testing::Values(RemarkCase{"Empty", ""}, RemarkCase{"Chinese", "早班"},
                      RemarkCase{"Comma", "a,b"}, RemarkCase{"OnlyQuote", "\""},
                      RemarkCase{"QuotesAround", "\"引用\""},
                      RemarkCase{"CrLfInside", "上午\r\n下午"}, RemarkCase{"LfInside", "a\nb"},
                      RemarkCase{"CrAlone", "a\rb"}, RemarkCase{"EndsInLineBreak", "下午\r\n"},
                      RemarkCase{"TabInside", "上午\t下午"}, RemarkCase{"EndsInComma", "补班,"},
                      RemarkCase{"SpacesKept", "  两头空格  "}, RemarkCase{"OnlySpaces", "   "},
                      RemarkCase{"LooksLikeTotals", "合计"},
                      RemarkCase{"Formula", "=1+1"}, RemarkCase{"Plus", "+cmd|'/C calc'!A0"},
                      RemarkCase{"Minus", "-"}, RemarkCase{"At", "@SUM(A1)"},
                      RemarkCase{"LeadingTab", "\t缩进"}, RemarkCase{"LeadingCr", "\r开头"},
                      RemarkCase{"ApostropheBeforeAFormula", "'=x"},
                      RemarkCase{"TwoApostrophesBeforeAFormula", "''=x"},
                      RemarkCase{"ApostropheBeforeWords", "'休息"},
                      RemarkCase{"OnlyAnApostrophe", "'"},
                      RemarkCase{"TwentyBytes", "一二三四五六七八九十"}),
    CaseName());

}  // namespace
}  // namespace paylog
