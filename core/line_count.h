#pragma once
// The lines a text shows, for the places that lay a remark out on paper or
// in a workbook cell.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/text.h"

namespace paylog {

// One more than the text's line breaks; a line break is a byte of its own
// in GBK, never the second byte of a character.
inline int32_t lineCount(TextView t) {
    const std::string_view bytes = t.bytes();
    return 1 + static_cast<int32_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

}  // namespace paylog
