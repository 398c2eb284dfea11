#pragma once
// Password keys, derived once per run. Argon2id is slow by design, and the
// log is opened around every action; so each key is kept, in guarded memory
// that is wiped when it goes, for the rest of the run.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "core/locked_bytes.h"
#include "core/text.h"

namespace paylog {

inline constexpr size_t kSaltBytes = 16;
inline constexpr size_t kKeyBytes = 32;
using Salt = std::array<unsigned char, kSaltBytes>;

struct KdfParams {
    uint64_t opsLimit = 0;
    uint64_t memLimit = 0;
    Salt salt{};
};

// What a file may ask of the key derivation. A file asking for more is not
// believed: a crafted one must not stall the program or exhaust memory.
bool kdfCostAllowed(uint64_t opsLimit, uint64_t memLimit);
uint64_t allowedOpsLimit(uint64_t wanted);  // `wanted` brought into the allowed range
uint64_t allowedMemLimit(uint64_t wanted);

// 32 bytes in locked memory, zeroed when freed.
class SecretKey {
  public:
    static std::unique_ptr<SecretKey> allocate();  // null when out of memory
    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }

  private:
    explicit SecretKey(LockedBytes bytes) : bytes_(std::move(bytes)) {}
    LockedBytes bytes_;
};

// Tells passwords apart without keeping them: a hash keyed with a secret
// made for this run.
using PasswordDigest = std::array<unsigned char, 32>;
PasswordDigest passwordDigest(TextView password);

// The key for a password under a file's salt and cost, derived on first use
// in the run; null when the derivation fails (out of memory).
std::shared_ptr<const SecretKey> keyFor(TextView password, const KdfParams& params);

// Drops every key kept for this salt, e.g. when its password is replaced.
void forgetKeys(const Salt& salt);

}  // namespace paylog
