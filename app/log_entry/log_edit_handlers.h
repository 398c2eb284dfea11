#pragma once
// The window's handlers that change single days of the log: recording the
// date box's day (replacing its record when the user agrees), correcting
// and deleting the date box's day or the grid's selected day, and taking
// the last change of the run back (the 撤销 buttons, Ctrl+Z).

#include <QObject>
#include <functional>
#include <optional>

#include "app/window/window_controls.h"
#include "app/window/window_services.h"
#include "core/secret_text.h"
#include "log/day_change.h"
#include "log/day_edits.h"
#include "log/store/record_store.h"

namespace paylog {

class UndoKeys;

class LogEditHandlers : public QObject {
    Q_OBJECT
  public:
    // `store` and `password` are the run's, held by the log handlers;
    // `showChange` shows the log anew after a day changed.
    LogEditHandlers(QObject* parent, const WindowControls& controls, WindowServices& services,
                    RecordStore& store, const SecretText& password,
                    std::function<void()> showChange);

    // The log changed as a whole (sorted, cleared, imported into, restored):
    // the last change can no longer be taken back.
    void forgetChange();

  private:
    void connectControls();

    void recordDay();
    void editDay(std::optional<DateTime> day);
    void deleteDay(std::optional<DateTime> day);
    void undoChange();

    // What a change did, kept to be taken back; the undo buttons follow.
    void keep(const std::optional<DayChange>& change);
    void showUndoState();
    void showGridSelection();
    // The result's message with the icon its status calls for.
    void report(const DayResult& result);

    const LogGroup& log_;
    const GridPage& grid_;
    WindowServices& services_;
    RecordStore& store_;
    const SecretText& password_;
    std::function<void()> showChange_;
    std::optional<DayChange> lastChange_;
    UndoKeys* undoKeys_;  // a child: Ctrl+Z in the pages' text boxes
};

}  // namespace paylog
