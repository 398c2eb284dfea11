#pragma once
// The statistics page's handler: whenever the page comes into view or
// another year is chosen, the year's figures are read from the log.

#include <QObject>

#include "app/kit/dialogs.h"
#include "app/stats/stats_page.h"
#include "log/log_session.h"

class QDateEdit;

namespace paylog {

class StatsHandlers : public QObject {
    Q_OBJECT
  public:
    // `dateBox` gives the year shown first.
    StatsHandlers(QObject* parent, const StatsPage& page, const QDateEdit& dateBox,
                  Dialogs& dialogs, LogSession& session);

    // The chosen year (at first the date box's) anew from the log.
    void fillStatistics();

  private:
    const StatsPage& page_;
    const QDateEdit& dateBox_;
    Dialogs& dialogs_;
    LogSession& session_;
};

}  // namespace paylog
