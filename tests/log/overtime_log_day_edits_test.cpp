// Correcting one day of a log that holds many: editing, deleting and taking
// the change back touch that day only, in its place, and every failure
// leaves the log as it was.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/date_time.h"
#include "log/day_edits.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"

namespace paylog {
namespace {

using paylog::PrintTo;

// DateTime arithmetic counts in days: kFirst + 4 is June 5th, and a fraction such as + 0.75 is a
// time of day, 18:00.
const DateTime kFirst = makeDateTime(2013, 6, 1);

// The record for the day at kFirst + offset, with its weekday name filled in and only G1 hours
// set.
LogRecord g1Day(int offset, int32_t hours) {
    LogRecord r;
    r.date = kFirst + offset;
    r.weekday = weekdayName(weekdayOf(r.date));
    r.g1 = hours;
    return r;
}

// Ten days of June, the fifth (June 5th) in the middle.
class DayEditsTest : public OvertimeLogTest {
  protected:
    // Ten records for June 1st to 10th, record i holding i + 1 hours of G1, so June 5th holds 5.
    // The log keeps no password, hence the empty passwords below.
    void SetUp() override {
        OvertimeLogTest::SetUp();
        for (int i = 0; i < 10; ++i) days_.push_back(g1Day(i, i + 1));
        append(days_);
    }
    static constexpr int kMiddle = 4;
    DateTime middleDay() const { return days_[kMiddle].date; }
    std::vector<LogRecord> days_;
};

// The 18:00 time still finds June 5th. Hours entered under G2 move the day's hours there, leaving
// G1 at 0, and the true flag sets nightShift to 1. The change keeps the record before and after,
// plus index 4, the position it held and still holds.
TEST_F(DayEditsTest, EditChangesThatDayOnlyInItsPlace) {
    const DayResult edited =
        editDay(store(), "", {middleDay() + 0.75, EntryKind::G2, "10"_gbk, true});
    EXPECT_EQ(edited.status, DayStatus::Done);
    EXPECT_EQ(utf8(edited.report.message), "2013年6月5日的加班记录已修改。");
    std::vector<LogRecord> expected = days_;
    expected[kMiddle].g1 = 0;
    expected[kMiddle].g2 = 10;
    expected[kMiddle].nightShift = 1;
    EXPECT_EQ(records(), expected);
    ASSERT_TRUE(edited.change);
    EXPECT_EQ(edited.change->before, days_[kMiddle]);
    EXPECT_EQ(edited.change->after, expected[kMiddle]);
    EXPECT_EQ(edited.change->index, kMiddle);
}

// June 5th already holds 5 hours of G1 and no night shift, so nothing is saved, the bytes stay the
// same, and no change comes back to undo.
TEST_F(DayEditsTest, EditThatChangesNothingSavesNothing) {
    const std::vector<uint8_t> file = fileBytes(logPath());
    const DayResult same = editDay(store(), "", {middleDay(), EntryKind::G1, "5"_gbk, false});
    EXPECT_EQ(same.status, DayStatus::Done);
    EXPECT_EQ(utf8(same.report.message), "2013年6月5日的加班记录没有改动。");
    EXPECT_FALSE(same.change);
    EXPECT_EQ(fileBytes(logPath()), file);
}

// Characters GBK lacks, or hours that are not whole: the reason is named
// and the file is not touched.
TEST_F(DayEditsTest, RefusedEntryChangesNothing) {
    const std::vector<uint8_t> file = fileBytes(logPath());
    // checkedGbk returns the GBK text and, in lacking, what GBK cannot hold. Given that list,
    // editDay refuses and names the character in U+ form.
    CheckedGbk typed = checkedGbk("\xF0\x9F\x94\x92");
    const DayResult unheld = editDay(
        store(), "", {middleDay(), std::nullopt, std::move(typed.text), false, typed.lacking});
    EXPECT_EQ(unheld.status, DayStatus::TextRefused);
    EXPECT_NE(utf8(unheld.report.message).find("U+1F512"), std::string::npos);
    EXPECT_FALSE(unheld.change);
    // Hours that are not whole are refused from the text alone, before any save.
    const DayResult fraction = editDay(store(), "", {middleDay(), EntryKind::G1, "2.5"_gbk, false});
    EXPECT_EQ(fraction.status, DayStatus::TextRefused);
    EXPECT_EQ(utf8(fraction.report.message).rfind("“2.5”不是整数的小时数", 0), 0u);
    EXPECT_FALSE(fraction.change);
    EXPECT_EQ(fileBytes(logPath()), file);
}

TEST_F(DayEditsTest, DeleteRemovesThatDayOnly) {
    // A successful delete reports no message. The other nine days keep their order, and the change
    // has no after record.
    const DayResult deleted = deleteDay(store(), "", middleDay());
    EXPECT_EQ(deleted.status, DayStatus::Done);
    EXPECT_TRUE(deleted.report.message.empty());
    std::vector<LogRecord> expected = days_;
    expected.erase(expected.begin() + kMiddle);
    EXPECT_EQ(records(), expected);
    ASSERT_TRUE(deleted.change);
    EXPECT_EQ(deleted.change->before, days_[kMiddle]);
    EXPECT_FALSE(deleted.change->after);
}

// emptyLog swaps the ten days for a newly created empty log; offset 20 is June 21st, past the last
// day held.
struct LookupCase {
    const char* name;
    int offset;  // from June 1st
    bool emptyLog;
    DayStatus status;
    const char* editMessage;
    const char* deleteMessage;
};

class DayLookupTest : public DayEditsTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(DayLookupTest, FindsTheDayOrSaysThereIsNothingToDo) {
    const LookupCase& c = GetParam();
    // createLog refuses while a log exists, so the old file is removed first.
    if (c.emptyLog) {
        std::filesystem::remove(logPath());
        ASSERT_TRUE(createLog(store()).ok());
    }
    const DateTime day = kFirst + c.offset;
    // The edit lookup is given noon and the delete prompt midnight, and both must reach the same
    // answer for the day.
    const DayLookup edit = findDayToEdit(store(), "", day + 0.5);
    const DayLookup removal = askToDeleteDay(store(), "", day);
    EXPECT_EQ(edit.status, c.status);
    EXPECT_EQ(removal.status, c.status);
    EXPECT_EQ(utf8(edit.report.message), c.editMessage);
    EXPECT_EQ(utf8(removal.report.message), c.deleteMessage);
    // A found day gives an empty edit message and a delete prompt asking for confirmation. For a
    // missing day, editDay and deleteDay themselves return NothingThere, so neither adds the day.
    if (c.status == DayStatus::Done) {
        EXPECT_EQ(edit.record, days_[static_cast<std::size_t>(c.offset)]);
    } else {
        EXPECT_FALSE(edit.record);
        EXPECT_EQ(deleteDay(store(), "", day).status, DayStatus::NothingThere);
        EXPECT_EQ(editDay(store(), "", {day, EntryKind::G1, "2"_gbk, false}).status,
                  DayStatus::NothingThere);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Days, DayLookupTest,
    ::testing::Values(
        LookupCase{"DayWithARecord", 2, false, DayStatus::Done, "",
                   "确认要删除2013年6月3日的加班记录！"},
        LookupCase{"DayWithout", 20, false, DayStatus::NothingThere,
                   "2013年6月21日没有加班记录，无可修改。要记录这一天，请用“加班记录”。",
                   "2013年6月21日没有加班记录，无可删除。"},
        LookupCase{"EmptyLog", 2, true, DayStatus::NothingThere,
                   "2013年6月3日没有加班记录，无可修改。要记录这一天，请用“加班记录”。",
                   "加班记录是空的，没有可删除的记录。"}),
    CaseName());

// ---- taking a change back

struct UndoCase {
    const char* name;
    // Applies one kind of change to the ten-day log and returns it as a DayResult, whose change is
    // what undoDayChange takes.
    DayResult (*change)(RecordStore& store, DateTime middle);
};

const UndoCase kUndoCases[] = {
    {"Edit",
     [](RecordStore& s, DateTime middle) {
         // No kind is ticked, but the text is not hours, and this edit succeeds. "8" with no kind,
         // in the last test, changes nothing.
         return editDay(s, "", {middle, std::nullopt, "休息"_gbk, false});
     }},
    {"Delete", [](RecordStore& s, DateTime middle) { return deleteDay(s, "", middle); }},
    {"Replace",
     [](RecordStore& s, DateTime middle) {
         // Replace overwrites the day's existing record; the RecordDayResult is recast as a
         // DayResult so every case has the same shape.
         const RecordDayResult r =
             recordDay(s, "", {middle, EntryKind::G3, "10"_gbk, false}, ExistingDay::Replace);
         return DayResult{r.report.ok() ? DayStatus::Done : DayStatus::SaveFailed, r.report,
                          r.change};
     }},
    {"AddANewDay",
     [](RecordStore& s, DateTime middle) {
         // July 5th holds no record, so this adds a day, and undoing it has to remove the day
         // again.
         const RecordDayResult r = recordDay(s, "", {middle + 30, EntryKind::G1, "2"_gbk, false});
         return DayResult{r.report.ok() ? DayStatus::Done : DayStatus::SaveFailed, r.report,
                          r.change};
     }},
};

class UndoTest : public DayEditsTest, public ::testing::WithParamInterface<UndoCase> {};

// The log afterwards holds exactly what it held before the change.
TEST_P(UndoTest, PutsTheLogBackAsItWas) {
    const DayResult changed = GetParam().change(store(), middleDay());
    ASSERT_EQ(changed.status, DayStatus::Done) << utf8(changed.report.message);
    ASSERT_TRUE(changed.change);
    // Checks that the change altered the log, since otherwise undoing it would prove nothing.
    ASSERT_NE(records(), days_);

    const DayResult undone = undoDayChange(store(), "", *changed.change);
    EXPECT_EQ(undone.status, DayStatus::Done);
    EXPECT_EQ(utf8(undone.report.message),
              "已撤销对" + utf8(dateTimeToText(changed.change->day)) + "加班记录的更改。");
    EXPECT_EQ(records(), days_);
    // The change that undoing made undoes the undoing.
    ASSERT_TRUE(undone.change);
    EXPECT_EQ(undoDayChange(store(), "", *undone.change).status, DayStatus::Done);
    // again is the log after undoing the undo. The first change can then be undone a second time,
    // because the day holds what that change left.
    std::vector<LogRecord> again = records();
    EXPECT_EQ(undoDayChange(store(), "", *changed.change).status, DayStatus::Done);
    EXPECT_EQ(records(), days_);
    EXPECT_NE(again, days_);
}

// Another running copy changed the day in between: its change stays.
TEST_P(UndoTest, IsRefusedWhenTheDayChangedSince) {
    const DayResult changed = GetParam().change(store(), middleDay());
    ASSERT_TRUE(changed.change);
    // A second store on the same folder acts as another running copy; it writes the day with
    // Replace after the change.
    RecordStore other(dir_, KdfLimits::forTests());
    const DateTime day = changed.change->day;
    ASSERT_EQ(
        recordDay(other, "", {day, EntryKind::PersonalLeave, "4"_gbk, false}, ExistingDay::Replace)
            .report.ok(),
        true);
    const std::vector<LogRecord> theirs = records();
    const DayResult undone = undoDayChange(store(), "", *changed.change);
    // The day no longer holds what the change left, so undoDayChange refuses, returns no change
    // and keeps the other copy's record.
    EXPECT_EQ(undone.status, DayStatus::ChangedSince);
    EXPECT_EQ(utf8(undone.report.message),
              utf8(dateTimeToText(day)) + "的加班记录在这次更改之后又有了改动，无法撤销。");
    EXPECT_FALSE(undone.change);
    EXPECT_EQ(records(), theirs);
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoTest, ::testing::ValuesIn(kUndoCases), CaseName());

// ---- failures

struct FailingEditCase {
    // run makes one save on a log from which June 5th was deleted. Edit and Delete act on June
    // 6th, which is still there, and Undo puts June 5th back.
    const char* name;
    DayStatus (*run)(RecordStore& store, const DayChange& deletion);
};

const FailingEditCase kFailingEdits[] = {
    {"Edit",
     [](RecordStore& s, const DayChange& deletion) {
         return editDay(s, "", {deletion.day + 1, EntryKind::G2, "8"_gbk, false}).status;
     }},
    {"Delete", [](RecordStore& s,
                  const DayChange& deletion) { return deleteDay(s, "", deletion.day + 1).status; }},
    {"Undo", [](RecordStore& s,
                const DayChange& deletion) { return undoDayChange(s, "", deletion).status; }},
};

class FailingEditTest : public DayEditsTest,
                        public ::testing::WithParamInterface<FailingEditCase> {};

// The disk refuses the save: nothing changes, in the file or in what the
// store keeps, and the window hears why.
TEST_P(FailingEditTest, LeavesTheLogAsItWas) {
    const DayResult deleted = deleteDay(store(), "", middleDay());
    ASSERT_TRUE(deleted.change);
    const std::vector<LogRecord> before = records();
    // Only the first rename fails, yet every operation reports SaveFailed, so each of their saves
    // goes through a rename.
    RecordStore failing(dir_, KdfLimits::forTests(),
                        std::make_shared<FailingFileLayer>(FileOp::Rename, 1));
    EXPECT_EQ(GetParam().run(failing, *deleted.change), DayStatus::SaveFailed);
    EXPECT_EQ(records(), before);
    // Reading through the very store whose save failed shows the same count, so it kept nothing of
    // the refused change.
    ASSERT_TRUE(failing.openTable(logTableName(), "", /*readOnly=*/true));
    EXPECT_EQ(failing.recordCount(), static_cast<int32_t>(before.size()));
    failing.closeTable();
}

TEST_P(FailingEditTest, UnreadableLogIsReported) {
    const DayResult deleted = deleteDay(store(), "", middleDay());
    ASSERT_TRUE(deleted.change);
    std::filesystem::remove(logPath());
    // With the file gone, every operation reports LogUnavailable and none creates a new log.
    EXPECT_EQ(GetParam().run(store(), *deleted.change), DayStatus::LogUnavailable);
    EXPECT_FALSE(logExists(store()));
}

INSTANTIATE_TEST_SUITE_P(Edits, FailingEditTest, ::testing::ValuesIn(kFailingEdits), CaseName());

// Hours with no kind ticked give NothingTicked, no message and no save.
TEST_F(DayEditsTest, HoursWithoutAKindChangeNothing) {
    const DayResult result = editDay(store(), "", {middleDay(), std::nullopt, "8"_gbk, false});
    EXPECT_EQ(result.status, DayStatus::NothingTicked);
    EXPECT_TRUE(result.report.message.empty());
    EXPECT_EQ(records(), days_);
}

}  // namespace
}  // namespace paylog
