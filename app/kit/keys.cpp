/*
 * Gives each action a fixed key, names keys in the platform's native text, and builds both the
 * button tooltips and the usage page's key line from these same key functions.
 */
#include "app/kit/keys.h"

#include <QPushButton>
#include <algorithm>

#include "app/kit/page_placer.h"
#include "app/kit/qt_text.h"

namespace paylog {

QKeySequence computeKey() { return QKeySequence(Qt::Key_F9); }
QKeySequence recordKey() { return QKeySequence(Qt::CTRL | Qt::Key_S); }
QKeySequence gridRefreshKey() { return QKeySequence(Qt::Key_F5); }
QKeySequence undoKey() { return QKeySequence(QKeySequence::Undo); }
QString keyName(const QKeySequence& key) { return key.toString(QKeySequence::NativeText); }
// Digit keys have consecutive codes, so page 0 gives Ctrl+1 and page 8 gives Ctrl+9.
QKeySequence pageKey(int page) { return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + page)); }

void giveKey(QPushButton& button, const QKeySequence& key, const QString& alsoBy) {
    button.setShortcut(key);
    // Another way to the same action follows the key after a full-width semicolon, all in
    // full-width brackets after the button's text.
    const QString how = alsoBy.isEmpty() ? keyName(key) : keyName(key) + formName("；") + alsoBy;
    button.setToolTip(button.text() + formName("（") + how + formName("）"));
}

Text keyboardNote(int pageCount) {
    // With 3 pages the range ends at Ctrl+3; with more than nine it stops at Ctrl+9.
    const int lastKeyed = std::min(pageCount, kPagesWithKeys) - 1;
    const auto key = [](const QKeySequence& k) { return toText(keyName(k)); };
    return joinTexts({"＆快捷键："_gbk, key(pageKey(0)), "～"_gbk, key(pageKey(lastKeyed)),
                      " 切换页面；工资计算页中回车或 "_gbk, key(computeKey()), "：结果输出；"_gbk,
                      key(recordKey()), "：加班记录；"_gbk, key(undoKey()),
                      "：撤销；加班明细页 "_gbk, key(gridRefreshKey()), "：表格刷新。"_gbk});
}

}  // namespace paylog
