#pragma once
// The one crossing between the program's GBK texts and Qt's strings: controls
// are read and written through these.

#include <QString>

#include "core/text.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace paylog {

QString toQString(const Text& text);
// Characters GBK lacks become '?', as everywhere else in the program.
Text toText(const QString& string);

Text textOf(const QLineEdit& box);
Text textOf(const QComboBox& box);  // the edit text of an editable combo box
void setText(QLineEdit& box, const Text& text);
void setText(QLabel& label, const Text& text);

}  // namespace paylog
