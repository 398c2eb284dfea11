#pragma once
// An edit box of the pay page for an amount or an hour count.

#include <QLineEdit>

namespace paylog {

// What entering the box does to its text. Tab and Shift+Tab select the whole
// text of every box; a box that selects on entry does so for a click too, so
// that typing replaces the value while leaving the box untouched keeps it.
enum class EntrySelection { AsUsual, WholeText };

class NumberEdit : public QLineEdit {
    Q_OBJECT
  public:
    // More would not show in the box; texts written by the program are not cut.
    static constexpr int kMaxTypedLength = 10;

    NumberEdit(const QString& text, EntrySelection entrySelection, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool acceptsTyped(const QString& typed) const;

    EntrySelection entrySelection_;
    // Entered by a mouse press: the release selects, since the press itself
    // has just placed the cursor.
    bool selectOnRelease_ = false;
};

}  // namespace paylog
