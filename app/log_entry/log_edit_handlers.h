#pragma once
// The window's handlers that change single days of the log: recording the
// date box's day (replacing its record when the user agrees), correcting
// and deleting the date box's day or the grid's selected day, and taking
// the last change of the run back (the 撤销 buttons, Ctrl+Z).

#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "app/kit/dialogs.h"
#include "app/log_entry/log_group.h"
#include "log/day_change.h"
#include "log/day_edits.h"
#include "log/log_session.h"

class QPushButton;
class QWidget;

namespace paylog {

class UndoKeys;

// Another page with a 撤销 button: the page, whose text boxes then take
// Ctrl+Z too, and its button.
using UndoPlace = std::pair<QWidget*, QPushButton*>;

class LogEditHandlers : public QObject {
    Q_OBJECT
  public:
    // `showChange` shows the log anew after a day changed.
    LogEditHandlers(QObject* parent, const LogGroup& log, UndoPlace otherUndo, Dialogs& dialogs,
                    LogSession& session, std::function<void()> showChange);

    // The log changed as a whole (sorted, cleared, imported into, restored):
    // the last change can no longer be taken back.
    void forgetChange();

    // Correcting or deleting a day (the date box's, or one chosen
    // elsewhere); nothing without a day.
    void editDay(std::optional<DateTime> day);
    void deleteDay(std::optional<DateTime> day);

  private:
    void connectControls(QPushButton* otherUndo);

    void chooseEntryKind(EntryKind kind);
    void recordDay();
    void undoChange();

    // What a change did, kept to be taken back; the undo buttons follow.
    void keep(const std::optional<DayChange>& change);
    void showUndoState();

    const LogGroup& log_;
    std::array<QPushButton*, 2> undoButtons_;  // the group's, then the other page's
    Dialogs& dialogs_;
    LogSession& session_;
    std::function<void()> showChange_;
    std::optional<DayChange> lastChange_;
    UndoKeys* undoKeys_;  // a child: Ctrl+Z in the pages' text boxes
};

}  // namespace paylog
