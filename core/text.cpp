#include "core/text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace paylog {
namespace {

bool isLeadByte(char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; }

// One converter per thread and direction: an iconv descriptor keeps state
// between calls, so it must never be shared between threads.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != invalidDescriptor()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Characters that cannot be read or written become '?'; badLength says
    // how many input bytes such a character spans.
    std::string convert(std::string_view in, size_t (*badLength)(std::string_view)) {
        return *convertWith(in, badLength);
    }

    // Nothing at the first character that cannot be read or written.
    std::optional<std::string> convertExactly(std::string_view in) {
        return convertWith(in, nullptr);
    }

  private:
    static iconv_t invalidDescriptor() { return reinterpret_cast<iconv_t>(-1); }

    // Without badLength the conversion stops at the first bad character.
    std::optional<std::string> convertWith(std::string_view in,
                                           size_t (*badLength)(std::string_view)) {
        std::string out;
        if (cd_ == invalidDescriptor()) {
            if (!badLength) return std::nullopt;
            return std::string(in.size(), '?');
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[256];
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst);
            if (rc != static_cast<size_t>(-1) || errno == E2BIG) continue;
            // EILSEQ or EINVAL (a character cut off at the end).
            if (!badLength) return std::nullopt;
            out += '?';
            const size_t skip = std::min(srcLeft, badLength(std::string_view(src, srcLeft)));
            src += skip;
            srcLeft -= skip;
        }
        return out;
    }

    iconv_t cd_;
};

// A UTF-8 character's length from its first byte; a stray byte counts alone.
size_t utf8BadLength(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

// A GBK pair is skipped whole only when it has the shape of one, so that a
// digit or sign after a stray lead byte survives.
size_t gbkBadLength(std::string_view s) {
    if (s.size() < 2) return 1;
    const auto lead = static_cast<unsigned char>(s[0]);
    const auto trail = static_cast<unsigned char>(s[1]);
    const bool pair =
        lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
    return pair ? 2 : 1;
}

Converter& toGbk() {
    thread_local Converter converter("GBK", "UTF-8");
    return converter;
}

Converter& toUtf8() {
    thread_local Converter converter("UTF-8", "GBK");
    return converter;
}

}  // namespace

Text gbk(std::string_view utf8Text) {
    return Text::ofBytes(toGbk().convert(utf8Text, utf8BadLength));
}

std::string utf8(TextView gbkText) { return toUtf8().convert(gbkText.bytes(), gbkBadLength); }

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

// The form is checked first, so that no converter's leniency decides what
// a file's stray bytes become.
std::optional<Text> gbkExactly(std::string_view utf8Text) {
    if (!isUtf8(utf8Text)) return std::nullopt;
    std::optional<std::string> converted = toGbk().convertExactly(utf8Text);
    if (!converted) return std::nullopt;
    return Text::ofBytes(std::move(*converted));
}

std::optional<std::string> utf8Exactly(TextView gbkText) {
    return toUtf8().convertExactly(gbkText.bytes());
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

Text textLeft(TextView t, int32_t n) {
    if (n <= 0) return {};
    return Text(t.substr(0, static_cast<size_t>(n)));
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
