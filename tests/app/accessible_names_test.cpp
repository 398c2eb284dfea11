// What a screen reader calls each control: an edit box by the caption beside
// it, the controls without a caption by names of their own, and nothing the
// keyboard reaches without a name. (The same through AT-SPI on a real X
// server: accessibility/check_accessible_names.sh.)

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "window_fixture.h"

namespace paylog {
namespace {

QString accessibleName(QWidget& w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&w);
    return face ? face->text(QAccessible::Name) : QString();
}

// The label on the box's row that ends nearest to the box's left edge.
const QLabel* captionBeside(const QWidget& box) {
    const QLabel* nearest = nullptr;
    for (const QLabel* label :
         box.parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect r = label->geometry();
        const bool sameRow =
            r.top() <= box.geometry().center().y() && box.geometry().center().y() <= r.bottom();
        if (sameRow && r.right() < box.x() && (!nearest || r.right() > nearest->geometry().right()))
            nearest = label;
    }
    return nearest;
}

class AccessibleNamesTest : public WindowTest {};

TEST_F(AccessibleNamesTest, EditBoxesAreNamedByTheCaptionBesideThem) {
    int boxes = 0;
    for (QLineEdit* box : window_->findChildren<QLineEdit*>()) {
        if (!box->objectName().startsWith(QString::fromUtf8("编辑框"))) continue;
        ++boxes;
        const QLabel* caption = captionBeside(*box);
        ASSERT_NE(caption, nullptr) << box->objectName().toStdString();
        EXPECT_EQ(accessibleName(*box), caption->text()) << box->objectName().toStdString();
    }
    EXPECT_EQ(boxes, 19 + 3 + 1) << "the pay page's, page 设置's and the year-end bonus";
}

// The date box used to be called by its group's title, "数据库操作".
TEST_F(AccessibleNamesTest, ControlsWithoutACaptionHaveNamesOfTheirOwn) {
    const std::pair<const char*, const char*> named[] = {
        {"日期框1", "日期"},     {"高级表格1", "加班明细"},        {"图形按钮1", "意见反馈"},
        {"高级选择夹1", "页面"}, {"表格个税年度", "个税年度各月"}, {"组合框个税年份", "年份："},
    };
    for (const auto& [name, expected] : named)
        EXPECT_EQ(accessibleName(control<QWidget>(name)), QString::fromUtf8(expected)) << name;
    // The combo box's edit part is reached on its own.
    EXPECT_EQ(accessibleName(*control<QComboBox>("组合框").lineEdit()),
              QString::fromUtf8("加班小时数或备注："));
}

TEST_F(AccessibleNamesTest, EveryControlTheKeyboardReachesHasAName) {
    int reached = 0;
    for (QWidget* w : window_->findChildren<QWidget*>()) {
        // Popups (a combo box's list) are reached through their control.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->window() != window_.get())
            continue;
        ++reached;
        EXPECT_FALSE(accessibleName(*w).trimmed().isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    // Every box, button, choice and table of the six pages.
    EXPECT_EQ(reached, 68);
}

}  // namespace
}  // namespace paylog
