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
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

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

// GBK as iconv has it, from Windows' code page 936: every one- and two-byte
// sequence that code page reads, except those it reads as characters of the
// private use area, which iconv's GBK does not have. Built once; the test of
// the program's texts checks it against iconv's table.
constexpr UINT kGbkCodePage = 936;
constexpr unsigned kTrailCount = 0xFF - 0x40;  // trail bytes 0x40..0xFE

bool isPrivateUse(wchar_t c) { return c >= 0xE000 && c <= 0xF8FF; }

struct GbkTables {
    std::vector<char16_t> decode;   // [(lead - 0x81) * kTrailCount + trail - 0x40]; 0: none
    char16_t euro = 0;              // the single byte 0x80
    std::vector<uint16_t> encode;   // by UTF-16 unit: 0x80, or lead << 8 | trail; 0: none
};

const GbkTables& gbkTables() {
    static const GbkTables tables = [] {
        GbkTables t;
        t.decode.assign(0x7E * kTrailCount, 0);
        t.encode.assign(0x10000, 0);
        wchar_t wide[2];
        const char euro = '\x80';
        if (::MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, &euro, 1, wide, 2) == 1 &&
            !isPrivateUse(wide[0])) {
            t.euro = static_cast<char16_t>(wide[0]);
            t.encode[wide[0]] = 0x80;
        }
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                if (::MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, pair, 2, wide, 2) !=
                        1 ||
                    isPrivateUse(wide[0]))
                    continue;
                t.decode[(lead - 0x81) * kTrailCount + (trail - 0x40)] =
                    static_cast<char16_t>(wide[0]);
                // The first pair of a character read twice wins, as it is
                // the one the code page writes.
                if (t.encode[wide[0]] == 0)
                    t.encode[wide[0]] = static_cast<uint16_t>(lead << 8 | trail);
            }
        }
        return t;
    }();
    return tables;
}

// One UTF-8 character: its length, or 0 when the bytes are not one, or
// more than `left` when it is cut off.
std::size_t utf8Length(const char* in, std::size_t left, char32_t& point) {
    const auto lead = static_cast<unsigned char>(in[0]);
    std::size_t length;
    if (lead < 0x80) {
        point = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= left) return length;  // cut off
        const auto next = static_cast<unsigned char>(in[i]);
        if ((next & 0xC0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

std::size_t putUtf8(char32_t point, char* out) {
    if (point < 0x80) {
        out[0] = static_cast<char>(point);
        return 1;
    }
    if (point < 0x800) {
        out[0] = static_cast<char>(0xC0 | (point >> 6));
        out[1] = static_cast<char>(0x80 | (point & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (point >> 12));
    out[1] = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (point & 0x3F));
    return 3;
}

int gbkToUtf8(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
    const GbkTables& tables = gbkTables();
    while (inLeft > 0) {
        const auto lead = static_cast<unsigned char>(in[0]);
        char32_t point;
        std::size_t used = 1;
        if (lead < 0x80) {
            point = lead;
        } else if (lead == 0x80) {
            point = tables.euro;
        } else if (lead == 0xFF) {
            point = 0;
        } else if (inLeft < 2) {
            return EINVAL;
        } else {
            const auto trail = static_cast<unsigned char>(in[1]);
            point = trail >= 0x40 && trail <= 0xFE
                        ? tables.decode[(lead - 0x81) * kTrailCount + (trail - 0x40)]
                        : 0;
            used = 2;
        }
        if (point == 0 && lead != 0) return EILSEQ;
        char bytes[4];
        const std::size_t length = putUtf8(point, bytes);
        if (length > outLeft) return E2BIG;
        out = std::copy(bytes, bytes + length, out);
        outLeft -= length;
        in += used;
        inLeft -= used;
    }
    return 0;
}

int utf8ToGbk(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
    const GbkTables& tables = gbkTables();
    while (inLeft > 0) {
        char32_t point = 0;
        const std::size_t length = utf8Length(in, inLeft, point);
        if (length == 0) return EILSEQ;
        if (length > inLeft) return EINVAL;
        uint16_t code = point < 0x80 ? static_cast<uint16_t>(point) : 0;
        if (point >= 0x80 && point < 0x10000) code = tables.encode[point];
        if (code == 0 && point != 0) return EILSEQ;
        const std::size_t size = code > 0xFF ? 2 : 1;
        if (size > outLeft) return E2BIG;
        if (size == 2) *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code & 0xFF);
        outLeft -= size;
        in += length;
        inLeft -= length;
    }
    return 0;
}

}  // namespace

// The converter needs no state: its "state" says the direction.
EncodingConverter::EncodingConverter(Encoding to, Encoding from)
    : state_(to == from ? nullptr
                        : reinterpret_cast<void*>(static_cast<std::intptr_t>(
                              to == Encoding::Gbk ? 1 : 2))) {}

EncodingConverter::~EncodingConverter() = default;

bool EncodingConverter::ok() const { return state_ != nullptr; }

void EncodingConverter::reset() {}

int EncodingConverter::convert(const char*& in, std::size_t& inLeft, char*& out,
                               std::size_t& outLeft) {
    if (!ok()) return EILSEQ;
    return reinterpret_cast<std::intptr_t>(state_) == 1 ? utf8ToGbk(in, inLeft, out, outLeft)
                                                         : gbkToUtf8(in, inLeft, out, outLeft);
}

namespace {

// Whether a decimal text out of a double's range is beyond its largest
// value (else below its smallest): by where its first non-zero digit lies.
bool beyondLargest(std::string_view text) {
    long long place = 0;  // of the first significant digit, as a power of ten
    bool found = false, afterPoint = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
        } else if (!found && text[i] != '0') {
            found = true;
            if (afterPoint) --place;
        } else if (found && !afterPoint) {
            ++place;
        } else if (!found && afterPoint) {
            --place;
        }
    }
    long long exponent = 0;
    if (i + 1 < text.size()) {
        const char* first = text.data() + i + 1;
        const bool negative = *first == '-';
        if (*first == '+' || *first == '-') ++first;
        const auto [end, ec] = std::from_chars(first, text.data() + text.size(), exponent);
        if (ec == std::errc::result_out_of_range) return !negative;
        if (negative) exponent = -exponent;
    }
    return found && place + exponent > 0;
}

}  // namespace

// std::from_chars reads as glibc's strtod does (correctly rounded, in no
// locale); the C library of MinGW might not round the last digit alike.
double decimalNumber(const std::string& text) {
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec == std::errc::result_out_of_range) value = beyondLargest(rest) ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

bool localTime(std::time_t moment, std::tm& local) { return localtime_s(&local, &moment) == 0; }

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
