#pragma once
// The one crossing between the program's GBK texts and Qt's strings: controls
// are read and written through these.

#include <QString>
#include <filesystem>

#include "core/secret_text.h"
#include "core/text.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace paylog {

QString toQString(const Text& text);
// Characters GBK lacks become '?': for the program's own texts and for
// boxes that take numbers only.
Text toText(const QString& string);

Text textOf(const QLineEdit& box);
// The edit text of an editable combo box, as typed: what GBK cannot hold is
// listed, not made '?'.
CheckedGbk typedTextOf(const QComboBox& box);

// A password typed, converted into locked memory; characters GBK cannot
// hold are left out and added to `unheld`. `typed` is overwritten in place
// and left empty, so that the characters do not stay behind in memory that
// is freed without being cleared.
SecretText takePassword(QString& typed, LackingCharacters& unheld);
void setText(QLineEdit& box, const Text& text);

// File names between Qt and the program, through UTF-8 (never the system's
// narrow code page, which on Windows cannot hold Chinese names).
std::filesystem::path toPath(const QString& name);
QString toQString(const std::filesystem::path& path);
void setText(QLabel& label, const Text& text);

}  // namespace paylog
