#pragma once
// The window as laid out before start-up, every page placed as it is shown.

#include <QApplication>

#include "window_fixture.h"

namespace paylog {

class LayoutTest : public UnstartedWindowTest {
  protected:
    void SetUp() override {
        UnstartedWindowTest::SetUp();
        showFormAsLaidOut();
    }

    TabControl& tabs() const { return control<TabControl>("高级选择夹1"); }

    // Qt places a page only when it becomes the current one.
    void showPageOf(const QWidget& w) const {
        for (int page = 0; page < tabs().count(); ++page)
            if (tabs().widget(page)->isAncestorOf(&w)) tabs().setCurrentIndex(page);
        QApplication::processEvents();
    }
};

}  // namespace paylog
