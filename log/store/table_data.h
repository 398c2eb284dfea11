#pragma once
// A table in memory: its field list and its records in stored order.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/store/store_types.h"

namespace paylog {

using Record = std::vector<FieldValue>;  // one value per field, of the field's kind

struct TableData {
    std::vector<FieldInfo> fields;
    std::vector<Record> records;
};

inline constexpr size_t kMaxFieldNameBytes = 16;
inline constexpr size_t kMaxFields = 255;
inline constexpr int32_t kMaxTextLength = 1024;

// Field names match ignoring ASCII letter case; the second byte of a GBK
// character is never folded, though it may look like a letter.
bool sameFieldName(TextView a, TextView b);

// The 0-based position of a field, if the table has it.
std::optional<size_t> fieldPosition(const std::vector<FieldInfo>& fields, TextView name);

// What is wrong with a field list, or empty when it is sound.
std::string fieldListProblem(const std::vector<FieldInfo>& fields);

// DateTime 0, 0, the empty text or Real 0.
FieldValue zeroValue(FieldKind kind);

// The value holds the field's kind (a date-time and a real number also need
// to be finite: SQLite keeps no NaN).
bool fitsField(const FieldValue& value, const FieldInfo& field);

}  // namespace paylog
