#pragma once
// The grid page's handlers: the period follows the date box to each new
// month, the grid is filled from the log when the page is shown, refreshed
// or another period chosen, and the buttons that correct a day follow the
// selection.

#include <QObject>
#include <vector>

#include "app/kit/dialogs.h"
#include "app/log_grid/log_grid_page.h"
#include "core/date_time.h"
#include "log/log_grid.h"
#include "log/log_session.h"

class QDateEdit;

namespace paylog {

class LogGridHandlers : public QObject {
    Q_OBJECT
  public:
    LogGridHandlers(QObject* parent, const GridPage& page, const QDateEdit& dateBox,
                    Dialogs& dialogs, LogSession& session);

    // The years offered are those of the log; the period chosen stays.
    void fillLogGrid();
    // After an import: the period chosen widened to hold `days`, and filled.
    void showImported(const std::vector<DateTime>& days);

  private:
    void followDateBox();
    void showSelection();

    const GridPage& page_;
    const QDateEdit& dateBox_;
    Dialogs& dialogs_;
    LogSession& session_;
    LogPeriod followedMonth_;  // the date box's month the grid last followed
};

}  // namespace paylog
