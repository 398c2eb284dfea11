// The window as a desktop shows it: the packaged icon on every window, and on
// a screen smaller than the window, pages that scroll instead of running off
// the screen.

#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <utility>

#include "window_fixture.h"

namespace paylog {
namespace {

class RealScreenTest : public WindowTest {
  protected:
    TabControl& tabs() const { return control<TabControl>("高级选择夹1"); }
    QScrollArea& scrollerOf(int page) const {
        return *qobject_cast<QScrollArea*>(tabs().widget(page));
    }
};

TEST_F(RealScreenTest, EveryWindowShowsThePackagedIcon) {
    const QIcon icon = QApplication::windowIcon();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage packaged(
            QString("%1/packaging/icons/paylog-%2.png").arg(PAYLOG_SOURCE_DIR).arg(size));
        ASSERT_FALSE(packaged.isNull());
        EXPECT_EQ(icon.pixmap(QSize(size, size), 1.0)
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  packaged.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    EXPECT_EQ(window_->windowIcon().cacheKey(), icon.cacheKey());
}

// A screen with room for the window and its frame changes nothing; at
// 1366 × 768 the whole window only moves up from its place, which would put
// its bottom off the screen.
TEST_F(RealScreenTest, WhereTheWindowFitsItStaysWhole) {
    for (const auto& [available, place] : {std::pair{QRect(0, 0, 1920, 1040), QPoint(50, 50)},
                                           {QRect(0, 0, 1366, 768), QPoint(0, 0)}}) {
        SCOPED_TRACE(available.width());
        window_->fitInto(available);
        QApplication::processEvents();
        EXPECT_EQ(window_->size(), QSize(893, 720));
        EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
        EXPECT_EQ(window_->pos(), place);
        for (int page = 0; page < tabs().count(); ++page) {
            EXPECT_FALSE(scrollerOf(page).verticalScrollBar()->isVisible()) << page;
            EXPECT_FALSE(scrollerOf(page).horizontalScrollBar()->isVisible()) << page;
        }
    }
}

// 1366 × 768 at 125 % and 150 % leave 1093 × 614 and 911 × 512 pixels.
TEST_F(RealScreenTest, OnASmallScreenThePagesScroll) {
    for (const QRect available : {QRect(0, 0, 1093, 614), QRect(0, 0, 911, 512)}) {
        SCOPED_TRACE(available.height());
        window_->fitInto(available);
        QApplication::processEvents();
        const QRect frame(window_->pos(), window_->size() + QSize(16, 48));
        EXPECT_TRUE(available.contains(frame));
        EXPECT_TRUE(window_->maximumSize().expandedTo(QSize(893, 720)) == window_->maximumSize())
            << "can be made whole again";
        // At 125 % only the height is short: the page scrolls up and down,
        // not sideways.
        if (available.width() > 1000) {
            EXPECT_FALSE(scrollerOf(0).horizontalScrollBar()->isVisible());
        }

        QScrollArea& pay = scrollerOf(0);
        EXPECT_TRUE(pay.verticalScrollBar()->isVisible());
        // The bottom of the page comes into view by scrolling, and the tab
        // strip stays where it is.
        QPushButton& compute = control<QPushButton>("按钮结果输出");
        pay.ensureWidgetVisible(&compute);
        const QPoint inViewport = compute.mapTo(pay.viewport(), QPoint(0, 0));
        EXPECT_TRUE(pay.viewport()->rect().contains(QRect(inViewport, compute.size())));
        EXPECT_EQ(tabs().tabBar()->mapTo(window_.get(), QPoint(0, 0)).y(), 0);
    }
}

}  // namespace
}  // namespace paylog
