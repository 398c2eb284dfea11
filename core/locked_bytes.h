#pragma once
// Bytes that must never reach the disk nor outlive their use (a password,
// its key): kept in memory that libsodium fences with guard pages and locks
// against swapping, and overwritten with zeros before it is given back.

#include <cstddef>
#include <optional>
#include <span>

namespace paylog {

// libsodium ready for use; false when it cannot start.
bool sodiumReady();

// Overwrites memory in a way the compiler cannot leave out.
void wipeMemory(void* data, std::size_t size);

// Keeps this process's memory (the decoded log, the password's key) out of
// core dumps for the rest of its life: the process is made non-dumpable,
// which also keeps other processes of the user from reading its memory, and
// its core file size limit set to 0. False when the system refused either.
bool keepMemoryOutOfCoreDumps();

class LockedBytes {
  public:
    LockedBytes() = default;  // no bytes
    // `size` bytes of unspecified content; none when out of memory (or when
    // libsodium cannot start). Zero bytes take no memory.
    static std::optional<LockedBytes> allocate(std::size_t size);
    ~LockedBytes() { release(); }
    LockedBytes(LockedBytes&& other) noexcept;
    // The bytes held so far are wiped and freed first.
    LockedBytes& operator=(LockedBytes&& other) noexcept;
    LockedBytes(const LockedBytes&) = delete;
    LockedBytes& operator=(const LockedBytes&) = delete;

    unsigned char* data() { return data_; }
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    LockedBytes(unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    void release() noexcept;

    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

// For tests: called with the bytes of each LockedBytes as it gives them back,
// after they were overwritten and before they are freed. Null: none.
using ReleasedBytesHook = void (*)(std::span<const unsigned char> wiped);
void setReleasedBytesHook(ReleasedBytesHook hook);

}  // namespace paylog
