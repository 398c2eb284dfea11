#include "app/restore/restore_handlers.h"

#include <QPushButton>

namespace paylog {

RestoreHandlers::RestoreHandlers(QObject* parent, QPushButton& button, Dialogs& dialogs,
                                 LogSession& session, DateTimeSource clock,
                                 std::function<void()> showRestored)
    : QObject(parent),
      restore_(dialogs, session, std::move(clock)),
      showRestored_(std::move(showRestored)) {
    connect(&button, &QPushButton::clicked, this, [this] {
        if (restore_.chooseAndRestore()) showRestored_();
    });
}

}  // namespace paylog
