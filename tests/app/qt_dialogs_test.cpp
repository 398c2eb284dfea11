// The real dialogs, answered from the keyboard as a user would: the key that
// confirms, and the name a screen reader gives the password entry.

#include "app/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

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

}  // namespace
}  // namespace paylog
