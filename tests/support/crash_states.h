#pragma once
// What a power cut in the middle of an operation may leave on the disk,
// rebuilt from the folder as it was before and the calls the operation made
// (a RecordingFileLayer's list), under what a POSIX file system promises and
// no more:
// - bytes written to a file after its last fsync may be lost or kept only in
//   part: the file holds what was synced plus any start of the later writes,
//   or that start followed by zeros up to where a later write ended (the
//   size reached the disk, the data did not);
// - a change of a folder's entries (a file made, renamed or removed, a folder
//   made) after that folder's last fsync may be lost, each one on its own;
// - nothing an fsync made durable is lost after it, so nothing is reordered
//   across an fsync.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/recording_file_layer.h"

namespace paylog {

// A folder's regular files and subfolders by their paths relative to it,
// with "/" between names.
struct FolderImage {
    std::map<std::string, std::string> files;  // path -> bytes
    std::set<std::string> folders;
    auto operator<=>(const FolderImage&) const = default;
};

FolderImage readFolderImage(const std::filesystem::path& root);
// Into `root`, which exists and is empty.
void writeFolderImage(const FolderImage& image, const std::filesystem::path& root);

struct CrashState {
    FolderImage folder;
    size_t callsDone = 0;        // the earliest cut that leaves it: after this many calls
    bool afterLastCall = false;  // a cut after the last call leaves it too
};

struct CrashStateLimits {
    size_t maxStates = 3000;  // beyond this, crash points with many states are sampled
    uint32_t seed = 22;
};

struct CrashStates {
    std::vector<CrashState> states;  // each distinct state once
    uint64_t possible = 0;           // states under the rules, duplicates counted (saturates)
    bool sampled = false;            // some crash points were sampled, with the fixed seed
    std::string problem;             // a call the model cannot follow; no states then
};

// Every state a power cut before the first call, between two calls or after
// the last one may leave.
CrashStates buildCrashStates(const FolderImage& before, const std::vector<FileCall>& calls,
                             const CrashStateLimits& limits = {});

}  // namespace paylog
