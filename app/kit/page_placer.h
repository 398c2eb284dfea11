#pragma once
// Building the window's controls: each gets its form name as objectName and
// its place as laid out.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string_view>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace paylog {

QString formName(std::string_view utf8Name);

void setTextColour(QWidget* widget, QColor colour);

// A label with a transparent background (QLabel paints none) at `rect` of
// `parent`; black text unless a colour is given. `Label` is QLabel or a kind
// of it.
template <class Label = QLabel>
Label* newLabel(QWidget* parent, std::string_view name, std::string_view text, QRect rect,
                QColor colour = Qt::black) {
    auto* label = new Label(formName(text), parent);
    label->setObjectName(formName(name));
    label->setGeometry(rect);
    setTextColour(label, colour);
    return label;
}
// A control made with its text, such as a check box, a radio button or a
// group box with its caption.
template <class Control>
Control* newControl(QWidget* parent, std::string_view name, std::string_view text, QRect rect) {
    auto* control = new Control(formName(text), parent);
    control->setObjectName(formName(name));
    control->setGeometry(rect);
    return control;
}
QPushButton* newButton(QWidget* parent, std::string_view name, std::string_view text, QRect rect);
// A box choosing a year, its caption "年份：" before it as its buddy (so a
// screen reader names the box by the caption).
QComboBox* newYearBox(QWidget* parent, std::string_view captionName, QRect captionRect,
                      std::string_view boxName, QRect boxRect);
// The interface font's face at another pixel size.
void setFontPixelSize(QWidget* widget, int pixels);

// A column of rows, each a caption with its box beside it, one row every
// `step` pixels from `top` (tab control coordinates).
struct CaptionColumn {
    int top;
    int step;
    int captionX;
    int captionHeight;
    int boxX;
    QSize box;
    constexpr int rowY(int row) const { return top + step * row; }
    constexpr QRect caption(int row, int width) const {
        return {captionX, rowY(row), width, captionHeight};
    }
    // As wide as the room up to the boxes.
    constexpr QRect caption(int row) const { return caption(row, boxX - captionX); }
    constexpr QRect boxAt(int row) const { return {QPoint(boxX, rowY(row)), box}; }
};

// Positions on a page are given relative to the tab control, tab strip
// included; the page itself fills `pageArea` of the tab control.
class PagePlacer {
  public:
    PagePlacer(QWidget* page, QRect pageArea) : page_(page), area_(pageArea) {}

    QWidget* page() const { return page_; }
    QRect pageArea() const { return area_; }
    // `tabRect` in the tab control's coordinates, converted to the page's.
    QRect onPage(QRect tabRect) const { return tabRect.translated(-area_.topLeft()); }

  private:
    QWidget* page_;
    QRect area_;
};

}  // namespace paylog
