// The tax method and monthly special deduction of page "设置": the pay
// calculation uses them with the date box's month (by default the law in
// force in it), names the rule it used beside the tax, and they survive a
// restart; a choice an earlier version stored keeps its meaning.

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <ostream>

#include "app/kit/qt_text.h"
#include "tests/support/case_name.h"
#include "window_fixture.h"

namespace paylog {
namespace {

constexpr int kLawInForce = 0;
constexpr int k2011Table = 1;
constexpr int kCumulative2019 = 2;

class TaxChoiceTest : public WindowTest {
  protected:
    QComboBox& method() const { return control<QComboBox>("组合框个税计算方法"); }
    QLineEdit& deduction() const { return control<QLineEdit>("编辑框每月专项附加扣除"); }
};

TEST_F(TaxChoiceTest, StartsWithTheLawInForceAndNoDeduction) {
    EXPECT_EQ(method().currentIndex(), kLawInForce);
    EXPECT_EQ(method().currentText(), QString::fromUtf8("按所选月份适用的税法"));
    EXPECT_EQ(method().itemText(k2011Table), QString::fromUtf8("2011年版（起征点3500元）"));
    EXPECT_EQ(method().itemText(kCumulative2019),
              QString::fromUtf8("2019年起累计预扣法（起征点5000元）"));
    EXPECT_EQ(deduction().text(), "0");
    EXPECT_EQ(method().count(), 3);
}

TEST_F(TaxChoiceTest, LongestMethodShowsWhole) {
    EXPECT_LE(method().sizeHint().width(), method().width());
}

TEST_F(TaxChoiceTest, ChoiceSurvivesARestart) {
    method().setCurrentIndex(kCumulative2019);
    deduction().setText("1500");
    restartWindow();
    EXPECT_EQ(method().currentIndex(), kCumulative2019);
    EXPECT_EQ(deduction().text(), "1500");
}

// The settings file an earlier version wrote names its choice, which stays;
// without the key the law in force is chosen.
struct StoredChoiceCase {
    const char* name;
    const char* file;  // UTF-8
    int method;
};

void PrintTo(const StoredChoiceCase& c, std::ostream* os) { *os << c.name; }

class StoredChoiceTest : public UnstartedWindowTest,
                         public ::testing::WithParamInterface<StoredChoiceCase> {};

TEST_P(StoredChoiceTest, KeepsItsMeaning) {
    writeSettingsFile(GetParam().file);
    answerGate();
    startWindow();
    EXPECT_EQ(control<QComboBox>("组合框个税计算方法").currentIndex(), GetParam().method);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Settings, StoredChoiceTest, ::testing::Values(
    StoredChoiceCase{"Table2011", "[工资总项目]\n个税计算方法=2011\n", k2011Table},
    StoredChoiceCase{"Cumulative2019", "[工资总项目]\n个税计算方法=2019\n", kCumulative2019},
    StoredChoiceCase{"NoKey", "[工资总项目]\n正常工作时间工资=3000\n", kLawInForce}),
    CaseName());
// clang-format on

struct TaxCase {
    const char* name;
    int method;
    const char* deduction;
    QDate day;  // the date box's month is the month paid
    const char* taxLabel;
    const char* rule;  // beside the tax
};

void PrintTo(const TaxCase& c, std::ostream* os) { *os << c.name; }

class TaxFigureTest : public TaxChoiceTest, public ::testing::WithParamInterface<TaxCase> {};

// Gross 20000 with 1000 social insurance: 14000 a month above 5000 under the
// cumulative method, 15500 above 3500 under the 2011 table.
TEST_P(TaxFigureTest, PayButtonUsesTheChosenMethod) {
    const TaxCase& c = GetParam();
    for (const char* zero :
         {"编辑框考核岗位津贴", "编辑框职务津贴", "编辑框地区津贴", "编辑框技能津贴",
          "编辑框特殊岗位津贴", "编辑框夜班津贴", "编辑框住房公积金代扣"})
        control<QLineEdit>(zero).setText("0");
    control<QLineEdit>("编辑框正常工作时间工资").setText("20000");
    control<QLineEdit>("编辑框社保代扣").setText("1000");
    method().setCurrentIndex(c.method);
    deduction().setText(c.deduction);
    control<QDateEdit>("日期框1").setDate(c.day);

    QTest::mouseClick(&control<QPushButton>("按钮结果输出"), Qt::LeftButton);
    EXPECT_EQ(control<QLabel>("标签应发工资").text(), QString::fromUtf8("应发工资：20000元"));
    EXPECT_EQ(control<QLabel>("标签个人所得税代扣").text(), QString::fromUtf8(c.taxLabel));
    EXPECT_EQ(control<QLabel>("标签个税计税方法").text(), QString::fromUtf8(c.rule));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Methods, TaxFigureTest, ::testing::Values(
    // 15500 at 25 % less 1005.
    TaxCase{"Table2011IgnoresTheDeduction", k2011Table, "1000", QDate(2013, 8, 15), "个人所得税代扣:2870元", "（2011税率表）"},
    // 112000 at 10 % less 2520, minus 98000 at 10 % less 2520.
    TaxCase{"CumulativeInAugust", kCumulative2019, "0", QDate(2013, 8, 15), "个人所得税代扣:1400元", "（2019累计预扣）"},
    // 104000 and 91000 with 1000 a month deducted.
    TaxCase{"CumulativeWithSpecialDeduction", kCumulative2019, "1000", QDate(2013, 8, 15), "个人所得税代扣:1300元", "（2019累计预扣）"},
    // 14000 at 3 %.
    TaxCase{"CumulativeInJanuary", kCumulative2019, "0", QDate(2013, 1, 15), "个人所得税代扣:420元", "（2019累计预扣）"},
    // The law in force: the 2011 table to September 2018; from October
    // 14000 above 5000 at 20 % less 1410; from 2019 the cumulative method.
    TaxCase{"LawInForce2013", kLawInForce, "1000", QDate(2013, 8, 15), "个人所得税代扣:2870元", "（2011税率表）"},
    TaxCase{"LawInForceSeptember2018", kLawInForce, "0", QDate(2018, 9, 30), "个人所得税代扣:2870元", "（2011税率表）"},
    TaxCase{"LawInForceOctober2018", kLawInForce, "0", QDate(2018, 10, 1), "个人所得税代扣:1390元", "（2018税率表）"},
    TaxCase{"LawInForceAugust2024", kLawInForce, "1000", QDate(2024, 8, 15), "个人所得税代扣:1300元", "（2019累计预扣）"}),
    CaseName());
// clang-format on

}  // namespace
}  // namespace paylog
