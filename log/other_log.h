#pragma once
// Another log file of this program, to be merged into the log: a backup, a
// copy from another computer, a sync folder's conflict copy. It is read
// with its own password, never written, and its days must each be there
// once.

#include <filesystem>
#include <memory>
#include <vector>

#include "core/text.h"
#include "log/log_record.h"
#include "log/store/record_store.h"
#include "pay/saved_month.h"

namespace paylog {

class FileLayer;

enum class OtherLogStatus {
    Ok,             // the records are read
    WrongPassword,  // the file is a sound log; the password does not open it
    Unusable,       // missing, not a log, damaged, newer, unreadable, a refused record
                    // or a day twice
};

struct OtherLog {
    OtherLogStatus status = OtherLogStatus::Ok;
    StoreResult store;               // why it could not be read, when it could not
    Text message;                    // Unusable: why, naming the file (GBK)
    std::vector<LogRecord> records;  // Ok: in stored order
    std::vector<SavedMonth> months;  // Ok: its saved months of pay, if any
    // Ok: its pay history is of a kind this program does not know, so its
    // months cannot be merged (`months` is empty).
    bool monthsUnknown = false;
};

// The sentence an unusable file's message ends with, for a merge.
const Text& notMergedSentence();  // "没有合并，加班记录保持原样。"

// Reads `file` with `password` through a store of its own (the log's store
// keeps its own table), without a lock file beside it. Every record must
// keep the rules of a day that enters the log (log_record_rules.h), and
// each day be there once, and every saved month be one a save could have
// made; else the file is Unusable, the first refused record or month named,
// and the message ends with `afterwards`.
OtherLog readOtherLog(const std::filesystem::path& file, TextView password,
                      std::shared_ptr<FileLayer> files = nullptr,
                      TextView afterwards = notMergedSentence());

}  // namespace paylog
