#pragma once
// The program's look: standard controls drawn flat in a silver scheme, the
// 12-pixel interface font, and the program's icon on every window.

class QApplication;

namespace paylog {

// Once, before any window is built: the window places its controls by the
// height of the tab strip, which this decides.
void applyProgramLook(QApplication& application);

}  // namespace paylog
