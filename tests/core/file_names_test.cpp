#include "core/file_names.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace paylog::testing {
namespace {

using FileNamesTest = TempDirTest;

TEST_F(FileNamesTest, NewNameKeepsItsSpelling) {
    EXPECT_EQ(resolveIgnoringCase(dir(), "加班.EDB"), dir() / u8"加班.EDB");
    EXPECT_EQ(resolveDirectoryIgnoringCase(dir(), "数据库备份"), dir() / u8"数据库备份");
}

TEST_F(FileNamesTest, ExistingFileIsFoundWhateverTheLetterCase) {
    writeBytes(dir() / u8"加班.edb", "x");
    EXPECT_EQ(resolveIgnoringCase(dir(), "加班.EDB"), dir() / u8"加班.edb");
    EXPECT_EQ(resolveIgnoringCase(dir(), "加班.Edb"), dir() / u8"加班.edb");
    EXPECT_EQ(resolveIgnoringCase(dir(), "加班.edb"), dir() / u8"加班.edb");
}

TEST_F(FileNamesTest, ExactSpellingWinsOverAnotherCase) {
    PAYLOG_POSIX_ONLY("two names that differ in letter case only");
    writeBytes(dir() / "a.EDB", "x");
    writeBytes(dir() / "a.edb", "y");
    EXPECT_EQ(resolveIgnoringCase(dir(), "a.edb"), dir() / "a.edb");
    EXPECT_EQ(resolveIgnoringCase(dir(), "a.EDB"), dir() / "a.EDB");
    // Neither spelled this way: the first in byte order, every time.
    EXPECT_EQ(resolveIgnoringCase(dir(), "A.Edb"), dir() / "a.EDB");
}

TEST_F(FileNamesTest, OnlyAsciiLettersFold) {
    // "Ａ" (full-width) is not "a"; UTF-8 continuation bytes are never letters.
    writeBytes(dir() / u8"Ａ.edb", "x");
    EXPECT_EQ(resolveIgnoringCase(dir(), "ａ.edb"), dir() / u8"ａ.edb");
    EXPECT_TRUE(sameNameIgnoringCase("Log.EDB", "log.edb"));
    EXPECT_FALSE(sameNameIgnoringCase("log.edb", "log.edc"));
    EXPECT_FALSE(sameNameIgnoringCase("log", "log."));
}

TEST_F(FileNamesTest, FilesAndDirectoriesAreNotConfused) {
    PAYLOG_POSIX_ONLY("two names that differ in letter case only");
    fs::create_directory(dir() / "Backup");
    writeBytes(dir() / "backup", "a file, not the folder");
    EXPECT_EQ(resolveDirectoryIgnoringCase(dir(), "BACKUP"), dir() / "Backup");
    EXPECT_EQ(resolveIgnoringCase(dir(), "BACKUP"), dir() / "backup");
}

TEST_F(FileNamesTest, EveryFolderOfARelativeNameIsMatched) {
    fs::create_directory(dir() / u8"数据库备份");
    fs::create_directory(dir() / u8"数据库备份" / "Old");
    writeBytes(dir() / u8"数据库备份" / "Old" / u8"加班备份.edb", "x");
    EXPECT_EQ(resolveIgnoringCase(dir(), "数据库备份/OLD/加班备份.EDB"),
              dir() / u8"数据库备份" / "Old" / u8"加班备份.edb");
}

TEST_F(FileNamesTest, AbsoluteNameIgnoresTheDirectory) {
    writeBytes(dir() / "Settings.INI", "x");
    const fs::path elsewhere = dir() / "elsewhere";
    EXPECT_EQ(resolveIgnoringCase(elsewhere, utf8Path(dir() / "settings.ini")),
              dir() / "Settings.INI");
}

}  // namespace
}  // namespace paylog::testing
