// The window from the keyboard: Return in a pay box computes, each main
// button has a key named in its tooltip, Ctrl+1 … open the pages, and Tab
// goes through every page in the order the eye reads it.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <string>
#include <vector>

#include "app/window/shortcuts.h"
#include "tests/support/case_name.h"
#include "window_fixture.h"

namespace paylog {
namespace {

using Names = std::vector<std::string>;

// One line, so that a difference reads as names.
std::string joined(const Names& names) {
    std::string line;
    for (const std::string& name : names) line += (line.empty() ? "" : " ") + name;
    return line;
}

class KeyboardTest : public WindowTest {
  protected:
    TabControl& tabs() const { return control<TabControl>("高级选择夹1"); }

    void showPage(int page) const {
        tabs().setCurrentIndex(page);
        QApplication::processEvents();
    }

    // Keys go to whatever has the focus, as they would from the keyboard.
    static void press(const QKeySequence& key) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : QApplication::activeWindow(), Qt::Key(key[0].key()),
                        key[0].keyboardModifiers());
    }

    // Tab from `first` until the focus leaves its page or comes back. The
    // date box takes one Tab per part of the date; it is named once.
    Names tabChainFrom(const char* first) const {
        QWidget& start = control<QWidget>(first);
        const QWidget* page = tabs().currentWidget();
        start.setFocus(Qt::TabFocusReason);
        Names chain;
        for (QWidget* w = &start; w && page->isAncestorOf(w);) {
            const std::string name = w->objectName().toStdString();
            if (chain.empty() || chain.back() != name) chain.push_back(name);
            QTest::keyClick(w, Qt::Key_Tab);
            w = QApplication::focusWidget();
            if (w == &start || chain.size() > 100) break;
        }
        return chain;
    }
};

// 编辑框社保代扣 after typing 500, and every other box of the page.
TEST_F(KeyboardTest, ReturnInAnyPayBoxComputes) {
    QLabel& netPay = control<QLabel>("标签实发工资");
    QLineEdit& insurance = control<QLineEdit>("编辑框社保代扣");
    const QString before = netPay.text();
    insurance.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&insurance, "500");
    EXPECT_EQ(netPay.text(), before) << "typing alone computes nothing";
    QTest::keyClick(&insurance, Qt::Key_Return);
    EXPECT_NE(netPay.text(), before);

    for (QLineEdit* box : tabs().widget(0)->findChildren<QLineEdit*>()) {
        if (!box->objectName().startsWith(QString::fromUtf8("编辑框"))) continue;
        netPay.setText("-");
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, box == &insurance ? Qt::Key_Enter : Qt::Key_Return);
        EXPECT_NE(netPay.text(), "-") << box->objectName().toStdString();
    }
}

struct ButtonKey {
    const char* name;
    const char* button;
    int page;  // where the button is
    QKeySequence (*key)();
};

void PrintTo(const ButtonKey& c, std::ostream* os) { *os << c.name; }

class ButtonKeyTest : public KeyboardTest, public ::testing::WithParamInterface<ButtonKey> {};

// The key clicks its button on the button's page, and nowhere else.
TEST_P(ButtonKeyTest, ClicksItsButtonOnlyWhereTheButtonShows) {
    const ButtonKey& c = GetParam();
    QPushButton& button = control<QPushButton>(c.button);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    EXPECT_TRUE(button.toolTip().contains(c.key().toString(QKeySequence::NativeText)))
        << button.toolTip().toStdString();

    showPage(c.page == 0 ? 1 : 0);
    press(c.key());
    QTest::qWait(300);  // a key click animates the button for a moment
    EXPECT_EQ(clicks.count(), 0);

    showPage(c.page);
    press(c.key());
    QTRY_COMPARE(clicks.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonKeyTest,
                         ::testing::Values(ButtonKey{"Compute", "按钮结果输出", 0, computeKey},
                                           ButtonKey{"Record", "按钮加班记录", 0, recordKey},
                                           ButtonKey{"GridRefresh", "按钮表格刷新", 1,
                                                     gridRefreshKey}),
                         CaseName());

// However many pages there are, each has its key, named in its tab's tooltip.
TEST_F(KeyboardTest, CtrlAndTheNumberOpensEachPage) {
    ASSERT_GE(tabs().count(), 4);
    for (int page = tabs().count() - 1; page >= 0; --page) {
        const QKeySequence key = pageKey(page);
        EXPECT_EQ(key, QKeySequence(QString("Ctrl+%1").arg(page + 1)));
        press(key);
        EXPECT_EQ(tabs().currentIndex(), page);
        EXPECT_EQ(tabs().tabToolTip(page), key.toString(QKeySequence::NativeText));
    }
}

TEST_F(KeyboardTest, UsagePageListsEveryKey) {
    const QString help = control<QLabel>("标签快捷键与调休说明").text();
    for (const QKeySequence& key : {computeKey(), recordKey(), gridRefreshKey(), undoKey(),
                                    pageKey(0), pageKey(tabs().count() - 1)})
        EXPECT_TRUE(help.contains(key.toString(QKeySequence::NativeText)))
            << key.toString().toStdString();
    EXPECT_TRUE(help.contains(QString::fromUtf8("回车")));
}

// Column by column on the pay page: down the boxes to the buttons under them,
// then the log group from top to bottom and 结果输出 under it.
TEST_F(KeyboardTest, TabFollowsTheVisualOrderOnEveryPage) {
    const Names pay{"编辑框正常工作时间工资",
                    "编辑框考核岗位津贴",
                    "编辑框职务津贴",
                    "编辑框地区津贴",
                    "编辑框技能津贴",
                    "编辑框夜班津贴",
                    "编辑框特殊岗位津贴",
                    "编辑框1加班小时数",
                    "编辑框2加班小时数",
                    "编辑框3加班小时数",
                    "编辑框事假时数",
                    "编辑框病假时数",
                    "编辑框旷工时数",
                    "编辑框社保代扣",
                    "编辑框住房公积金代扣",
                    "编辑框伙食费代扣",
                    "编辑框住宿费代扣",
                    "编辑框其它减项",
                    "编辑框其它加项",
                    "按钮导入",
                    "按钮保存本月工资",
                    "日期框1",
                    "选择框夜班",
                    "单选框加班1",
                    "组合框",
                    "按钮加班记录",
                    "按钮修改记录",
                    "按钮刷新",
                    "按钮修改数据库密码",
                    "按钮读取数据库",
                    "按钮删除",
                    "按钮数据库排序",
                    "按钮数据库清空",
                    "按钮结果输出"};
    showPage(0);
    EXPECT_EQ(joined(tabChainFrom("编辑框正常工作时间工资")), joined(pay));

    showPage(1);
    // The day's buttons wait, disabled, for a row to be chosen; the export
    // row under the grid comes after the refresh button beside it.
    EXPECT_EQ(joined(tabChainFrom("组合框表格年份")),
              "组合框表格年份 组合框表格月份 高级表格1 按钮表格刷新 按钮导出CSV 按钮导出Excel "
              "选择框导出合计行 按钮打印预览 按钮存为PDF 按钮表格导入 按钮合并加班记录");

    showPage(2);
    EXPECT_EQ(joined(tabChainFrom("编辑框正常工作天数")),
              "编辑框正常工作天数 编辑框病假工资比例 组合框个税计算方法 编辑框每月专项附加扣除 "
              "按钮从备份恢复");

    // The chart is read by hovering, not by the keyboard.
    showPage(4);
    EXPECT_EQ(joined(tabChainFrom("组合框统计年份")), "组合框统计年份");

    // Wherever its tab stands among the pages.
    for (int page = 0; page < tabs().count(); ++page)
        if (tabs().tabText(page) == QString::fromUtf8("个税年度")) showPage(page);
    EXPECT_EQ(joined(tabChainFrom("组合框个税年份")),
              "组合框个税年份 组合框入职月份 表格个税年度 编辑框年终奖");
}

}  // namespace
}  // namespace paylog
