#pragma once
// A file layer for tests that makes one chosen call of a save fail, so that a
// test can show nothing is lost whichever step goes wrong.

#include <array>
#include <cerrno>
#include <cstddef>
#include <memory>

#include "core/safe_file.h"

namespace paylog {

enum class FileOp {
    CreateNew,
    Write,
    Fsync,
    Close,
    Rename,
    Unlink,
    FsyncDirectory,
    CreateDirectory,
};
inline constexpr size_t kFileOpCount = 8;

// The real calls, except that the `failAt`-th call (1-based) of `failing`
// fails with `error` and does nothing. Counts every call, so that a test can
// first count a save's calls and then fail each one in turn.
class FailingFileLayer : public FileLayer {
  public:
    explicit FailingFileLayer(FileOp failing = FileOp::Write, int failAt = 0, int error = EIO);
    int calls(FileOp op) const { return calls_[static_cast<size_t>(op)]; }

    int createNew(const std::filesystem::path& path, mode_t mode, int& fd) override;
    int write(int fd, const char* data, size_t size, size_t& written) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int unlink(const std::filesystem::path& path) override;
    int fsyncDirectory(const std::filesystem::path& dir) override;
    int createDirectory(const std::filesystem::path& path, mode_t mode) override;

  private:
    bool failsNow(FileOp op);

    std::shared_ptr<FileLayer> real_;
    FileOp failing_;
    int failAt_;
    int error_;
    std::array<int, kFileOpCount> calls_{};
};

// The real calls until the disk fills up (`full` set): every write then
// fails with ENOSPC, wherever the program happens to be saving.
class FillingDiskLayer : public FileLayer {
  public:
    bool full = false;

    int createNew(const std::filesystem::path& path, mode_t mode, int& fd) override {
        return real_->createNew(path, mode, fd);
    }
    int write(int fd, const char* data, size_t size, size_t& written) override {
        written = 0;
        return full ? ENOSPC : real_->write(fd, data, size, written);
    }
    int fsync(int fd) override { return real_->fsync(fd); }
    int close(int fd) override { return real_->close(fd); }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return real_->rename(from, to);
    }
    int unlink(const std::filesystem::path& path) override { return real_->unlink(path); }
    int createDirectory(const std::filesystem::path& path, mode_t mode) override {
        return real_->createDirectory(path, mode);
    }
    int fsyncDirectory(const std::filesystem::path& dir) override {
        return real_->fsyncDirectory(dir);
    }

  private:
    std::shared_ptr<FileLayer> real_ = systemFileLayer();
};

}  // namespace paylog
