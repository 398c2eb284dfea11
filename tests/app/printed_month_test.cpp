// The print buttons under the grid: a month's sheet printed or saved as a
// PDF file holding the pay page's figures in Chinese, a page for each month
// with records.

#include "export_window_fixture.h"

namespace paylog {
namespace {

TEST_F(ExportWindowTest, PdfOfTheMonthHoldsThePayPagesFigures) {
    if (!havePdfTools()) GTEST_SKIP() << "pdftotext and pdffonts are not installed";
    click("按钮读取数据库");
    click("按钮结果输出");
    forgetDialogs();
    dialogs_.saveFileAnswers.push_back(out("june.pdf"));
    click("按钮存为PDF");
    ASSERT_EQ(dialogs_.saveFiles.size(), 1u);
    EXPECT_EQ(dialogs_.saveFiles[0].fileName, "工资与加班记录-2013年6月.pdf");
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(messageTexts()[0].find("共1页"), std::string::npos) << messageTexts()[0];

    // The text as a reader finds and copies it: ideographs, not the radicals
    // that share their shapes (工, not ⼯), and the digit of "G1".
    const std::string text = extractedText(out("june.pdf"));
    for (const char* label : {"标签G1工资", "标签应发工资", "标签个人所得税代扣", "标签实发工资",
                              "标签正常班时薪", "标签节假日每秒钟薪资"})
        EXPECT_NE(text.find(withoutSpaces(this->text(label))), std::string::npos)
            << this->text(label) << "\n"
            << text;
    for (const char* expected :
         {"个人所得税代扣", "G1工资", "实发工资", "2013年6月工资与加班记录", "个人所得税：", "备注",
          "合计", "G1时数", "端午节", "本月G1最多", "星期一", "页", "小时", "人", "日"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // A remark of two lines is drawn whole, on a row of two lines.
    EXPECT_NE(text.find("早班,\"夜\"调休"), std::string::npos) << text;
    EXPECT_EQ(text.find("2013-07-01"), std::string::npos);
    for (const char* radical : {"⼯", "⽉", "⽇", "⼩", "⼈", "⼀", "⼆", "⻚"})
        EXPECT_EQ(text.find(radical), std::string::npos) << radical;

    // Each font's line: name, type, encoding, then emb, sub, uni, object.
    std::istringstream fonts(output("pdffonts '" + out("june.pdf").string() + "'"));
    int cjkFonts = 0;
    for (std::string line; std::getline(fonts, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
        if (words.size() < 7 || words[0] == "name" || words[0].starts_with("---")) continue;
        EXPECT_EQ(words[words.size() - 5], "yes") << "not embedded: " << line;
        if (line.find("DroidSansFallback") != std::string::npos) ++cjkFonts;
    }
    EXPECT_GE(cjkFonts, 1) << "the Chinese font whose text can be copied";
}

// A day recorded late is printed in its place among the month's days.
TEST_F(ExportWindowTest, PrintedMonthListsItsDaysByDate) {
    if (!havePdfTools()) GTEST_SKIP() << "pdftotext is not installed";
    appendDays("pw", {{june2013(1), LogField::G1, 2}});
    dialogs_.saveFileAnswers.push_back(out("june.pdf"));
    click("按钮存为PDF");
    const std::string text = extractedText(out("june.pdf"));
    const std::size_t first = text.find("2013年6月1日"), third = text.find("2013年6月3日");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(third, std::string::npos) << text;
    EXPECT_LT(first, third) << text;
}

// The printed month is the pay page's month: one computation, the same
// saved months. January 2024 saved with little pay; February computed from
// its records (10 hours G1, 8 hours G2) under either rule: the PDF holds
// every one of the pay page's 26 figures, its rule and no month it did not
// assume.
class MonthOnPaperTest : public LogWindowTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        startUnlocked("pw", {{makeDateTime(2024, 2, 5), LogField::G1, 10},
                             {makeDateTime(2024, 2, 17), LogField::G2, 8}});
    }
    void enterMonth(DateTime day, const char* wage, const char* socialInsurance,
                    const char* housingFund, const char* special) {
        control<QComboBox>("组合框个税计算方法").setCurrentIndex(GetParam());
        control<QLineEdit>("编辑框正常工作时间工资").setText(wage);
        control<QLineEdit>("编辑框社保代扣").setText(socialInsurance);
        control<QLineEdit>("编辑框住房公积金代扣").setText(housingFund);
        control<QLineEdit>("编辑框每月专项附加扣除").setText(special);
        setDateBox(day);
    }
    QTemporaryDir outDir_;
};

TEST_P(MonthOnPaperTest, PdfHoldsThePayPagesFiguresAndNote) {
    if (!havePdfTools()) GTEST_SKIP() << "pdftotext is not installed";
    enterMonth(makeDateTime(2024, 1, 15), "2000", "300", "200", "1000");
    click("按钮保存本月工资");
    ASSERT_EQ(messageTexts(), std::vector<std::string>{"2024年1月的工资已保存。"});
    enterMonth(makeDateTime(2024, 2, 15), "16000", "1680", "1280", "3000");
    click("按钮读取数据库");
    click("按钮结果输出");
    if (GetParam() != kTable2011) {
        // Gross 16,200 + 1,396.50 + 1,489.60 + 500: 8,626.10 taxable, with
        // January's -3,800 saved 4,826.10 to date at 3%: 144.783. Taking
        // January to be like February would withhold 258.79.
        EXPECT_EQ(text("标签个人所得税代扣"), "个人所得税代扣:144.78元");
        EXPECT_EQ(text("标签实发工资"), "实发工资：16081.32元");
    }
    EXPECT_EQ(text("标签个税估算月份"), "");

    control<QTabWidget>("高级选择夹1").setCurrentIndex(1);
    control<QComboBox>("组合框表格年份").setCurrentText(QString::fromUtf8("2024年"));
    control<QComboBox>("组合框表格月份").setCurrentText(QString::fromUtf8("2月"));
    QCoreApplication::processEvents();
    const fs::path pdf = fs::path(outDir_.path().toStdString()) / "february.pdf";
    forgetDialogs();
    dialogs_.saveFileAnswers.push_back(pdf);
    click("按钮存为PDF");
    ASSERT_EQ(dialogs_.saveFiles.size(), 1u);
    EXPECT_EQ(dialogs_.saveFiles[0].fileName, "工资与加班记录-2024年2月.pdf");

    const std::string onPaper = extractedText(pdf);
    for (const PayFigureLabel& label : payFigureLabels())
        EXPECT_NE(onPaper.find(std::string(text(label.label))), std::string::npos)
            << text(label.label) << "\n"
            << onPaper;
    const std::string rule = GetParam() == kTable2011
                                 ? "个人所得税：2011年版（起征点3500元）"
                                 : "个人所得税：2019年起累计预扣法（起征点5000元）";
    EXPECT_NE(onPaper.find(std::string(rule)), std::string::npos) << onPaper;
    EXPECT_EQ(onPaper.find(std::string("按本月数额估算")), std::string::npos) << onPaper;
}

std::string ruleName(const ::testing::TestParamInfo<int>& item) {
    static const char* const kNames[] = {"LawInForce", "Table2011", "Cumulative2019"};
    return kNames[item.param];
}

INSTANTIATE_TEST_SUITE_P(Rules, MonthOnPaperTest,
                         ::testing::Values(kLawInForce, kTable2011, kCumulative2019), ruleName);

// A year prints a page for each month holding records; a month chosen
// prints its page even without records, for its pay figures.
TEST_F(ExportWindowTest, PreviewHasAPageForEachMonthWithRecords) {
    choose("组合框表格月份", "全年");
    click("按钮打印预览");
    ASSERT_EQ(dialogs_.printRequests.size(), 1u);
    EXPECT_EQ(utf8(dialogs_.printRequests[0].title), "工资与加班记录-2013年");
    ASSERT_EQ(dialogs_.previewedPdfs.size(), 1u);
    EXPECT_EQ(pageCount(dialogs_.previewedPdfs[0]), 2);

    choose("组合框表格月份", "5月");
    click("按钮打印预览");
    ASSERT_EQ(dialogs_.previewedPdfs.size(), 2u);
    EXPECT_EQ(pageCount(dialogs_.previewedPdfs[1]), 1);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Months of pay saved in the log: two of 2013 (the grid's year) and one of
// 2014, so that a period shows only its own.
}  // namespace
}  // namespace paylog
