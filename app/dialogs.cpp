#include "app/dialogs.h"

namespace paylog {

const Text& defaultMessageTitle() {
    const Text& kTitle = "信息："_gbk;
    return kTitle;
}

}  // namespace paylog
