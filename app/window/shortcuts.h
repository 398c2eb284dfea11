#pragma once
// The window's keys: Return in a box of the pay page computes, as does a key
// of its own; one key each records the day and refreshes the grid; Ctrl+1,
// Ctrl+2 … open the pages in their order. Each button's tooltip names its
// key, and the usage page lists them all.

#include <QKeySequence>
#include <functional>

#include "app/window/window_controls.h"
#include "core/text.h"

namespace paylog {

QKeySequence computeKey();      // 结果输出
QKeySequence recordKey();       // 加班记录
QKeySequence gridRefreshKey();  // 表格刷新
QKeySequence undoKey();         // 撤销 (undo_keys.h: in a text box)
// As the tooltips and the usage page name a key: "Ctrl+Z".
QString keyName(const QKeySequence& key);
// Ctrl+1 for the first page (index 0) up to Ctrl+9; later pages have none.
inline constexpr int kPagesWithKeys = 9;
QKeySequence pageKey(int page);

// The buttons' keys and tooltips, the page keys, and Return in every box of
// the pay page running `compute`, the pay handler.
void addShortcuts(const WindowControls& controls, const std::function<void()>& compute);

// The usage page's line about the keys, for a window of `pageCount` pages.
Text keyboardNote(int pageCount);

}  // namespace paylog
