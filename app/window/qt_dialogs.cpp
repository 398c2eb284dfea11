/*
 * Carries out the Dialogs interface with Qt. Each method builds a modal dialog whose parent is the
 * active window, runs it with exec, and turns how it closed into the interface's answer: OK or
 * Cancel, a choice's index, or an optional path, index or set of sides. Texts reach Qt through
 * toQString and chosen files come back through toPath. Apart from the password dialog's two static
 * button labels, no call keeps anything for the next.
 */
#include "app/window/qt_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "app/import/merge_choice_dialog.h"
#include "app/kit/documents_folder.h"
#include "app/kit/qt_text.h"
#include "app/log_entry/day_entry_dialog.h"
#include "app/window/list_choice_dialog.h"
#include "core/file_names.h"

namespace paylog {
namespace {

// Maps the interface's icons onto Qt's; None, and any value the switch does not name, gives a box
// with no icon.
QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

// The active window is the parent, so that a box opened by a handler stays
// over the window that caused it.
MessageAnswer QtDialogs::showMessage(const MessageRequest& request) {
    // Only OkCancel shows two buttons; every other button set shows OK alone.
    const QMessageBox::StandardButtons buttons = request.buttons == MessageButtons::OkCancel
                                                     ? QMessageBox::Ok | QMessageBox::Cancel
                                                     : QMessageBox::Ok;
    QMessageBox box(qtIcon(request.icon), toQString(request.title), toQString(request.text),
                    buttons, QApplication::activeWindow());
    // Cancel is made the default only when there is a Cancel button; with OK alone the flag has no
    // effect.
    if (request.cancelIsDefault && request.buttons == MessageButtons::OkCancel)
        box.setDefaultButton(QMessageBox::Cancel);
    // Closing the box any other way than with OK counts as Cancel.
    return box.exec() == QMessageBox::Ok ? kAnswerOk : kAnswerCancel;
}

// The typed text is taken from the dialog and its own copies dropped before
// it is converted, so that the one left can be overwritten in place.
bool QtDialogs::askPassword(const InputRequest& request, PasswordEntry& entry) {
    static const QString kOk = toQString("确认输入(&O)"_gbk);
    static const QString kCancel = toQString("取消(&C)"_gbk);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(toQString(request.title));
    dialog.setLabelText(toQString(request.prompt));
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(kOk);
    dialog.setCancelButtonText(kCancel);
    // The entry is named by the dialog's title ("请输入密码"), since the
    // prompt line may be empty.
    if (auto* entryBox = dialog.findChild<QLineEdit*>())
        entryBox->setAccessibleName(toQString(request.title));
    // The text is read and the dialog emptied whether or not the user confirmed, so no copy stays
    // behind in the dialog; a cancel is acted on only after that.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QString typed = dialog.textValue();
    dialog.setTextValue(QString());
    LackingCharacters unheld;
    // takePassword also fills unheld, which goes back to the caller together with the password.
    SecretText password = takePassword(typed, unheld);
    if (!accepted) return false;
    entry = {std::move(password), std::move(unheld)};
    return true;
}

// On cancel, entry keeps whatever it held before the call.
bool QtDialogs::askDayEntry(const DayEntryRequest& request, DayEntry& entry) {
    DayEntryDialog dialog(request, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    entry = dialog.entry();
    return true;
}

std::size_t QtDialogs::askChoice(const ChoiceRequest& request) {
    QMessageBox box(qtIcon(request.icon), toQString(request.title), toQString(request.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<QPushButton*> buttons;
    for (const Text& choice : request.choices)
        buttons.push_back(box.addButton(toQString(choice), QMessageBox::AcceptRole));
    // With no choices there is no button to press, so the box is never shown and 0 is the answer.
    if (buttons.empty()) return 0;
    // A default index past the last choice sets no default and leaves the choice to Qt.
    if (request.defaultChoice < buttons.size())
        box.setDefaultButton(buttons[request.defaultChoice]);
    // Escape presses the last choice. Closing the box without pressing a button also gives the
    // last index: with three choices, that answer is 2.
    box.setEscapeButton(buttons.back());
    box.exec();
    const auto taken = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return taken == buttons.end() ? buttons.size() - 1
                                  : static_cast<std::size_t>(taken - buttons.begin());
}

std::optional<std::size_t> QtDialogs::chooseFromList(const ListRequest& request) {
    ListChoiceDialog dialog(request, QApplication::activeWindow());
    return dialog.choose();
}

std::optional<std::filesystem::path> QtDialogs::chooseFileToOpen(const OpenFileRequest& request) {
    // An empty folder in the request starts the dialog in the documents folder.
    const QString folder = toQString(request.folder.empty() ? documentsFolder() : request.folder);
    const QString chosen = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), toQString(request.title), folder, toQString(request.filter));
    // Qt returns an empty name when the user cancels, and that becomes no path.
    if (chosen.isEmpty()) return std::nullopt;
    return toPath(chosen);
}

std::optional<std::vector<bool>> QtDialogs::chooseMergeSides(const MergeChoiceRequest& request) {
    MergeChoiceDialog dialog(request, QApplication::activeWindow());
    return dialog.choose();
}

// Returns what QDesktopServices reports, so it is false when the address could not be opened.
bool QtDialogs::openAddress(const std::string& address) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

// Qt's own dialog rather than the desktop's, so that the note can stand in
// it, below the file name, where the user looks before saving.
std::optional<std::filesystem::path> QtDialogs::askSaveFile(const SaveFileRequest& request) {
    // The dialog opens on the suggested file name inside the requested folder.
    const QString start = toQString(request.folder / pathFromUtf8(request.fileName));
    QFileDialog dialog(QApplication::activeWindow(), toQString(request.title), start,
                       toQString(request.fileKind));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // No overwrite question is asked here. The default suffix is added when the typed name has
    // none.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.extension));
    // The note is added only when the dialog's layout is a grid. It takes a new row below the last
    // one and spans every column; as the dialog's child, it is deleted with it.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && !request.note.empty()) {
        auto* note = new QLabel(toQString(request.note), &dialog);
        note->setWordWrap(true);
        grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return toPath(dialog.selectedFiles().front());
}

void QtDialogs::previewPrint(const PrintRequest& request) {
    // Each time the preview asks to repaint, the request's paint draws on this printer. The
    // reference to the request stays valid because exec blocks until the preview closes.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(toQString(request.title));
    QPrintPreviewDialog preview(&printer, QApplication::activeWindow());
    preview.setWindowTitle(toQString(request.title));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&request](QPrinter* target) { request.paint(*target); });
    preview.exec();
}

}  // namespace paylog
