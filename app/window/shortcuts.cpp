/*
 * Gives the window's controls their keys: the compute, record and grid-refresh buttons each get
 * one, the first tabs get page keys with their key shown as a tooltip, and Return in each pay-page
 * wage box runs the compute callback.
 */
#include "app/window/shortcuts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "app/kit/page_placer.h"
#include "app/pay_page/wage_items.h"
#include "app/window/tab_control.h"

namespace paylog {
namespace {

void addPageKeys(TabControl& tabs) {
    // Only pages below both the tab count and kPagesWithKeys get a key. Each shortcut belongs to
    // the tab control and is deleted with it.
    for (int page = 0; page < tabs.count() && page < kPagesWithKeys; ++page) {
        auto* shortcut = new QShortcut(pageKey(page), &tabs);
        QObject::connect(shortcut, &QShortcut::activated, &tabs,
                         [&tabs, page] { tabs.setCurrentIndex(page); });
        tabs.setTabToolTip(page, keyName(pageKey(page)));
    }
}

}  // namespace

void addShortcuts(const WindowControls& controls, const std::function<void()>& compute) {
    giveKey(*controls.pay.compute, computeKey(), formName("输入框中按回车"));
    giveKey(*controls.log.record, recordKey());
    giveKey(*controls.grid.refresh, gridRefreshKey());
    addPageKeys(*controls.tabs);
    // Boxes on the settings page are skipped. The compute button is the connection's context, so
    // the link ends when that button is destroyed.
    for (const WageItem& item : wageItems())
        if (item.page == WagePage::Pay)
            QObject::connect(&controls.wages[item.input], &QLineEdit::returnPressed,
                             controls.pay.compute, compute);
}

}  // namespace paylog
