#pragma once
// What a killed or crashed run can leave beside the log and its backups:
// temporary files of saves that were cut off (each a whole or partial copy
// of the log under the password of its day, so they must not pile up), the
// sort's copy, and lock files. They are removed at start-up while the log is
// held: every save of the log, the sort's copy and the backups happens with
// the log held, so no other running copy can be in the middle of one. The
// files saved without the log held (the settings) lose their temporary files
// only once the process that wrote them is gone.

#include <filesystem>
#include <string>
#include <vector>

#include "log/store/record_store.h"

namespace paylog {

struct Leftovers {
    StoreResult held;  // not Ok: the log could not be held (another copy has it), nothing removed
    std::vector<std::filesystem::path> removed;
};

// `unheldFiles`: names (UTF-8) of the program's other files in the data
// folder, saved without the log held.
Leftovers removeLeftovers(RecordStore& store, const std::vector<std::string>& unheldFiles);

}  // namespace paylog
