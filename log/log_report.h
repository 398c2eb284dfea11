#pragma once
// The answer of a log operation: the store's verdict for the caller's
// decisions, and the text the window shows for it.

#include "core/text.h"
#include "log/store/record_store.h"

namespace paylog {

// How an outcome reads to the user: done as asked (or nothing to do), not
// done though nothing is lost, or failed. The window gives each its icon.
enum class ReportSeverity { Information, Warning, Error };

struct LogReport {
    StoreResult store;  // why it failed, when it did
    Text message;       // GBK text to show; empty: nothing to show
    bool ok() const { return store.ok(); }
};

}  // namespace paylog
