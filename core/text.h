#pragma once
// Texts are GBK byte strings inside the program; every length and cut counts
// bytes. A GBK text has a type of its own, so that it cannot be mixed up with
// a UTF-8 std::string (file names, Qt's strings, diagnostics): crossing
// between the two is always one of the named conversions below, and a missed
// one does not compile.
//
// Chinese literals are UTF-8 in the sources and become GBK once each:
//     const Text& name = "元旦 "_gbk;

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace paylog {

class Text;

// A GBK text that someone else owns, for reading.
class TextView {
  public:
    static constexpr std::size_t npos = std::string_view::npos;

    constexpr TextView() = default;
    TextView(const Text& text) noexcept;  // NOLINT: a view of a text is always safe
    // An ASCII literal is GBK as it stands ("0", "\n", "2011"); any other
    // character makes this fail to compile: such a literal needs _gbk.
    template <std::size_t N>
    consteval TextView(const char (&literal)[N]) : bytes_(literal, N - 1) {  // NOLINT
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (static_cast<unsigned char>(literal[i]) >= 0x80)
                throw "a literal beyond ASCII needs _gbk to become a GBK text";
    }
    // Bytes already known to be GBK (a file's or a record's content).
    static constexpr TextView ofBytes(std::string_view bytes) { return TextView(bytes); }

    constexpr std::string_view bytes() const { return bytes_; }
    constexpr std::size_t size() const { return bytes_.size(); }
    constexpr bool empty() const { return bytes_.empty(); }
    constexpr char operator[](std::size_t i) const { return bytes_[i]; }
    constexpr TextView substr(std::size_t pos, std::size_t count = npos) const {
        return TextView(bytes_.substr(pos, count));
    }
    std::size_t find(TextView part, std::size_t from = 0) const {
        return bytes_.find(part.bytes_, from);
    }
    bool startsWith(TextView part) const { return bytes_.starts_with(part.bytes_); }

  private:
    explicit constexpr TextView(std::string_view bytes) : bytes_(bytes) {}
    std::string_view bytes_;
};

// A GBK text.
class Text {
  public:
    static constexpr std::size_t npos = std::string::npos;

    Text() = default;
    explicit Text(TextView view) : bytes_(view.bytes()) {}
    // Bytes already known to be GBK (a file's or a record's content, or
    // ASCII made by the program itself, such as digits).
    static Text ofBytes(std::string bytes) {
        Text t;
        t.bytes_ = std::move(bytes);
        return t;
    }

    const std::string& bytes() const& { return bytes_; }
    std::string&& bytes() && { return std::move(bytes_); }
    TextView view() const { return *this; }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    char operator[](std::size_t i) const { return bytes_[i]; }
    char front() const { return bytes_.front(); }
    char back() const { return bytes_.back(); }
    // Cuts count bytes: a cut may split a two-byte character.
    Text substr(std::size_t pos, std::size_t count = npos) const {
        return ofBytes(bytes_.substr(pos, count));
    }
    std::size_t find(TextView part, std::size_t from = 0) const {
        return bytes_.find(part.bytes(), from);
    }
    std::size_t find(char byte, std::size_t from = 0) const { return bytes_.find(byte, from); }
    std::size_t rfind(TextView part, std::size_t from = npos) const {
        return bytes_.rfind(part.bytes(), from);
    }
    bool startsWith(TextView part) const { return view().startsWith(part); }
    Text& operator+=(TextView more) {
        bytes_.append(more.bytes());
        return *this;
    }

    friend bool operator==(const Text& a, const Text& b) = default;
    friend std::strong_ordering operator<=>(const Text& a, const Text& b) {
        return a.bytes_ <=> b.bytes_;
    }

  private:
    std::string bytes_;
};

inline TextView::TextView(const Text& text) noexcept : bytes_(text.bytes()) {}

// Byte by byte as unsigned values, as GBK order needs; a text and a view of
// another compare by their bytes.
inline bool operator==(TextView a, TextView b) { return a.bytes() == b.bytes(); }
inline std::strong_ordering operator<=>(TextView a, TextView b) { return a.bytes() <=> b.bytes(); }

inline Text operator+(TextView a, TextView b) {
    std::string bytes;
    bytes.reserve(a.size() + b.size());
    bytes.append(a.bytes()).append(b.bytes());
    return Text::ofBytes(std::move(bytes));
}

// GBK of a UTF-8 text; characters GBK lacks become '?'. For the program's
// own texts (literals, file names); what a user typed goes through the
// checked conversions below, so that nothing is stored as '?'.
Text gbk(std::string_view utf8Text);

// The characters of a UTF-8 text that GBK cannot hold, by code point, each
// once, in the order they first come (U+FFFD for bytes that are no UTF-8).
using LackingCharacters = std::vector<char32_t>;

// GBK of a UTF-8 text written into `out`, leaving out the characters GBK
// lacks and adding them to `lacking`; returns the number of bytes written.
// No character takes more bytes in GBK than in UTF-8, so `out` needs room
// for utf8Text.size() bytes at most. Nothing else holds the bytes on the
// way, so that a password converts straight into memory of its own.
std::size_t gbkInto(std::string_view utf8Text, std::span<char> out, LackingCharacters& lacking);

struct CheckedGbk {
    Text text;  // without the lacking characters
    LackingCharacters lacking;
};
CheckedGbk checkedGbk(std::string_view utf8Text);

// The characters named by their code points, "U+1F600、U+00A9": a character
// GBK lacks cannot be shown in a GBK text.
Text characterNames(const LackingCharacters& characters);

// UTF-8 of a GBK text, for the edges that speak UTF-8 (Qt, file names,
// diagnostics, tests).
std::string utf8(TextView gbkText);

// Well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool isUtf8(std::string_view bytes);

// The same conversions for text from outside that must not change on the
// way in: nothing when a character cannot be read (not UTF-8, not GBK) or
// GBK has no code for it, instead of a '?' in its place.
std::optional<Text> gbkExactly(std::string_view utf8Text);
std::optional<std::string> utf8Exactly(TextView gbkText);

// How test failures show a text: in UTF-8, so that they read as Chinese.
// (No stream operator: writing a text to a file must say which bytes.)
void PrintTo(TextView text, std::ostream* out);
void PrintTo(const Text& text, std::ostream* out);

// A UTF-8 literal in the sources, converted to GBK on first use and kept.
template <std::size_t N>
struct Utf8Literal {
    char chars[N];
    consteval Utf8Literal(const char (&literal)[N]) { std::copy_n(literal, N, chars); }
    constexpr std::string_view view() const { return {chars, N - 1}; }
};

template <Utf8Literal literal>
const Text& operator""_gbk() {
    static const Text converted = gbk(literal.view());
    return converted;
}

// A UTF-8 text from outside (a cell of a file) as a message quotes it:
// “text” in GBK, cut after kQuotedCharacters characters with "…" in place
// of the rest, so that a huge cell neither swamps the message nor takes the
// window minutes to lay out. Bytes that are no UTF-8, and control
// characters, become '?'.
inline constexpr std::size_t kQuotedCharacters = 32;
Text quotedExcerpt(std::string_view utf8Text);

// Full-width forms of ASCII ("１", "．", "－", "　", "～", "☆", "★") become
// their ASCII counterparts; a final lead byte without its second byte is
// dropped. Everything else stays.
Text normaliseFullWidth(TextView t);

int32_t textLength(TextView t);
// The longest start of `t` of at most `maxBytes` bytes that ends between two
// characters: a cut never leaves half a two-byte character (a lead byte at
// the very end goes too).
Text textLeft(TextView t, int32_t maxBytes);
Text textRight(TextView t, int32_t n);
Text joinTexts(std::initializer_list<TextView> parts);
// Byte-wise unsigned comparison: negative, 0 or positive.
int compareText(TextView a, TextView b);
// Pieces between separators, scanning whole characters so that a separator
// never matches inside a two-byte character. With maxCount the scan stops at
// that many pieces; a maxCount of 0 or below gives nothing.
inline constexpr int32_t kNoPieceLimit = std::numeric_limits<int32_t>::max();
std::vector<Text> splitText(TextView t, TextView sep = TextView::ofBytes(","),
                            int32_t maxCount = kNoPieceLimit);

}  // namespace paylog
