#include "tests/support/failing_file_layer.h"

namespace paylog {

FailingFileLayer::FailingFileLayer(FileOp failing, int failAt, int error)
    : real_(systemFileLayer()), failing_(failing), failAt_(failAt), error_(error) {}

bool FailingFileLayer::failsNow(FileOp op) {
    const int count = ++calls_[static_cast<size_t>(op)];
    return op == failing_ && count == failAt_;
}

int FailingFileLayer::createNew(const std::filesystem::path& path, mode_t mode, int& fd) {
    if (failsNow(FileOp::CreateNew)) return error_;
    return real_->createNew(path, mode, fd);
}

int FailingFileLayer::write(int fd, const char* data, size_t size, size_t& written) {
    written = 0;
    if (failsNow(FileOp::Write)) return error_;
    return real_->write(fd, data, size, written);
}

int FailingFileLayer::fsync(int fd) {
    if (failsNow(FileOp::Fsync)) return error_;
    return real_->fsync(fd);
}

// A failed close still releases the descriptor, as the real call does.
int FailingFileLayer::close(int fd) {
    const int error = real_->close(fd);
    return failsNow(FileOp::Close) ? error_ : error;
}

int FailingFileLayer::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (failsNow(FileOp::Rename)) return error_;
    return real_->rename(from, to);
}

int FailingFileLayer::unlink(const std::filesystem::path& path) {
    if (failsNow(FileOp::Unlink)) return error_;
    return real_->unlink(path);
}

int FailingFileLayer::fsyncDirectory(const std::filesystem::path& dir) {
    if (failsNow(FileOp::FsyncDirectory)) return error_;
    return real_->fsyncDirectory(dir);
}

int FailingFileLayer::createDirectory(const std::filesystem::path& path, mode_t mode) {
    if (failsNow(FileOp::CreateDirectory)) return error_;
    return real_->createDirectory(path, mode);
}

}  // namespace paylog
