#pragma once
// The window's keys on its controls (app/kit/keys.h names them): Return in a
// box of the pay page computes, as does a key of its own; one key each
// records the day and refreshes the grid; Ctrl+1, Ctrl+2 … open the pages.

#include <functional>

#include "app/kit/keys.h"
#include "app/window/window_controls.h"

namespace paylog {

// The buttons' keys and tooltips, the page keys, and Return in every box of
// the pay page running `compute`, the pay handler.
void addShortcuts(const WindowControls& controls, const std::function<void()>& compute);

}  // namespace paylog
