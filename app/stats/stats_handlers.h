#pragma once
// The statistics page's handler: whenever the page comes into view or
// another year is chosen, the year's figures are read from the log.

#include <QObject>

#include "app/window/window_controls.h"
#include "app/window/window_services.h"
#include "core/secret_text.h"
#include "core/text.h"
#include "log/store/record_store.h"

namespace paylog {

class StatsHandlers : public QObject {
    Q_OBJECT
  public:
    // `store` and `password` are the run's, held by the log handlers.
    StatsHandlers(QObject* parent, const WindowControls& controls, WindowServices& services,
                  RecordStore& store, const SecretText& password);

    // The chosen year (at first the date box's) anew from the log.
    void fillStatistics();

  private:
    void onPageChanged();

    const StatsPage& page_;
    const WindowControls& controls_;
    WindowServices& services_;
    RecordStore& store_;
    const SecretText& password_;
};

}  // namespace paylog
