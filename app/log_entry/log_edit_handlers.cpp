#include "app/log_entry/log_edit_handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "app/pay_page/date_handling.h"
#include "app/log_grid/log_grid_page.h"
#include "app/kit/qt_text.h"
#include "app/window/shortcuts.h"
#include "app/log_entry/undo_keys.h"
#include "log/record_day.h"

namespace paylog {

namespace {

MessageIcon iconOf(DayStatus status) {
    switch (status) {
        case DayStatus::Done:
        case DayStatus::NothingThere:
            return MessageIcon::Information;
        case DayStatus::ChangedSince:
        case DayStatus::SaveFailed:
        case DayStatus::TextRefused:
            return MessageIcon::Warning;
        case DayStatus::LogUnavailable:
        case DayStatus::NothingTicked:
            break;
    }
    return MessageIcon::Error;
}

}  // namespace

LogEditHandlers::LogEditHandlers(QObject* parent, const WindowControls& controls,
                                 WindowServices& services, RecordStore& store,
                                 const SecretText& password, std::function<void()> showChange)
    : QObject(parent),
      log_(controls.pay.log),
      grid_(controls.grid),
      services_(services),
      store_(store),
      password_(password),
      showChange_(std::move(showChange)),
      undoKeys_(new UndoKeys(
          this, {{log_.group->parentWidget(), log_.undo}, {grid_.grid->parentWidget(), grid_.undo}},
          [this] { return lastChange_.has_value(); })) {
    connectControls();
    showUndoState();
    showGridSelection();
}

void LogEditHandlers::connectControls() {
    connect(log_.record, &QPushButton::clicked, this, &LogEditHandlers::recordDay);
    connect(log_.edit, &QPushButton::clicked, this, [this] { editDay(dateBoxDay(log_)); });
    connect(log_.deleteDay, &QPushButton::clicked, this, [this] { deleteDay(dateBoxDay(log_)); });
    connect(grid_.edit, &QPushButton::clicked, this, [this] { editDay(selectedDay(grid_)); });
    connect(grid_.remove, &QPushButton::clicked, this, [this] { deleteDay(selectedDay(grid_)); });
    for (QPushButton* undo : {log_.undo, grid_.undo}) {
        // Only the button of the page in view takes the keys.
        undo->setShortcut(undoKey());
        connect(undo, &QPushButton::clicked, this, &LogEditHandlers::undoChange);
    }
    connect(grid_.grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LogEditHandlers::showGridSelection);
    connect(grid_.grid->model(), &QAbstractItemModel::modelReset, this,
            &LogEditHandlers::showGridSelection);
}

void LogEditHandlers::forgetChange() { keep(std::nullopt); }

void LogEditHandlers::recordDay() {
    std::array<bool, kEntryKindCount> ticked{};
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind)
        ticked[kind] = log_.entryKinds[kind]->isChecked();
    CheckedGbk typed = typedTextOf(*log_.entryText);
    const DayEntry entry{dateBoxDay(log_), firstTickedEntry(ticked), std::move(typed.text),
                         log_.nightShift->isChecked(), std::move(typed.lacking)};
    RecordDayResult result = paylog::recordDay(store_, password_, entry);
    if (result.status == RecordDayStatus::Exists) {
        if (confirmWithCancelDefault(services_.dialogs, result.report.message,
                                     MessageIcon::Question) != kAnswerOk)
            return;
        result = paylog::recordDay(store_, password_, entry, ExistingDay::Replace);
    }
    switch (result.status) {
        case RecordDayStatus::Added:
        case RecordDayStatus::Replaced:
            tell(services_.dialogs, result.report.message, MessageIcon::Information);
            break;
        case RecordDayStatus::AddFailed:
        case RecordDayStatus::TextRefused:
            tell(services_.dialogs, result.report.message, MessageIcon::Warning);
            break;
        case RecordDayStatus::LogUnavailable:
            tell(services_.dialogs, result.report.message, MessageIcon::Error);
            break;
        case RecordDayStatus::Exists:
        case RecordDayStatus::NothingTicked:
            break;
    }
    if (result.change) keep(result.change);
}

// The dialog opens on the day's entry as the log holds it.
void LogEditHandlers::editDay(std::optional<DateTime> day) {
    if (!day) return;
    const DayLookup found = findDayToEdit(store_, password_, *day);
    if (found.status != DayStatus::Done) {
        tell(services_.dialogs, found.report.message, iconOf(found.status));
        return;
    }
    DayEntry entry = entryOfRecord(*found.record);
    if (!services_.dialogs.askDayEntry({*day, entry}, entry)) return;
    entry.date = *day;
    const DayResult edited = paylog::editDay(store_, password_, entry);
    report(edited);
    if (edited.change) {
        keep(edited.change);
        showChange_();
    }
}

void LogEditHandlers::deleteDay(std::optional<DateTime> day) {
    if (!day) return;
    const DayLookup found = askToDeleteDay(store_, password_, *day);
    if (found.status != DayStatus::Done) {
        tell(services_.dialogs, found.report.message, iconOf(found.status));
        return;
    }
    if (confirmWithCancelDefault(services_.dialogs, found.report.message, MessageIcon::None) !=
        kAnswerOk)
        return;
    const DayResult deleted = paylog::deleteDay(store_, password_, *day);
    report(deleted);
    if (deleted.change) {
        keep(deleted.change);
        showChange_();
    }
}

// A change that can no longer be taken back is forgotten; one that failed
// to save can be tried again.
void LogEditHandlers::undoChange() {
    if (!lastChange_) return;
    const DayResult undone = undoDayChange(store_, password_, *lastChange_);
    report(undone);
    if (undone.status == DayStatus::Done || undone.status == DayStatus::ChangedSince) keep({});
    if (undone.change) showChange_();
}

void LogEditHandlers::keep(const std::optional<DayChange>& change) {
    lastChange_ = change;
    undoKeys_->logChanged();
    showUndoState();
}

void LogEditHandlers::showUndoState() {
    const Text& kUndo = "撤销对"_gbk;
    const Text& kChange = "加班记录的更改"_gbk;
    const Text& kNothing = "本次运行中还没有可以撤销的更改"_gbk;
    const Text key = joinTexts({"（"_gbk, toText(keyName(undoKey())), "）"_gbk});
    const Text tip = lastChange_
                         ? joinTexts({kUndo, dateTimeToText(lastChange_->day), kChange, key})
                         : joinTexts({kNothing, key});
    for (QPushButton* undo : {log_.undo, grid_.undo}) {
        undo->setEnabled(lastChange_.has_value());
        undo->setToolTip(toQString(tip));
    }
}

void LogEditHandlers::showGridSelection() {
    const bool selected = selectedDay(grid_).has_value();
    grid_.edit->setEnabled(selected);
    grid_.remove->setEnabled(selected);
}

void LogEditHandlers::report(const DayResult& result) {
    if (result.report.message.empty()) return;
    tell(services_.dialogs, result.report.message, iconOf(result.status));
}

}  // namespace paylog
