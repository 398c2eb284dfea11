/*
 * Tests the GBK text layer: converting between UTF-8 and GBK bytes in a lossy form that writes
 * '?', an exact form that returns nullopt, and a checked form that names what GBK lacks; then the
 * byte-level operations on GBK texts, which are normalising, cutting, quoting, joining, comparing
 * and splitting. Expected values are mostly raw GBK bytes read through raw(), so a wrong
 * conversion table cannot make a wrong expectation agree with itself. Most tests walk a table of
 * named cases under SCOPED_TRACE, so a failure names its case.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace paylog {
namespace {

// GBK bytes written out, so that the expectations do not depend on the
// conversion under test.
const std::string kXingQiRi = "\xD0\xC7\xC6\xDA\xC8\xD5";  // 星期日
// The first two bytes of kXingQiRi: each of these three characters is one lead byte and one trail
// byte.
const std::string kXing = "\xD0\xC7";                      // 星
// Ten characters of two bytes each make 20 bytes, which the cut tests use to build a remark one
// byte over a 20-byte limit.
const std::string kTenChinese = "一二三四五六七八九十"_gbk.bytes();

// The text layer's own cases are bytes: these read them as GBK texts.
TextView raw(const std::string& bytes) { return TextView::ofBytes(bytes); }

TEST(GbkConversion, ChineseBecomesItsGbkBytes) {
    EXPECT_EQ("星期日"_gbk.bytes(), kXingQiRi);
    EXPECT_EQ("a1 "_gbk.bytes(), "a1 ");
    EXPECT_EQ(""_gbk.bytes(), "");
}

TEST(GbkConversion, ProgramTextsSurviveTheRoundTrip) {
    // Punctuation and symbols where GBK tables are known to disagree.
    for (const char* text :
         {"加班记录添加成功！", "信息：", "元旦 ", "配置项目.ini", "～☆★　１．－", "确认输入(&O)",
          "数据库备份", "星期六", "年月日时分秒", "·—…、《》€"}) {
        SCOPED_TRACE(text);
        const Text bytes = gbk(text);
        // A '?' in the GBK would mean some character found no code; the round trip back must then
        // give the very same UTF-8.
        EXPECT_EQ(bytes.find("?"), Text::npos);
        EXPECT_EQ(utf8(bytes), text);
    }
}

// These are the codes that normaliseFullWidth maps to ASCII; a table giving other codes would
// leave these symbols unnormalised.
TEST(GbkConversion, SymbolsNormalisationReliesOnHaveTheirCodes) {
    EXPECT_EQ("～"_gbk.bytes(), "\xA1\xAB");
    EXPECT_EQ("☆★"_gbk.bytes(), "\xA1\xEE\xA1\xEF");
    EXPECT_EQ("　"_gbk.bytes(), "\xA1\xA1");
    EXPECT_EQ("１"_gbk.bytes(), "\xA3\xB1");
}

// The exact conversions refuse what the others write as '?', and give the
// same bytes for everything else.
TEST(GbkConversion, UnconvertibleCharactersBecomeQuestionMarksOrNothing) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // Each malformed sequence costs one '?' and no more: the four-byte emoji gives "a?b", not one
    // '?' per byte.
    const Case toGbk[] = {
        {"emoji between letters",
         "a\xF0\x9F\x98\x80"
         "b",
         "a?b"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "a?b"},
        {"character cut off at the end", "a\xE6\x98", "a?"},
    };
    for (const Case& c : toGbk) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gbk(c.in).bytes(), c.out);
        EXPECT_EQ(gbkExactly(c.in), std::nullopt);
    }
    const Case toUtf8[] = {
        {"lead byte before a digit keeps the digit",
         "\x81"
         "1",
         "?1"},
        {"unassigned pair is one character",
         "\xA2\xA0"
         "b",
         "?b"},
        {"lead byte at the end", "a\xD0", "a?"},
        {"byte that starts nothing",
         "\xFF"
         "b",
         "?b"},
    };
    for (const Case& c : toUtf8) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8(raw(c.in)), c.out);
        EXPECT_EQ(utf8Exactly(raw(c.in)), std::nullopt);
    }
    // When nothing is lost, the exact forms give the same bytes as the lossy ones.
    EXPECT_EQ(gbkExactly("星期日 a1"), std::optional<Text>(gbk("星期日 a1")));
    EXPECT_EQ(utf8Exactly(raw(kXingQiRi)), std::optional<std::string>("星期日"));
    // Surrogates and overlong forms are no UTF-8, whatever a converter makes of them.
    EXPECT_EQ(gbkExactly("\xED\xA0\x80"), std::nullopt);
    // 0xC0 0xAF is an overlong two-byte form of '/', and 0xED 0xA0 0x80 encodes the surrogate
    // U+D800; both must be refused.
    EXPECT_EQ(gbkExactly("\xC0\xAF"), std::nullopt);
}

// What a user typed: characters GBK lacks are left out and named, each
// once, never made '?'.
TEST(GbkConversion, CheckedConversionListsWhatGbkLacks) {
    struct Case {
        const char* name;
        std::string in;
        std::string text;
        LackingCharacters lacking;
        const char* names;
    };
    const Case cases[] = {
        {"all held", "加班 a1", "加班 a1"_gbk.bytes(), {}, ""},
        {"emoji between letters",
         "a\xF0\x9F\x98\x80"
         "b",
         "ab",
         {0x1F600},
         "U+1F600"},
        {"each lacking character once, in order",
         "\xF0\x9F\x94\x92\xF0\x9F\x98\x80\xF0\x9F\x94\x92",
         "",
         {0x1F512, 0x1F600},
         "U+1F512、U+1F600"},
        {"stray byte is no character", "a\x80", "a", {0xFFFD}, "U+FFFD"},
        {"character cut off at the end", "a\xE6\x98", "a", {0xFFFD}, "U+FFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lacking characters are dropped, not written as '?', and each code point is listed once
        // in the order first seen; malformed bytes count as U+FFFD.
        const CheckedGbk checked = checkedGbk(c.in);
        EXPECT_EQ(checked.text.bytes(), c.text);
        EXPECT_EQ(checked.lacking, c.lacking);
        // The names are "U+" and hex digits, joined by the Chinese enumeration comma "、".
        EXPECT_EQ(utf8(characterNames(checked.lacking)), c.names);
    }
}

// The whole table, both ways, as one digest: a log or settings file written
// on Windows (code page 936) holds the same bytes as one written on Linux
// (iconv's GBK), and reads back as the same characters. The digest is that
// of iconv's table in glibc 2.36.
TEST(GbkConversion, WholeTableIsTheSameOnEverySystem) {
    // The FNV-1a 64-bit offset basis; each byte is XORed in and then multiplied by the FNV prime.
    uint64_t digest = 14695981039346656037ull;  // FNV-1a
    auto add = [&digest](const std::string& bytes) {
        // A '\0' after each conversion keeps the boundaries, so that results "ab" then "c" hash
        // differently from "a" then "bc".
        for (const char c : bytes + '\0')
            digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    };
    // Decodes every lone lead byte from 0x80 to 0xFF, and every pair with a trail from 0x40 to
    // 0xFE.
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        add(utf8(raw(std::string(1, static_cast<char>(lead)))));
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail)
            add(utf8(raw(std::string{static_cast<char>(lead), static_cast<char>(trail)})));
    }
    // Encodes every BMP code point above ASCII, surrogates excepted, into UTF-8 by hand and
    // converts it to GBK.
    for (char32_t point = 0x80; point <= 0xFFFF; ++point) {
        if (point >= 0xD800 && point <= 0xDFFF) continue;
        std::string text;
        // For example, 0x7FF gives 0xDF 0xBF, and 0x4E00 gives 0xE4 0xB8 0x80 (0x4E00>>12 is 4,
        // and (0x4E00>>6)&0x3F is 0x38).
        if (point < 0x800) {
            text = {static_cast<char>(0xC0 | (point >> 6)),
                    static_cast<char>(0x80 | (point & 0x3F))};
        } else {
            text = {static_cast<char>(0xE0 | (point >> 12)),
                    static_cast<char>(0x80 | ((point >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (point & 0x3F))};
        }
        add(gbk(text).bytes());
    }
    // Any code that differs in either direction changes this value.
    EXPECT_EQ(digest, 1792447014032524329ull);
}

TEST(GbkConversion, ThreadsConvertIndependently) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int& failed : failures) {
        // Each thread counts into its own element, so the counters are not shared; a mismatch
        // would come from conversion state shared between the threads.
        threads.emplace_back([&failed] {
            for (int i = 0; i < 2000; ++i) {
                if ("星期日"_gbk.bytes() != kXingQiRi || utf8(raw(kXingQiRi)) != "星期日") ++failed;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(NormaliseFullWidth, Table) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // "\xA3\xA3" is one character, whose second byte is a trail, so the pair becomes "#" and the
    // following "1" is left alone. A lead byte with no trail at the end is dropped.
    const Case cases[] = {
        {"full-width digits", "１２３"_gbk.bytes(), "123"},
        {"full-width point minus plus", "．－＋"_gbk.bytes(), ".-+"},
        {"full-width letters and tilde", "ａＺ～"_gbk.bytes(), "aZ~"},
        {"ideographic space", "　"_gbk.bytes(), " "},
        {"wave dash", "～"_gbk.bytes(), "~"},
        {"stars", "☆★"_gbk.bytes(), "**"},
        {"other Chinese stays", kXingQiRi, kXingQiRi},
        {"ascii stays", "a b\t1", "a b\t1"},
        {"final lead byte dropped", "12\xD0", "12"},
        {"trail byte equal to a lead byte is not a lead",
         "\xA3\xA3"
         "1",
         "#1"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(normaliseFullWidth(raw(c.in)).bytes(), c.out);
    }
}

TEST(TextCuts, CountBytes) {
    // The length counts bytes, not characters: three Chinese characters give 6.
    EXPECT_EQ(textLength(raw(kXingQiRi)), 6);
    EXPECT_EQ(textLength(""), 0);
    struct Case {
        const char* name;
        Text (*cut)(TextView, int32_t);
        std::string in;
        int32_t n;
        std::string out;
    };
    // Cuts never split a character. Cutting kXingQiRi at 3 keeps 2 bytes, and the 21-byte remark
    // cut at 20 keeps "a" plus 18 bytes. 0x80 is one byte by itself, so it is kept and the first
    // byte of 星 is not.
    const Case cases[] = {
        {"left of a Chinese text", textLeft, kXingQiRi, 2, kXing},
        {"left never cuts inside a character", textLeft, kXingQiRi, 3, kXing},
        {"left of a remark one byte too long", textLeft, "a"_gbk.bytes() + kTenChinese, 20,
         "a"_gbk.bytes() + kTenChinese.substr(0, 18)},
        {"left keeps the euro byte whole", textLeft, "\x80" + kXing, 2, "\x80"},
        {"left drops a lead byte at the very end", textLeft, "ab\xD0", 9, "ab"},
        {"right two", textRight, "2013", 2, "13"},
        {"left zero", textLeft, "abc", 0, ""},
        {"left negative", textLeft, "abc", -1, ""},
        {"right negative", textRight, "abc", -5, ""},
        {"right beyond length", textRight, "abc", 9, "abc"},
        {"left beyond length", textLeft, "abc", 3, "abc"},
        {"right of empty", textRight, "", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cut(raw(c.in), c.n).bytes(), c.out);
    }
}

// A cell quoted in a message: whole when short, else its first 32
// characters and "…", never half a character; control characters shown.
TEST(QuotedExcerpt, CutsLongTextsAfterAFewDozenCharacters) {
    // Texts are cut at 32 characters, not bytes: forty 休 keep 32 of them, which is 96 UTF-8 bytes.
    // Bytes \0, \r and \n, and an invalid 0xFF, each show as '?'.
    EXPECT_EQ(utf8(quotedExcerpt("2024-02-30")), "“2024-02-30”");
    EXPECT_EQ(utf8(quotedExcerpt("")), "“”");
    EXPECT_EQ(utf8(quotedExcerpt(std::string(32, 'x'))), "“" + std::string(32, 'x') + "”");
    EXPECT_EQ(utf8(quotedExcerpt(std::string(10'000'000, 'x'))),
              "“" + std::string(32, 'x') + "…”");
    std::string chinese;
    for (int i = 0; i < 40; ++i) chinese += "休";
    EXPECT_EQ(utf8(quotedExcerpt(chinese)), "“" + chinese.substr(0, 32 * 3) + "…”");
    EXPECT_EQ(utf8(quotedExcerpt(std::string("a\0b\r\nc", 6))), "“a?b??c”");
    EXPECT_EQ(utf8(quotedExcerpt("\xFF休")), "“?休”");
}

TEST(JoinTexts, PutsPartsSideBySide) {
    // An empty part adds nothing; joining no parts gives the empty text.
    EXPECT_EQ(joinTexts({"2013", raw(kXing), "", "6"}).bytes(), "2013" + kXing + "6");
    EXPECT_EQ(joinTexts({}), ""_gbk);
}

TEST(CompareText, Table) {
    struct Case {
        const char* name;
        std::string a, b;
        int sign;
    };
    const Case cases[] = {
        {"equal", "abc", "abc", 0},
        {"both empty", "", "", 0},
        {"prefix is smaller", "ab", "abc", -1},
        {"longer is larger", "abc", "ab", 1},
        {"first difference decides", "abz", "aca", -1},
        {"high bytes are above ascii", kXing, "z", 1},
        {"high bytes compare unsigned", "\x81", "\xFE", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the sign of the result is checked, so any magnitude is allowed.
        const int result = compareText(raw(c.a), raw(c.b));
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

TEST(SplitText, Table) {
    using Pieces = std::vector<std::string>;
    const std::string kComma = "，"_gbk.bytes();
    // "丂" is 0x81 0x40: its second byte is "@".
    const std::string kTrailAt = "\x81\x40";
    struct Case {
        const char* name;
        std::string t, sep;
        int32_t maxCount;
        Pieces out;
    };
    // An empty text gives no pieces, and a trailing separator adds no empty piece, yet a lone
    // separator gives one empty piece. The '@' that is the trail byte of 0x81 0x40 is never a
    // split point. The maximum stops the scan, and a negative maximum gives nothing.
    const Case cases[] = {
        {"empty text", "", " ", kNoPieceLimit, {}},
        {"leading separator", " a", " ", kNoPieceLimit, {"", "a"}},
        {"default separator", "a,b", ",", kNoPieceLimit, {"a", "b"}},
        {"doubled separator gives an empty piece",
         "a b  c",
         " ",
         kNoPieceLimit,
         {"a", "b", "", "c"}},
        {"trailing separator adds nothing", "a b ", " ", kNoPieceLimit, {"a", "b"}},
        {"separator alone", " ", " ", kNoPieceLimit, {""}},
        {"no separator", "abc", ",", kNoPieceLimit, {"abc"}},
        {"empty separator", "a,b", "", kNoPieceLimit, {"a,b"}},
        {"separator longer than text", "ab", "abc", kNoPieceLimit, {"ab"}},
        {"several bytes of separator", "a||b||", "||", kNoPieceLimit, {"a", "b"}},
        {"Chinese separator", "a" + kComma + "b", kComma, kNoPieceLimit, {"a", "b"}},
        {"separator never matched inside a character",
         "x" + kTrailAt + "@y",
         "@",
         kNoPieceLimit,
         {"x" + kTrailAt, "y"}},
        {"maximum stops the scan", "a,b,c", ",", 2, {"a", "b"}},
        {"maximum equal to the count", "a,b,c", ",", 3, {"a", "b", "c"}},
        {"maximum one", "a,b", ",", 1, {"a"}},
        {"maximum zero", "a,b", ",", 0, {}},
        {"negative maximum counts as zero", "a,b", ",", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pieces pieces;
        for (const Text& piece : splitText(raw(c.t), raw(c.sep), c.maxCount))
            pieces.push_back(piece.bytes());
        EXPECT_EQ(pieces, c.out);
    }
    // With one argument, the text is split on ','.
    EXPECT_EQ(splitText("a,b"),
              (std::vector<Text>{Text(TextView("a"_gbk)), Text(TextView("b"_gbk))}));
}

}  // namespace
}  // namespace paylog
