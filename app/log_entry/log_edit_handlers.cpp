/*
 * Connects the pay page's log group to the log. The kind buttons preset the hours, 加班记录 records
 * the date box's day, and editDay and deleteDay correct or delete a day through the session's
 * store and password. Either 撤销 button takes back the one change kept. Each change that comes back
 * goes to keep, which stores it, tells UndoKeys the log changed and refreshes both undo buttons.
 */
#include "app/log_entry/log_edit_handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>

#include "app/kit/keys.h"
#include "app/kit/qt_text.h"
#include "app/log_entry/undo_keys.h"
#include "log/record_day.h"

namespace paylog {

// undoKeys_ is the last member built. It watches the text boxes of the group's page and of the
// other page, and its callback reads lastChange_ each time the undo key arrives.
LogEditHandlers::LogEditHandlers(QObject* parent, const LogGroup& log, UndoPlace otherUndo,
                                 Dialogs& dialogs, LogSession& session,
                                 std::function<void()> showChange)
    : QObject(parent),
      log_(log),
      undoButtons_{log.undo, otherUndo.second},
      dialogs_(dialogs),
      session_(session),
      showChange_(std::move(showChange)),
      undoKeys_(new UndoKeys(this, {{log.group->parentWidget(), log.undo}, otherUndo},
                             [this] { return lastChange_.has_value(); })) {
    connectControls(otherUndo.second);
    // Sets the first state: both buttons disabled with the nothing-to-undo tip, since no change is
    // kept yet.
    showUndoState();
}

void LogEditHandlers::connectControls(QPushButton* otherUndo) {
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind) {
        connect(log_.entryKinds[kind], &QRadioButton::clicked, this,
                [this, kind] { chooseEntryKind(EntryKind(kind)); });
    }
    connect(log_.record, &QPushButton::clicked, this, &LogEditHandlers::recordDay);
    connect(log_.edit, &QPushButton::clicked, this, [this] { editDay(dateBoxDay(log_)); });
    connect(log_.deleteDay, &QPushButton::clicked, this, [this] { deleteDay(dateBoxDay(log_)); });
    for (QPushButton* undo : {log_.undo, otherUndo}) {
        // Only the button of the page in view takes the keys.
        undo->setShortcut(undoKey());
        connect(undo, &QPushButton::clicked, this, &LogEditHandlers::undoChange);
    }
}

void LogEditHandlers::forgetChange() { keep(std::nullopt); }

void LogEditHandlers::chooseEntryKind(EntryKind kind) {
    log_.entryText->setEditText(toQString(usualHours(kind)));
    for (std::size_t other = 0; other < kEntryKindCount; ++other) {
        if (EntryKind(other) != kind) log_.entryKinds[other]->setChecked(false);
    }
}

void LogEditHandlers::recordDay() {
    std::array<bool, kEntryKindCount> ticked{};
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind)
        ticked[kind] = log_.entryKinds[kind]->isChecked();
    CheckedGbk typed = typedTextOf(*log_.entryText);
    const DayEntry entry{dateBoxDay(log_), firstTickedEntry(ticked), std::move(typed.text),
                         log_.nightShift->isChecked(), std::move(typed.lacking)};
    // The first call does not replace. A day already recorded comes back as Exists, and its
    // message is asked as a question with Cancel as the default. Only Ok repeats the call with
    // ExistingDay::Replace.
    RecordDayResult result = paylog::recordDay(session_.store(), session_.password(), entry);
    if (result.status == RecordDayStatus::Exists) {
        if (confirmWithCancelDefault(dialogs_, result.report.message, MessageIcon::Question) !=
            kAnswerOk)
            return;
        result =
            paylog::recordDay(session_.store(), session_.password(), entry, ExistingDay::Replace);
    }
    tell(dialogs_, result.report.message, severityOf(result.status));
    // Only a call that changed the log replaces the kept change; a failed recording leaves the
    // earlier change undoable.
    if (result.change) keep(result.change);
}

// The dialog opens on the day's entry as the log holds it.
void LogEditHandlers::editDay(std::optional<DateTime> day) {
    if (!day) return;
    const DayLookup found = findDayToEdit(session_.store(), session_.password(), *day);
    if (found.status != DayStatus::Done) {
        tell(dialogs_, found.report.message, iconOf(severityOf(found.status)));
        return;
    }
    DayEntry entry = entryOfRecord(*found.record);
    if (!dialogs_.askDayEntry({*day, entry}, entry)) return;
    // The day that was looked up is written back into the entry, so the edit goes to that day's
    // record.
    entry.date = *day;
    const DayResult edited = paylog::editDay(session_.store(), session_.password(), entry);
    tell(dialogs_, edited.report.message, severityOf(edited.status));
    if (edited.change) {
        keep(edited.change);
        showChange_();
    }
}

void LogEditHandlers::deleteDay(std::optional<DateTime> day) {
    if (!day) return;
    const DayLookup found = askToDeleteDay(session_.store(), session_.password(), *day);
    if (found.status != DayStatus::Done) {
        tell(dialogs_, found.report.message, iconOf(severityOf(found.status)));
        return;
    }
    if (confirmWithCancelDefault(dialogs_, found.report.message, MessageIcon::None) != kAnswerOk)
        return;
    const DayResult deleted = paylog::deleteDay(session_.store(), session_.password(), *day);
    tell(dialogs_, deleted.report.message, severityOf(deleted.status));
    if (deleted.change) {
        keep(deleted.change);
        showChange_();
    }
}

// A change that can no longer be taken back is forgotten; one that failed
// to save can be tried again.
void LogEditHandlers::undoChange() {
    if (!lastChange_) return;
    const DayResult undone = undoDayChange(session_.store(), session_.password(), *lastChange_);
    tell(dialogs_, undone.report.message, severityOf(undone.status));
    if (undone.status == DayStatus::Done || undone.status == DayStatus::ChangedSince) keep({});
    // The log is shown anew whenever the undo returned a change, whatever status came with it.
    if (undone.change) showChange_();
}

void LogEditHandlers::keep(const std::optional<DayChange>& change) {
    lastChange_ = change;
    // The boxes' remembered texts are dropped, so the undo key in a box reaches this change until
    // that box is typed into again.
    undoKeys_->logChanged();
    showUndoState();
}

void LogEditHandlers::showUndoState() {
    const Text& kUndo = "撤销对"_gbk;
    const Text& kChange = "加班记录的更改"_gbk;
    const Text& kNothing = "本次运行中还没有可以撤销的更改"_gbk;
    const Text key = joinTexts({"（"_gbk, toText(keyName(undoKey())), "）"_gbk});
    // For example, a kept change gives 撤销对, the day's date, 加班记录的更改 and the key's name in
    // full-width brackets. With no change kept, the tip is the nothing-yet text and the key.
    const Text tip = lastChange_
                         ? joinTexts({kUndo, dateTimeToText(lastChange_->day), kChange, key})
                         : joinTexts({kNothing, key});
    for (QPushButton* undo : undoButtons_) {
        // Both buttons, this page's and the other page's, follow the same state and tip.
        undo->setEnabled(lastChange_.has_value());
        undo->setToolTip(toQString(tip));
    }
}

}  // namespace paylog
