#pragma once
// The window's keys: one each computes, records the day, refreshes the grid
// and takes the last change back; Ctrl+1, Ctrl+2 … open the pages in their
// order. Each button's tooltip names its key, and the usage page lists them.

#include <QKeySequence>
#include <QString>

#include "core/text.h"

class QPushButton;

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

// A button's shortcut clicks it, visibly; it works only while the button's
// page is shown, so that no key acts on a page the user cannot see. The
// tooltip names the key, and `alsoBy` another way to the same.
void giveKey(QPushButton& button, const QKeySequence& key, const QString& alsoBy = {});

// The usage page's line about the keys, for a window of `pageCount` pages.
Text keyboardNote(int pageCount);

}  // namespace paylog
