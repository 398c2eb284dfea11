// Correcting a day from the window: 修改记录 and 删除记录 for the date box's
// day on the pay page, 修改 and 删除 for the selected row of the grid, and
// 撤销 (or Ctrl+Z) for the last change of the run.

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>

#include "log_window_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using Texts = std::vector<std::string>;

DateTime june2013(int day) { return makeDateTime(2013, 6, day); }

// The days of June 2013 up to the 23rd: G1 hours on weekdays, a remark on
// Sundays.
std::vector<SeedDay> juneDays() {
    std::vector<SeedDay> days;
    for (int day = 1; day <= 23; ++day) {
        if (weekdayOf(june2013(day)) == 1) {
            days.push_back({june2013(day), LogField::G1, 0, "休息"});
        } else {
            days.push_back({june2013(day), LogField::G1, 2 + day % 2});
        }
    }
    return days;
}

class LogEditTest : public LogWindowTest {
  protected:
    void SetUp() override {
        startUnlocked("pw", juneDays());
        before_ = readLog("pw");
    }
    QTableView& grid() const { return control<QTableView>("高级表格1"); }
    void showGridPage() {
        window_->show();
        control<QTabWidget>("高级选择夹1").setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    void selectGridDay(int day) {
        QAbstractItemModel& rows = *grid().model();
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (rows.data(rows.index(row, 0)).toString().toStdString() ==
                utf8(dateTimeToText(june2013(day)))) {
                grid().selectionModel()->setCurrentIndex(
                    rows.index(row, 0),
                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                return;
            }
        }
        FAIL() << "no row of June " << day;
    }
    std::string selectedDate() const {
        const QModelIndexList selected = grid().selectionModel()->selectedRows();
        if (selected.isEmpty()) return {};
        return grid().model()->data(selected.front()).toString().toStdString();
    }
    bool enabled(const char* button) const { return control<QPushButton>(button).isEnabled(); }
    // The log as it was, with one day changed.
    std::vector<LoggedDay> withDay(int day, LoggedDay changed) const {
        std::vector<LoggedDay> days = before_;
        changed.date = june2013(day);
        changed.weekday = utf8(weekdayName(weekdayOf(changed.date)));
        days[static_cast<std::size_t>(day - 1)] = changed;
        return days;
    }
    std::vector<LoggedDay> withoutDay(int day) const {
        std::vector<LoggedDay> days = before_;
        days.erase(days.begin() + day - 1);
        return days;
    }
    std::vector<LoggedDay> before_;
};

TEST_F(LogEditTest, DateBoxDayOpensInTheDialogAndTheEditSavesThatDayOnly) {
    setDateBox(june2013(12));
    dialogs_.dayEntryAnswers = {DayEntry{june2013(12), EntryKind::G2, "10"_gbk, true}};
    click("按钮修改记录");
    ASSERT_EQ(dialogs_.dayEntries.size(), 1u);
    const DayEntryRequest& asked = dialogs_.dayEntries[0];
    EXPECT_EQ(asked.day, june2013(12));
    EXPECT_EQ(asked.entry.kind, EntryKind::G1);
    EXPECT_EQ(asked.entry.comboText, "2"_gbk);
    EXPECT_FALSE(asked.entry.nightShift);
    EXPECT_EQ(messageTexts(), Texts{"2013年6月12日的加班记录已修改。"});
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(readLog("pw"), withDay(12, {.g2 = 10, .night = 1}));
    // The month's figures follow at once.
    EXPECT_EQ(text("编辑框2加班小时数"), "10");
    EXPECT_EQ(text("编辑框夜班津贴"), "4.5");
    EXPECT_TRUE(enabled("按钮撤销"));
}

TEST_F(LogEditTest, RemarkDayShowsItsRemarkAndCancelChangesNothing) {
    setDateBox(june2013(9));
    dialogs_.dayEntryAnswers = {std::nullopt};
    click("按钮修改记录");
    ASSERT_EQ(dialogs_.dayEntries.size(), 1u);
    EXPECT_EQ(dialogs_.dayEntries[0].entry.kind, std::nullopt);
    EXPECT_EQ(utf8(dialogs_.dayEntries[0].entry.comboText), "休息");
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(readLog("pw"), before_);
    EXPECT_FALSE(enabled("按钮撤销"));
}

TEST_F(LogEditTest, DayWithoutRecordSaysSoAndOpensNoDialog) {
    setDateBox(june2013(24));
    click("按钮修改记录");
    EXPECT_TRUE(dialogs_.dayEntries.empty());
    ASSERT_EQ(messageTexts(),
              Texts{"2013年6月24日没有加班记录，无可修改。要记录这一天，请用“加班记录”。"});
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Information);
}

// What must hold after a restart: the edit is there, the month's totals
// follow it, and every other day is as it was.
TEST_F(LogEditTest, EditOfADayInTheMiddleIsThereAfterARestart) {
    setDateBox(june2013(12));
    dialogs_.dayEntryAnswers = {DayEntry{june2013(12), EntryKind::SickLeave, "8"_gbk, false}};
    click("按钮修改记录");
    closeWindow();
    forgetDialogs();
    startWindow({Text("pw")});
    EXPECT_EQ(readLog("pw"), withDay(12, {.sickLeave = 8}));
    EXPECT_EQ(text("编辑框病假时数"), "8");
}

TEST_F(LogEditTest, GridRowIsEditedAndStaysSelected) {
    showGridPage();
    EXPECT_FALSE(enabled("按钮表格修改")) << "nothing selected yet";
    EXPECT_FALSE(enabled("按钮表格删除"));
    selectGridDay(5);
    ASSERT_TRUE(enabled("按钮表格修改"));
    dialogs_.dayEntryAnswers = {DayEntry{june2013(5), EntryKind::G1, "4"_gbk, false}};
    click("按钮表格修改");
    ASSERT_EQ(dialogs_.dayEntries.size(), 1u);
    EXPECT_EQ(dialogs_.dayEntries[0].day, june2013(5));
    EXPECT_EQ(readLog("pw"), withDay(5, {.g1 = 4}));
    EXPECT_EQ(selectedDate(), "2013年6月5日");
    const QModelIndex g1 = grid().selectionModel()->selectedRows(1).front();
    EXPECT_EQ(grid().model()->data(g1).toString().toStdString(), "4");
}

TEST_F(LogEditTest, GridRowIsDeletedAfterTheQuestionAndTheNextRowSelected) {
    showGridPage();
    selectGridDay(5);
    dialogs_.messageAnswers = {kAnswerCancel};
    click("按钮表格删除");
    EXPECT_EQ(messageTexts(), Texts{"确认要删除2013年6月5日的加班记录！"});
    EXPECT_TRUE(dialogs_.messages[0].cancelIsDefault);
    EXPECT_EQ(readLog("pw"), before_);

    forgetDialogs();
    click("按钮表格删除");
    EXPECT_EQ(readLog("pw"), withoutDay(5));
    EXPECT_EQ(grid().model()->rowCount(), 22);
    EXPECT_EQ(selectedDate(), "2013年6月6日");
}

enum class Change { Edit, Delete, ReplaceOnRecording, NewDay };

struct UndoCase {
    const char* name;
    Change change;
    int day;
    bool byKeys;  // Ctrl+Z instead of the button
};

// Each change, then 撤销: the log is as it was, record for record, in its
// order; and there is nothing more to take back.
class UndoLastChange : public LogEditTest, public ::testing::WithParamInterface<UndoCase> {
  protected:
    void makeChange() {
        setDateBox(june2013(GetParam().day));
        switch (GetParam().change) {
            case Change::Edit:
                dialogs_.dayEntryAnswers = {
                    DayEntry{june2013(GetParam().day), EntryKind::G3, "10"_gbk, false}};
                click("按钮修改记录");
                break;
            case Change::Delete:
                click("按钮删除");
                break;
            case Change::ReplaceOnRecording:
                control<QRadioButton>("单选框事假").click();
                click("按钮加班记录");
                break;
            case Change::NewDay:
                click("按钮加班记录");
                break;
        }
    }
};

TEST_P(UndoLastChange, PutsTheLogBackAsItWas) {
    makeChange();
    ASSERT_NE(readLog("pw"), before_);
    ASSERT_TRUE(enabled("按钮撤销"));
    EXPECT_NE(control<QPushButton>("按钮撤销").toolTip().toStdString().find("2013年6月"),
              std::string::npos);
    forgetDialogs();
    if (GetParam().byKeys) {
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        control<QPushButton>("按钮加班记录").setFocus();
        QTest::keyClick(&control<QPushButton>("按钮加班记录"), Qt::Key_Z, Qt::ControlModifier);
        // A button's shortcut clicks it as the mouse would, a moment later.
        QTest::qWait(300);
    } else {
        click("按钮撤销");
    }
    EXPECT_EQ(readLog("pw"), before_);
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0].rfind("已撤销对2013年6月", 0), 0u) << messageTexts()[0];
    EXPECT_FALSE(enabled("按钮撤销"));
    EXPECT_FALSE(enabled("按钮表格撤销"));
}

INSTANTIATE_TEST_SUITE_P(
    LogEdit, UndoLastChange,
    ::testing::Values(UndoCase{"Edit", Change::Edit, 12, false},
                      UndoCase{"DeleteFromTheMiddle", Change::Delete, 12, false},
                      UndoCase{"ReplaceOnRecording", Change::ReplaceOnRecording, 12, false},
                      UndoCase{"NewDay", Change::NewDay, 24, false},
                      UndoCase{"DeleteTakenBackByCtrlZ", Change::Delete, 3, true}),
    CaseName());

// Ctrl+Z where the focus is after recording: in the entry box the hours
// were typed into. The day just recorded is taken back; typing again is
// the box's to undo first, then the key reaches the log once more.
TEST_F(LogEditTest, CtrlZInTheEntryBoxTakesBackTheDayJustRecorded) {
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    setDateBox(june2013(24));
    control<QRadioButton>("单选框加班1").click();
    QComboBox& entry = control<QComboBox>("组合框");
    entry.setFocus(Qt::TabFocusReason);
    QWidget* box = QApplication::focusWidget();
    ASSERT_TRUE(box);
    const auto key = [box](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(box, k, modifiers);
        QTest::qWait(300);  // a shortcut clicks its button a moment later
    };
    entry.lineEdit()->selectAll();
    QTest::keyClicks(box, "3");
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(readLog("pw").size(), before_.size() + 1) << "Ctrl+S recorded the day";
    ASSERT_TRUE(enabled("按钮撤销"));
    EXPECT_NE(control<QPushButton>("按钮撤销").toolTip().toStdString().find("Ctrl+Z"),
              std::string::npos);

    forgetDialogs();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(readLog("pw"), before_);
    EXPECT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(control<QPushButton>("按钮撤销").toolTip().toStdString().find("Ctrl+Z"),
              std::string::npos);

    // Recorded again, then typed over: the first Ctrl+Z is the typing's.
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(readLog("pw").size(), before_.size() + 1);
    const QString recorded = entry.currentText();
    entry.lineEdit()->selectAll();
    QTest::keyClicks(box, "5");
    forgetDialogs();
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(entry.currentText(), recorded);
    EXPECT_EQ(readLog("pw").size(), before_.size() + 1);
    EXPECT_TRUE(dialogs_.messages.empty());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(readLog("pw"), before_);
}

TEST_F(LogEditTest, UndoIsRefusedWhenAnotherCopyChangedTheDaySince) {
    setDateBox(june2013(12));
    click("按钮删除");
    appendDays("pw", {{june2013(12), LogField::G2, 10}});
    const std::vector<LoggedDay> theirs = readLog("pw");
    forgetDialogs();
    click("按钮撤销");
    EXPECT_EQ(messageTexts(), Texts{"2013年6月12日的加班记录在这次更改之后又有了改动，无法撤销。"});
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(readLog("pw"), theirs);
    EXPECT_FALSE(enabled("按钮撤销"));
}

TEST_F(LogEditTest, SortingTheLogLeavesNothingToUndo) {
    setDateBox(june2013(12));
    click("按钮删除");
    ASSERT_TRUE(enabled("按钮撤销"));
    click("按钮数据库排序");
    EXPECT_FALSE(enabled("按钮撤销"));
}

// A full disk: the edit is reported, the log keeps what it held, and the
// last change is still the one before.
TEST_F(LogEditTest, EditThatCannotBeSavedChangesNothing) {
    setDateBox(june2013(12));
    dialogs_.dayEntryAnswers = {DayEntry{june2013(12), EntryKind::G2, "10"_gbk, false}};
    files_->full = true;
    click("按钮修改记录");
    files_->full = false;
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messageTexts()[0].rfind("加班记录修改失败！", 0), 0u) << messageTexts()[0];
    EXPECT_EQ(readLog("pw"), before_);
    EXPECT_FALSE(enabled("按钮撤销"));
}

}  // namespace
}  // namespace paylog
