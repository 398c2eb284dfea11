// The Windows side of the platform layer. Files are opened with the wide
// (UTF-16) calls and shared for reading, writing and deleting, as POSIX
// files are, then wrapped in C library descriptors so that callers see one
// kind of descriptor everywhere.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// after windows.h
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <thread>

#include "core/platform.h"

namespace paylog::platform {
namespace {

// The errno value that says the same as a Windows error code.
int errnoOf(DWORD code) {
    switch (code) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_PRIVILEGE_NOT_HELD:
        case ERROR_CANNOT_MAKE:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_LOCK_VIOLATION:
            return EWOULDBLOCK;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_BUFFER_OVERFLOW:
            return ENAMETOOLONG;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
        case ERROR_INVALID_FUNCTION:
            return EINVAL;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        default:
            return EIO;
    }
}

int lastError() { return errnoOf(::GetLastError()); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

// Hands `handle` to a C library descriptor; closes it when that fails.
int adopt(HANDLE handle, int flags, int& fd) {
    if (handle == INVALID_HANDLE_VALUE) {
        fd = -1;
        return lastError();
    }
    fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        return EMFILE;
    }
    return 0;
}

// 100-nanosecond steps from 1601 to 1970.
constexpr std::int64_t kEpochDifference = 116444736000000000LL;

void describe(const BY_HANDLE_FILE_INFORMATION& info, bool link, FileStatus& status) {
    status.type = link ? FileType::Link
                  : (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileType::Folder
                                                                       : FileType::File;
    status.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    status.device = info.dwVolumeSerialNumber;
    status.inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    const std::int64_t ticks =
        static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                  info.ftLastWriteTime.dwLowDateTime) -
        kEpochDifference;
    status.modifiedSeconds = ticks / 10000000;
    status.modifiedNanoseconds = (ticks % 10000000) * 100;
    status.ownedByUser = true;
    status.ownerMayWrite = true;
}

int describeHandle(HANDLE handle, bool link, FileStatus& status) {
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        status = FileStatus{};
        status.type = FileType::Other;
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) return lastError();
    describe(info, link, status);
    return 0;
}

std::wstring environment(const wchar_t* name) {
    std::wstring value(32768, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), DWORD(value.size()));
    value.resize(length < value.size() ? length : 0);
    return value;
}

bool sameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.data(), int(a.size()), b.data(), int(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// `inner` is `outer` or lies in it, letter case ignored as Windows does.
bool liesIn(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || !sameIgnoringCase(i->native(), o->native())) return false;
    }
    return true;
}

}  // namespace

int createNewFile(const std::filesystem::path& path, unsigned /*mode*/, int& fd) {
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return adopt(handle, _O_WRONLY, fd);
}

int openFile(const std::filesystem::path& path, OpenFor purpose, int& fd) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    switch (purpose) {
        case OpenFor::Reading:
            // A folder opens too, to be refused by its status as on POSIX.
            handle = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
            return adopt(handle, _O_RDONLY, fd);
        case OpenFor::Locking:
        case OpenFor::LockingReadOnly: {
            const bool write = purpose == OpenFor::Locking;
            // A lock file its last holder has just deleted stays "delete
            // pending", and refuses every open, until that holder's handle
            // is closed a moment later: such a refusal is waited out (up to
            // about 100 ms, also in a folder that truly refuses).
            for (int attempt = 0;; ++attempt) {
                handle = ::CreateFileW(path.c_str(), write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                                       kShareAll, nullptr, write ? OPEN_ALWAYS : OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
                if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_ACCESS_DENIED ||
                    attempt == 20)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // A folder under the name refuses as a folder, as open(2) says,
            // not as a folder that lets nobody create the file.
            if (handle == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
                const DWORD attributes = ::GetFileAttributesW(path.c_str());
                if (attributes != INVALID_FILE_ATTRIBUTES &&
                    (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                    fd = -1;
                    return EISDIR;
                }
                ::SetLastError(ERROR_ACCESS_DENIED);
            }
            return adopt(handle, write ? _O_RDWR : _O_RDONLY, fd);
        }
    }
    fd = -1;
    return EINVAL;
}

int writeSome(int fd, const char* data, std::size_t size, std::size_t& written) {
    DWORD done = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    const bool ok = ::WriteFile(handleOf(fd), data, chunk, &done, nullptr);
    written = done;
    return ok ? 0 : lastError();
}

int readSome(int fd, char* data, std::size_t size, std::size_t& got) {
    DWORD done = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    const bool ok = ::ReadFile(handleOf(fd), data, chunk, &done, nullptr);
    got = done;
    if (!ok && ::GetLastError() == ERROR_HANDLE_EOF) return 0;
    return ok ? 0 : lastError();
}

int readAt(int fd, char* data, std::size_t size, std::uint64_t offset, std::size_t& got) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD done = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    const bool ok = ::ReadFile(handleOf(fd), data, chunk, &done, &at);
    got = done;
    if (!ok && ::GetLastError() == ERROR_HANDLE_EOF) return 0;
    return ok ? 0 : lastError();
}

int flushToDisk(int fd) { return ::FlushFileBuffers(handleOf(fd)) ? 0 : lastError(); }

int closeFile(int fd) { return ::_close(fd) != 0 ? errno : 0; }

int statusOf(int fd, FileStatus& status) { return describeHandle(handleOf(fd), false, status); }

int statusOfName(const std::filesystem::path& path, bool followLinks, FileStatus& status) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
    const bool link = !followLinks && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    // No access asked for: the status of a file someone holds open without
    // sharing can still be read.
    const HANDLE handle = ::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | (link ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lastError();
    const int error = describeHandle(handle, link, status);
    ::CloseHandle(handle);
    return error;
}

// A program that looks at every new file (a virus scanner, the search
// indexer) can hold the target open for a moment; the replace then waits
// for it, up to about a second, rather than failing the save.
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 0;
        const DWORD code = ::GetLastError();
        if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || attempt == 20)
            return errnoOf(code);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int removeFile(const std::filesystem::path& path) {
    return ::DeleteFileW(path.c_str()) ? 0 : lastError();
}

int makeFolder(const std::filesystem::path& path, unsigned /*mode*/) {
    return ::CreateDirectoryW(path.c_str(), nullptr) ? 0 : lastError();
}

int syncFolder(const std::filesystem::path& folder) {
    const HANDLE handle =
        ::CreateFileW(folder.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        // Writing a folder's handle needs a right the user may lack; the
        // folder is then as durable as the file system makes it.
        return code == ERROR_ACCESS_DENIED ? 0 : errnoOf(code);
    }
    const bool flushed = ::FlushFileBuffers(handle);
    const DWORD code = flushed ? ERROR_SUCCESS : ::GetLastError();
    ::CloseHandle(handle);
    if (code == ERROR_INVALID_FUNCTION || code == ERROR_ACCESS_DENIED ||
        code == ERROR_NOT_SUPPORTED)
        return 0;
    return errnoOf(code);
}

// The access list decides, and only trying tells: a file that vanishes as it
// is closed.
bool mayWriteInto(const std::filesystem::path& folder) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::filesystem::path probe =
            folder / (L".paylog-write-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                      std::to_wstring(attempt) + L".tmp");
        const HANDLE handle = ::CreateFileW(
            probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

bool isSystemFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, ignored);
    if (real == real.root_path()) return true;  // a disk's root
    for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432",
                                L"SystemRoot", L"ProgramData"}) {
        const std::wstring system = environment(name);
        if (!system.empty() && liesIn(real, std::filesystem::weakly_canonical(system, ignored)))
            return true;
    }
    return false;
}

int tryLock(int fd, bool exclusive) {
    const HANDLE handle = handleOf(fd);
    OVERLAPPED whole{};
    // Converting: the lock held so far is let go first (as flock does).
    ::UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
    whole = OVERLAPPED{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (::LockFileEx(handle, flags, 0, MAXDWORD, MAXDWORD, &whole)) return 0;
    const DWORD code = ::GetLastError();
    return code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING ? EWOULDBLOCK : errnoOf(code);
}

std::int64_t currentProcessId() { return ::GetCurrentProcessId(); }

// Windows keeps a crashed program's memory only where an administrator has
// set up local dumps (Windows Error Reporting's LocalDumps key); the error
// mode keeps the crash dialog, and the report it would offer to send, away.
bool keepOutOfCrashDumps() {
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    return true;
}

bool processIsRunning(std::int64_t process) {
    if (process <= 0 || process > MAXDWORD) return false;
    const HANDLE handle =
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    // Denied: it exists but belongs to someone else.
    if (handle == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;
    DWORD exitCode = 0;
    const bool running = ::GetExitCodeProcess(handle, &exitCode) && exitCode == STILL_ACTIVE;
    ::CloseHandle(handle);
    return running;
}

namespace {

// `wide` in the ANSI code page, which the library's narrow file calls use;
// empty when some character has no place there.
std::string narrowExactly(const std::wstring& wide) {
    if (wide.empty()) return {};
    BOOL lost = FALSE;
    const int size = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                                           int(wide.size()), nullptr, 0, nullptr, &lost);
    if (size <= 0 || lost) return {};
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()),
                          narrow.data(), size, nullptr, &lost);
    return lost ? std::string() : narrow;
}

// The user's temporary folder as the narrow calls can name it: as it is, or
// by its short (8.3) name when it holds characters the code page lacks (a
// Chinese user name on an English system, say).
std::wstring temporaryFolder(std::string& narrow) {
    wchar_t buffer[MAX_PATH + 2];
    const DWORD length = ::GetTempPathW(MAX_PATH + 2, buffer);
    if (length == 0 || length > MAX_PATH + 1) return {};
    std::wstring folder(buffer, length);
    narrow = narrowExactly(folder);
    if (!narrow.empty()) return folder;
    wchar_t shortName[MAX_PATH + 2];
    const DWORD shortLength = ::GetShortPathNameW(folder.c_str(), shortName, MAX_PATH + 2);
    if (shortLength == 0 || shortLength > MAX_PATH + 1) return {};
    folder.assign(shortName, shortLength);
    narrow = narrowExactly(folder);
    return narrow.empty() ? std::wstring() : folder;
}

}  // namespace

// Windows has no file in memory that a library can open by name: a new file
// in the user's temporary folder stands in, removed again by the destructor.
ScratchFile::ScratchFile() {
    error_ = ENOENT;  // until a file is made
    std::string folder;
    const std::wstring wideFolder = temporaryFolder(folder);
    if (wideFolder.empty()) return;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::wstring leaf = L"paylog-export-" + std::to_wstring(::GetCurrentProcessId()) +
                                  L"-" + std::to_wstring(::GetTickCount64() + attempt) + L".tmp";
        const std::filesystem::path path = std::filesystem::path(wideFolder) / leaf;
        const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            error_ = lastError();
            if (error_ == EEXIST) continue;
            return;
        }
        ::CloseHandle(handle);
        path_ = path;
        folder_ = folder;
        name_ = narrowExactly(path.native());
        error_ = 0;
        return;
    }
}

ScratchFile::~ScratchFile() {
    if (!path_.empty()) ::DeleteFileW(path_.c_str());
}

int ScratchFile::read(std::string& bytes) const {
    int fd = -1;
    if (const int error = openFile(path_, OpenFor::Reading, fd)) return error;
    FileStatus status;
    int error = statusOf(fd, status);
    if (error == 0) {
        bytes.resize(static_cast<std::size_t>(status.size));
        std::size_t done = 0;
        while (error == 0 && done < bytes.size()) {
            std::size_t got = 0;
            error = readAt(fd, bytes.data() + done, bytes.size() - done, done, got);
            if (error == 0 && got == 0) error = EIO;
            done += got;
        }
    }
    closeFile(fd);
    return error;
}

}  // namespace paylog::platform
