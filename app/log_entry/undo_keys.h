#pragma once
// Ctrl+Z in a text box of a page with a 撤销 button. What was typed into a
// box since the log last changed is the box's to undo, as in any text box;
// once the box is back to what it held then (or nothing was typed), the
// key takes the log's last change back, as it does elsewhere on the page,
// so that "type the hours, Ctrl+S, Return, Ctrl+Z" takes back the day just
// recorded. With no change of the log to take back, the box undoes its own
// older typing.

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QWidget;

namespace paylog {

class UndoKeys : public QObject {
    Q_OBJECT
  public:
    // The boxes of each page (which live as long as it does) and the 撤销
    // button the key clicks there; `logChangeToUndo` tells whether the log
    // has a change to take back.
    UndoKeys(QObject* parent, const std::vector<std::pair<QWidget*, QPushButton*>>& pages,
             std::function<bool()> logChangeToUndo);

    // The log changed, or a change was taken back: what the boxes hold now
    // was there before it.
    void logChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch(QLineEdit* box, QPushButton* undo);
    bool typedSinceChange(QLineEdit* box) const;

    std::function<bool()> logChangeToUndo_;
    QHash<QObject*, QLineEdit*> boxOf_;     // a watched widget: the box it edits
    QHash<QObject*, QPushButton*> undoOf_;  // a watched widget: its page's 撤销
    // A box's text when the user first went to change it since the log
    // changed; no entry: untouched since.
    QHash<QLineEdit*, QString> textBefore_;
};

}  // namespace paylog
