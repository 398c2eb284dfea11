#pragma once
// The program's one window: tab pages of absolutely placed controls.
// The controls' texts are the only store of the calculator's inputs; every
// calculation reads them afresh.

#include <QWidget>
#include <memory>

#include "app/window/log_handlers.h"
#include "app/window/window_controls.h"
#include "app/window/window_services.h"
#include "core/date_time.h"
#include "core/text.h"

class QCloseEvent;

namespace paylog {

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
    void connectControls();

    // Handlers, each named after what it does.
    void onCreated();
    void onPageChanged();
    // Also the figures of the month, as saving it keeps them.
    PayResult computePay();
    void updateDateDependents();
    void importSettings();
    void shutDown();

    void installUserArrangements();
    void warnOfUnreadableSettings();
    void saveSettingsOrWarn();
    void setUpMonthProgress();

    WindowServices services_;
    WindowControls controls_;
    // Month number of the last month totals, "1".."12"; the "月已加班" line
    // repeats it until the totals are loaded again.
    Text selectedMonthText_;
    LogHandlers* logHandlers_ = nullptr;  // a child of the window
    DateTime sessionStartTime_ = 0;
    bool startedUp_ = false;
    bool shutDown_ = false;
};

}  // namespace paylog
