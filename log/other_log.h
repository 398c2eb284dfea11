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

namespace paylog {

class FileLayer;

enum class OtherLogStatus {
    Ok,             // the records are read
    WrongPassword,  // the file is a sound log; the password does not open it
    Unusable,       // missing, not a log, damaged, newer, unreadable or a day twice
};

struct OtherLog {
    OtherLogStatus status = OtherLogStatus::Ok;
    StoreResult store;               // why it could not be read, when it could not
    Text message;                    // Unusable: why, naming the file (GBK)
    std::vector<LogRecord> records;  // Ok: in stored order
};

// Reads `file` with `password`, under a shared lock, through a store of its
// own (the log's store keeps its own table).
OtherLog readOtherLog(const std::filesystem::path& file, TextView password,
                      std::shared_ptr<FileLayer> files = nullptr);

}  // namespace paylog
