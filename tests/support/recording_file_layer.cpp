#include "tests/support/recording_file_layer.h"

#include <utility>

namespace paylog {

std::string describeCall(const FileCall& call) {
    const std::string fd = "fd " + std::to_string(call.fd);
    switch (call.kind) {
        case CallKind::Create:
            return "create " + call.path + " as " + fd;
        case CallKind::Write:
            return "write " + std::to_string(call.bytes.size()) + " bytes to " + fd;
        case CallKind::Fsync:
            return "fsync " + fd;
        case CallKind::Close:
            return "close " + fd;
        case CallKind::Rename:
            return "rename " + call.path + " -> " + call.to;
        case CallKind::Unlink:
            return "unlink " + call.path;
        case CallKind::Mkdir:
            return "mkdir " + call.path;
        case CallKind::FsyncDirectory:
            return "fsync folder " + call.path;
    }
    return "unknown call";
}

RecordingFileLayer::RecordingFileLayer(std::filesystem::path root, std::shared_ptr<FileLayer> real)
    : root_(std::move(root)), real_(std::move(real)) {}

// UTF-8 with "/" between the parts, on every system.
std::string RecordingFileLayer::relative(const std::filesystem::path& path) const {
    const std::filesystem::path inside = path.lexically_normal().lexically_relative(root_);
    const std::u8string text = inside.empty() || *inside.begin() == ".."
                                   ? path.generic_u8string()
                                   : inside.generic_u8string();
    return std::string(text.begin(), text.end());
}

// A failed call changed nothing on the disk, so only successes are kept.
int RecordingFileLayer::keep(int error, FileCall call) {
    if (error == 0) calls_.push_back(std::move(call));
    return error;
}

int RecordingFileLayer::createNew(const std::filesystem::path& path, mode_t mode, int& fd) {
    const int error = real_->createNew(path, mode, fd);
    return keep(error, {CallKind::Create, relative(path), {}, fd, {}});
}

int RecordingFileLayer::write(int fd, const char* data, size_t size, size_t& written) {
    const int error = real_->write(fd, data, size, written);
    return keep(error, {CallKind::Write, {}, {}, fd, std::string(data, written)});
}

int RecordingFileLayer::fsync(int fd) {
    return keep(real_->fsync(fd), {CallKind::Fsync, {}, {}, fd, {}});
}

// A failed close has still released the descriptor; it counts as made.
int RecordingFileLayer::close(int fd) {
    const int error = real_->close(fd);
    calls_.push_back({CallKind::Close, {}, {}, fd, {}});
    return error;
}

int RecordingFileLayer::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return keep(real_->rename(from, to), {CallKind::Rename, relative(from), relative(to), -1, {}});
}

int RecordingFileLayer::unlink(const std::filesystem::path& path) {
    return keep(real_->unlink(path), {CallKind::Unlink, relative(path), {}, -1, {}});
}

int RecordingFileLayer::fsyncDirectory(const std::filesystem::path& dir) {
    return keep(real_->fsyncDirectory(dir), {CallKind::FsyncDirectory, relative(dir), {}, -1, {}});
}

int RecordingFileLayer::createDirectory(const std::filesystem::path& path, mode_t mode) {
    return keep(real_->createDirectory(path, mode), {CallKind::Mkdir, relative(path), {}, -1, {}});
}

}  // namespace paylog
