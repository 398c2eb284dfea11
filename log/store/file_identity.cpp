#include "log/store/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace paylog {

std::optional<FileIdentity> identifyFile(const std::filesystem::path& file) {
    int fd;
    do {
        // Non-blocking, so that a named pipe under the name cannot hang the
        // caller waiting for a writer: it is no regular file and has no
        // identity.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::nullopt;
    std::optional<FileIdentity> identity;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size >= static_cast<off_t>(kFileChecksumBytes)) {
        FileIdentity found;
        found.device = status.st_dev;
        found.inode = status.st_ino;
        found.size = status.st_size;
        found.modifiedSeconds = status.st_mtim.tv_sec;
        found.modifiedNanoseconds = status.st_mtim.tv_nsec;
        ssize_t n;
        do {
            n = ::pread(fd, found.checksum.data(), found.checksum.size(),
                        status.st_size - static_cast<off_t>(kFileChecksumBytes));
        } while (n < 0 && errno == EINTR);
        if (n == static_cast<ssize_t>(kFileChecksumBytes)) identity = found;
    }
    ::close(fd);
    return identity;
}

bool endsWithChecksumOf(std::string_view bytes, const FileIdentity& identity) {
    return bytes.size() >= kFileChecksumBytes &&
           std::equal(identity.checksum.begin(), identity.checksum.end(),
                      bytes.end() - static_cast<std::ptrdiff_t>(kFileChecksumBytes));
}

}  // namespace paylog
