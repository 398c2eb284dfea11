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

}  // namespace paylog
