#include "app/kit/qt_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringEncoder>
#include <new>
#include <optional>

#include "core/file_names.h"
#include "core/locked_bytes.h"

namespace paylog {

// Through core's converters, so that a typed text and a literal written with
// gbk() come out as the same bytes.
QString toQString(const Text& text) { return QString::fromStdString(utf8(text)); }

Text toText(const QString& string) { return gbk(string.toStdString()); }

Text textOf(const QLineEdit& box) { return toText(box.text()); }

CheckedGbk typedTextOf(const QComboBox& box) { return checkedGbk(box.currentText().toStdString()); }

// Through UTF-8 in locked memory, since core converts from UTF-8. A string
// shared with another copy cannot be overwritten without overwriting that
// copy too; the caller lets go of the others first.
SecretText takePassword(QString& typed, LackingCharacters& unheld) {
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    std::optional<LockedBytes> utf8 =
        LockedBytes::allocate(static_cast<std::size_t>(toUtf8.requiredSpace(typed.size())));
    if (!utf8) throw std::bad_alloc();
    char* const start = reinterpret_cast<char*>(utf8->data());
    const char* const end = toUtf8.appendToBuffer(start, typed);
    SecretText password =
        SecretText::fromUtf8({start, static_cast<std::size_t>(end - start)}, unheld);
    if (typed.isDetached())
        wipeMemory(typed.data(), static_cast<std::size_t>(typed.size()) * sizeof(QChar));
    typed.truncate(0);
    return password;
}

void setText(QLineEdit& box, const Text& text) { box.setText(toQString(text)); }

void setText(QLabel& label, const Text& text) { label.setText(toQString(text)); }

std::filesystem::path toPath(const QString& name) { return pathFromUtf8(name.toStdString()); }

QString toQString(const std::filesystem::path& path) {
    return QString::fromStdString(utf8Path(path));
}

}  // namespace paylog
