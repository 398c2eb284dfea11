/*
 * Builds a modal list dialog from a ListRequest: a title, a wrapped prompt, the list of items, and
 * OK and Cancel buttons. OK, Cancel and a double click on a line end the dialog, and choose() runs
 * it and turns the outcome into an optional row index.
 */
#include "app/window/list_choice_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/kit/qt_text.h"

namespace paylog {

ListChoiceDialog::ListChoiceDialog(const ListRequest& request, QWidget* parent) : QDialog(parent) {
    setWindowTitle(toQString(request.title));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(toQString(request.prompt), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);

    list_ = new QListWidget(this);
    for (const Text& item : request.items) list_->addItem(toQString(item));
    // A current index past the end, including any index on an empty list, falls back to the first
    // row.
    list_->setCurrentRow(request.current < request.items.size() ? static_cast<int>(request.current)
                                                                : 0);
    // Wide enough for the longest line, however the font is set.
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 4 * list_->frameWidth() + 24);
    // Makes the prompt's mnemonic, if it has one, move focus to the list.
    prompt->setBuddy(list_);
    layout->addWidget(list_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // With no items OK stays disabled, so only Cancel can end the dialog.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!request.items.empty());
}

std::optional<std::size_t> ListChoiceDialog::choose() {
    // Cancel, a close, or a list with no current row all give nothing. Otherwise the row is
    // non-negative and its cast is exact.
    if (exec() != QDialog::Accepted || list_->currentRow() < 0) return std::nullopt;
    return static_cast<std::size_t>(list_->currentRow());
}

}  // namespace paylog
