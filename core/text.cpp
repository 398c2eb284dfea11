#include "core/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <utility>

#include "core/platform.h"

namespace paylog {
namespace {

// The first byte of a two-byte GBK character; 0x80 (the euro sign) stands
// alone.
bool isLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

// One converter per thread and direction: an iconv descriptor keeps state
// between calls, so it must never be shared between threads.
class Converter {
  public:
    Converter(platform::Encoding to, platform::Encoding from) : converter_(to, from) {}

    // Converts `in` into `out`, which the caller has made large enough for
    // all of it; returns the number of bytes written. Each character that
    // cannot be read or written (badLength says how many input bytes it
    // spans) goes to `onBad`, and the stand-in it returns, never longer than
    // the character, is written in its place.
    template <class OnBad>
    std::size_t convert(std::string_view in, std::span<char> out,
                        std::size_t (*badLength)(std::string_view), OnBad onBad) {
        const char* src = in.data();
        std::size_t srcLeft = in.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        converter_.reset();
        while (srcLeft > 0) {
            if (converter_.ok()) {
                const int error = converter_.convert(src, srcLeft, dst, dstLeft);
                if (error == 0) break;
                if (error == E2BIG) break;  // cannot happen: the room was counted
            }
            // EILSEQ or EINVAL (a character cut off at the end).
            const std::size_t skip = std::min(srcLeft, badLength(std::string_view(src, srcLeft)));
            const std::string_view standIn = onBad(std::string_view(src, skip));
            dst = std::copy(standIn.begin(), standIn.end(), dst);
            dstLeft -= standIn.size();
            src += skip;
            srcLeft -= skip;
        }
        return static_cast<std::size_t>(dst - out.data());
    }

  private:
    platform::EncodingConverter converter_;
};

Converter& utf8ToGbk() {
    thread_local Converter converter(platform::Encoding::Gbk, platform::Encoding::Utf8);
    return converter;
}

// A UTF-8 character's length from its first byte; a stray byte counts alone.
std::size_t utf8BadLength(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

// A GBK pair is skipped whole only when it has the shape of one, so that a
// digit or sign after a stray lead byte survives.
std::size_t gbkBadLength(std::string_view s) {
    if (s.size() < 2) return 1;
    const auto trail = static_cast<unsigned char>(s[1]);
    const bool pair = isLeadByte(s[0]) && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
    return pair ? 2 : 1;
}

// The code point of one UTF-8 character as utf8BadLength cut it out; U+FFFD
// for bytes that are not one.
char32_t codePointOf(std::string_view character) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(character[0]);
    const std::size_t length = character.size();
    if (length == 1) return lead < 0x80 ? lead : kReplacement;
    if (length != utf8BadLength(character)) return kReplacement;  // cut off at the end
    char32_t point = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(character[i]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        point = (point << 6) | (next & 0x3F);
    }
    return point;
}

}  // namespace

// A bad character becomes one '?', never more bytes than it had.
Text gbk(std::string_view utf8Text) {
    std::string out(utf8Text.size(), '\0');
    out.resize(utf8ToGbk().convert(utf8Text, out, utf8BadLength,
                                   [](std::string_view) { return std::string_view("?"); }));
    return Text::ofBytes(std::move(out));
}

std::size_t gbkInto(std::string_view utf8Text, std::span<char> out, LackingCharacters& lacking) {
    return utf8ToGbk().convert(
        utf8Text, out, utf8BadLength, [&lacking](std::string_view character) {
            const char32_t point = codePointOf(character);
            if (std::find(lacking.begin(), lacking.end(), point) == lacking.end())
                lacking.push_back(point);
            return std::string_view();
        });
}

CheckedGbk checkedGbk(std::string_view utf8Text) {
    CheckedGbk checked;
    std::string out(utf8Text.size(), '\0');
    out.resize(gbkInto(utf8Text, out, checked.lacking));
    checked.text = Text::ofBytes(std::move(out));
    return checked;
}

Text characterNames(const LackingCharacters& characters) {
    const Text& kBetween = "、"_gbk;
    Text names;
    for (const char32_t point : characters) {
        if (!names.empty()) names += kBetween;
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(point));
        names += TextView::ofBytes(name);
    }
    return names;
}

// Every GBK byte becomes at most three UTF-8 bytes (the euro sign's one
// byte three, a pair three, a bad byte one '?').
std::string utf8(TextView gbkText) {
    thread_local Converter toUtf8(platform::Encoding::Utf8, platform::Encoding::Gbk);
    std::string out(3 * gbkText.size(), '\0');
    out.resize(toUtf8.convert(gbkText.bytes(), out, gbkBadLength,
                              [](std::string_view) { return std::string_view("?"); }));
    return out;
}

bool isUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t length = 1;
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
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

// The form is checked first, so that no converter's leniency decides what
// a file's stray bytes become.
std::optional<Text> gbkExactly(std::string_view utf8Text) {
    if (!isUtf8(utf8Text)) return std::nullopt;
    CheckedGbk checked = checkedGbk(utf8Text);
    if (!checked.lacking.empty()) return std::nullopt;
    return std::move(checked.text);
}

std::optional<std::string> utf8Exactly(TextView gbkText) {
    thread_local Converter toUtf8(platform::Encoding::Utf8, platform::Encoding::Gbk);
    bool bad = false;
    std::string out(3 * gbkText.size(), '\0');
    out.resize(toUtf8.convert(gbkText.bytes(), out, gbkBadLength, [&bad](std::string_view) {
        bad = true;
        return std::string_view();
    }));
    if (bad) return std::nullopt;
    return out;
}

Text quotedExcerpt(std::string_view utf8Text) {
    // Characters are counted by their first bytes: every byte but a UTF-8
    // continuation byte starts one.
    std::size_t characters = 0;
    std::size_t end = 0;
    for (; end < utf8Text.size(); ++end) {
        const bool starts = (static_cast<unsigned char>(utf8Text[end]) & 0xC0) != 0x80;
        if (starts && characters++ == kQuotedCharacters) break;
    }
    const bool cut = end < utf8Text.size();
    // Control characters (a NUL, a line break) would break the message's
    // lines or vanish from it: each shows as '?'.
    std::string shown(utf8Text.substr(0, end));
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return joinTexts({"“"_gbk, gbk(shown), cut ? "…"_gbk : Text(), "”"_gbk});
}

void PrintTo(TextView text, std::ostream* out) { *out << '"' << utf8(text) << '"'; }
void PrintTo(const Text& text, std::ostream* out) { PrintTo(TextView(text), out); }

Text normaliseFullWidth(TextView text) {
    const std::string_view t = text.bytes();
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (!isLeadByte(t[i])) {
            out += t[i];
            continue;
        }
        if (i + 1 == t.size()) break;  // a lead byte without its second byte
        const auto lead = static_cast<unsigned char>(t[i]);
        const auto trail = static_cast<unsigned char>(t[i + 1]);
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
            out += static_cast<char>(trail - 0x80);
        } else if (lead == 0xA1 && trail == 0xA1) {
            out += ' ';
        } else if (lead == 0xA1 && trail == 0xAB) {
            out += '~';
        } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
            out += '*';
        } else {
            out.append(t.substr(i, 2));
        }
        ++i;
    }
    return Text::ofBytes(std::move(out));
}

int32_t textLength(TextView t) { return static_cast<int32_t>(t.size()); }

Text textLeft(TextView t, int32_t maxBytes) {
    const std::string_view bytes = t.bytes();
    std::size_t end = 0;
    while (end < bytes.size()) {
        const std::size_t next = end + (isLeadByte(bytes[end]) ? 2 : 1);
        if (std::cmp_greater(next, maxBytes) || next > bytes.size()) break;
        end = next;
    }
    return Text(t.substr(0, end));
}

Text textRight(TextView t, int32_t n) {
    if (n <= 0) return {};
    const size_t count = std::min(t.size(), static_cast<size_t>(n));
    return Text(t.substr(t.size() - count));
}

Text joinTexts(std::initializer_list<TextView> parts) {
    size_t total = 0;
    for (TextView p : parts) total += p.size();
    std::string out;
    out.reserve(total);
    for (TextView p : parts) out.append(p.bytes());
    return Text::ofBytes(std::move(out));
}

int compareText(TextView a, TextView b) {
    // char_traits<char> compares as unsigned char, as GBK order needs.
    const int c = a.bytes().compare(b.bytes());
    return (c > 0) - (c < 0);
}

std::vector<Text> splitText(TextView text, TextView separator, int32_t maxCount) {
    const std::string_view t = text.bytes();
    const std::string_view sep = separator.bytes();
    std::vector<Text> pieces;
    if (t.empty() || maxCount <= 0) return pieces;
    if (sep.empty()) return {Text(text)};
    const auto limit = static_cast<size_t>(maxCount);
    size_t start = 0;
    size_t pos = 0;
    while (pos + sep.size() <= t.size()) {
        if (t.compare(pos, sep.size(), sep) == 0) {
            pieces.push_back(Text(text.substr(start, pos - start)));
            pos += sep.size();
            start = pos;
            if (pieces.size() >= limit) return pieces;
        } else {
            pos += isLeadByte(t[pos]) ? 2 : 1;  // never match inside a character
        }
    }
    if (start < t.size()) pieces.push_back(Text(text.substr(start)));
    return pieces;
}

}  // namespace paylog
