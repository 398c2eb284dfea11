#pragma once
// What differs between the systems the program runs on: files by descriptor,
// the atomic replace and what makes it durable, locks between running copies,
// process ids, the folders a portable copy must not use, and a scratch file
// for a library that writes only to a file name. One header, two sides:
// platform_posix.cpp and platform_windows.cpp. Nothing else in the program
// calls the system.
//
// Every call returns 0 or an errno value (the Windows side translates its
// error codes), so that callers and messages are the same everywhere. File
// names are std::filesystem::path: UTF-16 on Windows, built from UTF-8 (see
// pathFromUtf8 in core/file_names.h), never from the ANSI code page.
//
// What a save can rely on:
// - POSIX: the file's bytes are synced before the rename, and the folder is
//   synced after it, so the new name survives a power cut.
// - Windows: the bytes are flushed (FlushFileBuffers) before the rename, and
//   the rename is written through (MOVEFILE_WRITE_THROUGH), so it too is on
//   the disk when the call returns. A folder cannot be synced by itself
//   there; a new folder's entry rests on the NTFS journal, which is written
//   within seconds but not at a moment the program chooses. syncFolder tries
//   a flush of the folder and is content when the file system refuses one.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace paylog::platform {

// Whether the system's file names ignore letter case themselves (Windows):
// a name that opens then need not be spelt as the file is.
#ifdef _WIN32
inline constexpr bool kNamesIgnoreCase = true;
#else
inline constexpr bool kNamesIgnoreCase = false;
#endif

// ---- Files, as descriptors of the C library, never inherited by programs
// this one starts.

// A new file for writing with permission bits `mode` (POSIX; on Windows the
// folder's access list applies); EEXIST when the name is taken.
int createNewFile(const std::filesystem::path& path, unsigned mode, int& fd);

enum class OpenFor {
    Reading,          // never blocks on a FIFO, never becomes a terminal
    Locking,          // read and write, made when missing, links not followed
    LockingReadOnly,  // an existing lock file in a folder we may not write
};
int openFile(const std::filesystem::path& path, OpenFor purpose, int& fd);

// May write fewer bytes than asked; `written` says how many.
int writeSome(int fd, const char* data, std::size_t size, std::size_t& written);
// `got` 0 at the end of the file.
int readSome(int fd, char* data, std::size_t size, std::size_t& got);
int readAt(int fd, char* data, std::size_t size, std::uint64_t offset, std::size_t& got);
// Everything written so far is on the disk (fsync, FlushFileBuffers).
int flushToDisk(int fd);
int closeFile(int fd);

enum class FileType { File, Folder, Link, Other };

struct FileStatus {
    FileType type = FileType::Other;
    std::uint64_t size = 0;
    // Where the file lies: device and inode; volume serial and file index.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modifiedSeconds = 0;  // since 1970, UTC
    std::int64_t modifiedNanoseconds = 0;
    bool ownedByUser = true;    // the user the program runs as (always on Windows)
    bool ownerMayWrite = true;  // the owner's write bit (always on Windows)
};
int statusOf(int fd, FileStatus& status);
// `followLinks` false describes a link itself (type Link).
int statusOfName(const std::filesystem::path& path, bool followLinks, FileStatus& status);

// `from` takes the place of `to` in one step, whatever `to` was.
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
int removeFile(const std::filesystem::path& path);
// A new folder, mode `mode` less the umask (POSIX); EEXIST when the name is
// taken, by a folder or anything else.
int makeFolder(const std::filesystem::path& path, unsigned mode);
// The folder's entries are on the disk, as far as the system can say (see
// above); a file system that cannot sync a folder is no error.
int syncFolder(const std::filesystem::path& folder);

// Whether the user the program runs as may make files in `folder`.
bool mayWriteInto(const std::filesystem::path& folder);
// Whether `folder` is, or lies in, a folder of the system or of installed
// programs (/usr, /opt … ; Program Files, Windows), or is a disk's root.
bool isSystemFolder(const std::filesystem::path& folder);

// ---- Locks between running copies, on a file opened for locking. Shared
// holders may overlap; an exclusive one excludes all others, within one
// process too (the lock belongs to the descriptor). Asking again with the
// other mode converts the lock, not atomically: it is let go first.
// EWOULDBLOCK when another holder stands in the way.
int tryLock(int fd, bool exclusive);

// ---- Processes
std::int64_t currentProcessId();
// Whether a process of that id exists (ours or someone else's).
bool processIsRunning(std::int64_t process);

// Whether the process's memory is kept out of crash dumps for the rest of
// its life; false when the system refused.
bool keepOutOfCrashDumps();

// ---- Text and numbers

// Conversions between UTF-8 and GBK that give the same bytes on every
// system, in the manner of iconv: iconv's "GBK" on Linux, Windows' code page
// 936 less what iconv lacks (the private use area) on Windows.
enum class Encoding { Utf8, Gbk };
class EncodingConverter {
  public:
    EncodingConverter(Encoding to, Encoding from);
    ~EncodingConverter();
    EncodingConverter(const EncodingConverter&) = delete;
    EncodingConverter& operator=(const EncodingConverter&) = delete;

    bool ok() const;
    // Forgets anything a conversion left half done.
    void reset();
    // Converts from `in` to `out` and moves both on past what was done:
    // 0 when all of the input is done; EILSEQ at a character that cannot
    // be read or written, EINVAL at one cut off at the end of the input,
    // E2BIG when `out` is full.
    int convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft);

  private:
    void* state_;  // POSIX: the iconv descriptor
};

// The number a decimal text ("-12.5e3": sign, digits, point, exponent)
// stands for, whatever the user's locale: correctly rounded; an infinity of
// the sign when too large, 0 when too small.
double decimalNumber(const std::string& text);

// The local time of `moment`; false when the system cannot tell it.
bool localTime(std::time_t moment, std::tm& local);

// ---- A file for a library that writes only to a name it opens itself,
// kept out of the user's folders and gone when this object is: a file in
// memory on Linux, a file in the user's temporary folder under a name the
// library's narrow file calls can open on Windows.
class ScratchFile {
  public:
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool ok() const { return !name_.empty(); }
    // Why it could not be made: an errno value.
    int error() const { return error_; }
    // The name to hand to the library.
    const std::string& name() const { return name_; }
    // A folder for the library's own temporary files, named likewise; empty
    // for the library's default.
    const std::string& folder() const { return folder_; }
    // Everything written to it; an errno value when it cannot be read.
    int read(std::string& bytes) const;

  private:
    std::string name_;
    std::string folder_;
    std::filesystem::path path_;  // Windows: the file to remove
    int fd_ = -1;                 // Linux: the file in memory
    int error_ = 0;
};

}  // namespace paylog::platform
