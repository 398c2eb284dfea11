#pragma once
// Files written so that a crash or a kill at any moment leaves either the old
// content or the new one, never a mix; and files read with a bound on their
// size, so that a stray huge file cannot exhaust memory.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace paylog {

// The file system calls a save or a new folder makes. Each returns 0 or an
// errno value, so that a test can put in a layer that fails where it likes,
// or one that records every call to rebuild what a power cut could leave.
class FileLayer {
  public:
    virtual ~FileLayer() = default;
    // A new file for writing, mode `mode`; fails with EEXIST when the name is
    // taken (O_EXCL).
    virtual int createNew(const std::filesystem::path& path, mode_t mode, int& fd) = 0;
    // May write fewer bytes than asked; `written` says how many.
    virtual int write(int fd, const char* data, size_t size, size_t& written) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int unlink(const std::filesystem::path& path) = 0;
    virtual int fsyncDirectory(const std::filesystem::path& dir) = 0;
    // A new folder, mode `mode` less the umask; fails with EEXIST when the
    // name is taken, by a folder or anything else.
    virtual int createDirectory(const std::filesystem::path& path, mode_t mode) = 0;
};

// The real POSIX calls.
std::shared_ptr<FileLayer> systemFileLayer();

struct SaveResult {
    bool ok = false;
    // The target holds the new bytes. Only a failed sync of the directory
    // after the rename leaves this true with `ok` false: the new content is
    // in place but may not survive a power cut.
    bool replaced = false;
    int error = 0;       // errno of the step that failed
    std::string detail;  // UTF-8, names the step and the file
    explicit operator bool() const { return ok; }
};

// Writes `bytes` to a new file (mode 0600) beside `target`, syncs it, renames
// it over `target` and syncs the directory. Every step is checked; on a
// failure before the rename the temporary file is removed and `target` is
// untouched. Only a regular file is replaced: anything else under the name
// (a folder, a pipe, a device, a link to nothing) is left alone and the save
// fails with notAFileError's errno before anything is written. A `target` that is a symbolic link is saved through: the file
// it points to gets the bytes and the link stays a link, so a log the user
// keeps elsewhere (a synced folder, another disk) keeps getting its updates.
// `files` null means the real file system.
SaveResult saveFile(const std::filesystem::path& target, std::string_view bytes,
                    const std::shared_ptr<FileLayer>& files = nullptr);

// The file a name stands for once every symbolic link on the way to it is
// followed: the name itself when it is no link. A link that leads nowhere
// gives the name it points to; `error` is ELOOP for a chain of more than 40
// links, or the errno of a link that cannot be read.
std::filesystem::path followLinks(const std::filesystem::path& file, int& error);

// A temporary file saveFile makes beside its target while it writes:
// ".<target's name>.<process id>-<12 hex digits>.tmp". Once the save ends it
// is gone, renamed or removed; one left over was cut off by a crash or kill.
struct TemporaryFileName {
    std::string target;  // the file name it was to replace
    pid_t writer = 0;    // the process that wrote it
};
std::optional<TemporaryFileName> parseTemporaryFileName(std::string_view fileName);

// Whether a process of that id exists (ours to signal or not).
bool processIsRunning(pid_t process);

struct FolderResult {
    int error = 0;       // errno of the step that failed
    std::string detail;  // UTF-8, names the step and the folder
    bool ok() const { return error == 0; }
    explicit operator bool() const { return ok(); }
};

// Makes `folder` unless it is a folder already, then syncs the folder it
// lies in, so that its entry survives a power cut before anything saved into
// it is reported as kept. The sync happens for a folder that was there too:
// an earlier run may have made it and been cut off before the sync. Anything
// else under the name fails with EEXIST and is left alone.
FolderResult ensureDirectory(const std::filesystem::path& folder,
                             const std::shared_ptr<FileLayer>& files = nullptr);

// The same for a folder whose parents may be missing too, such as
// "~/.local/share/paylog" on a new account: each missing folder from the
// outermost in is made and then its parent synced, and the folder's own
// parent is synced also when nothing was missing.
FolderResult ensureDirectories(const std::filesystem::path& folder,
                               const std::shared_ptr<FileLayer>& files = nullptr);

// What stands under a name once symbolic links are followed. Looked at
// without opening it, so that a pipe under the name cannot hang the caller.
enum class FileKind {
    Nothing,       // no entry at all (or a folder on the way is missing)
    Regular,       // a regular file
    Folder,        // a folder
    Special,       // a pipe, socket or device
    DanglingLink,  // a symbolic link that leads to nothing
    Unreachable,   // the system would not say: `error` tells why (ELOOP, EACCES …)
};

struct FileKindCheck {
    FileKind kind = FileKind::Nothing;
    int error = 0;  // Unreachable: the errno
};

FileKindCheck checkFileKind(const std::filesystem::path& file);

// The errno that names why a kind other than Nothing or Regular is no file to
// read or replace: EISDIR, EINVAL (a pipe or device), ENOLINK (a link to
// nothing), or the error of Unreachable. 0 for Nothing and Regular.
int notAFileError(const FileKindCheck& check);

enum class ReadStatus { Ok, Missing, TooLarge, IoError };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string bytes;
    int error = 0;
    std::string detail;  // UTF-8
    bool ok() const { return status == ReadStatus::Ok; }
    explicit operator bool() const { return ok(); }
};

// The whole of a regular file; TooLarge (and no bytes) when it holds more
// than `maxBytes`. Missing only when nothing stands under the name: a link
// to nothing is an IoError of ENOLINK, anything but a regular file (a
// folder, a pipe, a device) an IoError too, told at once without waiting
// for a pipe's writer.
ReadResult readFile(const std::filesystem::path& file, size_t maxBytes);

// At most the first `count` bytes of a regular file.
ReadResult readFileStart(const std::filesystem::path& file, size_t count);

}  // namespace paylog
