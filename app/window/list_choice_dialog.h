#pragma once
// A small dialog to pick one line of a list (the backups to restore from):
// a prompt, the list, OK and Cancel. A double click takes the line at once.

#include <QDialog>
#include <cstddef>
#include <optional>

#include "app/kit/dialogs.h"

class QListWidget;

namespace paylog {

class ListChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    ListChoiceDialog(const ListRequest& request, QWidget* parent);
    // Shows the dialog until it is answered; the line taken, or nothing.
    std::optional<std::size_t> choose();

  private:
    QListWidget* list_ = nullptr;
};

}  // namespace paylog
