#pragma once
// The window's handlers of the overtime log: the password gate, the month
// totals, the grid page, maintenance and the daily backup; the changes of
// single days are LogEditHandlers', imports ImportHandlers'. They read and write the window's
// controls and hold the log and its password for the run.

#include <QObject>
#include <functional>
#include <optional>

#include "app/kit/dialogs.h"
#include "app/window/window_controls.h"
#include "app/window/window_services.h"
#include "core/secret_text.h"
#include "core/text.h"
#include "log/log_grid.h"
#include "log/store/record_store.h"

namespace paylog {

class ImportHandlers;
class LogEditHandlers;
class PayHistoryHandlers;
class RestoreHandlers;

class LogHandlers : public QObject {
    Q_OBJECT
  public:
    // `computePay` is the window's pay handler, run after a refresh;
    // `selectedMonthText` is the window's month of the last totals, which
    // loading the totals sets.
    LogHandlers(QObject* parent, const WindowControls& controls, WindowServices& services,
                Text& selectedMonthText, std::function<PayResult()> computePay);
    ~LogHandlers() override;

    // The pay history's handlers, on the same log and password.
    PayHistoryHandlers& payHistory() { return *payHistory_; }

    bool unlockLog();        // start-up gate; false: the window is being closed
    void loadMonthTotals();  // the date box's month from the log into the boxes
    void fillLogGrid();      // page "加班明细"
    void backupLog();        // at shutdown, once a day

  private:
    void connectControls();

    // The gate's steps; each false means the window is being closed.
    bool createProtectedLog();
    // One of the first start's two entries; nothing when it was cancelled.
    std::optional<SecretText> askFirstPassword(const Text& title, const Text& prompt);
    bool restoredLogOpens();
    bool closeWindow();
    void removeLeftovers();

    void chooseEntryKind(EntryKind kind);
    void refresh();
    // The grid's period follows the date box to each new month.
    void followDateBox();
    void sortLog();
    void clearLog();
    void changePassword();

    DateTime dateBoxValue() const;
    MessageAnswer tell(const Text& text, MessageIcon icon);
    // OK and Cancel, Cancel the default: for a step that cannot be undone.
    MessageAnswer confirmIrreversible(const Text& text, MessageIcon icon);
    // The entry, or nothing when the dialog was cancelled.
    std::optional<PasswordEntry> askPassword(const Text& title, const Text& prompt = {});
    // A new password: Cancel gives the empty one; nothing, after saying
    // which characters cannot be used, when GBK cannot hold some of it.
    std::optional<SecretText> askNewPassword(const Text& title, const Text& prompt = {});

    const LogGroup& log_;
    const WageBoxes& wages_;
    const GridPage& grid_;
    WindowServices& services_;
    Text& selectedMonthText_;
    std::function<PayResult()> computePay_;
    RecordStore store_;
    SecretText logPassword_;            // the run's only copy
    LogEditHandlers* edits_ = nullptr;  // a child
    LogPeriod followedMonth_;           // the date box's month the grid last followed
    RestoreHandlers* restore_;          // a child, on the same store and password
    PayHistoryHandlers* payHistory_;    // a child, on the same store and password
    ImportHandlers* imports_;           // a child, on the same store and password
};

}  // namespace paylog
