#include "calendar/arrangement_file.h"

#include <gtest/gtest.h>

#include <string>

#include "core/date_time.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

int32_t dayNumber(int32_t year, int32_t month, int32_t day) {
    return static_cast<int32_t>(makeDateTime(year, month, day));
}

TEST(ArrangementFile, ReadsYearsFromAFileWithMarkHeaderBlankLinesAndCrLf) {
    const ArrangementFileReading r = readArrangementFile(
        "\xEF\xBB\xBF"
        "date,kind,holiday\r\n"
        "\r\n"
        "2027-02-06,休息,春节\r\n"
        "2027/2/20, 上班 ,春节\r\n"
        "  \r\n"
        "2028-01-01,休息,元旦");
    ASSERT_TRUE(r.problems.empty()) << utf8(arrangementFileMessage(r.problems));
    ASSERT_EQ(r.years.size(), 2u);
    const std::vector<ArrangedDay>& y2027 = r.years.at(2027);
    ASSERT_EQ(y2027.size(), 2u);
    EXPECT_EQ(y2027[0].day, dayNumber(2027, 2, 6));
    EXPECT_EQ(y2027[0].kind, ArrangedKind::Rest);
    EXPECT_EQ(utf8(y2027[0].holiday), "春节");
    EXPECT_EQ(y2027[1].day, dayNumber(2027, 2, 20));
    EXPECT_EQ(y2027[1].kind, ArrangedKind::Work);
    EXPECT_EQ(r.years.at(2028).at(0).day, dayNumber(2028, 1, 1));
}

// As a spreadsheet of an old Mac saves it: a CR alone ends each line.
TEST(ArrangementFile, ReadsLinesEndedByCarriageReturnsAlone) {
    const ArrangementFileReading r = readArrangementFile(
        "date,kind,holiday\r2027-02-06,休息,春节\r2027-02-07,休息,春节\r\r2027-02-20,上班,春节");
    ASSERT_TRUE(r.problems.empty()) << utf8(arrangementFileMessage(r.problems));
    ASSERT_EQ(r.years.at(2027).size(), 3u);
    const ArrangementFileReading bad =
        readArrangementFile("date,kind,holiday\r2027-02-06,休息,春节\r2027-02-30,休息,春节\r");
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_EQ(bad.problems[0].line, 3);
}

// A NUL is no character of a holiday's name; a file saved as UTF-16 has one
// in every other byte.
TEST(ArrangementFile, NulInALineIsRefused) {
    const ArrangementFileReading r =
        readArrangementFile(std::string("date,kind,holiday\n2027-02-06,休息,春\0节\n", 44));
    EXPECT_TRUE(r.years.empty());
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].line, 2);
    EXPECT_EQ(utf8(r.problems[0].reason), "含有空字符（NUL），不是文字；请把文件存为UTF-8编码");
}

TEST(ArrangementFile, TakesAChineseHeaderAndNoHeaderAlike) {
    EXPECT_EQ(readArrangementFile("日期,类别,节日\n2027-10-01,休息,国庆节\n").years.size(), 1u);
    EXPECT_EQ(readArrangementFile("2027-10-01,休息,国庆节\n").years.size(), 1u);
}

TEST(ArrangementFile, EmptyFileGivesNoYearsAndNoProblems) {
    for (const char* bytes : {"", "\xEF\xBB\xBF", "date,kind,holiday\n", "\n\n"}) {
        const ArrangementFileReading r = readArrangementFile(bytes);
        EXPECT_TRUE(r.years.empty());
        EXPECT_TRUE(r.problems.empty());
    }
}

struct BadLineCase {
    const char* name;
    const char* line;  // follows a header and a good line, so it is line 3
    const char* reason;
};

class ArrangementFileBadLine : public testing::TestWithParam<BadLineCase> {};

TEST_P(ArrangementFileBadLine, IsReportedWithItsNumberAndTheWholeFileIgnored) {
    const BadLineCase& c = GetParam();
    const std::string bytes = std::string("date,kind,holiday\n2027-02-06,休息,春节\n") + c.line +
                              "\n2027-02-07,休息,春节\n";
    const ArrangementFileReading r = readArrangementFile(bytes);
    EXPECT_TRUE(r.years.empty());
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].line, 3);
    EXPECT_EQ(utf8(r.problems[0].reason), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ArrangementFileBadLine,
    testing::Values(
        BadLineCase{"NoSuchDay", "2027-02-30,休息,春节", "日期“2027-02-30”不是有效日期"},
        BadLineCase{"NoSuchMonth", "2027-13-01,休息,春节", "日期“2027-13-01”不是有效日期"},
        BadLineCase{"NotADate", "明年春节,休息,春节", "日期“明年春节”不是有效日期"},
        BadLineCase{"MixedSeparators", "2027-02/08,休息,春节", "日期“2027-02/08”不是有效日期"},
        BadLineCase{"TwoDigitYear", "27-02-08,休息,春节", "日期“27-02-08”不是有效日期"},
        BadLineCase{"UnknownKind", "2027-02-08,放假,春节", "类别“放假”应为“休息”或“上班”"},
        // A field of any size is quoted by its start.
        BadLineCase{"HugeField",
                    "2027-02-08,放假放假放假放假放假放假放假放假放假放假放假放假放假放假放假放假放假"
                    "放假放假放假放假放假,春节",
                    "类别“放假放假放假放假放假放假放假放假放假放假放假放假放假放假放假放假…”应为“休息”或“上班”"},
        BadLineCase{"TooFewColumns", "2027-02-08,休息", "应有3列（日期,类别,节日），这一行有2列"},
        BadLineCase{"TooManyColumns", "2027-02-08,休息,春节,多余",
                    "应有3列（日期,类别,节日），这一行有4列"},
        BadLineCase{"NoHolidayName", "2027-02-08,休息, ", "节日名称为空"},
        BadLineCase{"DuplicateDate", "2027-02-06,休息,春节", "日期“2027-02-06”在第2行已经列过"},
        BadLineCase{"DuplicateInTheOtherForm", "2027/2/6,休息,春节",
                    "日期“2027/2/6”在第2行已经列过"},
        BadLineCase{"RestAndWorkOnOneDay", "2027-02-06,上班,春节",
                    "日期“2027-02-06”在第2行是“休息”，这里又是“上班”"},
        // "2027-02-08,休息,春节" saved as GBK, as a spreadsheet may do.
        BadLineCase{"SavedAsGbk", "2027-02-08,\xD0\xDD\xCF\xA2,\xB4\xBA\xBD\xDA",
                    "不是UTF-8文字，请把文件存为UTF-8编码"}),
    CaseName());

TEST(ArrangementFile, ReportsEveryBadLineAndAMessageThatTheFileWasNotUsed) {
    const ArrangementFileReading r =
        readArrangementFile("2027-02-30,休息,春节\n2027-02-06,休息,春节\n2027-02-07,放假,春节\n");
    EXPECT_TRUE(r.years.empty());
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_EQ(r.problems[0].line, 1);
    EXPECT_EQ(r.problems[1].line, 3);
    EXPECT_EQ(utf8(arrangementFileMessage(r.problems)),
              "调休安排.csv 第1行：日期“2027-02-30”不是有效日期\n"
              "调休安排.csv 第3行：类别“放假”应为“休息”或“上班”\n"
              "调休安排.csv 有误，整个文件未被使用：调休安排按程序自带的数据计算。");
}

TEST(ArrangementFile, MessageNamesTenProblemsAndCountsTheRest) {
    std::string bytes;
    for (int i = 0; i < 12; ++i) bytes += "2027-02-30,休息,春节\n";
    const ArrangementFileReading r = readArrangementFile(bytes);
    ASSERT_EQ(r.problems.size(), 12u);
    const std::string message = utf8(arrangementFileMessage(r.problems));
    EXPECT_NE(message.find("第10行"), std::string::npos);
    EXPECT_EQ(message.find("第11行"), std::string::npos);
    EXPECT_NE(message.find("……另有2行有误\n"), std::string::npos);
}

}  // namespace
}  // namespace paylog
