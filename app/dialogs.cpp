#include "app/dialogs.h"

namespace paylog {

const Text& defaultMessageTitle() {
    const Text& kTitle = "信息："_gbk;
    return kTitle;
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
    request.cancelIsDefault = true;
    return dialogs.showMessage(request);
}

std::optional<Text> askForPassword(Dialogs& dialogs, const Text& title, const Text& prompt) {
    Text entry;
    if (!dialogs.askText({title, prompt, /*password=*/true}, entry)) return std::nullopt;
    return entry;
}

const Text& wrongPasswordPrompt() {
    const Text& kPrompt = "密码不正确，请重新输入"_gbk;
    return kPrompt;
}

}  // namespace paylog
