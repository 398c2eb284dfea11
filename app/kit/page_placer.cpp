/*
 * Creates the window's controls from UTF-8 form names and texts, and changes a widget's palette or
 * font in place.
 */
#include "app/kit/page_placer.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace paylog {

QString formName(std::string_view utf8Name) {
    // The view's length is passed explicitly, since a string_view need not end with a null.
    return QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size()));
}

QPushButton* newButton(QWidget* parent, std::string_view name, std::string_view text, QRect rect) {
    auto* button = new QPushButton(formName(text), parent);
    button->setObjectName(formName(name));
    button->setGeometry(rect);
    return button;
}

QComboBox* newYearBox(QWidget* parent, std::string_view captionName, QRect captionRect,
                      std::string_view boxName, QRect boxRect) {
    // The caption goes through newLabel, so its text is black; setBuddy then ties it to the box.
    QLabel* caption = newLabel(parent, captionName, "年份：", captionRect);
    auto* box = new QComboBox(parent);
    box->setObjectName(formName(boxName));
    box->setGeometry(boxRect);
    caption->setBuddy(box);
    return box;
}

// All three text roles are set, so labels, edit boxes and buttons alike take the colour.
void setTextColour(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void setFontPixelSize(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

}  // namespace paylog
