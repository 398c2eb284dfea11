#include "core/ini_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/safe_file.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"
#include "tests/support/temp_dir.h"

namespace paylog {
namespace {

// GBK pairs whose second byte looks like ASCII: "\x81\x41" and "\x81\x61"
// differ only in what would be a letter's case, and "\x81\x5D" ends in ']'.
const Text kTrailA = Text::ofBytes("\x81\x41");
const Text kTrailLowerA = Text::ofBytes("\x81\x61");
const Text kTrailBracket = Text::ofBytes("\x81\x5D");

// --- reading ---------------------------------------------------------------

struct ReadCase {
    const char* name;
    Text ini;
    Text section;
    Text key;
    std::optional<Text> expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheFirstValueOfItsSection) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(iniValue(c.ini, c.section, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(
        ReadCase{"NoText", ""_gbk, "S"_gbk, "k"_gbk, std::nullopt},
        ReadCase{"MissingSection", "[T]\nk=1\n"_gbk, "S"_gbk, "k"_gbk, std::nullopt},
        ReadCase{"MissingKey", "[S]\nj=1\n"_gbk, "S"_gbk, "k"_gbk, std::nullopt},
        ReadCase{"KeyOfAnotherSection", "[S]\nj=1\n[T]\nk=2\n"_gbk, "S"_gbk, "k"_gbk, std::nullopt},
        ReadCase{"KeyBeforeAnySection", "k=0\n[S]\n"_gbk, "S"_gbk, "k"_gbk, std::nullopt},
        ReadCase{"EmptyValueIsEmptyNotMissing", "[S]\nk=\n"_gbk, "S"_gbk, "k"_gbk, ""_gbk},
        ReadCase{"BlanksAroundNamesAndValue", " [ S ] \n\t k \t= \t1 2 \t\n"_gbk, "S"_gbk, "k"_gbk,
                 "1 2"_gbk},
        ReadCase{"QuotesKeepInnerBlanks", "[S]\nk=\"  a  \"\n"_gbk, "S"_gbk, "k"_gbk, "  a  "_gbk},
        ReadCase{"LoneQuoteStays", "[S]\nk=\"\n"_gbk, "S"_gbk, "k"_gbk, "\""_gbk},
        ReadCase{"EqualsSignInValue", "[S]\nk=a=b\n"_gbk, "S"_gbk, "k"_gbk, "a=b"_gbk},
        ReadCase{"SectionAndKeyIgnoreAsciiCase", "[sEcTiOn]\nKeY=1\n"_gbk, "SECTION"_gbk, "key"_gbk,
                 "1"_gbk},
        ReadCase{"GbkSecondByteIsNotFolded", "[S]\n" + kTrailLowerA + "=1\n", "S"_gbk, kTrailA,
                 std::nullopt},
        ReadCase{"GbkSecondByteIsNotAClosingBracket", "[" + kTrailBracket + "]\nk=1\n",
                 kTrailBracket, "k"_gbk, "1"_gbk},
        ReadCase{"ChineseNames", "[工资总项目]\n夜班=白班\n"_gbk, "工资总项目"_gbk, "夜班"_gbk,
                 "白班"_gbk},
        ReadCase{"FirstOfDuplicateKeysWins", "[S]\nk=1\nk=2\n"_gbk, "S"_gbk, "k"_gbk, "1"_gbk},
        ReadCase{"SectionsOfOneNameCountAsOne", "[S]\nj=1\n[T]\nk=2\n[s]\nk=3\n"_gbk, "S"_gbk,
                 "k"_gbk, "3"_gbk},
        ReadCase{"CommentIsNoKey", "[S]\n;k=1\n#k=2\n"_gbk, "S"_gbk, "k"_gbk, std::nullopt},
        ReadCase{"UnclosedBracketIsNoSection", "[S]\n[T\nk=1\n"_gbk, "S"_gbk, "k"_gbk, "1"_gbk},
        ReadCase{"CrlfEndingIsNoPartOfTheValue", "[S]\r\nk=1\r\n"_gbk, "S"_gbk, "k"_gbk, "1"_gbk},
        ReadCase{"LastLineWithoutEnding", "[S]\nk=1"_gbk, "S"_gbk, "k"_gbk, "1"_gbk},
        ReadCase{"LastLineEndingInBareCr", "[S]\nk=1\r"_gbk, "S"_gbk, "k"_gbk, "1"_gbk}),
    CaseName());

TEST(IniReadMany, GivesEachMissingKeyItsFallbackInTheOrderAsked) {
    const Text& ini = "[S]\nb=2\na=\n"_gbk;
    const std::vector<IniKey> keys = {{"a"_gbk, "x"_gbk}, {"b"_gbk, "y"_gbk}, {"c"_gbk, "z"_gbk}};
    EXPECT_EQ(iniValues(ini, "S", keys), (std::vector<Text>{""_gbk, "2"_gbk, "z"_gbk}));
    EXPECT_EQ(iniValues(ini, "T", keys), (std::vector<Text>{"x"_gbk, "y"_gbk, "z"_gbk}));
}

TEST(IniReadMany, ReadsALongValueWhole) {
    const Text value = Text::ofBytes(std::string(20000, '7'));
    EXPECT_EQ(iniValue("[S]\nk=" + value + "\nj=1\n", "S", "k"), value);
}

// --- writing -------------------------------------------------------------

struct WriteCase {
    const char* name;
    Text before;
    Text section;
    std::vector<IniEntry> entries;
    Text after;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyWhatItWrites) {
    const WriteCase& c = GetParam();
    Text ini = c.before;
    ASSERT_TRUE(setIniValues(ini, c.section, c.entries));
    EXPECT_EQ(ini, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    ::testing::Values(
        WriteCase{"EmptyTextGetsSectionAndKeys",
                  ""_gbk,
                  "S"_gbk,
                  {{"k"_gbk, "1"_gbk}, {"j"_gbk, ""_gbk}},
                  "[S]\nk=1\nj=\n"_gbk},
        WriteCase{"ReplacesOnlyTheValue",
                  "; note\r\n[T]\nk=0\n\n[S]\r\nx = y\n K = old\t\r\n# end\n"_gbk,
                  "S"_gbk,
                  {{"k"_gbk, "new"_gbk}},
                  "; note\r\n[T]\nk=0\n\n[S]\r\nx = y\n K = new\r\n# end\n"_gbk},
        WriteCase{"EmptiesAValue", "[S]\nk=1\n"_gbk, "S"_gbk, {{"k"_gbk, ""_gbk}}, "[S]\nk=\n"_gbk},
        WriteCase{"NewKeyFollowsTheLastEntryOfItsSection",
                  "[S]\na=1\n\n; next\n[T]\n"_gbk,
                  "S"_gbk,
                  {{"b"_gbk, "2"_gbk}},
                  "[S]\na=1\nb=2\n\n; next\n[T]\n"_gbk},
        WriteCase{"NewKeyInAnEmptySection",
                  "[S]\n[T]\n"_gbk,
                  "S"_gbk,
                  {{"b"_gbk, "2"_gbk}},
                  "[S]\nb=2\n[T]\n"_gbk},
        WriteCase{"NewKeyGoesToTheFirstRunOfASplitSection",
                  "[S]\na=1\n[T]\n[S]\nc=3\n"_gbk,
                  "S"_gbk,
                  {{"b"_gbk, "2"_gbk}},
                  "[S]\na=1\nb=2\n[T]\n[S]\nc=3\n"_gbk},
        WriteCase{"NewSectionFollowsTheFileCrlfStyle",
                  "[T]\r\nk=0\r\n"_gbk,
                  "S"_gbk,
                  {{"k"_gbk, "1"_gbk}},
                  "[T]\r\nk=0\r\n[S]\r\nk=1\r\n"_gbk},
        WriteCase{"LastLineWithoutEndingGetsOneBeforeANewLine",
                  "[S]\r\na=1"_gbk,
                  "S"_gbk,
                  {{"b"_gbk, "2"_gbk}},
                  "[S]\r\na=1\r\nb=2\r\n"_gbk},
        WriteCase{"LastLineWithoutEndingStaysSoWhenReplaced",
                  "[S]\na=1"_gbk,
                  "S"_gbk,
                  {{"a"_gbk, "2"_gbk}},
                  "[S]\na=2"_gbk},
        WriteCase{"FirstOfDuplicateKeysIsReplaced",
                  "[S]\nk=1\nk=2\n"_gbk,
                  "S"_gbk,
                  {{"k"_gbk, "3"_gbk}},
                  "[S]\nk=3\nk=2\n"_gbk},
        WriteCase{"KeyKeepsItsSpellingInTheFile",
                  "[s]\nKEY=1\n"_gbk,
                  "S"_gbk,
                  {{"key"_gbk, "2"_gbk}},
                  "[s]\nKEY=2\n"_gbk},
        WriteCase{"ValueWithOuterBlanksIsQuoted",
                  ""_gbk,
                  "S"_gbk,
                  {{"k"_gbk, " a "_gbk}},
                  "[S]\nk=\" a \"\n"_gbk},
        WriteCase{"QuotedLookingValueIsQuoted",
                  ""_gbk,
                  "S"_gbk,
                  {{"k"_gbk, "\"a\""_gbk}},
                  "[S]\nk=\"\"a\"\"\n"_gbk},
        WriteCase{"KeyNamedTwiceEndsWithTheLastValue",
                  ""_gbk,
                  "S"_gbk,
                  {{"k"_gbk, "1"_gbk}, {"K"_gbk, "2"_gbk}},
                  "[S]\nk=2\n"_gbk}),
    CaseName());

struct RefusedCase {
    const char* name;
    Text section;
    IniEntry entry;
    IniStatus status;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class IniWriteRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(IniWriteRefused, ChangesNothingWhenOneEntryCannotBeStored) {
    const RefusedCase& c = GetParam();
    const Text& before = "[S]\nk=1\n"_gbk;
    Text ini = before;
    const std::vector<IniEntry> entries = {{"k"_gbk, "2"_gbk}, c.entry};
    EXPECT_EQ(setIniValues(ini, c.section, entries).status, c.status);
    EXPECT_EQ(ini, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteRefused,
    ::testing::Values(
        RefusedCase{"ValueWithLineFeed", "S"_gbk, {"j"_gbk, "a\nb=c"_gbk}, IniStatus::BadValue},
        RefusedCase{"ValueWithCarriageReturn", "S"_gbk, {"j"_gbk, "a\r"_gbk}, IniStatus::BadValue},
        RefusedCase{"EmptyKey", "S"_gbk, {""_gbk, "1"_gbk}, IniStatus::BadName},
        RefusedCase{"KeyWithEquals", "S"_gbk, {"a=b"_gbk, "1"_gbk}, IniStatus::BadName},
        RefusedCase{"KeyWithOuterBlank", "S"_gbk, {" a"_gbk, "1"_gbk}, IniStatus::BadName},
        RefusedCase{"KeyLikeASection", "S"_gbk, {"[a]"_gbk, "1"_gbk}, IniStatus::BadName},
        RefusedCase{"KeyLikeAComment", "S"_gbk, {";a"_gbk, "1"_gbk}, IniStatus::BadName},
        RefusedCase{"KeyLikeAHashComment", "S"_gbk, {"#a"_gbk, "1"_gbk}, IniStatus::BadName},
        RefusedCase{"KeyWithLineBreak", "S"_gbk, {"a\nb"_gbk, "1"_gbk}, IniStatus::BadName},
        RefusedCase{"EmptySection", ""_gbk, {"j"_gbk, "1"_gbk}, IniStatus::BadName},
        RefusedCase{"SectionWithBracket", "a]b"_gbk, {"j"_gbk, "1"_gbk}, IniStatus::BadName},
        RefusedCase{"SectionWithOuterBlank", "S "_gbk, {"j"_gbk, "1"_gbk}, IniStatus::BadName},
        RefusedCase{"SectionWithLineBreak", "S\n[T"_gbk, {"j"_gbk, "1"_gbk}, IniStatus::BadName},
        // Found by fuzzing: "[\x86]" reads as "[" and one
        // two-byte character, so the section was never found.
        RefusedCase{"SectionEndingInALoneLeadByte",
                    Text::ofBytes("S\x86"),
                    {"j"_gbk, "1"_gbk},
                    IniStatus::BadName}),
    CaseName());

TEST(IniRoundTrip, EveryStorableValueReadsBackAsWritten) {
    for (const Text& value :
         {Text(""), Text(" "), Text("  a  "), Text("\t"), Text("\""), Text("\"\""), Text("\"a\""),
          Text(" \""), Text("a\""), Text("a=b"), Text(";x"), Text("[x]"), Text("#"),
          "其它加项 ¥"_gbk, kTrailBracket + kTrailA, Text::ofBytes(std::string(20000, 'x'))}) {
        SCOPED_TRACE(value.size() < 40 ? utf8(value) : "long value");
        Text ini = "[S]\nk=old\n"_gbk;
        const std::vector<IniEntry> entries = {{"k"_gbk, value}, {"n"_gbk, value}};
        ASSERT_TRUE(setIniValues(ini, "S"_gbk, entries));
        EXPECT_EQ(iniValue(ini, "S"_gbk, "k"_gbk), value);
        EXPECT_EQ(iniValue(ini, "S"_gbk, "n"_gbk), value);
    }
}

// Random INI texts from awkward pieces: after writing one key, that key reads
// the new value, every other key reads as before, and the lines are the old
// ones with at most one changed or one or two added.
std::vector<Text> linesWithEndings(const Text& t) {
    std::vector<Text> lines;
    for (size_t begin = 0; begin < t.size();) {
        const size_t lf = t.find('\n', begin);
        const size_t end = lf == Text::npos ? t.size() : lf + 1;
        lines.push_back(t.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

TEST(IniRoundTrip, RandomTextsKeepEverythingButTheKeyWritten) {
    const std::vector<Text> pieces = {"[S]"_gbk,
                                      "[s]"_gbk,
                                      " [ S ] "_gbk,
                                      "[T]"_gbk,
                                      "[" + kTrailBracket + "]",
                                      "[S"_gbk,
                                      ";[S]"_gbk,
                                      "k=1"_gbk,
                                      "K = 2"_gbk,
                                      "k2="_gbk,
                                      "  k3 = \" q \" "_gbk,
                                      "junk"_gbk,
                                      ";k=c"_gbk,
                                      "#k=3"_gbk,
                                      ""_gbk,
                                      "k==x"_gbk,
                                      kTrailA + "=g",
                                      kTrailLowerA + "=h",
                                      "\tk2\t=\t\"\""_gbk,
                                      "=nameless"_gbk};
    const std::vector<Text> sections = {"S"_gbk, "t"_gbk, kTrailBracket, "New"_gbk};
    const std::vector<Text> keys = {"k"_gbk, "K2"_gbk, "k3"_gbk, "new"_gbk, kTrailA, kTrailLowerA};
    const std::vector<Text> values = {""_gbk, " a "_gbk, "\"x\""_gbk, "v"_gbk, "a=b"_gbk, "中"_gbk};
    std::mt19937 random(20130623);
    const auto pick = [&random](const std::vector<Text>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    for (int round = 0; round < 3000; ++round) {
        Text before;
        const int lineCount = std::uniform_int_distribution<int>(0, 8)(random);
        for (int i = 0; i < lineCount; ++i) {
            before += pick(pieces) + (random() % 2 ? "\n"_gbk : "\r\n"_gbk);
        }
        if (random() % 3 == 0) before += pick(pieces);  // a last line without ending
        const Text section = pick(sections);
        const IniEntry entry{pick(keys), pick(values)};
        SCOPED_TRACE("before: \"" + utf8(before) + "\" writing [" + utf8(section) + "] " +
                     utf8(entry.key));

        Text after = before;
        ASSERT_TRUE(setIniValues(after, section, std::span(&entry, 1)));

        EXPECT_EQ(iniValue(after, section, entry.key), entry.value);
        // The pools hold no two names that match each other ignoring case.
        for (const Text& s : sections) {
            for (const Text& k : keys) {
                if (s == section && k == entry.key) continue;
                EXPECT_EQ(iniValue(after, s, k), iniValue(before, s, k))
                    << utf8(s) << " " << utf8(k);
            }
        }

        const std::vector<Text> old = linesWithEndings(before);
        const std::vector<Text> now = linesWithEndings(after);
        ASSERT_GE(now.size(), old.size());
        const size_t added = now.size() - old.size();
        ASSERT_LE(added, 2u);
        // Lines the same from the start and from the end; what lies between
        // is the one replaced or the ones added.
        size_t same = 0;
        while (same < old.size() && old[same] == now[same]) ++same;
        size_t sameFromEnd = 0;
        while (sameFromEnd < old.size() - same &&
               old[old.size() - 1 - sameFromEnd] == now[now.size() - 1 - sameFromEnd]) {
            ++sameFromEnd;
        }
        const size_t oldChanged = old.size() - same - sameFromEnd;
        if (added == 0) {
            EXPECT_LE(oldChanged, 1u);
        } else {
            // Only an old last line without an ending may change: it gains one.
            EXPECT_LE(oldChanged, 1u);
            if (oldChanged == 1) {
                EXPECT_EQ(same, old.size() - 1);
                EXPECT_EQ(old.back().find('\n'), Text::npos);
                EXPECT_EQ(now[same].substr(0, old.back().size()), old.back());
            }
        }
    }
}

// --- the file ----------------------------------------------------------------

class IniFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::newTempFolder("paylog-ini");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(file(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path file() const { return dir_ / "settings.ini"; }
    void put(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    std::string bytes() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Nothing but the settings file: no temporary file left behind.
    size_t entriesInDir() const {
        return std::distance(std::filesystem::directory_iterator(dir_),
                             std::filesystem::directory_iterator());
    }

    std::filesystem::path dir_;
};

TEST_F(IniFileTest, MissingFileGivesTheFallbacksAndSaysSo) {
    const std::vector<IniKey> keys = {{"a"_gbk, "x"_gbk}, {"b"_gbk, ""_gbk}};
    const IniReadResult read = readIniFile(file(), "S", keys);
    EXPECT_EQ(read.result.status, IniStatus::Missing);
    EXPECT_EQ(read.values, (std::vector<Text>{"x"_gbk, ""_gbk}));
    EXPECT_EQ(readIniFileValue(file(), "S"_gbk, "a"_gbk, "y"_gbk), "y"_gbk);
}

TEST_F(IniFileTest, WriteCreatesTheFileAndEveryKeyReadsBack) {
    const Text value = Text::ofBytes(std::string(20000, 'v'));
    const std::vector<IniEntry> entries = {
        {"k"_gbk, "1"_gbk}, {"long"_gbk, value}, {"empty"_gbk, ""_gbk}};
    ASSERT_TRUE(writeIniFile(file(), "S", entries));
    EXPECT_EQ(bytes(), "[S]\nk=1\nlong=" + value.bytes() + "\nempty=\n");
    const std::vector<IniKey> keys = {
        {"k"_gbk, "d"_gbk}, {"long"_gbk, "d"_gbk}, {"empty"_gbk, "d"_gbk}, {"none"_gbk, "d"_gbk}};
    const IniReadResult read = readIniFile(file(), "s", keys);
    EXPECT_TRUE(read.result);
    EXPECT_EQ(read.values, (std::vector<Text>{"1"_gbk, value, ""_gbk, "d"_gbk}));
    EXPECT_EQ(entriesInDir(), 1u);
}

TEST_F(IniFileTest, WriteKeepsEveryOtherByteOfAHandEditedFile) {
    put("; written by hand\r\n[Other]\r\nk=other\r\n\r\n[S]\r\nunknown = kept \r\nK=old\r\n"
        "; tail\r\n");
    const std::vector<IniEntry> entries = {{"k"_gbk, "new"_gbk}, {"added"_gbk, "2"_gbk}};
    ASSERT_TRUE(writeIniFile(file(), "S", entries));
    EXPECT_EQ(bytes(),
              "; written by hand\r\n[Other]\r\nk=other\r\n\r\n[S]\r\nunknown = kept \r\nK=new\r\n"
              "added=2\r\n; tail\r\n");
}

TEST_F(IniFileTest, RefusedValueLeavesTheFileAlone) {
    put("[S]\nk=1\n");
    const std::vector<IniEntry> entries = {{"k"_gbk, "2"_gbk}, {"j"_gbk, "a\n[S]"_gbk}};
    EXPECT_EQ(writeIniFile(file(), "S", entries).status, IniStatus::BadValue);
    EXPECT_EQ(bytes(), "[S]\nk=1\n");
}

// Every call of a save failing in turn: before the rename the old file stays
// byte for byte; a failed sync of the directory comes after the new content
// is in place. Either way the write reports failure and leaves no temporary
// file.
TEST_F(IniFileTest, FailingFileLayerNeverLosesTheOldFile) {
    const std::string old = "; keep\n[S]\nk=1\n";
    const std::vector<IniEntry> entries = {{"k"_gbk, "2"_gbk},
                                           {"j"_gbk, Text::ofBytes(std::string(100000, 'j'))}};
    put(old);
    auto counting = std::make_shared<FailingFileLayer>();
    ASSERT_TRUE(writeIniFile(file(), "S", entries, counting));
    const std::string written = bytes();

    for (FileOp op : {FileOp::CreateNew, FileOp::Write, FileOp::Fsync, FileOp::Close,
                      FileOp::Rename, FileOp::FsyncDirectory}) {
        ASSERT_GT(counting->calls(op), 0);
        for (int n = 1; n <= counting->calls(op); ++n) {
            SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(op) << " call " << n);
            put(old);
            const IniResult result =
                writeIniFile(file(), "S", entries, std::make_shared<FailingFileLayer>(op, n));
            EXPECT_EQ(result.status, IniStatus::SaveFailed);
            EXPECT_FALSE(result.detail.empty());
            EXPECT_EQ(bytes(), op == FileOp::FsyncDirectory ? written : old);
            EXPECT_EQ(entriesInDir(), 1u);
        }
    }
}

// Files that exist but cannot be read are never replaced by a fresh file.
TEST_F(IniFileTest, DirectoryInThePlaceOfTheFileIsLeftAlone) {
    std::filesystem::create_directory(file());
    const std::vector<IniEntry> entries = {{"k"_gbk, "1"_gbk}};
    EXPECT_EQ(writeIniFile(file(), "S", entries).status, IniStatus::Unreadable);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_EQ(readIniFile(file(), "S", std::vector<IniKey>{{"k"_gbk, "d"_gbk}}).result.status,
              IniStatus::Unreadable);
}

TEST_F(IniFileTest, OversizedFileIsNeitherReadNorReplaced) {
    put("[S]\nk=1\n");
    const auto size = std::uintmax_t{16} << 20 | 1;
    std::filesystem::resize_file(file(), size);  // sparse: no disk needed
    const std::vector<IniEntry> entries = {{"k"_gbk, "2"_gbk}};
    EXPECT_EQ(writeIniFile(file(), "S", entries).status, IniStatus::Unreadable);
    EXPECT_EQ(std::filesystem::file_size(file()), size);
    EXPECT_EQ(readIniFileValue(file(), "S"_gbk, "k"_gbk, "d"_gbk), "d"_gbk);
}

TEST_F(IniFileTest, FileWithoutReadPermissionIsLeftAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "no POSIX read permission on Windows";
#else
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file, so the permission cannot be denied";
#endif
    put("[S]\nk=1\n");
    std::filesystem::permissions(file(), std::filesystem::perms::none);
    const std::vector<IniEntry> entries = {{"k"_gbk, "2"_gbk}};
    EXPECT_EQ(writeIniFile(file(), "S", entries).status, IniStatus::Unreadable);
    std::filesystem::permissions(file(), std::filesystem::perms::owner_read);
    EXPECT_EQ(bytes(), "[S]\nk=1\n");
}

TEST_F(IniFileTest, ValuesTooLongForTheFileAreRefused) {
    put("[S]\nk=1\n");
    const std::vector<IniEntry> entries = {
        {"k"_gbk, Text::ofBytes(std::string((16u << 20) + 1, 'x'))}};
    EXPECT_EQ(writeIniFile(file(), "S", entries).status, IniStatus::BadValue);
    EXPECT_EQ(bytes(), "[S]\nk=1\n");
}

}  // namespace
}  // namespace paylog
