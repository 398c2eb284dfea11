#include "app/dialogs.h"

namespace paylog {

const Text& defaultMessageTitle() {
    static const Text kTitle = gbk("信息：");
    return kTitle;
}

std::optional<Text> askForPassword(Dialogs& dialogs, const Text& title, const Text& prompt) {
    Text entry;
    if (!dialogs.askText({title, prompt, /*password=*/true}, entry)) return std::nullopt;
    return entry;
}

const Text& wrongPasswordPrompt() {
    static const Text kPrompt = gbk("密码不正确，请重新输入");
    return kPrompt;
}

}  // namespace paylog
