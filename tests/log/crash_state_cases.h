#pragma once
// The operations that write the data folder, each with the folder as it
// stands before it, for the check that a power cut at any moment leaves the
// data as it was or as the operation left it (crash_state_test.cpp).

#include <filesystem>
#include <ostream>
#include <vector>

#include "core/text.h"
#include "log/store/record_store.h"

namespace paylog {

// What an operation works with: a store whose file layer records every call.
struct CrashRun {
    RecordStore& store;
    const std::filesystem::path& dir;
    TextView password;
    TextView newPassword;
};

// One row per operation that writes the data folder. An operation added to
// the program gets a row here: how the folder looks before, and a call of
// the operation that says whether it reported success.
struct CrashCase {
    const char* name;
    TextView password;     // the data's password before the operation
    TextView newPassword;  // and after it
    void (*prepare)(const std::filesystem::path& dir, TextView password);
    bool (*operation)(const CrashRun& run);
    // For operations that write several files one after another: every
    // record there was before is still somewhere after any cut (the old
    // backup in its dated or kept copy, the old log in its copy from
    // before the restore).
    bool keepsEveryRecord = false;
    // Where the data folder is in the watched one, when not the same.
    const char* dataFolder = nullptr;
};

const std::vector<CrashCase>& crashCases();

inline void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

}  // namespace paylog
