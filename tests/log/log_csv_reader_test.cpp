// Reading the log back from a CSV file: the form the program exports, the
// same file after a spreadsheet saved it again, and the files that must be
// refused with the line and the reason named.

#include "log/log_csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/text.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using paylog::PrintTo;

// These are the ten column titles in the order the export writes them; the files below start from
// this line.
const std::string kHeader = "日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数";

// Builds a record for one date with its weekday name filled in, the way the reader is expected to
// return it; every other field keeps its default.
LogRecord day(int32_t year, int32_t month, int32_t dayOfMonth) {
    LogRecord r;
    r.date = makeDateTime(year, month, dayOfMonth);
    r.weekday = weekdayName(weekdayOf(r.date));
    return r;
}

// The days of the exported file below: each kind of entry, a night shift,
// a negative correction, remarks that need quoting, and 2024-09-29, a
// Sunday made a working day ("星期日(上班)" in the grid).
std::vector<LogRecord> exportedDays() {
    // The order matches the rows of exportedFile, because the test compares the two vectors
    // element by element.
    std::vector<LogRecord> days(8);
    days[0] = day(2024, 9, 29), days[0].g1 = 2;
    days[1] = day(2024, 10, 1), days[1].g3 = 10, days[1].nightShift = 1;
    days[2] = day(2024, 10, 5), days[2].g2 = 8;
    days[3] = day(2024, 10, 6), days[3].remark = "休息"_gbk;
    days[4] = day(2024, 10, 8), days[4].personalLeave = 8;
    days[5] = day(2024, 10, 9), days[5].sickLeave = 4;
    days[6] = day(2024, 10, 10), days[6].absence = -2;
    // This remark holds a comma and quotes, so the file below wraps it in quotes and doubles each
    // inner quote.
    days[7] = day(2024, 10, 12), days[7].remark = gbk("早班,\"调\""), days[7].nightShift = 1;
    return days;
}

// As the export writes it: a byte order mark, CR LF, the totals last.
std::string exportedFile() {
    // The file opens with the three UTF-8 byte order mark bytes that withoutMark cuts off. The 合计
    // row sums the columns (night shifts 1 + 1 = 2, absence -2) and must yield no record.
    return "\xEF\xBB\xBF" + kHeader +
           "\r\n"
           "2024-09-29,2,0,0,0,0,,星期日(上班),0,0\r\n"
           "2024-10-01,0,0,10,0,0,,星期二,1,0\r\n"
           "2024-10-05,0,8,0,0,0,,星期六,0,0\r\n"
           "2024-10-06,0,0,0,0,0,休息,星期日,0,0\r\n"
           "2024-10-08,0,0,0,8,0,,星期二,0,0\r\n"
           "2024-10-09,0,0,0,0,4,,星期三,0,0\r\n"
           "2024-10-10,0,0,0,0,0,,星期四,0,-2\r\n"
           "2024-10-12,0,0,0,0,0,\"早班,\"\"调\"\"\",星期六,1,0\r\n"
           "合计,2,8,10,8,4,,,2,-2\r\n";
}

TEST(LogCsvReaderTest, ExportedFileGivesItsDaysInItsOrder) {
    const CsvDays read = readLogCsvDays(exportedFile());
    // The streamed front() is evaluated only when the assertion fails, so it is never read from an
    // empty list.
    ASSERT_TRUE(read.problems.empty()) << utf8(read.problems.front().reason);
    EXPECT_EQ(read.records, exportedDays());
}

// What becomes of the exported file on its way through other programs.
struct SavedAgain {
    const char* name;
    // Takes the exported file by value and returns it as another program would have saved it.
    std::string (*change)(std::string file);
};

// Replaces every occurrence of from. The search resumes after the inserted text, so a to that
// contains from is not replaced again.
std::string replaced(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

// Drops the first three bytes, the byte order mark the export writes.
std::string withoutMark(std::string file) { return file.substr(3); }

const SavedAgain kSavedAgain[] = {
    {"WithoutByteOrderMark", withoutMark},
    {"LineFeedsOnly", [](std::string f) { return replaced(f, "\r\n", "\n"); }},
    {"NoLastLineEnd", [](std::string f) { return f.substr(0, f.size() - 2); }},
    {"WithoutTotalsRow", [](std::string f) { return f.substr(0, f.find("合计")); }},
    {"SlashedDatesAsSpreadsheetsWriteThem",
     [](std::string f) {
         // The order matters: 2024-10-0 is replaced first, so 2024-10-05 becomes 2024/10/5 with no
         // leading zero. The 2024-10-1x dates then become 2024/10/1x, and 2024-09-29 becomes
         // 2024/9/29.
         return replaced(replaced(replaced(f, "2024-10-0", "2024/10/"), "2024-10-", "2024/10/"),
                         "2024-09-", "2024/9/");
     }},
    {"BlankRowsAndEmptyZeros",
     [](std::string f) {
         // Puts an all-empty row and a blank line before the 10-05 row, then empties that row's
         // zero cells, leaving only the 8 in G2.
         return replaced(replaced(f, "\r\n2024-10-05", "\r\n,,,,,,,,,\r\n\r\n2024-10-05"),
                         ",0,8,0,0,0,,星期六,0,0", ",,8,,,,,星期六,,");
     }},
    {"PlainWeekdays", [](std::string f) { return replaced(f, "(上班)", ""); }},
    // As a spreadsheet of an old Mac saves it.
    {"CarriageReturnsOnly", [](std::string f) { return replaced(f, "\r\n", "\r"); }},
    {"ColumnsInAnotherOrder",
     [](std::string f) {
         // 夜班 and 旷工时数 swap places, in the header and in every row.
         std::string out;
         // Every line ends in CR LF, the totals row included, so find never returns npos here and
         // each next line starts two bytes on.
         for (std::size_t start = 0; start < f.size();) {
             std::size_t end = f.find("\r\n", start);
             std::string line = f.substr(start, end - start);
             // last is the final comma and before is the comma ahead of it. For example,
             // ",星期六,1,0" becomes ",星期六,0,1".
             const std::size_t last = line.rfind(','), before = line.rfind(',', last - 1);
             out += line.substr(0, before) + "," + line.substr(last + 1) + "," +
                    line.substr(before + 1, last - before - 1) + "\r\n";
             start = end + 2;
         }
         return out;
     }},
    {"DateColumnLastTotalsRowToo",
     [](std::string f) {
         std::string out;
         // The mark is removed first, so the header's moved first cell is 日期 alone and not the
         // mark plus 日期.
         f = withoutMark(f);
         for (std::size_t start = 0; start < f.size();) {
             const std::size_t end = f.find("\r\n", start);
             const std::string line = f.substr(start, end - start);
             const std::size_t comma = line.find(',');
             // The first cell moves to the end of the line; for example, "合计,2,8,..." becomes
             // "2,8,...,合计".
             out += line.substr(comma + 1) + "," + line.substr(0, comma) + "\r\n";
             start = end + 2;
         }
         return out;
     }},
    {"SavedAsGbkByASpreadsheet", [](std::string f) { return gbk(withoutMark(f)).bytes(); }},
};

class CsvSavedAgainTest : public ::testing::TestWithParam<SavedAgain> {};

TEST_P(CsvSavedAgainTest, GivesTheSameDays) {
    const std::string file = GetParam().change(exportedFile());
    // This guards against a change that did nothing, which would let the case pass without testing
    // anything.
    ASSERT_NE(file, exportedFile());
    const CsvDays read = readLogCsvDays(file);
    ASSERT_TRUE(read.problems.empty())
        << read.problems.front().line << ": " << utf8(read.problems.front().reason);
    EXPECT_EQ(read.records, exportedDays());
}

INSTANTIATE_TEST_SUITE_P(Files, CsvSavedAgainTest, ::testing::ValuesIn(kSavedAgain), CaseName());

// A file that is refused: the line named, and the reason in words.
struct Refused {
    const char* name;
    std::string file;
    int32_t line;
    // A part that the reason must contain, not the whole text.
    const char* reason;
};

std::string withRows(std::string_view rows) { return kHeader + "\n" + std::string(rows); }

const Refused kRefused[] = {
    {"EmptyFile", "", 1, "文件是空的"},
    {"NotACsvOfTheLog", "name,amount\nrent,3000\n", 1,
     "应是表头（日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数）："
     "“name”不是加班记录的列"},
    {"HeaderLacksAColumn", "日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班\n", 1,
     "缺少“旷工时数”列"},
    {"HeaderRepeatsAColumn", kHeader + ",备注\n", 1, "“备注”列出现了两次"},
    {"ImpossibleDate", withRows("2024-02-30,2,0,0,0,0,,,0,0\n"), 2,
     "日期“2024-02-30”不是有效的日期（应写作2024-10-05）"},
    {"DateInWords", withRows("\n2024年10月5日,2,0,0,0,0,,,0,0\n"), 3,
     "日期“2024年10月5日”不是有效的日期"},
    {"HoursBeyondADay", withRows("2024-10-05,0,25,0,0,0,,,0,0\n"), 2,
     "G2时数“25”超出一天的范围（-24到24小时）"},
    {"NegativeHoursBeyondADay", withRows("2024-10-05,0,0,0,0,0,,,0,-25\n"), 2,
     "旷工时数“-25”超出一天的范围"},
    {"HoursNotWhole", withRows("2024-10-05,2.5,0,0,0,0,,,0,0\n"), 2, "G1时数“2.5”不是整数小时数"},
    {"HoursTooBigForANumber", withRows("2024-10-05,99999999999,0,0,0,0,,,0,0\n"), 2,
     "G1时数“99999999999”不是整数小时数"},
    {"NightFlagNotZeroOrOne", withRows("2024-10-05,2,0,0,0,0,,,2,0\n"), 2, "夜班“2”应为0或1"},
    {"RemarkGbkLacks", withRows("2024-10-05,0,0,0,0,0,休息😀,,0,0\n"), 2,
     "备注“休息?”含有GBK编码中没有的字符，无法保存"},
    {"RemarkTooLong", withRows("2024-10-05,0,0,0,0,0,今天在家休息了一整天吧,,0,0\n"), 2,
     "备注“今天在家休息了一整天吧”超过20字节（10个汉字）"},
    {"RemarkWithANul", withRows(std::string("2024-10-05,0,0,0,0,0,休\0息,,0,0\n", 34)), 2,
     "备注“休?息”含有空字符（NUL），无法保存"},
    // A huge cell is quoted by its start: the message stays short.
    {"HugeHeaderCell", std::string(2'000'000, 'x') + "," + kHeader.substr(7) + "\n", 1,
     "：“xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…”不是加班记录的列"},
    {"HugeQuotedCell", withRows("2024-10-05,\"" + std::string(10'000'000, '9') + "\",0,0,0,0,,,0,0\n"),
     2, "G1时数“99999999999999999999999999999999…”不是整数小时数"},
    {"CarriageReturnsOnlyWithABadRow", kHeader + "\r2024-10-05,2,0,0,0,0,,,0,0\r2024-10-06,x,0,0,0,0,,,0,0\r",
     3, "G1时数“x”不是整数小时数"},
    // The remark's line break is taken; the next row is named by its own line.
    {"RowAfterATwoLineRemark",
     withRows("2024-10-05,0,0,0,0,0,\"早\r\n班\",,0,0\r\n2024-10-06,x,0,0,0,0,,,0,0\r\n"), 4,
     "G1时数“x”不是整数小时数"},
    {"WeekdayOfAnotherDay", withRows("2024-10-05,2,0,0,0,0,,星期五,0,0\n"), 2,
     "星期“星期五”与日期不符（那天是星期六）"},
    {"TwoEntriesOnADay", withRows("2024-10-05,2,8,0,0,0,,,0,0\n"), 2,
     "一天只能有一种记录（一种小时数或一条备注），这一行有多种"},
    {"HoursAndARemark", withRows("2024-10-05,2,0,0,0,0,开会,,0,0\n"), 2, "这一行有多种"},
    {"DayTwice",
     withRows(
         "2024-10-05,2,0,0,0,0,,,0,0\n2024-10-06,2,0,0,0,0,,,0,0\n2024/10/5,3,0,0,0,0,,,0,0\n"),
     4, "日期2024年10月5日在第2行已经有了，一天只能有一条记录"},
    {"RowOfFewerCells", withRows("2024-10-05,2,0,0,0,0,,,0\n"), 2, "这一行有9列，表头有10列"},
    {"QuoteNeverClosed", withRows("2024-10-05,0,0,0,0,0,\"早班,,0,0\n2024-10-06,2,0,0,0,0,,,0,0\n"),
     2, "引号没有配对"},
    {"TextAfterClosingQuote", withRows("2024-10-05,0,0,0,0,0,\"早\"班,,0,0\n"), 2,
     "结尾的引号后面应是逗号或行尾"},
    {"TotalsRowNotLast", withRows("合计,2,0,0,0,0,,,0,0\n2024-10-05,2,0,0,0,0,,,0,0\n"), 2,
     "“合计”行后面还有记录"},
    {"NeitherUtf8NorGbk", withRows("2024-10-05,0,0,0,0,0,\xFF\xFE,,0,0\n"), 2,
     "不是UTF-8编码的文字"},
    {"Utf8CutShort", "\xE6\x97" + kHeader.substr(3) + "\n", 1, "不是UTF-8编码的文字"},
};

class CsvRefusedTest : public ::testing::TestWithParam<Refused> {};

TEST_P(CsvRefusedTest, NamesTheLineAndTheReasonAndGivesNoDays) {
    const Refused& c = GetParam();
    const CsvDays read = readLogCsvDays(c.file);
    // Any problem must leave records empty; only the first problem's line and reason are checked.
    EXPECT_TRUE(read.records.empty());
    ASSERT_FALSE(read.problems.empty());
    EXPECT_EQ(read.problems.front().line, c.line);
    // The reason is matched as a substring of its UTF-8 text.
    EXPECT_NE(utf8(read.problems.front().reason).find(c.reason), std::string::npos)
        << utf8(read.problems.front().reason);
}

INSTANTIATE_TEST_SUITE_P(Files, CsvRefusedTest, ::testing::ValuesIn(kRefused), CaseName());

TEST(LogCsvReaderTest, EveryBadRowIsReportedAndTheMessageShowsTheFirstTen) {
    std::string rows;
    // Twelve rows with 30 G1 hours, beyond the 24 a day allows. The good row that follows must
    // still not be returned.
    for (int d = 1; d <= 12; ++d) rows += "2024-10-" + std::to_string(d) + ",30,0,0,0,0,,,0,0\n";
    rows += "2024-10-20,2,0,0,0,0,,,0,0\n";
    const CsvDays read = readLogCsvDays(withRows(rows));
    ASSERT_EQ(read.problems.size(), 12u);
    EXPECT_TRUE(read.records.empty()) << "a file with any problem gives no days";

    // The path is given as UTF-8 and is quoted back in the message's first line.
    const std::string message = utf8(csvProblemsMessage(u8"/home/u/加班.csv", read.problems));
    EXPECT_EQ(message.find("无法导入“/home/u/加班.csv”，加班记录没有改动：\n第2行：G1时数“30”"), 0u)
        << message;
    EXPECT_NE(message.find("第11行："), std::string::npos);
    EXPECT_EQ(message.find("第12行："), std::string::npos);
    EXPECT_TRUE(message.ends_with("\n……另有2处有误")) << message;
}

}  // namespace
}  // namespace paylog
