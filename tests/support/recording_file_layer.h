#pragma once
// A file layer for tests that makes the real calls and keeps a list of every
// one that succeeded, in order, so that a test can rebuild what a power cut
// at any moment of an operation could have left on the disk.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/safe_file.h"

namespace paylog {

enum class CallKind { Create, Write, Fsync, Close, Rename, Unlink, Mkdir, FsyncDirectory };

// One call. Paths are relative to the folder the layer watches, with "/"
// between names; the folder itself is ".".
struct FileCall {
    CallKind kind;
    std::string path;   // the file or folder; for Rename the old name
    std::string to;     // Rename: the new name
    int fd = -1;        // Create, Write, Fsync, Close
    std::string bytes;  // Write: the bytes that went out
};

// One line, such as "rename a.tmp -> a" or "write 4096 bytes to fd 5".
std::string describeCall(const FileCall& call);

class RecordingFileLayer : public FileLayer {
  public:
    explicit RecordingFileLayer(std::filesystem::path root,
                                std::shared_ptr<FileLayer> real = systemFileLayer());
    const std::vector<FileCall>& calls() const { return calls_; }

    int createNew(const std::filesystem::path& path, mode_t mode, int& fd) override;
    int write(int fd, const char* data, size_t size, size_t& written) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int unlink(const std::filesystem::path& path) override;
    int fsyncDirectory(const std::filesystem::path& dir) override;
    int createDirectory(const std::filesystem::path& path, mode_t mode) override;

  private:
    // The path as seen from the watched folder; a path outside it keeps its
    // full name (a crash-state builder refuses it).
    std::string relative(const std::filesystem::path& path) const;
    int keep(int error, FileCall call);

    std::filesystem::path root_;
    std::shared_ptr<FileLayer> real_;
    std::vector<FileCall> calls_;
};

}  // namespace paylog
