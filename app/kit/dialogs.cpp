/*
 * Builds message and password requests and hands them to a Dialogs implementation. Also holds the
 * fixed texts that the password dialogs share.
 */
#include "app/kit/dialogs.h"

namespace paylog {

const Text& defaultMessageTitle() {
    const Text& kTitle = "信息："_gbk;
    return kTitle;
}

// Information and Warning get their own icons; Error, and any value outside the three, falls out
// of the switch to the error icon.
MessageIcon iconOf(ReportSeverity severity) {
    switch (severity) {
        case ReportSeverity::Information:
            return MessageIcon::Information;
        case ReportSeverity::Warning:
            return MessageIcon::Warning;
        case ReportSeverity::Error:
            break;
    }
    return MessageIcon::Error;
}

void tell(Dialogs& dialogs, const Text& text, ReportSeverity severity) {
    // An empty message shows nothing, so an outcome with nothing to say raises no box.
    if (!text.empty()) tell(dialogs, text, iconOf(severity));
}

MessageAnswer tell(Dialogs& dialogs, const Text& text, MessageIcon icon) {
    MessageRequest request;
    request.text = text;
    request.icon = icon;
    return dialogs.showMessage(request);
}

MessageAnswer confirmWithCancelDefault(Dialogs& dialogs, const Text& text, MessageIcon icon) {
    MessageRequest request;
    request.text = text;
    request.icon = icon;
    request.buttons = MessageButtons::OkCancel;
    // Return and Enter then answer Cancel, so OK needs a deliberate click.
    request.cancelIsDefault = true;
    return dialogs.showMessage(request);
}

std::optional<PasswordEntry> askForPassword(Dialogs& dialogs, const Text& title,
                                            const Text& prompt) {
    PasswordEntry entry;
    // Cancel gives nothing; on OK, the entry's unheld characters come back for the caller to check
    // before using the password.
    if (!dialogs.askPassword({title, prompt}, entry)) return std::nullopt;
    return entry;
}

const Text& wrongPasswordPrompt() {
    const Text& kPrompt = "密码不正确，请重新输入"_gbk;
    return kPrompt;
}

const Text& unheldPasswordNote() {
    const Text& kNote =
        "密码中不会有GBK编码以外的字符（例如表情符号）。\n"
        "旧版本设置的密码中，这样的字符请输入为“?”。"_gbk;
    return kNote;
}

Text unheldPasswordPrompt() {
    // The wrong-password line, then on a new line the note about characters GBK cannot hold.
    return joinTexts({wrongPasswordPrompt(), "\n", unheldPasswordNote()});
}

Text unheldPasswordMessage(const LackingCharacters& unheld) {
    const Text& kCannot = "密码中不能使用这些字符："_gbk;
    const Text& kWhy = "（GBK编码中没有它们，例如表情符号）。请换一个密码。"_gbk;
    return joinTexts({kCannot, characterNames(unheld), kWhy});
}

const Text& forgottenPasswordNote() {
    const Text& kNote = "忘记密码将无法找回加班记录"_gbk;
    return kNote;
}

}  // namespace paylog
