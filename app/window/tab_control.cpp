#include "app/window/tab_control.h"

#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

namespace paylog {

// Without a frame of its own, the scroll area leaves the page exactly where
// the tab control puts its pages: nothing moves while the window is whole.
void TabControl::addScrollingPage(QWidget* page, const QString& title) {
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    // Tab goes from the tab strip straight to the page's first control; the
    // area still scrolls to whichever control Tab reaches.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(page);
    addTab(scroller, title);
}

QWidget* TabControl::page(int index) const {
    auto* scroller = qobject_cast<QScrollArea*>(widget(index));
    return scroller ? scroller->widget() : nullptr;
}

// The same question QTabWidget asks its style when it lays out its pages.
QRect TabControl::pageArea() const {
    ensurePolished();
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}

}  // namespace paylog
