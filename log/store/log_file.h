#pragma once
// The bytes of a log file: a header, the payload (the table's database
// image, encrypted when the table has a password) and a checksum.
//
// Versions 1 and 2, integers little-endian:
//    0  magic, 8 bytes
//    8  format version, u32: 1 when the image holds the table alone, 2 when
//       it holds a second table beside it. A file without a second table is
//       written as version 1, so that programs that read only version 1
//       still open it; they refuse version 2 as a newer format, not as a
//       damaged file.
//   12  flags, u32 (bit 0: the payload is encrypted)
//   16  Argon2id ops limit, u64
//   24  Argon2id memory limit, u64
//   32  salt, 16 bytes
//   48  nonce, 24 bytes (bytes 16..71 all zero when not encrypted)
//   72  payload length, u64
//   80  payload: the image, or the image sealed with XChaCha20-Poly1305
//       under the password's key with the 80 header bytes as associated data
//   then BLAKE2b-256 (unkeyed) of everything before it.
// The magic, the place of the version and the checksum at the very end are
// kept by every later version, so that an old program can tell a newer file
// from a damaged one.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "log/store/key_cache.h"
#include "log/store/store_types.h"

namespace paylog {

// Far above ten years of daily entries; a bigger file is not read at all.
inline constexpr size_t kMaxLogFileBytes = size_t{64} << 20;
inline constexpr size_t kMagicBytes = 8;

// How a table's file is sealed; unencrypted when it has no password.
struct Protection {
    bool encrypted = false;
    KdfParams kdf;
    PasswordDigest password{};  // of the password the key belongs to
    std::shared_ptr<const SecretKey> key;
};

// A new protection for `password` (none for the empty text): a fresh salt
// and the key derived at `limits`. IoError when the derivation fails.
StoreResult protectionFor(TextView password, const KdfLimits& limits, Protection& out);

// A fresh nonce every time. `withSecondTable` says whether the image holds a
// second table, and so which version the file is.
std::string encodeLogFile(std::string_view image, const Protection& protection,
                          bool withSecondTable);

struct DecodedLog {
    StoreResult result;
    std::string image;
    Protection protection;
    bool withSecondTable = false;  // the image must hold a second table
};

// Tells apart a foreign file (NotALog), a newer format (NewerFormat), a
// damaged file (Damaged) and a wrong password (WrongPassword). Header values
// are checked before any costly work.
DecodedLog decodeLogFile(std::string_view bytes, TextView password);

// Whether the bytes are a whole log file of a format this program reads,
// whatever its password: Ok, or why not (NotALog, NewerFormat, Damaged).
// Costs no key derivation.
StoreResult checkLogFile(std::string_view bytes);

// A file that starts with these bytes (its first kMagicBytes or fewer) is
// something other than a log of this program, which must not be replaced by
// a copy. An empty file is not foreign: it holds nothing to lose.
bool isForeignFileStart(std::string_view start);

}  // namespace paylog
