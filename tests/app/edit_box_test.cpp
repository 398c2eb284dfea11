// How the edit boxes react to typing and to being entered.

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <utility>
#include <vector>

#include "tests/support/case_name.h"
#include "window_fixture.h"

namespace paylog {
namespace {

class EditBoxTest : public WindowTest {
  protected:
    QLineEdit& box(const char* name) const { return control<QLineEdit>(name); }

    // Puts the focus on `name` by a program call (which counts as entering).
    QLineEdit& focus(const char* name) const {
        QLineEdit& edit = box(name);
        edit.setFocus(Qt::OtherFocusReason);
        return edit;
    }

    // Key presses carrying `text`, one character each, as a keyboard sends
    // them (QTest's own helper only types Latin-1).
    static void type(QWidget& widget, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&widget, &press);
            QApplication::sendEvent(&widget, &release);
        }
    }

    // Moves the focus from `from` with Tab (or Shift+Tab) and checks that it
    // landed on `to`.
    QLineEdit& tabInto(const char* from, const char* to, bool backwards = false) const {
        QLineEdit& start = box(from);
        start.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&start, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QLineEdit& target = box(to);
        EXPECT_TRUE(target.hasFocus()) << from << " -> " << to;
        return target;
    }
};

// --- Typing into the amount and hour boxes -----------------------------------

struct TypingCase {
    const char* name;
    const char* box;
    QString typed;
    QString expected;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class NumberTypingTest : public EditBoxTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NumberTypingTest, KeepsOnlyWhatTheBoxAccepts) {
    QLineEdit& edit = focus(GetParam().box);
    edit.selectAll();  // what entering left, typed over
    type(edit, GetParam().typed);
    EXPECT_EQ(edit.text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NumberTypingTest,
    ::testing::Values(
        TypingCase{"LetterIgnored", "编辑框1加班小时数", "12a.5", "12.5"},
        TypingCase{"MinusAndSecondPointAccepted", "编辑框1加班小时数", "-1.2.3", "-1.2.3"},
        TypingCase{"EleventhCharacterRefused", "编辑框住宿费代扣", "12345678901", "1234567890"},
        TypingCase{"ChineseAndFullWidthIgnored", "编辑框夜班津贴", QString::fromUtf8("4天５ 5"),
                   "45"},
        TypingCase{"SameRuleOnAKeptBox", "编辑框社保代扣", "x", "175.6"}),
    CaseName());

TEST_F(EditBoxTest, ControlKeysStillWorkOnAFullBox) {
    QLineEdit& edit = focus("编辑框伙食费代扣");
    type(edit, "1234567890");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    type(edit, "7");
    EXPECT_EQ(edit.text(), "7123456789");
    // Typing over a selection replaces it, so a full box can still be retyped.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    type(edit, "5");
    EXPECT_EQ(edit.text(), "5");
}

TEST_F(EditBoxTest, TextsWrittenByTheProgramAreNotFiltered) {
    QLineEdit& edit = box("编辑框1加班小时数");
    const QString written = QString::fromUtf8("12.3456789012 小时");
    edit.setText(written);
    EXPECT_EQ(edit.text(), written);
}

TEST_F(EditBoxTest, OtherItemsTakeAnyTextOfAnyLength) {
    QLineEdit& edit = focus("编辑框其它加项");
    EXPECT_EQ(edit.text(), "0") << "not emptied on entry";
    edit.selectAll();
    const QString typed = QString::fromUtf8("abc 奖金 ") + QString(40, u'9');
    type(edit, typed);
    EXPECT_EQ(edit.text(), typed);
    EXPECT_EQ(box("编辑框其它减项").alignment(), Qt::AlignCenter);
}

// --- Entering a box ------------------------------------------------------------

// The pay page's boxes from top to bottom, with a value each as a user's
// month might have them.
const std::vector<std::pair<const char*, QString>> kPayBoxesInOrder{
    {"编辑框正常工作时间工资", "4200"},
    {"编辑框考核岗位津贴", "200"},
    {"编辑框职务津贴", "300"},
    {"编辑框地区津贴", "18"},
    {"编辑框技能津贴", "200"},
    {"编辑框夜班津贴", "33"},
    {"编辑框特殊岗位津贴", "36"},
    {"编辑框1加班小时数", "16"},
    {"编辑框2加班小时数", "8"},
    {"编辑框3加班小时数", "24"},
    {"编辑框事假时数", "4"},
    {"编辑框病假时数", "2"},
    {"编辑框旷工时数", "1"},
    {"编辑框社保代扣", "462"},
    {"编辑框住房公积金代扣", "294"},
    {"编辑框伙食费代扣", "260"},
    {"编辑框住宿费代扣", "150"},
    {"编辑框其它减项", "12.5"},
    {"编辑框其它加项", QString::fromUtf8("120 奖金")},
};

// Tabbing once through the page used to empty most of the boxes.
TEST_F(EditBoxTest, TabThroughEveryBoxAndBackKeepsEveryValue) {
    for (const auto& [name, value] : kPayBoxesInOrder) box(name).setText(value);
    focus(kPayBoxesInOrder.front().first);
    for (std::size_t i = 1; i < kPayBoxesInOrder.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(box(kPayBoxesInOrder[i].first).hasFocus()) << kPayBoxesInOrder[i].first;
    }
    for (std::size_t i = kPayBoxesInOrder.size() - 1; i > 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(box(kPayBoxesInOrder[i - 1].first).hasFocus()) << kPayBoxesInOrder[i - 1].first;
    }
    for (const auto& [name, value] : kPayBoxesInOrder) EXPECT_EQ(box(name).text(), value) << name;
}

enum class Entry { Tab, Backtab, Click, ByProgram };

struct EntryCase {
    const char* name;
    const char* box;
    Entry entry;
    bool selectsWholeText;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntryTest : public EditBoxTest, public ::testing::WithParamInterface<EntryCase> {
  protected:
    // Enters the box from its neighbour in the column (or from nowhere).
    QLineEdit& enter(const EntryCase& c) const {
        QLineEdit& edit = box(c.box);
        switch (c.entry) {
            case Entry::Tab:
                focus("编辑框3加班小时数");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                break;
            case Entry::Backtab:
                focus("编辑框考核岗位津贴");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case Entry::Click:
                QTest::mouseClick(&edit, Qt::LeftButton);
                break;
            case Entry::ByProgram:
                edit.setFocus(Qt::OtherFocusReason);
                break;
        }
        EXPECT_TRUE(edit.hasFocus());
        return edit;
    }
};

// Typing replaces what entering selected; leaving untouched keeps it.
TEST_P(EntryTest, SelectsTheMarkedBoxesWholeTextInsteadOfEmptyingIt) {
    const EntryCase& c = GetParam();
    QLineEdit& edit = enter(c);
    const QString before = edit.text();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(edit.selectedText(), c.selectsWholeText ? before : QString());
    if (!c.selectsWholeText) return;
    type(edit, "5");
    EXPECT_EQ(edit.text(), "5");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EntryTest,
    ::testing::Values(
        EntryCase{"TabIntoPersonalLeave", "编辑框事假时数", Entry::Tab, true},
        EntryCase{"ShiftTabIntoTheWage", "编辑框正常工作时间工资", Entry::Backtab, true},
        EntryCase{"ClickIntoTheWage", "编辑框正常工作时间工资", Entry::Click, true},
        EntryCase{"ClickIntoHousingFund", "编辑框住房公积金代扣", Entry::Click, true},
        EntryCase{"ProgramFocusOnMeals", "编辑框伙食费代扣", Entry::ByProgram, true},
        // Unmarked boxes: a click places the cursor as in any edit box.
        EntryCase{"ClickIntoAbsencePlacesTheCursor", "编辑框旷工时数", Entry::Click, false},
        EntryCase{"ClickIntoSocialInsurancePlacesTheCursor", "编辑框社保代扣", Entry::Click,
                  false}),
    CaseName());

// Once in the box, a click places the cursor, so that one digit can be
// corrected; a drag keeps the part it selected.
TEST_F(EditBoxTest, OnlyTheClickThatEntersSelects) {
    QLineEdit& wage = box("编辑框正常工作时间工资");
    QTest::mouseClick(&wage, Qt::LeftButton);
    ASSERT_EQ(wage.selectedText(), "1820");
    QTest::mouseClick(&wage, Qt::LeftButton);
    EXPECT_EQ(wage.selectedText(), QString());
    EXPECT_EQ(wage.text(), "1820");

    QLineEdit& meals = box("编辑框伙食费代扣");
    QTest::mouseClick(&meals, Qt::RightButton);
    EXPECT_EQ(meals.text(), "400");
}

// Coming back to the window (or closing a popup) returns the focus to the
// box the user was typing in; that is not entering it.
TEST_F(EditBoxTest, RegainingTheWindowKeepsTheTypedValueAndCursor) {
    QLineEdit& edit = focus("编辑框病假时数");
    type(edit, "8");
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(&edit, &out);
        QApplication::sendEvent(&edit, &in);
        EXPECT_EQ(edit.text(), "8") << reason;
        EXPECT_EQ(edit.selectedText(), QString()) << reason;
    }
}

TEST_F(EditBoxTest, SettingsBoxesKeepTheirTextAndTakeAnyText) {
    control<TabControl>("高级选择夹1").setCurrentIndex(2);
    QLineEdit& days = box("编辑框正常工作天数");
    QTest::mouseClick(&days, Qt::LeftButton);
    EXPECT_EQ(days.text(), "21.75");
    QTest::keyClick(&days, Qt::Key_End);
    type(days, QString::fromUtf8("天"));
    EXPECT_EQ(days.text(), QString::fromUtf8("21.75天"));

    QLineEdit& factor = tabInto("编辑框正常工作天数", "编辑框病假工资比例");
    EXPECT_EQ(factor.text(), "0.7");
    EXPECT_EQ(factor.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

}  // namespace
}  // namespace paylog
