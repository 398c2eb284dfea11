#pragma once
// The program's icon, the one its menu entry shows, for its windows.

#include <QIcon>

namespace paylog {

// Every size the package installs, so that each place picks a sharp one.
QIcon programIcon();

}  // namespace paylog
