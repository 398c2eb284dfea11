#pragma once
// What the window needs from outside, given once at construction; tests pass
// scripted dialogs, a fixed clock, a temporary directory, a fast wait, low
// key-derivation limits and, to make saves fail, their own file layer.

#include <filesystem>
#include <memory>

#include "app/kit/dialogs.h"
#include "app/kit/event_wait.h"
#include "core/date_time.h"
#include "log/store/store_types.h"

namespace paylog {

class FileLayer;

struct WindowServices {
    Dialogs& dialogs;  // outlives the window
    DateTimeSource clock;
    std::filesystem::path dataDirectory;  // every file of the program lives here
    WaitRoutine wait;
    // Cost of deriving the log's key; tests pass low limits.
    KdfLimits kdfLimits = KdfLimits::moderate();
    // Every save of the log and the settings goes through it; null: the real
    // file system.
    std::shared_ptr<FileLayer> files = nullptr;
};

}  // namespace paylog
