#include "core/ini_file.h"

#include <cstddef>
#include <utility>

#include "core/safe_file.h"

namespace paylog {
namespace {

// Far above any settings file; a bigger file is not one of ours and is never
// read whole into memory, nor replaced.
constexpr size_t kMaxIniFileBytes = 16u << 20;

// Blanks around names and values. A carriage return counts too, so that a
// last line ending in a bare CR still reads cleanly; values never hold one.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A byte with the high bit set starts a two-byte GBK character, whose second
// byte may look like an ASCII letter or ']' and must not be read as one.
size_t charLength(std::string_view s, size_t i) {
    return (static_cast<unsigned char>(s[i]) & 0x80) != 0 && i + 1 < s.size() ? 2 : 1;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size();) {
        const size_t n = charLength(a, i);
        if (n == 2) {
            if (a.substr(i, 2) != b.substr(i, 2)) return false;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
        i += n;
    }
    return true;
}

// Position of the first character `c` (ASCII) at a character start, or npos.
size_t findChar(std::string_view s, char c) {
    for (size_t i = 0; i < s.size(); i += charLength(s, i)) {
        if (s[i] == c) return i;
    }
    return std::string_view::npos;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

enum class LineKind { Other, Section, Entry };

struct Line {
    size_t begin = 0;       // first byte of the line
    size_t contentEnd = 0;  // first byte of its "\n" or "\r\n", or the end of the text
    size_t end = 0;         // first byte after the ending
    LineKind kind = LineKind::Other;
    std::string_view name;  // section name or key, without blanks
    size_t valueBegin = 0;  // entries: first byte after '=' and its blanks
};

Line parseLine(std::string_view text, size_t begin, size_t contentEnd, size_t end) {
    Line line;
    line.begin = begin;
    line.contentEnd = contentEnd;
    line.end = end;
    const std::string_view content = text.substr(begin, contentEnd - begin);
    const std::string_view body = trimBlanks(content);
    if (body.empty() || body.front() == ';' || body.front() == '#') return line;
    if (body.front() == '[') {
        const size_t close = findChar(body, ']');
        if (close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(body.substr(1, close - 1));
        }
        return line;
    }
    // '=' is below every GBK second byte, so a byte search is safe here.
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos) return line;
    line.kind = LineKind::Entry;
    line.name = trimBlanks(content.substr(0, equals));
    size_t value = equals + 1;
    while (value < content.size() && isBlank(content[value])) ++value;
    line.valueBegin = begin + value;
    return line;
}

std::vector<Line> parseLines(std::string_view text) {
    std::vector<Line> lines;
    for (size_t begin = 0; begin < text.size();) {
        const size_t lf = text.find('\n', begin);
        if (lf == std::string_view::npos) {
            lines.push_back(parseLine(text, begin, text.size(), text.size()));
            break;
        }
        const size_t contentEnd = lf > begin && text[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back(parseLine(text, begin, contentEnd, lf + 1));
        begin = lf + 1;
    }
    return lines;
}

// The line ending new lines get: the file's first one, LF when it has none.
std::string_view lineEndingOf(std::string_view text) {
    const size_t lf = text.find('\n');
    return lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

// The file is GBK throughout, so its pieces are GBK texts as they stand.
Text decodeValue(std::string_view raw) {
    raw = trimBlanks(raw);
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
        raw = raw.substr(1, raw.size() - 2);
    return Text(TextView::ofBytes(raw));
}

std::string encodeValue(std::string_view value) {
    const bool quote =
        !value.empty() && (isBlank(value.front()) || isBlank(value.back()) ||
                           (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
    return quote ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Where a key lives, and where a new one of the section would go.
struct KeyPlace {
    std::optional<size_t> entry;        // line of the key's first occurrence
    std::optional<size_t> sectionLast;  // last header or entry of the section's first run
};

KeyPlace findKey(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    KeyPlace place;
    bool inSection = false;
    bool firstRunDone = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == LineKind::Section) {
            if (inSection) firstRunDone = true;
            inSection = sameName(line.name, section);
            if (inSection && !firstRunDone) place.sectionLast = i;
        } else if (inSection && line.kind == LineKind::Entry) {
            if (!firstRunDone) place.sectionLast = i;
            if (sameName(line.name, key)) {
                place.entry = i;
                return place;
            }
        }
    }
    return place;
}

IniResult checkNames(std::string_view section, std::span<const IniEntry> entries) {
    const auto bad = [](std::string_view what, std::string_view name) {
        return IniResult{
            IniStatus::BadName,
            std::string(what) + " \"" + utf8(TextView::ofBytes(name)) + "\" cannot be stored"};
    };
    // The reader closes the header at the first ']' that starts a character:
    // a ']' in the name, or a lone lead byte at its end that would take the
    // closing bracket as its second byte, would hide the section.
    const std::string header = "[" + std::string(section) + "]";
    if (section.empty() || trimBlanks(section) != section || hasLineBreak(section) ||
        findChar(header, ']') != header.size() - 1) {
        return bad("section", section);
    }
    for (const IniEntry& e : entries) {
        const std::string_view key = e.key.bytes();
        if (key.empty() || trimBlanks(key) != key || hasLineBreak(key) ||
            key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';' ||
            key.front() == '#') {
            return bad("key", key);
        }
        if (hasLineBreak(e.value.bytes())) {
            return IniResult{IniStatus::BadValue,
                             "the value of \"" + utf8(e.key) + "\" holds a line break"};
        }
    }
    return {};
}

// Where the next line goes after `line`; a last line without an ending gets
// one first (only the last line can lack it).
size_t placeAfter(std::string& text, const Line& line, std::string_view eol) {
    if (line.end != line.contentEnd) return line.end;
    text.insert(line.end, eol);
    return line.end + eol.size();
}

void setOne(std::string& text, std::string_view section, const IniEntry& entry,
            std::string_view eol) {
    const std::vector<Line> lines = parseLines(text);
    const std::string_view key = entry.key.bytes();
    const KeyPlace place = findKey(lines, section, key);
    const std::string value = encodeValue(entry.value.bytes());
    if (place.entry) {
        const Line& line = lines[*place.entry];
        text.replace(line.valueBegin, line.contentEnd - line.valueBegin, value);
        return;
    }
    const std::string newLine = std::string(key) + "=" + value + std::string(eol);
    if (place.sectionLast) {
        text.insert(placeAfter(text, lines[*place.sectionLast], eol), newLine);
        return;
    }
    if (!lines.empty()) placeAfter(text, lines.back(), eol);
    text += "[" + std::string(section) + "]" + std::string(eol) + newLine;
}

std::optional<Text> lookUp(std::string_view text, const std::vector<Line>& lines,
                           std::string_view section, std::string_view key) {
    const KeyPlace place = findKey(lines, section, key);
    if (!place.entry) return std::nullopt;
    const Line& line = lines[*place.entry];
    return decodeValue(text.substr(line.valueBegin, line.contentEnd - line.valueBegin));
}

}  // namespace

std::optional<Text> iniValue(TextView iniText, TextView section, TextView key) {
    return lookUp(iniText.bytes(), parseLines(iniText.bytes()), section.bytes(), key.bytes());
}

std::vector<Text> iniValues(TextView iniText, TextView section, std::span<const IniKey> keys) {
    const std::vector<Line> lines = parseLines(iniText.bytes());
    std::vector<Text> values;
    values.reserve(keys.size());
    for (const IniKey& k : keys) {
        values.push_back(
            lookUp(iniText.bytes(), lines, section.bytes(), k.key.bytes()).value_or(k.fallback));
    }
    return values;
}

IniResult setIniValues(Text& iniText, TextView section, std::span<const IniEntry> entries) {
    if (IniResult checked = checkNames(section.bytes(), entries); !checked) return checked;
    std::string text = std::move(iniText).bytes();
    const std::string eol(lineEndingOf(text));
    for (const IniEntry& e : entries) setOne(text, section.bytes(), e, eol);
    iniText = Text::ofBytes(std::move(text));
    return {};
}

IniReadResult readIniFile(const std::filesystem::path& file, TextView section,
                          std::span<const IniKey> keys) {
    IniReadResult out;
    const ReadResult read = readFile(file, kMaxIniFileBytes);
    if (!read) {
        const IniStatus status =
            read.status == ReadStatus::Missing ? IniStatus::Missing : IniStatus::Unreadable;
        out.result = {status, read.detail, read.error};
    }
    out.values = iniValues(TextView::ofBytes(read.bytes), section, keys);
    return out;
}

Text readIniFileValue(const std::filesystem::path& file, TextView section, TextView key,
                      TextView fallback) {
    const IniKey k{Text(key), Text(fallback)};
    return std::move(readIniFile(file, section, std::span(&k, 1)).values.front());
}

IniResult writeIniFile(const std::filesystem::path& file, TextView section,
                       std::span<const IniEntry> entries, const std::shared_ptr<FileLayer>& files) {
    ReadResult read = readFile(file, kMaxIniFileBytes);
    if (!read && read.status != ReadStatus::Missing) {
        return {IniStatus::Unreadable, read.detail, read.error};
    }
    Text text = Text::ofBytes(std::move(read.bytes));
    if (IniResult set = setIniValues(text, section, entries); !set) return set;
    if (text.size() > kMaxIniFileBytes) {
        return {IniStatus::BadValue, "the values are too long for a settings file"};
    }
    const SaveResult saved = saveFile(file, text.bytes(), files);
    if (!saved) return {IniStatus::SaveFailed, saved.detail, saved.error};
    return {};
}

}  // namespace paylog
