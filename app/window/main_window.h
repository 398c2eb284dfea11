#pragma once
// The program's one window: tab pages of absolutely placed controls. It
// builds the pages from their table, runs the start-up (the password gate
// included), creates every handler on the log session the gate opened, and
// carries what one page's handler does over to another's.

#include <QWidget>
#include <memory>

#include "app/window/window_controls.h"
#include "app/window/window_services.h"
#include "core/date_time.h"
#include "log/log_session.h"
#include "pay/pay.h"

class QCloseEvent;

namespace paylog {

class LogEditHandlers;
class LogGridHandlers;
class PayHandlers;
class StatsHandlers;
class TaxYearHandlers;
struct SheetPay;

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    // Builds the controls and runs the start-up, password gate included.
    explicit MainWindow(WindowServices services);
    // Runs the shutdown when closing did not already.
    ~MainWindow() override;

    // False when the password gate stopped the start-up: the window is not
    // to be shown, and the program ends.
    bool startedUp() const { return startedUp_; }
    // When the window was created; the caption shows this day.
    DateTime sessionStartTime() const { return sessionStartTime_; }

    // Before the window is first shown, with the screen's free area: where
    // the window and its frame do not fit, the window takes the room there
    // is, can be resized up to its full size, and its pages scroll. Where it
    // fits, nothing changes (it only moves in, if its place is off the area).
    void fitInto(QRect available);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    WindowControls buildControls();
    void createHandlers();
    void connectControls();

    // Handlers, each named after what it does.
    void onCreated();
    void onPageChanged();
    // Reads every input afresh and rewrites every figure; also the figures
    // of the month, as saving it keeps them.
    PayResult computePay();
    // The one computation of a month's pay, for the pay page and for the
    // printed months.
    PayResult payOf(const PayInputs& inputs, DateTime day);
    SheetPay sheetPay(int32_t year, int32_t month, const EntrySums& sums);
    void updateDateDependents();
    // The date box's month read from the log anew, and the pay with it.
    void refresh();
    void shutDown();

    void installUserArrangements();
    void warnOfUnreadableSettings();
    void saveSettingsOrWarn();
    void backUpLog();
    void setUpMonthProgress();

    WindowServices services_;
    WindowControls controls_;
    std::unique_ptr<LogSession> session_;  // once the gate opened the log
    // The handlers, children of the window, made once the log is open.
    PayHandlers* pay_ = nullptr;
    LogEditHandlers* edits_ = nullptr;
    LogGridHandlers* grid_ = nullptr;
    StatsHandlers* stats_ = nullptr;
    TaxYearHandlers* taxYear_ = nullptr;
    DateTime sessionStartTime_ = 0;
    bool startedUp_ = false;
    bool shutDown_ = false;
};

}  // namespace paylog
