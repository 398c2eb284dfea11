#include "core/iso_date.h"

#include <charconv>
#include <cstdio>

namespace paylog {
namespace {

std::optional<int32_t> digitsValue(std::string_view s, size_t minDigits, size_t maxDigits) {
    int32_t value = 0;
    if (s.size() < minDigits || s.size() > maxDigits) return std::nullopt;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string isoDateText(DateTime day) {
    const DateTimeParts parts = splitDateTime(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
    return text;
}

std::optional<DateTime> readIsoDate(std::string_view s) {
    const size_t first = s.find_first_of("-/");
    if (first == std::string_view::npos) return std::nullopt;
    const char separator = s[first];
    const size_t second = s.find(separator, first + 1);
    if (second == std::string_view::npos || s.find(separator, second + 1) != std::string_view::npos)
        return std::nullopt;
    const auto year = digitsValue(s.substr(0, first), 4, 4);
    const auto month = digitsValue(s.substr(first + 1, second - first - 1), 1, 2);
    const auto day = digitsValue(s.substr(second + 1), 1, 2);
    if (!year || !month || !day || *year < 1000 || *month < 1 || *month > 12 || *day < 1 ||
        *day > daysInMonth(*year, *month))
        return std::nullopt;
    return makeDateTime(*year, *month, *day);
}

bool isUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        size_t length = 1;
        unsigned char low = 0x80, high = 0xBF;  // range of the second byte
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + length > s.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace paylog
