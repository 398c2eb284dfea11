// Export files: the workbook as a spreadsheet program reads it (numbers as
// number cells, dates as date cells, the titles in bold and frozen, SUM
// formulas that carry their values), and a full disk, a read-only one or a
// failing step leaving no file and an existing one untouched.

#include "exchange/export_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "exchange/csv_text.h"
#include "exchange/log_export_table.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"
#include "tests/support/temp_dir.h"

namespace paylog::testing {
namespace {

std::vector<LogRecord> threeDays() {
    std::vector<LogRecord> days(3);
    days[0].date = makeDateTime(2024, 10, 1);
    days[0].g3 = 8;
    days[1].date = makeDateTime(2024, 10, 8);
    days[1].g1 = 3;
    days[1].nightShift = 1;
    days[2].date = makeDateTime(2024, 10, 9);
    days[2].g1 = -1;
    days[2].remark = gbk("早班,<晚>&\"夜\"");
    for (LogRecord& day : days) day.weekday = weekdayName(weekdayOf(day.date));
    return days;
}

// The parts of a workbook, unpacked as a spreadsheet program would; the
// unpacking fails on anything that is not a whole zip file.
class WorkbookTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
        PAYLOG_POSIX_ONLY("unpacked with Python, which Wine cannot start");
    }
    std::string part(const std::string& name) { return readBytes(dir() / "unpacked" / name); }

    void unpack(const fs::path& workbook) {
        const std::string command =
            "python3 -c 'import sys, zipfile; "
            "zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' '" +
            utf8Path(workbook) + "' '" + utf8Path(dir() / "unpacked") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << "not a zip file";
    }

    // The cell's element, such as <c r="B2" s="2"><v>3</v></c>.
    static std::string cell(const std::string& sheet, const std::string& reference) {
        const std::regex element("<c r=\"" + reference + "\"[^>]*(/>|>.*?</c>)");
        std::smatch found;
        return std::regex_search(sheet, found, element) ? found.str() : std::string();
    }
};

TEST_F(WorkbookTest, HoldsNumberCellsBoldFrozenTitlesAndSumFormulas) {
    const fs::path target = dir() / u8"加班.xlsx";
    const SaveResult saved =
        saveExport(target, ExportFormat::Xlsx, {logExportTable(threeDays(), true)});
    ASSERT_TRUE(saved.ok) << saved.detail;
    unpack(target);

    EXPECT_NE(part("xl/workbook.xml").find("name=\"加班明细\""), std::string::npos);
    const std::string strings = part("xl/sharedStrings.xml");
    for (const char* title : {"日期", "G1时数", "事假时数", "备注", "星期", "旷工时数", "合计",
                              "早班,&lt;晚&gt;&amp;\"夜\"", "星期二"})
        EXPECT_NE(strings.find(title), std::string::npos) << title;

    const std::string sheet = part("xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                         "state=\"frozen\"/>"),
              std::string::npos)
        << sheet.substr(0, 600);
    const std::string date = std::to_string(int(makeDateTime(2024, 10, 1)));
    EXPECT_TRUE(std::regex_match(cell(sheet, "A2"),
                                 std::regex("<c r=\"A2\" s=\"\\d+\"><v>" + date + "</v></c>")))
        << cell(sheet, "A2");
    EXPECT_TRUE(
        std::regex_match(cell(sheet, "D2"), std::regex("<c r=\"D2\" s=\"\\d+\"><v>8</v></c>")))
        << cell(sheet, "D2");
    EXPECT_TRUE(
        std::regex_match(cell(sheet, "B4"), std::regex("<c r=\"B4\" s=\"\\d+\"><v>-1</v></c>")))
        << cell(sheet, "B4");
    EXPECT_NE(cell(sheet, "G4").find("t=\"s\""), std::string::npos) << "remarks are text";
    // The totals row: formulas over the rows above, with the values the
    // month totals give.
    EXPECT_NE(cell(sheet, "B5").find("<f>SUM(B2:B4)</f><v>2</v>"), std::string::npos)
        << cell(sheet, "B5");
    EXPECT_NE(cell(sheet, "D5").find("<f>SUM(D2:D4)</f><v>8</v>"), std::string::npos);
    EXPECT_NE(cell(sheet, "I5").find("<f>SUM(I2:I4)</f><v>1</v>"), std::string::npos);
    EXPECT_EQ(cell(sheet, "G5"), "") << "the remark is not summed";

    // The titles' style is bold; the dates' shows the day.
    const std::string styles = part("xl/styles.xml");
    EXPECT_NE(styles.find("<b/>"), std::string::npos);
    EXPECT_NE(styles.find("formatCode=\"yyyy-mm-dd\""), std::string::npos);
}

// A remark of two lines (an import can bring one) shows both: its cell
// wraps, and its row is two lines high; the other rows keep theirs.
TEST_F(WorkbookTest, RemarkWithALineBreakShowsEveryLine) {
    std::vector<LogRecord> days = threeDays();
    days[1].remark = gbk("早班\n调休");
    const fs::path target = dir() / u8"加班.xlsx";
    ASSERT_TRUE(saveExport(target, ExportFormat::Xlsx, {logExportTable(days, false)}).ok);
    unpack(target);

    const std::string sheet = part("xl/worksheets/sheet1.xml");
    std::smatch row;
    ASSERT_TRUE(std::regex_search(sheet, row, std::regex("<row r=\"3\"[^>]*>"))) << sheet;
    EXPECT_NE(row.str().find("ht=\"30\""), std::string::npos) << row.str();
    EXPECT_NE(row.str().find("customHeight=\"1\""), std::string::npos) << row.str();
    ASSERT_TRUE(std::regex_search(sheet, row, std::regex("<row r=\"4\"[^>]*>")));
    EXPECT_EQ(row.str().find("ht="), std::string::npos) << row.str();

    // The cell's style is the one style that wraps.
    std::smatch style;
    const std::string remark = cell(sheet, "G3");
    ASSERT_TRUE(std::regex_search(remark, style, std::regex(" s=\"(\\d+)\""))) << remark;
    const std::string styles = part("xl/styles.xml");
    std::smatch cellXfs;
    ASSERT_TRUE(
        std::regex_search(styles, cellXfs, std::regex("<cellXfs[^>]*>([\\s\\S]*?)</cellXfs>")));
    std::vector<std::string> xfs;
    const std::string list = cellXfs[1].str();
    const std::regex xfElement("<xf [^>]*?(/>|>[\\s\\S]*?</xf>)");
    for (std::sregex_iterator xf(list.begin(), list.end(), xfElement), end; xf != end; ++xf)
        xfs.push_back(xf->str());
    const std::size_t index = std::stoul(style[1].str());
    ASSERT_LT(index, xfs.size());
    EXPECT_NE(xfs[index].find("wrapText=\"1\""), std::string::npos) << xfs[index];
    EXPECT_EQ(cell(sheet, "G4").find(" s=\"" + style[1].str() + "\""), std::string::npos)
        << "a remark of one line does not wrap";
}

// A second sheet goes into the same workbook, as the pay history will.
TEST_F(WorkbookTest, EachTableIsASheet) {
    ExportTable second{.name = gbk("工资"),
                       .columns = {{gbk("月份"), ColumnKind::Words, false},
                                   {gbk("应发工资"), ColumnKind::Amount, true}},
                       .rows = {{gbk("2024年1月"), 8000.5}, {gbk("2024年2月"), 7999.25}},
                       .withTotals = true,
                       .totalsLabel = gbk("合计")};
    const fs::path target = dir() / "two.xlsx";
    ASSERT_TRUE(saveExport(target, ExportFormat::Xlsx, {logExportTable({}, true), second}).ok);
    unpack(target);
    const std::string book = part("xl/workbook.xml");
    EXPECT_LT(book.find("name=\"加班明细\""), book.find("name=\"工资\""));
    const std::string sheet = part("xl/worksheets/sheet2.xml");
    EXPECT_NE(cell(sheet, "B4").find("<f>SUM(B2:B3)</f><v>15999.75</v>"), std::string::npos)
        << cell(sheet, "B4");
    EXPECT_NE(part("xl/styles.xml").find("formatCode=\"0.00\""), std::string::npos);
    // An empty table's totals row still reads 0, not a formula over the titles.
    EXPECT_NE(cell(part("xl/worksheets/sheet1.xml"), "B2").find("<v>0</v>"), std::string::npos);
}

TEST_F(TempDirTest, CsvExportIsTheCsvText) {
    const fs::path target = dir() / u8"加班.csv";
    const ExportTable table = logExportTable(threeDays(), true);
    ASSERT_TRUE(saveExport(target, ExportFormat::Csv, {table}).ok);
    EXPECT_EQ(readBytes(target), csvText(table));
}

struct FailingStep {
    const char* name;
    FileOp op;
    int error;
};

class ExportFailureTest : public TempDirTest,
                          public ::testing::WithParamInterface<std::tuple<FailingStep, bool>> {};

// Whichever step fails, the folder holds what it held before: no file, or
// the earlier export byte for byte, and no temporary file.
TEST_P(ExportFailureTest, LeavesTheFolderAsItWas) {
    const auto& [step, xlsx] = GetParam();
    const fs::path target = dir() / (xlsx ? "加班.xlsx" : "加班.csv");
    const ExportFormat format = xlsx ? ExportFormat::Xlsx : ExportFormat::Csv;
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over an earlier export" : "a new file");
        if (existing) writeBytes(target, "earlier export");
        const std::vector<std::string> before = entriesOf(dir());
        const std::string earlier = existing ? readBytes(target) : std::string();
        const auto files = std::make_shared<FailingFileLayer>(step.op, 1, step.error);
        const SaveResult saved =
            saveExport(target, format, {logExportTable(threeDays(), true)}, files);
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.error, step.error);
        EXPECT_EQ(entriesOf(dir()), before);
        if (existing) {
            EXPECT_EQ(readBytes(target), earlier);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ExportFailureTest,
    ::testing::Combine(::testing::Values(FailingStep{"NoPermission", FileOp::CreateNew, EACCES},
                                         FailingStep{"DiskFull", FileOp::Write, ENOSPC},
                                         FailingStep{"SyncFails", FileOp::Fsync, EIO},
                                         FailingStep{"CloseFails", FileOp::Close, EIO},
                                         FailingStep{"RenameFails", FileOp::Rename, EXDEV}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<FailingStep, bool>>& row) {
        return std::string(std::get<0>(row.param).name) + (std::get<1>(row.param) ? "Xlsx" : "Csv");
    });

// A real disk that fills up, and one that turns read-only.
TEST_F(SmallDiskTest, FullOrReadOnlyDiskLeavesNoExportBehind) {
    std::vector<LogRecord> year;
    for (int i = 0; i < 365; ++i) {
        LogRecord day;
        day.date = makeDateTime(2024, 1, 1) + i;
        day.weekday = weekdayName(weekdayOf(day.date));
        day.remark = gbk("一整年的备注");
        year.push_back(day);
    }
    fillDisk();
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Xlsx}) {
        const SaveResult saved = saveExport(dir() / "year", format, {logExportTable(year, true)});
        EXPECT_FALSE(saved.ok);
        EXPECT_EQ(saved.error, ENOSPC) << saved.detail;
        EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"filler"});
    }
    freeDisk();
    makeReadOnly();
    const SaveResult saved =
        saveExport(dir() / "year.csv", ExportFormat::Csv, {logExportTable(year, true)});
    EXPECT_EQ(saved.error, EROFS) << saved.detail;
    EXPECT_TRUE(entriesOf(dir()).empty());
}

}  // namespace
}  // namespace paylog::testing
