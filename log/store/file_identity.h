#pragma once
// What tells one version of a table's file from another without reading it
// all: where it lies (device and inode), its size and modification time, and
// the checksum at its end. Every save writes a new file with a fresh nonce,
// so a change by another running copy changes the checksum even when the
// size, the time and (by reuse) the inode come out the same.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace paylog {

inline constexpr size_t kFileChecksumBytes = 32;

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    std::array<char, kFileChecksumBytes> checksum{};  // the file's last bytes
    bool operator==(const FileIdentity&) const = default;
};

// One open, fstat and read of the last bytes; none when the file cannot be
// read or is no regular file (a pipe is not waited for).
std::optional<FileIdentity> identifyFile(const std::filesystem::path& file);

// Whether `bytes` end in the checksum `identity` names: the bytes read are
// the version of the file the identity was taken of.
bool endsWithChecksumOf(std::string_view bytes, const FileIdentity& identity);

}  // namespace paylog
