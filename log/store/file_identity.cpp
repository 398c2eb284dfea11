/*
 * Takes an identity of a file from its device, inode, size and modification time plus its last
 * kFileChecksumBytes bytes, and checks whether a byte string ends with those same bytes.
 */
#include "log/store/file_identity.h"

#include <algorithm>

#include "core/platform.h"

namespace paylog {

std::optional<FileIdentity> identifyFile(const std::filesystem::path& file) {
    // Opened for reading never blocks: a named pipe under the name has no
    // identity rather than hanging the caller waiting for a writer.
    int fd = -1;
    if (platform::openFile(file, platform::OpenFor::Reading, fd) != 0) return std::nullopt;
    std::optional<FileIdentity> identity;
    platform::FileStatus status;
    if (platform::statusOf(fd, status) == 0 && status.type == platform::FileType::File &&
        status.size >= kFileChecksumBytes) {
        FileIdentity found;
        found.device = status.device;
        found.inode = status.inode;
        found.size = status.size;
        found.modifiedSeconds = status.modifiedSeconds;
        found.modifiedNanoseconds = status.modifiedNanoseconds;
        size_t n = 0;
        // Reads the tail at offset size minus kFileChecksumBytes; a failed or short read leaves no
        // identity.
        if (platform::readAt(fd, found.checksum.data(), found.checksum.size(),
                             status.size - kFileChecksumBytes, n) == 0 &&
            n == kFileChecksumBytes)
            identity = found;
    }
    // Once the file is open, the descriptor is closed whether or not an identity was found.
    platform::closeFile(fd);
    return identity;
}

bool endsWithChecksumOf(std::string_view bytes, const FileIdentity& identity) {
    // Compares the last kFileChecksumBytes bytes of `bytes` with the stored checksum; shorter
    // input never matches.
    return bytes.size() >= kFileChecksumBytes &&
           std::equal(identity.checksum.begin(), identity.checksum.end(),
                      bytes.end() - static_cast<std::ptrdiff_t>(kFileChecksumBytes));
}

}  // namespace paylog
