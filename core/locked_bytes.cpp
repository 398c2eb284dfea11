#include "core/locked_bytes.h"

#include <sodium.h>

#include <atomic>
#include <utility>

#include "core/platform.h"

namespace paylog {
namespace {

std::atomic<ReleasedBytesHook> releasedBytesHook{nullptr};

}  // namespace

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

void wipeMemory(void* data, std::size_t size) { sodium_memzero(data, size); }

bool keepMemoryOutOfCoreDumps() { return platform::keepOutOfCrashDumps(); }

std::optional<LockedBytes> LockedBytes::allocate(std::size_t size) {
    if (size == 0) return LockedBytes();
    if (!sodiumReady()) return std::nullopt;
    // sodium_malloc locks the pages it hands out (where the system allows)
    // and puts guard pages around them.
    auto* data = static_cast<unsigned char*>(sodium_malloc(size));
    if (data == nullptr) return std::nullopt;
    return LockedBytes(data, size);
}

LockedBytes::LockedBytes(LockedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

LockedBytes& LockedBytes::operator=(LockedBytes&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void LockedBytes::release() noexcept {
    if (data_ == nullptr) return;
    sodium_memzero(data_, size_);
    if (const ReleasedBytesHook hook = releasedBytesHook.load()) hook({data_, size_});
    sodium_free(data_);
    data_ = nullptr;
    size_ = 0;
}

void setReleasedBytesHook(ReleasedBytesHook hook) { releasedBytesHook.store(hook); }

}  // namespace paylog
