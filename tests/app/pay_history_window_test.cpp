// The pay history from the window: 保存本月工资 keeps the month of the date
// box (asking before it replaces a saved one), the cumulative withholding
// reads the saved months and says which it assumed, and page "个税年度"
// shows a year of them with its reconciliation.

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include "app/kit/dialogs.h"
#include "log/pay_history.h"
#include "log_window_fixture.h"

namespace paylog {
namespace {

constexpr int k2011Table = 1;
constexpr int kCumulative2019 = 2;

class PayHistoryWindowTest : public LogWindowTest {
  protected:
    void SetUp() override { startUnlocked("pw"); }

    // A pay of `gross` with `insurance` of social insurance and nothing else,
    // by the cumulative method, for the month of `day`.
    void enterPay(DateTime day, const char* gross, const char* insurance = "1000") {
        for (const char* zero : {"编辑框考核岗位津贴", "编辑框职务津贴", "编辑框地区津贴",
                                 "编辑框技能津贴", "编辑框特殊岗位津贴", "编辑框夜班津贴",
                                 "编辑框住房公积金代扣", "编辑框伙食费代扣", "编辑框住宿费代扣"})
            control<QLineEdit>(zero).setText("0");
        control<QLineEdit>("编辑框正常工作时间工资").setText(gross);
        control<QLineEdit>("编辑框社保代扣").setText(insurance);
        control<QComboBox>("组合框个税计算方法").setCurrentIndex(kCumulative2019);
        setDateBox(day);
    }
    void savePay(DateTime day, const char* gross, const char* insurance = "1000") {
        enterPay(day, gross, insurance);
        click("按钮保存本月工资");
    }
    std::string computedTax() {
        click("按钮结果输出");
        return text("标签个人所得税代扣");
    }
    std::vector<SavedMonth> savedMonths() {
        EXPECT_TRUE(store_.openTable(logTableName(), "pw"_gbk, /*readOnly=*/true));
        std::vector<SavedMonth> months = savedMonthsOf(store_).value_or(std::vector<SavedMonth>{});
        store_.closeTable();
        return months;
    }
    void showTaxYearPage() {
        window_->show();
        auto& tabs = control<QTabWidget>("高级选择夹1");
        for (int page = 0; page < tabs.count(); ++page)
            if (tabs.tabText(page) == QString::fromUtf8("个税年度")) tabs.setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    std::vector<std::string> tableRow(int row) const {
        const QAbstractItemModel& rows = *control<QTableView>("表格个税年度").model();
        std::vector<std::string> cells;
        for (int column = 0; column < rows.columnCount(); ++column)
            cells.push_back(rows.data(rows.index(row, column)).toString().toStdString());
        return cells;
    }
};

TEST_F(PayHistoryWindowTest, SavesTheDateBoxsMonthWithItsFigures) {
    savePay(makeDateTime(2024, 3, 15), "20000");

    EXPECT_EQ(messageTexts(), std::vector<std::string>{"2024年3月的工资已保存。"});
    const std::vector<SavedMonth> months = savedMonths();
    ASSERT_EQ(months.size(), 1u);
    const SavedMonth& march = months[0];
    EXPECT_EQ(march.year, 2024);
    EXPECT_EQ(march.month, 3);
    EXPECT_EQ(march.grossPay, 20000);
    EXPECT_EQ(march.socialInsurance, 1000);
    EXPECT_EQ(march.taxMethod, TaxMethod::CumulativeWithholding2019);
    // 42000 at 10 % less 2520, minus the 840 of two months like this one.
    EXPECT_EQ(march.taxWithheld, 840);
    EXPECT_EQ(march.netPay, 20000 - 1000 - 840);
    EXPECT_EQ(text("标签个人所得税代扣"), "个人所得税代扣:840元") << "the figures saved are shown";
}

TEST_F(PayHistoryWindowTest, SavedMonthIsReplacedOnlyAfterAskingWithCancelAsDefault) {
    savePay(makeDateTime(2024, 3, 15), "20000");
    forgetDialogs();

    dialogs_.messageAnswers = {kAnswerCancel};
    savePay(makeDateTime(2024, 3, 31), "9000");
    ASSERT_EQ(dialogs_.messages.size(), 1u) << "nothing more after the cancel";
    const MessageRequest& question = dialogs_.messages[0];
    EXPECT_TRUE(utf8(question.text).starts_with("2024年3月的工资已经保存过"))
        << utf8(question.text);
    EXPECT_TRUE(question.cancelIsDefault);
    EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
    ASSERT_EQ(savedMonths().size(), 1u);
    EXPECT_EQ(savedMonths()[0].grossPay, 20000);

    forgetDialogs();
    dialogs_.messageAnswers = {kAnswerOk};
    savePay(makeDateTime(2024, 3, 31), "9000");
    EXPECT_EQ(messageTexts().back(), "2024年3月的工资已替换为本次计算的结果。");
    ASSERT_EQ(savedMonths().size(), 1u);
    EXPECT_EQ(savedMonths()[0].grossPay, 9000);
}

// The figures of a month whose working days are none are no numbers: the
// save is refused rather than keeping them.
TEST_F(PayHistoryWindowTest, MonthOfNoNumberIsNotSaved) {
    enterPay(makeDateTime(2024, 3, 15), "20000");
    control<QLineEdit>("编辑框正常工作天数").setText("0");
    click("按钮保存本月工资");
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(messageTexts()[0].find("未保存"), std::string::npos) << messageTexts()[0];
    EXPECT_TRUE(savedMonths().empty());
}

// 14000 a month above the threshold; January saved at 4000 with 120 withheld.
TEST_F(PayHistoryWindowTest, WithholdingReadsTheSavedMonthsAndNamesTheAssumedOnes) {
    enterPay(makeDateTime(2024, 3, 15), "20000");
    EXPECT_EQ(computedTax(), "个人所得税代扣:840元");
    EXPECT_EQ(text("标签个税估算月份"), "1–2月按本月数额估算");

    savePay(makeDateTime(2024, 1, 15), "10000");
    enterPay(makeDateTime(2024, 3, 15), "20000");
    // 32000 at 3 %, less January's 120 and February's assumed 420.
    EXPECT_EQ(computedTax(), "个人所得税代扣:420元");
    EXPECT_EQ(text("标签个税估算月份"), "2月按本月数额估算");

    savePay(makeDateTime(2024, 2, 15), "20000");
    enterPay(makeDateTime(2024, 3, 15), "20000");
    EXPECT_EQ(computedTax(), "个人所得税代扣:420元");
    EXPECT_EQ(text("标签个税估算月份"), "") << "no month was assumed";
}

TEST_F(PayHistoryWindowTest, Table2011NeedsNoNote) {
    enterPay(makeDateTime(2024, 3, 15), "20000");
    control<QComboBox>("组合框个税计算方法").setCurrentIndex(k2011Table);
    computedTax();
    EXPECT_EQ(text("标签个税估算月份"), "");
}

// January 10000 and February 20000, 1000 insurance each: taxable 4000 and
// 14000; 18000 a year is far below the 60000 deduction, so all 540 withheld
// comes back.
TEST_F(PayHistoryWindowTest, TaxYearPageListsTheYearWithTotalsAndReconciliation) {
    savePay(makeDateTime(2024, 1, 15), "10000");
    savePay(makeDateTime(2024, 2, 15), "20000");
    savePay(makeDateTime(2023, 12, 15), "30000");
    setDateBox(makeDateTime(2024, 2, 15));
    showTaxYearPage();

    EXPECT_EQ(control<QComboBox>("组合框个税年份").currentText().toStdString(), "2024年");
    const QAbstractItemModel& rows = *control<QTableView>("表格个税年度").model();
    ASSERT_EQ(rows.rowCount(), 3) << "two months and the totals";
    EXPECT_EQ(tableRow(0)[0], "1月");
    EXPECT_EQ(tableRow(2)[0], "合计");
    // Money with two decimals, as in every tax table.
    EXPECT_EQ(tableRow(0), (std::vector<std::string>{"1月", "10000.00", "1000.00", "0.00",
                                                     "4000.00", "120.00", "8880.00"}));
    EXPECT_NE(std::find(tableRow(2).begin(), tableRow(2).end(), "30000.00"), tableRow(2).end());
    EXPECT_NE(std::find(tableRow(2).begin(), tableRow(2).end(), "540.00"), tableRow(2).end());
    const std::string reconciliation = text("标签年度汇算");
    EXPECT_NE(reconciliation.find("应退税款：540.00元"), std::string::npos) << reconciliation;
    EXPECT_NE(text("标签年度汇算说明").find("其他"), std::string::npos);

    control<QComboBox>("组合框个税年份").setCurrentText(QString::fromUtf8("2023年"));
    EXPECT_EQ(rows.rowCount(), 2) << "December and the totals";
}

// The same two months (30000 income, 2000 insurance): a bonus of 36001 taxed
// on its own falls into the 10 % row (3600.10 less 210); with the year's
// income it fills the unused deductions and leaves 4001 at 3 %.
TEST_F(PayHistoryWindowTest, BonusIsTaxedBothWaysWhileTheSeparateOptionLasts) {
    savePay(makeDateTime(2024, 1, 15), "10000");
    savePay(makeDateTime(2024, 2, 15), "20000");
    savePay(makeDateTime(2028, 1, 15), "10000");
    setDateBox(makeDateTime(2024, 2, 15));
    showTaxYearPage();
    control<QLineEdit>("编辑框年终奖").setText("36001");

    EXPECT_EQ(text("标签年终奖计税"),
              "单独计税：年终奖个税3390.10元，全年个税3390.10元\n"
              "并入综合所得：全年个税120.03元\n"
              "并入综合所得较低，少缴3270.07元");

    control<QComboBox>("组合框个税年份").setCurrentText(QString::fromUtf8("2028年"));
    const std::string after2027 = text("标签年终奖计税");
    EXPECT_EQ(after2027.find("单独计税："), std::string::npos) << after2027;
    EXPECT_NE(after2027.find("并入综合所得：全年个税"), std::string::npos) << after2027;
}

// A job begun in July 2024, chosen on page "个税年度": kept in the log, and
// the pay page's withholding counts the months from July alone. 14000 a
// month above the threshold.
TEST_F(PayHistoryWindowTest, FirstMonthWithTheEmployerIsKeptAndCountsFromIt) {
    enterPay(makeDateTime(2024, 8, 15), "20000");
    EXPECT_EQ(computedTax(), "个人所得税代扣:1400元");
    showTaxYearPage();
    QComboBox& firstMonth = control<QComboBox>("组合框入职月份");
    EXPECT_EQ(firstMonth.currentText().toStdString(), "1月");

    firstMonth.setCurrentIndex(6);
    emit firstMonth.activated(6);
    EXPECT_TRUE(messageTexts().empty());
    // 28000 to August owes 840, less July's 420; the pay page follows.
    EXPECT_EQ(text("标签个人所得税代扣"), "个人所得税代扣:420元");
    EXPECT_EQ(text("标签个税估算月份"), "7月按本月数额估算");

    closeWindow();
    startWindow({Text("pw")});
    setDateBox(makeDateTime(2024, 8, 15));
    showTaxYearPage();
    EXPECT_EQ(control<QComboBox>("组合框入职月份").currentText().toStdString(), "7月");
    control<QTabWidget>("高级选择夹1").setCurrentIndex(0);
    setDateBox(makeDateTime(2023, 8, 15));
    showTaxYearPage();
    EXPECT_EQ(control<QComboBox>("组合框入职月份").currentText().toStdString(), "1月")
        << "another year begins in January";
}

// A first month the log cannot keep is named, and the box shows the month
// kept.
TEST_F(PayHistoryWindowTest, FirstMonthThatCannotBeSavedIsNamed) {
    setDateBox(makeDateTime(2024, 8, 15));
    showTaxYearPage();
    files_->full = true;
    QComboBox& firstMonth = control<QComboBox>("组合框入职月份");
    firstMonth.setCurrentIndex(6);
    emit firstMonth.activated(6);
    files_->full = false;
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_TRUE(messageTexts()[0].starts_with("2024年的入职月份未能保存。")) << messageTexts()[0];
    EXPECT_EQ(firstMonth.currentText().toStdString(), "1月");
}

}  // namespace
}  // namespace paylog
