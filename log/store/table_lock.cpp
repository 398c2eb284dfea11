#include "log/store/table_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "core/file_names.h"

namespace paylog {
namespace {

// The lock file's descriptor; -1 with `unlockable` set when the folder
// lets nobody here create it, or -1 with errno for any other failure.
int openLockFile(const std::filesystem::path& path, bool& unlockable) {
    unlockable = false;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return fd;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // flock works on it too
    unlockable = fd < 0 && (errno == ENOENT || errno == EACCES);
    return fd;
}

// Whether the name still stands for the file the descriptor has open.
bool stillNamed(int fd, const std::filesystem::path& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

TableLock::TableLock(TableLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), mode_(other.mode_), file_(std::move(other.file_)) {}

TableLock& TableLock::operator=(TableLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        mode_ = other.mode_;
        file_ = std::move(other.file_);
    }
    return *this;
}

TableLock::~TableLock() { release(); }

// A shared holder removes the file only when it can turn its lock into an
// exclusive one at once, that is when no other reader holds it.
void TableLock::release() {
    if (fd_ < 0) return;
    const bool alone = mode_ == Mode::Exclusive || ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    // Nothing depends on the removal: a lock file left behind only waits
    // for the next holder.
    if (alone && stillNamed(fd_, file_)) ::unlink(file_.c_str());
    ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

std::filesystem::path TableLock::lockFileOf(const std::filesystem::path& tableFile) {
    return resolveIgnoringCase(tableFile.parent_path(), tableFile.filename().string() + ".lock");
}

StoreResult TableLock::acquire(const std::filesystem::path& tableFile, Mode mode, TableLock& out,
                               std::chrono::milliseconds wait) {
    out.release();
    const std::filesystem::path lockFile = lockFileOf(tableFile);
    const auto giveUpAt = std::chrono::steady_clock::now() + wait;
    for (;;) {
        bool unlockable = false;
        const int fd = openLockFile(lockFile, unlockable);
        if (fd < 0) {
            if (unlockable) return {};
            // A link under the lock's name is never followed (ELOOP): it is
            // no lock file of this program.
            const int error = errno == ELOOP ? EINVAL : errno;
            return fileError(
                error, FileAction::Lock,
                "cannot open the lock file \"" + lockFile.string() + "\": " + std::strerror(error));
        }
        struct Descriptor {
            int fd;
            ~Descriptor() {
                if (fd >= 0) ::close(fd);
            }
        } held{fd};
        // Polled rather than blocking, so that the wait has a bound; the other
        // holder is a running copy in the middle of one short operation.
        for (;;) {
            if (::flock(fd, (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) break;
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) {
                const int error = errno;
                return fileError(
                    error, FileAction::Lock,
                    "cannot lock \"" + lockFile.string() + "\": " + std::strerror(error));
            }
            if (std::chrono::steady_clock::now() >= giveUpAt)
                return {StoreStatus::Busy, "another running copy has the table open"};
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The holder before removed the file as it let go: this lock is on a
        // file nobody else will look at. Try again with the one now there.
        if (!stillNamed(fd, lockFile)) {
            if (std::chrono::steady_clock::now() >= giveUpAt)
                return {StoreStatus::Busy, "another running copy has the table open"};
            continue;
        }
        out.fd_ = std::exchange(held.fd, -1);
        out.mode_ = mode;
        out.file_ = lockFile;
        return {};
    }
}

}  // namespace paylog
