#include "app/log_entry/undo_keys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace paylog {

UndoKeys::UndoKeys(QObject* parent, const std::vector<std::pair<QWidget*, QPushButton*>>& pages,
                   std::function<bool()> logChangeToUndo)
    : QObject(parent), logChangeToUndo_(std::move(logChangeToUndo)) {
    for (const auto& [page, undo] : pages)
        for (QLineEdit* box : page->findChildren<QLineEdit*>()) watch(box, undo);
}

// A combo box or a date box has the focus for the box inside it and hands
// it the keys itself, so the keys are looked at on both.
void UndoKeys::watch(QLineEdit* box, QPushButton* undo) {
    std::vector<QObject*> takers{box};
    QWidget* holder = box->parentWidget();
    if (qobject_cast<QComboBox*>(holder) || qobject_cast<QAbstractSpinBox*>(holder))
        takers.push_back(holder);
    for (QObject* taker : takers) {
        boxOf_.insert(taker, box);
        undoOf_.insert(taker, undo);
        taker->installEventFilter(this);
    }
}

void UndoKeys::logChanged() { textBefore_.clear(); }

// A text the program set since leaves the box nothing to undo.
bool UndoKeys::typedSinceChange(QLineEdit* box) const {
    const auto before = textBefore_.constFind(box);
    return before != textBefore_.constEnd() && *before != box->text() && box->isUndoAvailable();
}

// Every way of typing, pasting or dropping into a box passes here first.
bool UndoKeys::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* box = boxOf_.value(watched);
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
                if (!box || typedSinceChange(box) || !logChangeToUndo_()) break;
                QPushButton* undo = undoOf_.value(watched);
                if (undo && undo->isEnabled()) undo->animateClick();
                return true;
            }
            [[fallthrough]];
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            if (box && !textBefore_.contains(box)) textBefore_.insert(box, box->text());
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace paylog
