/*
 * Saves a file so that readers see either the old bytes or the new ones. The bytes go into a new
 * hidden temporary file beside the target, which is flushed, closed and renamed over it, and then
 * the folder is flushed. Any failure before the rename removes the temporary file. Every
 * write-side call goes through a FileLayer, so a caller can pass its own layer. Without one, a
 * shared SystemFileLayer forwards each call to the platform layer. Reads go through readUpTo,
 * which opens the file, checks its kind by its status and reads no more than a limit.
 */
#include "core/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#include "core/file_names.h"
#include "core/platform.h"

namespace paylog {
namespace {

// The message reads as the step, the quoted UTF-8 path, then strerror's text: describe("open",
// "a.txt", ENOENT) gives open "a.txt" failed: followed by the C library's words for ENOENT.
std::string describe(std::string_view step, const std::filesystem::path& file, int error) {
    std::string text(step);
    text += " \"";
    text += utf8Path(file);
    text += "\" failed: ";
    text += std::strerror(error);
    return text;
}

// The real calls, through the platform layer.
class SystemFileLayer : public FileLayer {
  public:
    int createNew(const std::filesystem::path& path, mode_t mode, int& fd) override {
        return platform::createNewFile(path, mode, fd);
    }

    int write(int fd, const char* data, size_t size, size_t& written) override {
        return platform::writeSome(fd, data, size, written);
    }

    int fsync(int fd) override { return platform::flushToDisk(fd); }

    int close(int fd) override { return platform::closeFile(fd); }

    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return platform::replaceFile(from, to);
    }

    int unlink(const std::filesystem::path& path) override { return platform::removeFile(path); }

    int fsyncDirectory(const std::filesystem::path& dir) override {
        return platform::syncFolder(dir);
    }

    int createDirectory(const std::filesystem::path& path, mode_t mode) override {
        return platform::makeFolder(path, mode);
    }
};

// Temporary names only need to be unlikely to collide: O_EXCL catches the
// rest and a collision just means another try. The process id keeps forked
// copies, which share the generator's state, apart.
std::string temporarySuffix() {
    // Seeded once per thread, so threads never share a generator's state.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char kDigits[] = "0123456789abcdef";
    std::string suffix = std::to_string(platform::currentProcessId()) + "-";
    uint64_t bits = generator();
    // Takes the low 48 bits as 12 lowercase hex digits, lowest nibble first, giving for example
    // "4321-" followed by 12 digits; parseTemporaryFileName accepts exactly this form.
    for (int i = 0; i < 12; ++i, bits >>= 4) suffix += kDigits[bits & 15];
    return suffix;
}

// A bare name such as "x.txt" has an empty parent; "." keeps the temporary file and the folder
// flush in the current folder.
std::filesystem::path directoryOf(const std::filesystem::path& file) {
    const std::filesystem::path dir = file.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

SaveResult failure(std::string_view step, const std::filesystem::path& file, int error) {
    SaveResult result;
    result.error = error;
    result.detail = describe(step, file, error);
    return result;
}

// Writes everything, carrying on after short writes.
int writeAll(FileLayer& files, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        size_t written = 0;
        const int error = files.write(fd, bytes.data(), bytes.size(), written);
        if (error != 0) return error;
        if (written == 0) return ENOSPC;  // no progress: never loop for ever
        bytes.remove_prefix(written);
    }
    return 0;
}

ReadResult readUpTo(const std::filesystem::path& file, size_t limit, bool refuseLonger) {
    ReadResult result;
    // The bytes are cleared on every failure, so a caller never gets part of a file along with an
    // error.
    auto fail = [&](ReadStatus status, int error, std::string_view step) {
        result.status = status;
        result.error = error;
        result.detail = describe(step, file, error);
        result.bytes.clear();
        return result;
    };
    int fd = -1;
    if (int error = platform::openFile(file, platform::OpenFor::Reading, fd)) {
        // Only these two errors can mean that nothing is there; any other open error is an I/O
        // error as it stands.
        if (error == ENOENT || error == ENOTDIR) {
            // Missing only when nothing at all is there: a link to nothing
            // stands under the name and is named as such.
            const FileKindCheck kind = checkFileKind(file);
            if (kind.kind == FileKind::Nothing) return fail(ReadStatus::Missing, error, "open");
            if (kind.kind == FileKind::DanglingLink) error = ENOLINK;
        }
        return fail(ReadStatus::IoError, error, "open");
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { platform::closeFile(fd); }
    } closer{fd};

    platform::FileStatus info;
    if (const int error = platform::statusOf(fd, info)) return fail(ReadStatus::IoError, error, "stat");
    if (info.type == platform::FileType::Folder) return fail(ReadStatus::IoError, EISDIR, "read");
    if (info.type != platform::FileType::File)
        return fail(ReadStatus::IoError, EINVAL, "read (not a file)");
    const auto size = static_cast<size_t>(info.size);
    if (refuseLonger && size > limit) return fail(ReadStatus::TooLarge, EFBIG, "read");

    // One byte more than allowed shows a file that grew since the stat.
    const size_t capacity = refuseLonger ? limit + 1 : limit;
    result.bytes.resize(std::min(size, limit) + (refuseLonger ? 1 : 0));
    size_t filled = 0;
    while (filled < capacity) {
        // The buffer grows by doubling plus 4096, but never past capacity, when the file turns out
        // longer than its status said.
        if (filled == result.bytes.size())
            result.bytes.resize(std::min(capacity, filled * 2 + 4096));
        size_t n = 0;
        if (const int error = platform::readSome(fd, result.bytes.data() + filled,
                                                 result.bytes.size() - filled, n))
            return fail(ReadStatus::IoError, error, "read");
        // A read of zero bytes is the end of the file.
        if (n == 0) break;
        filled += n;
    }
    // More than limit bytes can only come from a file that grew after the status was read.
    if (refuseLonger && filled > limit) return fail(ReadStatus::TooLarge, EFBIG, "read");
    result.bytes.resize(filled);
    return result;
}

}  // namespace

std::shared_ptr<FileLayer> systemFileLayer() {
    // Made once on first use and shared by every caller that passes no layer.
    static const std::shared_ptr<FileLayer> layer = std::make_shared<SystemFileLayer>();
    return layer;
}

SaveResult saveFile(const std::filesystem::path& name, std::string_view bytes,
                    const std::shared_ptr<FileLayer>& layer) {
    FileLayer& files = layer ? *layer : *systemFileLayer();
    int error = 0;
    // The rename replaces the file a link points to, not the link itself, and the temporary file
    // sits in that file's folder so that the rename stays on one device.
    const std::filesystem::path target = followLinks(name, error);
    if (error != 0) return failure("follow the link", name, error);
    // The kind is checked under the given name: a folder, a special file or a dangling link is
    // refused, while nothing at all is fine, as a new file.
    if (const int odd = notAFileError(checkFileKind(name)); odd != 0)
        return failure("replace", name, odd);
    const std::filesystem::path dir = directoryOf(target);
    const std::string prefix = "." + utf8Path(target.filename()) + ".";

    std::filesystem::path temp;
    int fd = -1;
    // Starting at EEXIST enters the loop; only another collision makes it try again, at most 16
    // times.
    error = EEXIST;
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        temp = dir / pathFromUtf8(prefix + temporarySuffix() + ".tmp");
        error = files.createNew(temp, 0600, fd);
    }
    if (error != 0) return failure("create", temp, error);

    // Until the rename succeeds the temporary file must not outlive the save.
    auto abandon = [&](std::string_view step, const std::filesystem::path& file, bool closed) {
        if (!closed) files.close(fd);
        files.unlink(temp);
        return failure(step, file, error);
    };
    if ((error = writeAll(files, fd, bytes)) != 0) return abandon("write", temp, false);
    if ((error = files.fsync(fd)) != 0) return abandon("fsync", temp, false);
    if ((error = files.close(fd)) != 0) return abandon("close", temp, true);
    if ((error = files.rename(temp, target)) != 0) return abandon("rename onto", target, true);

    // From here the new bytes stand under the target's name, so replaced stays true even when the
    // folder flush fails and ok is never set.
    SaveResult result;
    result.replaced = true;
    if ((error = files.fsyncDirectory(dir)) != 0) {
        result.error = error;
        result.detail = describe("fsync of the directory", dir, error);
        return result;
    }
    result.ok = true;
    return result;
}

FolderResult ensureDirectory(const std::filesystem::path& folder,
                             const std::shared_ptr<FileLayer>& layer) {
    FileLayer& files = layer ? *layer : *systemFileLayer();
    // "a/b/" names the folder "a/b", whose parent is "a".
    const std::filesystem::path path = folder.has_filename() ? folder : folder.parent_path();
    int error = files.createDirectory(path, 0777);
    if (error == EEXIST) {
        std::error_code ignored;
        if (std::filesystem::is_directory(path, ignored)) error = 0;
    }
    if (error != 0) return {error, describe("create folder", path, error)};
    const std::filesystem::path parent = directoryOf(path);
    // Flushing the parent makes the new folder's entry last.
    if ((error = files.fsyncDirectory(parent)) != 0)
        return {error, describe("fsync of the directory", parent, error)};
    return {};
}

FolderResult ensureDirectories(const std::filesystem::path& folder,
                               const std::shared_ptr<FileLayer>& layer) {
    const std::filesystem::path path = folder.has_filename() ? folder : folder.parent_path();
    std::vector<std::filesystem::path> missing;  // innermost first
    // Walks up to the first existing folder or the root. With only "a" existing, "a/b/c" gives
    // [a/b/c, a/b], which are then made as a/b and then a/b/c.
    for (std::filesystem::path at = path; !at.empty() && at != at.root_path();
         at = at.parent_path()) {
        std::error_code ignored;
        if (std::filesystem::is_directory(at, ignored)) break;
        missing.push_back(at);
    }
    // With nothing missing, ensureDirectory still runs: it takes EEXIST on a folder as success and
    // flushes the parent.
    if (missing.empty()) return ensureDirectory(path, layer);
    // Outermost first, since no folder can be made before its parent; the loop stops at the first
    // level that does not come back good.
    for (auto at = missing.rbegin(); at != missing.rend(); ++at)
        if (FolderResult made = ensureDirectory(*at, layer); !made) return made;
    return {};
}

std::filesystem::path followLinks(const std::filesystem::path& file, int& error) {
    // As many as the kernel itself follows before it gives up.
    constexpr int kMaxLinks = 40;
    error = 0;
    std::filesystem::path current = file;
    for (int links = 0; links <= kMaxLinks; ++links) {
        std::error_code ec;
        // A name that is not a link, or whose status cannot be read, ends the walk and is returned
        // as it stands.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, ec)))
            return current;  // a file, a folder, or nothing at all
        const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec) {
            error = ec.value();
            return current;
        }
        // A relative link is read from the link's own folder: "d/l" pointing to "x" becomes "d/x".
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    error = ELOOP;
    return current;
}

std::optional<TemporaryFileName> parseTemporaryFileName(std::string_view name) {
    constexpr std::string_view kEnd = ".tmp";
    constexpr size_t kHexDigits = 12;
    // Example: ".report.txt.1234-0123456789ab.tmp" is cut to "report.txt.1234-0123456789ab", the
    // last dot splits off target "report.txt", and writer becomes 1234.
    if (!name.starts_with('.') || !name.ends_with(kEnd)) return std::nullopt;
    name = name.substr(1, name.size() - 1 - kEnd.size());
    const size_t dot = name.rfind('.');
    // A dot at the start would leave the target name empty.
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string_view suffix = name.substr(dot + 1);
    const size_t dash = suffix.find('-');
    if (dash == 0 || dash == std::string_view::npos || suffix.size() - dash - 1 != kHexDigits)
        return std::nullopt;
    const std::string_view digits = suffix.substr(0, dash);
    const std::string_view hex = suffix.substr(dash + 1);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isHex = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); };
    // At most nine digits, so the writer's value stays below 10^9.
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), isDigit) ||
        !std::all_of(hex.begin(), hex.end(), isHex))
        return std::nullopt;
    TemporaryFileName parsed;
    parsed.target = std::string(name.substr(0, dot));
    for (const char c : digits) parsed.writer = parsed.writer * 10 + (c - '0');
    return parsed;
}

bool processIsRunning(pid_t process) { return platform::processIsRunning(process); }

FileKindCheck checkFileKind(const std::filesystem::path& file) {
    // Looked at by name, never opened, so that a pipe cannot hang the caller.
    platform::FileStatus info;
    // The first look does not follow a link, so a link is seen as one.
    if (const int error = platform::statusOfName(file, false, info)) {
        if (error == ENOENT || error == ENOTDIR) return {FileKind::Nothing, 0};
        return {FileKind::Unreachable, error};
    }
    if (info.type == platform::FileType::Link) {
        // The second look follows the link: a target that is missing makes it a dangling link, not
        // nothing at all.
        if (const int error = platform::statusOfName(file, true, info)) {
            if (error == ENOENT || error == ENOTDIR) return {FileKind::DanglingLink, 0};
            return {FileKind::Unreachable, error};
        }
    }
    switch (info.type) {
        case platform::FileType::File:
            return {FileKind::Regular, 0};
        case platform::FileType::Folder:
            return {FileKind::Folder, 0};
        // Whatever is neither a file nor a folder after the link is followed counts as special.
        case platform::FileType::Link:
        case platform::FileType::Other:
            break;
    }
    return {FileKind::Special, 0};
}

int notAFileError(const FileKindCheck& check) {
    switch (check.kind) {
        case FileKind::Nothing:
        case FileKind::Regular:
            return 0;
        case FileKind::Folder:
            return EISDIR;
        case FileKind::Special:
            return EINVAL;
        case FileKind::DanglingLink:
            return ENOLINK;
        case FileKind::Unreachable:
            break;
    }
    // Unreachable carries the error from the status call itself.
    return check.error;
}

// Refuses a file longer than maxBytes with TooLarge instead of cutting it short.
ReadResult readFile(const std::filesystem::path& file, size_t maxBytes) {
    return readUpTo(file, maxBytes, true);
}

// Returns at most the first count bytes, however long the file is.
ReadResult readFileStart(const std::filesystem::path& file, size_t count) {
    return readUpTo(file, count, false);
}

}  // namespace paylog
