#pragma once
// The arrangements the program works by in a run: the shipped table, with
// the years of the user's file "调休安排.csv" in the data folder in place of
// the shipped ones. A file that cannot be read, or has a wrong line, is not
// used at all; the user is told why.

#include <filesystem>

#include "calendar/arrangements.h"
#include "core/text.h"

namespace paylog {

// More than any years of arrangements take; a larger file is not read.
inline constexpr size_t kMaxArrangementFileBytes = 1 << 20;

struct UserArrangements {
    Arrangements arrangements;
    // GBK, for a message box: what is wrong with the file, and that it was
    // not used. Empty when the file was used or is not there.
    Text problem;
};

// The file's name ignores letter case, like the program's other files.
UserArrangements readUserArrangements(const std::filesystem::path& dataDir);

}  // namespace paylog
