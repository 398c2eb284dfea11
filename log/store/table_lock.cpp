#include "log/store/table_lock.h"

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "core/file_names.h"
#include "core/platform.h"

namespace paylog {
namespace {

// The lock file's descriptor, or 0 and -1 with `unlockable` set when the
// folder lets nobody here create it, or an errno value.
int openLockFile(const std::filesystem::path& path, int& fd, bool& unlockable) {
    unlockable = false;
    int error = platform::openFile(path, platform::OpenFor::Locking, fd);
    if (error == 0 || (error != EACCES && error != EROFS && error != EPERM)) return error;
    error = platform::openFile(path, platform::OpenFor::LockingReadOnly, fd);
    unlockable = error == ENOENT || error == EACCES;
    return unlockable ? 0 : error;
}

// Whether the name still stands for the file the descriptor has open.
bool stillNamed(int fd, const std::filesystem::path& path) {
    platform::FileStatus open, named;
    return platform::statusOf(fd, open) == 0 && platform::statusOfName(path, false, named) == 0 &&
           open.device == named.device && open.inode == named.inode;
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
    const bool alone = mode_ == Mode::Exclusive || platform::tryLock(fd_, true) == 0;
    // Nothing depends on the removal: a lock file left behind only waits
    // for the next holder.
    if (alone && stillNamed(fd_, file_)) platform::removeFile(file_);
    platform::closeFile(fd_);  // closing drops the lock
    fd_ = -1;
}

std::filesystem::path TableLock::lockFileOf(const std::filesystem::path& tableFile) {
    return resolveIgnoringCase(tableFile.parent_path(), utf8Path(tableFile.filename()) + ".lock");
}

StoreResult TableLock::acquire(const std::filesystem::path& tableFile, Mode mode, TableLock& out,
                               std::chrono::milliseconds wait) {
    out.release();
    const std::filesystem::path lockFile = lockFileOf(tableFile);
    const auto giveUpAt = std::chrono::steady_clock::now() + wait;
    for (;;) {
        bool unlockable = false;
        int fd = -1;
        if (const int opened = openLockFile(lockFile, fd, unlockable)) {
            // A link under the lock's name is never followed (ELOOP): it is
            // no lock file of this program.
            const int error = opened == ELOOP ? EINVAL : opened;
            return fileError(error, FileAction::Lock,
                             "cannot open the lock file \"" + utf8Path(lockFile) +
                                 "\": " + std::strerror(error));
        }
        if (unlockable) return {};
        struct Descriptor {
            int fd;
            ~Descriptor() {
                if (fd >= 0) platform::closeFile(fd);
            }
        } held{fd};
        // Polled rather than blocking, so that the wait has a bound; the other
        // holder is a running copy in the middle of one short operation.
        for (;;) {
            const int error = platform::tryLock(fd, mode == Mode::Exclusive);
            if (error == 0) break;
            if (error != EWOULDBLOCK) {
                return fileError(
                    error, FileAction::Lock,
                    "cannot lock \"" + utf8Path(lockFile) + "\": " + std::strerror(error));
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
