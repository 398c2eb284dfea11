#include "app/window/shortcuts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "app/kit/page_placer.h"
#include "app/kit/qt_text.h"
#include "app/window/tab_control.h"
#include "app/pay_page/wage_items.h"

namespace paylog {
namespace {

// A button's shortcut clicks it, visibly; it works only while the button's
// page is shown, so that no key acts on a page the user cannot see.
void giveKey(QPushButton& button, const QKeySequence& key, const QString& alsoBy = {}) {
    button.setShortcut(key);
    const QString how = alsoBy.isEmpty() ? keyName(key) : keyName(key) + formName("；") + alsoBy;
    button.setToolTip(button.text() + formName("（") + how + formName("）"));
}

void addPageKeys(TabControl& tabs) {
    for (int page = 0; page < tabs.count() && page < kPagesWithKeys; ++page) {
        auto* shortcut = new QShortcut(pageKey(page), &tabs);
        QObject::connect(shortcut, &QShortcut::activated, &tabs,
                         [&tabs, page] { tabs.setCurrentIndex(page); });
        tabs.setTabToolTip(page, keyName(pageKey(page)));
    }
}

}  // namespace

QKeySequence computeKey() { return QKeySequence(Qt::Key_F9); }
QKeySequence recordKey() { return QKeySequence(Qt::CTRL | Qt::Key_S); }
QKeySequence gridRefreshKey() { return QKeySequence(Qt::Key_F5); }
QKeySequence undoKey() { return QKeySequence(QKeySequence::Undo); }
QString keyName(const QKeySequence& key) { return key.toString(QKeySequence::NativeText); }
QKeySequence pageKey(int page) { return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + page)); }

void addShortcuts(const WindowControls& controls, const std::function<void()>& compute) {
    giveKey(*controls.pay.compute, computeKey(), formName("输入框中按回车"));
    giveKey(*controls.pay.log.record, recordKey());
    giveKey(*controls.grid.refresh, gridRefreshKey());
    addPageKeys(*controls.tabs);
    for (const WageItem& item : wageItems())
        if (item.page == WagePage::Pay)
            QObject::connect(&controls.wages[item.input], &QLineEdit::returnPressed,
                             controls.pay.compute, compute);
}

Text keyboardNote(int pageCount) {
    const int lastKeyed = std::min(pageCount, kPagesWithKeys) - 1;
    const auto key = [](const QKeySequence& k) { return toText(keyName(k)); };
    return joinTexts({"＆快捷键："_gbk, key(pageKey(0)), "～"_gbk, key(pageKey(lastKeyed)),
                      " 切换页面；工资计算页中回车或 "_gbk, key(computeKey()), "：结果输出；"_gbk,
                      key(recordKey()), "：加班记录；"_gbk, key(undoKey()),
                      "：撤销；加班明细页 "_gbk, key(gridRefreshKey()), "：表格刷新。"_gbk});
}

}  // namespace paylog
