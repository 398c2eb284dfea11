#pragma once
// The password gate at start-up: what killed runs left is cleared away, the
// log's name is looked at before any password is asked, a missing log with
// backups is offered back before a new one is made, and the password is
// asked for until it opens the log or the user gives up.

#include <memory>

#include "app/window/window_services.h"
#include "log/log_session.h"

namespace paylog {

// The run's log with its password settled; nothing when the program is to
// end.
std::unique_ptr<LogSession> openLogSession(const WindowServices& services);

}  // namespace paylog
