#include "log/entry_hours.h"

#include <string_view>

namespace paylog {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view digitsAt(std::string_view s, std::size_t& at) {
    const std::size_t start = at;
    while (at < s.size() && isDigit(s[at])) ++at;
    return s.substr(start, at - start);
}

EntryHours refused(TextView typed, const Text& why) {
    return {EntryTextKind::Refused, 0, joinTexts({"“"_gbk, typed, "”"_gbk, why})};
}

}  // namespace

EntryHours readEntryHours(TextView typed) {
    const Text& kNotWhole = "不是整数的小时数，没有保存。小时数请填整数，如 2、8、10。"_gbk;
    const Text& kNotHours =
        "不是小时数，没有保存。小时数请只填整数，如 2、8、10；备注请不要以数字开头。"_gbk;
    const Text& kBeyond = "超出一天的范围（-24到24小时），没有保存。"_gbk;
    const Text& kUnit = "小时"_gbk;

    const Text normalised = normaliseFullWidth(typed);
    const std::string_view s = trimmed(normalised.bytes());
    std::size_t at = 0;
    const bool negative = at < s.size() && s[at] == '-';
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
    const bool leadingNumber = (at < s.size() && isDigit(s[at])) ||
                               (at + 1 < s.size() && s[at] == '.' && isDigit(s[at + 1]));
    if (!leadingNumber) return {};

    const std::string_view whole = digitsAt(s, at);
    std::string_view fraction;
    if (at < s.size() && s[at] == '.') fraction = digitsAt(s, ++at);
    std::string_view rest = trimmed(s.substr(at));
    if (rest.starts_with(kUnit.bytes())) rest.remove_prefix(kUnit.bytes().size());
    if (!rest.empty()) return refused(typed, kNotHours);
    if (fraction.find_first_not_of('0') != std::string_view::npos) return refused(typed, kNotWhole);

    // Leading zeros say nothing; more digits than a day's hours have do.
    const std::string_view significant =
        whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
    if (significant.size() > 2) return refused(typed, kBeyond);
    int32_t hours = 0;
    for (const char digit : significant) hours = hours * 10 + (digit - '0');
    if (hours > kMaxDayHours) return refused(typed, kBeyond);
    if (hours == 0) return {};
    return {EntryTextKind::Hours, negative ? -hours : hours, {}};
}

}  // namespace paylog
