#pragma once
// What stands at the log's name in the data folder, looked at before the log
// is opened: a readable file, nothing, or something the program cannot use
// as its log (a folder, a link to nothing, a pipe, a file it may not read).
// Such a thing is named to the user and never replaced by a fresh log.

#include <filesystem>

#include "core/text.h"
#include "log/store/record_store.h"

namespace paylog {

enum class LogPlace {
    File,              // a regular file (perhaps through links) the user may read
    Missing,           // nothing at all under the name
    Folder,            // a folder of that name
    DanglingLink,      // a symbolic link to a file that does not exist
    LinkLoop,          // links that lead round in a circle
    NotAFile,          // a pipe, socket or device
    NoReadPermission,  // a file (or a folder on the way) the user may not read
    Unreachable,       // any other refusal of the system; `error` says which
};

struct LogPlaceCheck {
    LogPlace place = LogPlace::Missing;
    std::filesystem::path path;  // what stands there, in its own spelling
    int error = 0;               // Unreachable: the errno
};

// Letter case ignored: "加班.edb" that is a folder occupies the log's name
// as much as "加班.EDB" does.
LogPlaceCheck checkLogPlace(const RecordStore& store);

// For the places that are neither a file nor missing: the file named in
// full, what is wrong with it and what to do (GBK).
Text describeLogPlace(const LogPlaceCheck& check);

}  // namespace paylog
