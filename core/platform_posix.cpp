// The POSIX side of the platform layer (Linux).

#include <fcntl.h>
#include <iconv.h>
#include <locale.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "core/platform.h"

namespace paylog::platform {
namespace {

int retryingOpen(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void describe(const struct stat& info, FileStatus& status) {
    status.type = S_ISREG(info.st_mode)   ? FileType::File
                  : S_ISDIR(info.st_mode) ? FileType::Folder
                  : S_ISLNK(info.st_mode) ? FileType::Link
                                          : FileType::Other;
    status.size = static_cast<std::uint64_t>(info.st_size);
    status.device = static_cast<std::uint64_t>(info.st_dev);
    status.inode = static_cast<std::uint64_t>(info.st_ino);
    status.modifiedSeconds = info.st_mtim.tv_sec;
    status.modifiedNanoseconds = info.st_mtim.tv_nsec;
    status.ownedByUser = info.st_uid == ::geteuid();
    status.ownerMayWrite = (info.st_mode & S_IWUSR) != 0;
}

}  // namespace

int createNewFile(const std::filesystem::path& path, unsigned mode, int& fd) {
    fd = retryingOpen(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                      static_cast<mode_t>(mode));
    return fd < 0 ? errno : 0;
}

int openFile(const std::filesystem::path& path, OpenFor purpose, int& fd) {
    switch (purpose) {
        case OpenFor::Reading:
            // Non-blocking, so that a FIFO under the name cannot hang the
            // read: the caller refuses it as not a file.
            fd = retryingOpen(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
            break;
        case OpenFor::Locking:
            fd = retryingOpen(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
            break;
        case OpenFor::LockingReadOnly:
            fd = retryingOpen(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // flock works on it too
            break;
    }
    return fd < 0 ? errno : 0;
}

int writeSome(int fd, const char* data, std::size_t size, std::size_t& written) {
    ssize_t n;
    do {
        n = ::write(fd, data, size);
    } while (n < 0 && errno == EINTR);
    written = n < 0 ? 0 : static_cast<std::size_t>(n);
    return n < 0 ? errno : 0;
}

int readSome(int fd, char* data, std::size_t size, std::size_t& got) {
    ssize_t n;
    do {
        n = ::read(fd, data, size);
    } while (n < 0 && errno == EINTR);
    got = n < 0 ? 0 : static_cast<std::size_t>(n);
    return n < 0 ? errno : 0;
}

int readAt(int fd, char* data, std::size_t size, std::uint64_t offset, std::size_t& got) {
    ssize_t n;
    do {
        n = ::pread(fd, data, size, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    got = n < 0 ? 0 : static_cast<std::size_t>(n);
    return n < 0 ? errno : 0;
}

int flushToDisk(int fd) { return ::fsync(fd) != 0 ? errno : 0; }

// A close interrupted by a signal has still released the descriptor on
// Linux, so it is never retried.
int closeFile(int fd) { return ::close(fd) != 0 && errno != EINTR ? errno : 0; }

int statusOf(int fd, FileStatus& status) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    describe(info, status);
    return 0;
}

int statusOfName(const std::filesystem::path& path, bool followLinks, FileStatus& status) {
    struct stat info {};
    if ((followLinks ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0)
        return errno;
    describe(info, status);
    return 0;
}

int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int removeFile(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) != 0 ? errno : 0;
}

int makeFolder(const std::filesystem::path& path, unsigned mode) {
    return ::mkdir(path.c_str(), static_cast<mode_t>(mode)) != 0 ? errno : 0;
}

int syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) != 0 ? errno : 0;
    ::close(fd);
    // Some file systems cannot sync a directory at all and say EINVAL;
    // there is then nothing to wait for.
    if (error == EINVAL) error = 0;
    return error;
}

bool mayWriteInto(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Folders of the system and of installed software; a folder in or below
// one of them is never a portable copy's own. (Not /var: some systems keep
// the users' homes there.)
bool isSystemFolder(const std::filesystem::path& folder) {
    static constexpr std::array<std::string_view, 13> kRoots = {
        "/usr",    "/opt", "/bin",  "/sbin", "/lib", "/lib32", "/lib64",
        "/libx32", "/etc", "/boot", "/snap", "/nix", "/app",
    };
    std::error_code ignored;
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, ignored);
    if (real == real.root_path()) return true;  // the root folder itself
    for (const std::string_view root : kRoots) {
        const std::filesystem::path system(root);
        const auto [rest, unmatched] =
            std::mismatch(real.begin(), real.end(), system.begin(), system.end());
        if (unmatched == system.end()) return true;
    }
    return false;
}

int tryLock(int fd, bool exclusive) {
    for (;;) {
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

std::int64_t currentProcessId() { return ::getpid(); }

bool keepOutOfCrashDumps() {
    const rlimit noCore{0, 0};
    const bool limited = ::setrlimit(RLIMIT_CORE, &noCore) == 0;
    // A core_pattern that pipes to a collector ignores the limit; the
    // non-dumpable flag is honoured there too.
    const bool undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return limited && undumpable;
}

bool processIsRunning(std::int64_t process) {
    // EPERM: it exists but belongs to someone else.
    return process > 0 && process <= INT32_MAX &&
           (::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM);
}

namespace {

const char* encodingName(Encoding encoding) { return encoding == Encoding::Gbk ? "GBK" : "UTF-8"; }

iconv_t descriptorOf(void* state) { return reinterpret_cast<iconv_t>(state); }

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

}  // namespace

EncodingConverter::EncodingConverter(Encoding to, Encoding from)
    : state_(reinterpret_cast<void*>(iconv_open(encodingName(to), encodingName(from)))) {}

EncodingConverter::~EncodingConverter() {
    if (ok()) iconv_close(descriptorOf(state_));
}

bool EncodingConverter::ok() const { return descriptorOf(state_) != kNoDescriptor; }

void EncodingConverter::reset() {
    if (ok()) iconv(descriptorOf(state_), nullptr, nullptr, nullptr, nullptr);
}

int EncodingConverter::convert(const char*& in, std::size_t& inLeft, char*& out,
                               std::size_t& outLeft) {
    if (!ok()) return EILSEQ;
    char* src = const_cast<char*>(in);
    const std::size_t done = iconv(descriptorOf(state_), &src, &inLeft, &out, &outLeft);
    in = src;
    return done == static_cast<std::size_t>(-1) ? errno : 0;
}

// Reading goes through the C locale so that a user's locale with a decimal
// comma cannot change what "1.5" means.
double decimalNumber(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text.c_str(), nullptr, cLocale);
}

bool localTime(std::time_t moment, std::tm& local) {
    return localtime_r(&moment, &local) != nullptr;
}

// A file in memory: nothing the library writes reaches the user's folders,
// and nothing is left behind however the export ends.
ScratchFile::ScratchFile() : fd_(memfd_create("paylog-export", MFD_CLOEXEC)) {
    if (fd_ >= 0)
        name_ = "/proc/self/fd/" + std::to_string(fd_);
    else
        error_ = errno;
}

ScratchFile::~ScratchFile() {
    if (fd_ >= 0) ::close(fd_);
}

int ScratchFile::read(std::string& bytes) const {
    struct stat status {};
    if (fstat(fd_, &status) != 0) return errno;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got < 0 ? errno : EIO;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

}  // namespace paylog::platform
