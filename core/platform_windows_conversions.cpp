// The Windows side of the platform layer's conversions: GBK and UTF-8 from
// Windows' own code page table (the system has no iconv), decimal text read
// as glibc reads it, and a moment in local time.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/platform.h"

namespace paylog::platform {

namespace {

// GBK as iconv has it, from Windows' code page 936: every one- and two-byte
// sequence that code page reads, except those it reads as characters of the
// private use area, which iconv's GBK does not have. Built once; the test of
// the program's texts checks it against iconv's table.
constexpr UINT kGbkCodePage = 936;
constexpr unsigned kTrailCount = 0xFF - 0x40;  // trail bytes 0x40..0xFE

bool isPrivateUse(wchar_t c) { return c >= 0xE000 && c <= 0xF8FF; }

struct GbkTables {
    std::vector<char16_t> decode;   // [(lead - 0x81) * kTrailCount + trail - 0x40]; 0: none
    char16_t euro = 0;              // the single byte 0x80
    std::vector<uint16_t> encode;   // by UTF-16 unit: 0x80, or lead << 8 | trail; 0: none
};

const GbkTables& gbkTables() {
    static const GbkTables tables = [] {
        GbkTables t;
        t.decode.assign(0x7E * kTrailCount, 0);
        t.encode.assign(0x10000, 0);
        wchar_t wide[2];
        const char euro = '\x80';
        if (::MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, &euro, 1, wide, 2) == 1 &&
            !isPrivateUse(wide[0])) {
            t.euro = static_cast<char16_t>(wide[0]);
            t.encode[wide[0]] = 0x80;
        }
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                if (::MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, pair, 2, wide, 2) !=
                        1 ||
                    isPrivateUse(wide[0]))
                    continue;
                t.decode[(lead - 0x81) * kTrailCount + (trail - 0x40)] =
                    static_cast<char16_t>(wide[0]);
                // The first pair of a character read twice wins, as it is
                // the one the code page writes.
                if (t.encode[wide[0]] == 0)
                    t.encode[wide[0]] = static_cast<uint16_t>(lead << 8 | trail);
            }
        }
        return t;
    }();
    return tables;
}

// One UTF-8 character: its length, or 0 when the bytes are not one, or
// more than `left` when it is cut off.
std::size_t utf8Length(const char* in, std::size_t left, char32_t& point) {
    const auto lead = static_cast<unsigned char>(in[0]);
    std::size_t length;
    if (lead < 0x80) {
        point = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= left) return length;  // cut off
        const auto next = static_cast<unsigned char>(in[i]);
        if ((next & 0xC0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

std::size_t putUtf8(char32_t point, char* out) {
    if (point < 0x80) {
        out[0] = static_cast<char>(point);
        return 1;
    }
    if (point < 0x800) {
        out[0] = static_cast<char>(0xC0 | (point >> 6));
        out[1] = static_cast<char>(0x80 | (point & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (point >> 12));
    out[1] = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (point & 0x3F));
    return 3;
}

int gbkToUtf8(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
    const GbkTables& tables = gbkTables();
    while (inLeft > 0) {
        const auto lead = static_cast<unsigned char>(in[0]);
        char32_t point;
        std::size_t used = 1;
        if (lead < 0x80) {
            point = lead;
        } else if (lead == 0x80) {
            point = tables.euro;
        } else if (lead == 0xFF) {
            point = 0;
        } else if (inLeft < 2) {
            return EINVAL;
        } else {
            const auto trail = static_cast<unsigned char>(in[1]);
            point = trail >= 0x40 && trail <= 0xFE
                        ? tables.decode[(lead - 0x81) * kTrailCount + (trail - 0x40)]
                        : 0;
            used = 2;
        }
        if (point == 0 && lead != 0) return EILSEQ;
        char bytes[4];
        const std::size_t length = putUtf8(point, bytes);
        if (length > outLeft) return E2BIG;
        out = std::copy(bytes, bytes + length, out);
        outLeft -= length;
        in += used;
        inLeft -= used;
    }
    return 0;
}

int utf8ToGbk(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
    const GbkTables& tables = gbkTables();
    while (inLeft > 0) {
        char32_t point = 0;
        const std::size_t length = utf8Length(in, inLeft, point);
        if (length == 0) return EILSEQ;
        if (length > inLeft) return EINVAL;
        uint16_t code = point < 0x80 ? static_cast<uint16_t>(point) : 0;
        if (point >= 0x80 && point < 0x10000) code = tables.encode[point];
        if (code == 0 && point != 0) return EILSEQ;
        const std::size_t size = code > 0xFF ? 2 : 1;
        if (size > outLeft) return E2BIG;
        if (size == 2) *out++ = static_cast<char>(code >> 8);
        *out++ = static_cast<char>(code & 0xFF);
        outLeft -= size;
        in += length;
        inLeft -= length;
    }
    return 0;
}

}  // namespace

// The converter needs no state: its "state" says the direction.
EncodingConverter::EncodingConverter(Encoding to, Encoding from)
    : state_(to == from ? nullptr
                        : reinterpret_cast<void*>(static_cast<std::intptr_t>(
                              to == Encoding::Gbk ? 1 : 2))) {}

EncodingConverter::~EncodingConverter() = default;

bool EncodingConverter::ok() const { return state_ != nullptr; }

void EncodingConverter::reset() {}

int EncodingConverter::convert(const char*& in, std::size_t& inLeft, char*& out,
                               std::size_t& outLeft) {
    if (!ok()) return EILSEQ;
    return reinterpret_cast<std::intptr_t>(state_) == 1 ? utf8ToGbk(in, inLeft, out, outLeft)
                                                         : gbkToUtf8(in, inLeft, out, outLeft);
}

namespace {

// Whether a decimal text out of a double's range is beyond its largest
// value (else below its smallest): by where its first non-zero digit lies.
bool beyondLargest(std::string_view text) {
    long long place = 0;  // of the first significant digit, as a power of ten
    bool found = false, afterPoint = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
        } else if (!found && text[i] != '0') {
            found = true;
            if (afterPoint) --place;
        } else if (found && !afterPoint) {
            ++place;
        } else if (!found && afterPoint) {
            --place;
        }
    }
    long long exponent = 0;
    if (i + 1 < text.size()) {
        const char* first = text.data() + i + 1;
        const bool negative = *first == '-';
        if (*first == '+' || *first == '-') ++first;
        const auto [end, ec] = std::from_chars(first, text.data() + text.size(), exponent);
        if (ec == std::errc::result_out_of_range) return !negative;
        if (negative) exponent = -exponent;
    }
    return found && place + exponent > 0;
}

}  // namespace

// std::from_chars reads as glibc's strtod does (correctly rounded, in no
// locale); the C library of MinGW might not round the last digit alike.
double decimalNumber(const std::string& text) {
    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec == std::errc::result_out_of_range) value = beyondLargest(rest) ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}

bool localTime(std::time_t moment, std::tm& local) { return localtime_s(&local, &moment) == 0; }

}  // namespace paylog::platform
