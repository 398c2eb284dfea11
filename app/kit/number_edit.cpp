#include "app/kit/number_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace paylog {
namespace {

bool isNumberCharacter(QChar c) { return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; }

}  // namespace

NumberEdit::NumberEdit(const QString& text, EntrySelection entrySelection, QWidget* parent)
    : QLineEdit(text, parent), entrySelection_(entrySelection) {
    setAlignment(Qt::AlignCenter);
    // An input method would commit its text past the key filter below.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

// Only typed characters are filtered; control keys, shortcuts (copy, paste,
// undo) and texts set by the program pass as they are.
void NumberEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && !acceptsTyped(typed)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool NumberEdit::acceptsTyped(const QString& typed) const {
    if (!std::all_of(typed.begin(), typed.end(), isNumberCharacter)) return false;
    // Typing over a selection replaces it.
    const qsizetype kept = text().size() - selectedText().size();
    return kept + typed.size() <= kMaxTypedLength;
}

// Entering means moving to the box (Tab, a click, a shortcut); the window
// getting the focus back, or a popup closing, leaves the cursor where the
// user had it.
void NumberEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (entrySelection_ != EntrySelection::WholeText) return;
    switch (event->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            break;
        case Qt::MouseFocusReason:
            selectOnRelease_ = true;
            break;
        default:
            selectAll();
            break;
    }
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
    selectOnRelease_ = false;
    QLineEdit::focusOutEvent(event);
}

// Only the click that enters the box selects: a click into the box the user
// is already typing in places the cursor, and a drag keeps what it selected.
void NumberEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (!selectOnRelease_ || event->button() != Qt::LeftButton) return;
    selectOnRelease_ = false;
    if (!hasSelectedText()) selectAll();
}

}  // namespace paylog
