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

}  // namespace paylog
