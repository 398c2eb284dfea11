#pragma once
// Things that are not files, put where the program expects one: a named
// pipe nobody writes to (a plain open would wait for ever), a folder, a
// symbolic link that leads to nothing, and a device behind a link (endless
// bytes). Every place the program reads or the user can choose is tried
// with each of them.

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

namespace paylog::testing {

struct OddFile {
    const char* name;
    void (*make)(const std::filesystem::path& at);
};

inline const std::vector<OddFile>& oddFiles() {
    static const std::vector<OddFile> kOdd = {
#ifndef _WIN32  // a name is a pipe, a link or a device only on POSIX systems
        {"fifo", [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); }},
#endif
        {"folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }},
#ifndef _WIN32
        {"dangling_link",
         [](const std::filesystem::path& at) {
             std::filesystem::create_symlink(at.parent_path() / "nowhere" / "gone.edb", at);
         }},
        {"device_through_a_link",
         [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
#endif
    };
    return kOdd;
}

// Case names of a table that crosses places with odd files.
inline std::string oddCaseName(const std::string& place, const OddFile& odd) {
    return place + "_" + odd.name;
}

}  // namespace paylog::testing
