#pragma once
// The types every part of the record store shares: fields and their values,
// the verdict of an operation, and the cost of deriving a password's key.

#include <compare>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "core/date_time.h"
#include "core/file_error_words.h"
#include "core/text.h"

namespace paylog {

// Date holds a DateTime (a day with its time of day); GbkText holds GBK bytes;
// Real holds a finite number with a fraction, such as an amount of money. The
// kinds' order is that of FieldValue's alternatives.
enum class FieldKind { Date, Integer, GbkText, Real };

struct FieldInfo {
    Text name;  // GBK, at most 16 bytes, unique ignoring case
    FieldKind kind;
    int32_t maxLength = 20;  // bytes, texts only (1..1024)
};

// A number of a Real field, a type of its own so that it cannot be taken for
// a DateTime, which is a double too.
struct Real {
    double value = 0;
    friend bool operator==(const Real&, const Real&) = default;
    friend auto operator<=>(const Real&, const Real&) = default;
};

using FieldValue = std::variant<DateTime, int32_t, Text, Real>;

// Why an operation failed; the caller decides what to tell the user.
enum class StoreStatus {
    Ok,
    NothingOpen,    // the operation needs an open table
    Missing,        // no such file
    AlreadyOpen,    // a table is open already
    WrongPassword,  // the file is sound but the password does not open it
    NotALog,        // not a file of this program
    NewerFormat,    // written by a newer version
    Damaged,        // bad length, checksum or database image
    Busy,           // another running copy holds the table
    TooLarge,       // the file would grow beyond what any open reads: nothing saved
    ReadOnly,       // the table was opened read-only
    IoError,        // the file system refused (detail says what)
    BadArgument,    // unknown field, bad field list
};

struct StoreResult {
    StoreStatus status = StoreStatus::Ok;
    std::string detail;  // UTF-8, for diagnostics
    // IoError: the errno of the refused call (0 when none is known) and what
    // the store was doing, so that the message can name the cause.
    int error = 0;
    FileAction action = FileAction::Read;
    bool ok() const { return status == StoreStatus::Ok; }
    explicit operator bool() const { return ok(); }
};

// An IoError of the file system's refusal.
inline StoreResult fileError(int error, FileAction action, std::string detail) {
    return {StoreStatus::IoError, std::move(detail), error, action};
}

// Cost of the password key derivation (Argon2id) for new files and new
// passwords; a file that exists opens at the cost its header records. The
// program uses libsodium's MODERATE limits (256 MiB, about 0.6 s of processor time
// once per run); tests pass low ones. Costs are kept between libsodium's
// minimum and MODERATE (a file asking for more is taken as damaged, so that
// a crafted one cannot stall a run).
struct KdfLimits {
    uint64_t opsLimit;
    uint64_t memLimit;
    static KdfLimits moderate();
    static KdfLimits forTests();  // the lowest that libsodium allows
};

}  // namespace paylog
