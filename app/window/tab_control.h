#pragma once
// The window's tab control. Controls are laid out relative to its top-left
// corner, tab strip included, so it tells where its pages sit inside it.
// Each page lies in a scroll area of its own: where the screen is smaller
// than the window, the page scrolls under the tab strip.

#include <QTabWidget>

namespace paylog {

class TabControl : public QTabWidget {
    Q_OBJECT
  public:
    using QTabWidget::QTabWidget;

    // A new tab holding `page`; give the page its size once every tab is
    // added (pageArea()).
    void addScrollingPage(QWidget* page, const QString& title);
    // The page of a tab, as added (widget() is its scroll area).
    QWidget* page(int index) const;

    // The rectangle every page fills, in the tab control's coordinates. Known
    // as soon as the pages are added and the control has its size, before the
    // window is shown (Qt places the pages only then).
    QRect pageArea() const;
};

}  // namespace paylog
