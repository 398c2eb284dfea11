// The real dialogs, answered from the keyboard as a user would: the key that
// confirms, the name a screen reader gives the password entry, and the
// choice of the days an import changes.

#include "app/window/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <stdexcept>

#include "app/kit/qt_text.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

// Runs `act` on the modal dialog once it is open; the dialog's own event loop
// runs meanwhile, so the test does not block on it.
void whenOpen(std::function<void(QWidget&)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start(10);
}

struct ReturnCase {
    const char* name;
    MessageButtons buttons;
    bool cancelIsDefault;
    MessageAnswer expected;
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class ReturnOnAMessage : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ReturnOnAMessage, AnswersTheDefaultButton) {
    const ReturnCase& c = GetParam();
    whenOpen([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.showMessage({.text = "当前操作将清空数据库的所有内容，不可恢复"_gbk,
                                   .icon = MessageIcon::Warning,
                                   .buttons = c.buttons,
                                   .cancelIsDefault = c.cancelIsDefault}),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, ReturnOnAMessage,
    ::testing::Values(
        ReturnCase{"IrreversibleQuestionCancels", MessageButtons::OkCancel, true, kAnswerCancel},
        ReturnCase{"OrdinaryQuestionConfirms", MessageButtons::OkCancel, false, kAnswerOk},
        ReturnCase{"NoticeIsAcknowledged", MessageButtons::Ok, false, kAnswerOk}),
    CaseName());

TEST(QtDialogsTest, PasswordEntryIsMaskedAndNamedByTheTitle) {
    whenOpen([](QWidget& dialog) {
        auto* entry = dialog.findChild<QLineEdit*>();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->accessibleName(), QString::fromUtf8("请输入密码"));
        EXPECT_EQ(entry->echoMode(), QLineEdit::Password);
        QTest::keyClicks(entry, "pw");
        QTest::keyClick(entry, Qt::Key_Return);
    });
    QtDialogs dialogs;
    PasswordEntry entry;
    EXPECT_TRUE(dialogs.askPassword({.title = "请输入密码"_gbk, .prompt = {}}, entry));
    EXPECT_EQ(entry.password.view(), TextView("pw"));
    EXPECT_TRUE(entry.unheld.empty());
}

// Three days that differ, the first one selected when the dialog opens.
MergeChoiceRequest threeDifferingDays() {
    return {.title = "导入的记录与现有的不同"_gbk,
            .text = "有 3 天的记录与现有的加班记录不同。"_gbk,
            .days = {{"2026年12月2日"_gbk, "加班G1 3小时"_gbk, "加班G1 4小时"_gbk},
                     {"2026年12月5日"_gbk, "加班G2 8小时（夜班）"_gbk, "加班G2 10小时（夜班）"_gbk},
                     {"2026年12月6日"_gbk, "备注“休息”"_gbk, "病假 8小时"_gbk}}};
}

QPushButton& buttonNamed(QWidget& dialog, const char* name) {
    auto* button = dialog.findChild<QPushButton*>(QString::fromUtf8(name));
    if (!button) throw std::runtime_error(std::string("no button ") + name);
    return *button;
}

// "全部采用" leaves the dialog open; Space turns the selected day back, and
// Return confirms rather than acting on the list.
TEST(QtDialogsTest, MergeChoiceTakesAllThenKeepsTheSelectedDay) {
    whenOpen([](QWidget& dialog) {
        buttonNamed(dialog, "按钮全部采用").click();
        auto* days = dialog.findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        EXPECT_EQ(days->model()->rowCount(), 3);
        EXPECT_EQ(days->accessibleName(), QString::fromUtf8("有差别的日期"));
        days->setFocus();
        QTest::keyClick(days, Qt::Key_Space);
        QTest::keyClick(days, Qt::Key_Return);
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.chooseMergeSides(threeDifferingDays()),
              (std::optional<std::vector<bool>>{{false, true, true}}));
}

// A month of pay brought by another log lists its figures, wider than any
// day's entry: they show whole.
TEST(QtDialogsTest, MergeChoiceShowsAMonthsFiguresWhole) {
    MergeChoiceRequest request = threeDifferingDays();
    const Text ours = "应发工资5113.22元，个人所得税39.53元，实发工资4378.09元"_gbk;
    request.days.push_back(
        {"2026年11月工资"_gbk, ours, "应发工资5200元，个人所得税41元，实发工资4459元"_gbk});
    whenOpen([&ours](QWidget& dialog) {
        auto* days = dialog.findChild<QTableView*>();
        ASSERT_NE(days, nullptr);
        EXPECT_GE(days->columnWidth(1), days->fontMetrics().horizontalAdvance(toQString(ours)));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.chooseMergeSides(request), std::nullopt);
}

TEST(QtDialogsTest, MergeChoiceEscapeCancelsWhateverWasChosen) {
    whenOpen([](QWidget& dialog) {
        buttonNamed(dialog, "按钮全部采用").click();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.chooseMergeSides(threeDifferingDays()), std::nullopt);
}

}  // namespace
}  // namespace paylog
