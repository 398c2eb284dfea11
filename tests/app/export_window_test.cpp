// The export buttons under the grid: the grid's period to a CSV file or a
// workbook through the save dialog, with the period's saved months of pay
// as the workbook's sheet "工资" or a CSV file of their own, the question
// before an existing file is replaced, and a full disk leaving nothing
// behind.

#include "export_window_fixture.h"

namespace paylog {
namespace {

TEST_F(ExportWindowTest, CsvOfTheGridsMonthWithItsTotals) {
    dialogs_.saveFileAnswers.push_back(out("june.csv"));
    click("按钮导出CSV");

    ASSERT_EQ(dialogs_.saveFiles.size(), 1u);
    const SaveFileRequest& asked = dialogs_.saveFiles[0];
    EXPECT_EQ(asked.fileName, "加班记录-2013年6月.csv");
    EXPECT_EQ(asked.extension, "csv");
    EXPECT_NE(utf8(asked.note).find("没有密码保护"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(asked.folder)) << asked.folder;

    const std::string csv = fileBytes(out("june.csv"));
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(csv.substr(3, csv.find("\r\n") - 3),
              "日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数");
    EXPECT_NE(csv.find("\r\n2013-06-10,0,0,0,0,0,\"早班,\"\"夜\"\"\n调休\",星期一,0,0\r\n"),
              std::string::npos)
        << csv;
    EXPECT_EQ(csv.find("2013-07-01"), std::string::npos) << "July is not the grid's month";
    EXPECT_TRUE(csv.ends_with("\r\n合计,2,10,0,0,0,,,1,0\r\n")) << csv;
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(messageTexts()[0].find("已导出3天的记录"), std::string::npos) << messageTexts()[0];
    EXPECT_NE(messageTexts()[0].find("没有密码保护"), std::string::npos);
}

TEST_F(ExportWindowTest, WholeLogWithoutTotalsWhenUnticked) {
    choose("组合框表格年份", "全部");
    control<QCheckBox>("选择框导出合计行").setChecked(false);
    dialogs_.saveFileAnswers.push_back(out("all.csv"));
    click("按钮导出CSV");
    ASSERT_EQ(dialogs_.saveFiles.size(), 1u);
    EXPECT_EQ(dialogs_.saveFiles[0].fileName, "加班记录-全部.csv");
    const std::string csv = fileBytes(out("all.csv"));
    EXPECT_NE(csv.find("\r\n2013-07-01,0,0,8,"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("合计"), std::string::npos) << csv;
}

TEST_F(ExportWindowTest, CancelledDialogWritesNothing) {
    click("按钮导出Excel");
    EXPECT_EQ(dialogs_.saveFiles.size(), 1u);
    EXPECT_TRUE(filesOut().empty());
    EXPECT_TRUE(dialogs_.messages.empty());
}

// The question comes before anything is written; Return answers Cancel.
TEST_F(ExportWindowTest, ExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    std::ofstream(out("june.xlsx")) << "kept";
    dialogs_.saveFileAnswers = {out("june.xlsx"), out("june.xlsx")};
    dialogs_.messageAnswers = {kAnswerCancel, kAnswerOk};

    click("按钮导出Excel");
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages[0].cancelIsDefault);
    EXPECT_NE(messageTexts()[0].find("已经存在"), std::string::npos) << messageTexts()[0];
    EXPECT_EQ(fileBytes(out("june.xlsx")), "kept");

    forgetDialogs();
    click("按钮导出Excel");
    EXPECT_EQ(fileBytes(out("june.xlsx")).substr(0, 2), "PK") << "a zip file";
    EXPECT_EQ(filesOut(), std::vector<std::string>{"june.xlsx"});
}

// Every file the buttons write: on a full disk the user is told why in
// words, and neither the file nor a piece of it is left behind.
TEST_F(ExportWindowTest, FullDiskLeavesNoFileBehind) {
    files_->full = true;
    for (const auto& [button, name] : {std::pair{"按钮导出CSV", "a.csv"},
                                       {"按钮导出Excel", "a.xlsx"},
                                       {"按钮存为PDF", "a.pdf"}}) {
        SCOPED_TRACE(button);
        forgetDialogs();
        dialogs_.saveFileAnswers.push_back(out(name));
        click(button);
        ASSERT_EQ(dialogs_.messages.size(), 1u);
        EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Error);
        EXPECT_NE(messageTexts()[0].find("文件没有保存"), std::string::npos) << messageTexts()[0];
        EXPECT_NE(messageTexts()[0].find("磁盘"), std::string::npos) << messageTexts()[0];
        EXPECT_TRUE(filesOut().empty());
    }
}

TEST_F(ExportWindowTest, ReadOnlyFolderIsRefusedInWords) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    fs::permissions(outDir_.path().toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
    dialogs_.saveFileAnswers.push_back(out("june.csv"));
    click("按钮导出CSV");
    fs::permissions(outDir_.path().toStdString(), fs::perms::owner_all);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_NE(messageTexts()[0].find("文件没有保存"), std::string::npos) << messageTexts()[0];
    EXPECT_TRUE(filesOut().empty());
}

// The month read from the log and computed on the pay page: its sheet in
// the PDF file holds the same figures, the tax rule, the days with their
// totals and the month's limits, in embedded fonts, as text that a reader
// can copy and find.
class PayExportWindowTest : public ExportWindowTest {
  protected:
    void SetUp() override {
        ExportWindowTest::SetUp();
        const std::vector<SavedMonth> months{
            {.year = 2013,
             .month = 5,
             .grossPay = 5000,
             .housingFund = 120,
             .socialInsurance = 175.6,
             .taxWithheld = 36.3,
             .netPay = 4668.1},
            {.year = 2013,
             .month = 6,
             .grossPay = 5113.216,
             .housingFund = 120,
             .socialInsurance = 175.6,
             .taxWithheld = 39.53,
             .netPay = 4778.086},
            {.year = 2014, .month = 1, .grossPay = 9000, .taxWithheld = 345, .netPay = 8655},
        };
        for (const SavedMonth& month : months)
            ASSERT_EQ(savePayMonth(store_, "pw", month).status, SaveMonthStatus::Saved);
    }
    // A part of a workbook as a spreadsheet program unpacks it; empty when
    // the workbook has no such part.
    static std::string workbookPart(const fs::path& workbook, const std::string& part) {
        return output(
            "python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
            "sys.stdout.buffer.write(z.read(sys.argv[2]) if sys.argv[2] in z.namelist() "
            "else b\"\")' '" +
            workbook.string() + "' '" + part + "'");
    }
    // The cell's element, such as <c r="B2" s="2"><v>3</v></c>.
    static std::string cell(const std::string& sheet, const std::string& reference) {
        const std::regex element("<c r=\"" + reference + "\"[^>]*(/>|>.*?</c>)");
        std::smatch found;
        return std::regex_search(sheet, found, element) ? found.str() : std::string();
    }
    static std::string styleOf(const std::string& cellElement) {
        std::smatch found;
        return std::regex_search(cellElement, found, std::regex(" s=\"(\\d+)\"")) ? found[1].str()
                                                                                  : std::string();
    }
};

TEST_F(PayExportWindowTest, WorkbookOfAYearHasTheSheetOfItsSavedMonths) {
    choose("组合框表格月份", "全年");
    dialogs_.saveFileAnswers.push_back(out("2013.xlsx"));
    click("按钮导出Excel");
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(messageTexts()[0].find("4天的记录和2个月的工资"), std::string::npos)
        << messageTexts()[0];
    EXPECT_NE(messageTexts()[0].find("没有密码保护"), std::string::npos);

    const fs::path book = out("2013.xlsx");
    EXPECT_NE(workbookPart(book, "xl/workbook.xml").find("name=\"工资\""), std::string::npos);
    const std::string days = workbookPart(book, "xl/worksheets/sheet1.xml");
    const std::string pay = workbookPart(book, "xl/worksheets/sheet2.xml");
    ASSERT_FALSE(pay.empty());
    EXPECT_NE(pay.find("<pane ySplit=\"1\" topLeftCell=\"A2\""), std::string::npos) << pay;
    EXPECT_EQ(styleOf(cell(pay, "A1")), styleOf(cell(days, "A1"))) << "bold as the days' titles";
    EXPECT_NE(styleOf(cell(pay, "A1")), "");

    // Numbers are number cells; the amounts share a style, the two-decimal one.
    EXPECT_TRUE(
        std::regex_match(cell(pay, "A2"), std::regex("<c r=\"A2\" s=\"\\d+\"><v>2013</v></c>")))
        << cell(pay, "A2");
    EXPECT_TRUE(
        std::regex_match(cell(pay, "B3"), std::regex("<c r=\"B3\" s=\"\\d+\"><v>6</v></c>")))
        << cell(pay, "B3");
    EXPECT_NE(cell(pay, "C3").find("<v>5113.216</v>"), std::string::npos) << cell(pay, "C3");
    EXPECT_EQ(styleOf(cell(pay, "C3")), styleOf(cell(pay, "G2")));
    EXPECT_NE(styleOf(cell(pay, "C3")), styleOf(cell(pay, "A2")));
    EXPECT_NE(cell(pay, "H2").find("t=\"s\""), std::string::npos) << "the rule is text";
    EXPECT_NE(workbookPart(book, "xl/styles.xml").find("formatCode=\"0.00\""), std::string::npos);
    EXPECT_EQ(cell(pay, "A5"), "") << "2014 is not the grid's year";

    // The totals row adds up the money, never the years or months.
    EXPECT_NE(cell(pay, "A4").find("t=\"s\""), std::string::npos) << cell(pay, "A4");
    EXPECT_EQ(cell(pay, "B4"), "");
    EXPECT_NE(cell(pay, "C4").find("<f>SUM(C2:C3)</f><v>10113.216</v>"), std::string::npos)
        << cell(pay, "C4");
    EXPECT_NE(cell(pay, "G4").find("<f>SUM(G2:G3)</f>"), std::string::npos) << cell(pay, "G4");
    EXPECT_EQ(cell(pay, "H4"), "");
    const std::string strings = workbookPart(book, "xl/sharedStrings.xml");
    for (const char* words : {"年份", "实发工资", "2011年版", "合计"})
        EXPECT_NE(strings.find(words), std::string::npos) << words;
}

TEST_F(PayExportWindowTest, CsvOfTheMonthWritesItsPayBesideTheDays) {
    control<QCheckBox>("选择框导出合计行").setChecked(false);
    dialogs_.saveFileAnswers.push_back(out("june.csv"));
    click("按钮导出CSV");
    EXPECT_EQ(filesOut().size(), 2u);
    EXPECT_NE(fileBytes(out("june.csv")).find("\r\n2013-06-03,2,"), std::string::npos);
    EXPECT_EQ(fileBytes(out("june-工资.csv")),
              "\xEF\xBB\xBF年份,月份,应发工资,住房公积金,社保,专项附加扣除,个人所得税,计税方法,"
              "实发工资\r\n2013,6,5113.216,120,175.6,0,39.53,2011年版,4778.086\r\n");
    ASSERT_EQ(messageTexts().size(), 1u);
    const std::string told = messageTexts()[0];
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Information);
    for (const char* named :
         {"已导出3天的记录到", "june.csv", "1个月的工资到", "june-工资.csv", "没有密码保护"})
        EXPECT_NE(told.find(named), std::string::npos) << named << "\n" << told;
}

// A period without saved months exports its days alone: no empty sheet, no
// second file, and the message does not speak of pay.
TEST_F(PayExportWindowTest, PeriodWithoutSavedMonthsHasNoPay) {
    choose("组合框表格月份", "7月");
    dialogs_.saveFileAnswers = {out("july.xlsx"), out("july.csv")};
    click("按钮导出Excel");
    click("按钮导出CSV");
    EXPECT_EQ(workbookPart(out("july.xlsx"), "xl/worksheets/sheet2.xml"), "");
    EXPECT_NE(workbookPart(out("july.xlsx"), "xl/worksheets/sheet1.xml"), "");
    std::vector<std::string> files = filesOut();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"july.csv", "july.xlsx"}));
    ASSERT_EQ(messageTexts().size(), 2u);
    for (const std::string& told : messageTexts())
        EXPECT_EQ(told.find("工资"), std::string::npos) << told;
}

// The second file is asked about like the first before anything is written;
// OK for the days' file and Cancel for the pay file leaves both as they
// were, and says so.
TEST_F(PayExportWindowTest, ExistingPayFileIsReplacedOnlyWhenTheUserAgrees) {
    std::ofstream(out("june.csv")) << "days kept";
    std::ofstream(out("june-工资.csv")) << "kept";
    dialogs_.saveFileAnswers = {out("june.csv"), out("june.csv")};
    dialogs_.messageAnswers = {kAnswerOk, kAnswerCancel, kAnswerOk, kAnswerOk, kAnswerOk};

    click("按钮导出CSV");
    ASSERT_EQ(dialogs_.messages.size(), 3u) << "two questions, then what happened";
    EXPECT_TRUE(dialogs_.messages[1].cancelIsDefault);
    EXPECT_NE(messageTexts()[1].find("june-工资.csv”已经存在"), std::string::npos)
        << messageTexts()[1];
    EXPECT_EQ(dialogs_.messages[2].icon, MessageIcon::Information);
    for (const char* named : {"没有导出", "june-工资.csv”没有替换", "june.csv”也没有写入"})
        EXPECT_NE(messageTexts()[2].find(named), std::string::npos) << messageTexts()[2];
    EXPECT_EQ(fileBytes(out("june.csv")), "days kept");
    EXPECT_EQ(fileBytes(out("june-工资.csv")), "kept");

    forgetDialogs();
    click("按钮导出CSV");
    EXPECT_EQ(filesOut().size(), 2u);
    EXPECT_TRUE(fileBytes(out("june-工资.csv")).ends_with(",4778.086\r\n"));
}

// A folder under the pay file's name is named before anything is written:
// no question whether to replace it, and no file of the pair alone.
TEST_F(PayExportWindowTest, FolderUnderThePayFilesNameIsNamedBeforeAnythingIsWritten) {
    fs::create_directory(out("june-工资.csv"));
    dialogs_.saveFileAnswers.push_back(out("june.csv"));
    click("按钮导出CSV");
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Error);
    const std::string told = messageTexts()[0];
    for (const char* named : {"文件没有保存", "june-工资.csv", "是一个文件夹"})
        EXPECT_NE(told.find(named), std::string::npos) << named << "\n" << told;
    EXPECT_EQ(filesOut(), std::vector<std::string>{"june-工资.csv"});
    EXPECT_TRUE(fs::is_empty(out("june-工资.csv")));
}

TEST_F(PayExportWindowTest, FullDiskLeavesNeitherFileBehind) {
    files_->full = true;
    for (const auto& [button, name] :
         {std::pair{"按钮导出CSV", "a.csv"}, {"按钮导出Excel", "a.xlsx"}}) {
        SCOPED_TRACE(button);
        forgetDialogs();
        dialogs_.saveFileAnswers.push_back(out(name));
        click(button);
        ASSERT_EQ(dialogs_.messages.size(), 1u);
        EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Error);
        EXPECT_NE(messageTexts()[0].find("文件没有保存"), std::string::npos) << messageTexts()[0];
        EXPECT_TRUE(filesOut().empty());
    }
}

}  // namespace
}  // namespace paylog
