#include "app/qt_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace paylog {

// Through core's converters, so that a typed text and a literal written with
// gbk() come out as the same bytes.
QString toQString(const Text& text) { return QString::fromStdString(utf8(text)); }

Text toText(const QString& string) { return gbk(string.toStdString()); }

Text textOf(const QLineEdit& box) { return toText(box.text()); }

Text textOf(const QComboBox& box) { return toText(box.currentText()); }

void setText(QLineEdit& box, const Text& text) { box.setText(toQString(text)); }

void setText(QLabel& label, const Text& text) { label.setText(toQString(text)); }

}  // namespace paylog
