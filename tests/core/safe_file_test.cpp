#include "core/safe_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"
#include "tests/support/odd_files.h"
#include "tests/support/recording_file_layer.h"
#include "tests/support/temp_dir.h"
#include "core/platform.h"

namespace paylog::testing {
namespace {

// Writes at most 1000 bytes per call, so that a save of a few kilobytes
// takes several writes and each can be failed in turn.
class ChunkedFailingLayer : public FailingFileLayer {
  public:
    using FailingFileLayer::FailingFileLayer;
    int write(int fd, const char* data, size_t size, size_t& written) override {
        return FailingFileLayer::write(fd, data, std::min<size_t>(size, 1000), written);
    }
};

std::string pattern(size_t size, char seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7);
    return bytes;
}

using SaveFileTest = TempDirTest;

TEST_F(SaveFileTest, WritesANewFileOnlyItsOwnerCanRead) {
    const fs::path target = dir() / "new.bin";
    const std::string bytes = pattern(5000, 'a');
    const SaveResult result = saveFile(target, bytes);
    ASSERT_TRUE(result.ok) << result.detail;
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(readBytes(target), bytes);
#ifndef _WIN32  // where the folder's access list decides
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
#endif
    EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"new.bin"});
}

TEST_F(SaveFileTest, ReplacesAnExistingFileWhole) {
    const fs::path target = dir() / "settings.ini";
    writeBytes(target, pattern(9000, 'x'));
    ASSERT_TRUE(saveFile(target, "short").ok);
    EXPECT_EQ(readBytes(target), "short");
    ASSERT_TRUE(saveFile(target, "").ok);
    EXPECT_EQ(readBytes(target), "");
}

TEST_F(SaveFileTest, MissingDirectoryIsReported) {
    const SaveResult result = saveFile(dir() / "no-such-dir" / "file", "bytes");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.replaced);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_NE(result.detail.find("no-such-dir"), std::string::npos) << result.detail;
}

struct FailingStep {
    const char* name;
    FileOp op;
};

class SaveFileFailureTest : public TempDirTest,
                            public ::testing::WithParamInterface<FailingStep> {};

// Whichever call fails, and at whatever point, the old file stays byte for
// byte and no temporary file is left.
TEST_P(SaveFileFailureTest, EveryFailedCallKeepsTheOldFileAndLeavesNoTemporary) {
    const fs::path target = dir() / "log.edb";
    const std::string oldBytes = pattern(3000, 'o');
    const std::string newBytes = pattern(4500, 'n');
    writeBytes(target, oldBytes);

    auto counter = std::make_shared<ChunkedFailingLayer>();
    ASSERT_TRUE(saveFile(target, oldBytes, counter).ok);
    const int calls = counter->calls(GetParam().op);
    ASSERT_GE(calls, 1);

    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n) + " of " + std::to_string(calls));
        auto layer = std::make_shared<ChunkedFailingLayer>(GetParam().op, n, ENOSPC);
        const SaveResult result = saveFile(target, newBytes, layer);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.replaced);
        EXPECT_EQ(result.error, ENOSPC);
        EXPECT_FALSE(result.detail.empty());
        EXPECT_EQ(readBytes(target), oldBytes);
        EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"log.edb"});
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveFileFailureTest,
                         ::testing::Values(FailingStep{"Create", FileOp::CreateNew},
                                           FailingStep{"Write", FileOp::Write},
                                           FailingStep{"Fsync", FileOp::Fsync},
                                           FailingStep{"Close", FileOp::Close},
                                           FailingStep{"Rename", FileOp::Rename}),
                         CaseName());

TEST_F(SaveFileTest, SaveThatTakesManyWritesIsComplete) {
    auto layer = std::make_shared<ChunkedFailingLayer>();
    const std::string bytes = pattern(10'500, 'c');
    ASSERT_TRUE(saveFile(dir() / "f", bytes, layer).ok);
    EXPECT_EQ(layer->calls(FileOp::Write), 11);
    EXPECT_EQ(readBytes(dir() / "f"), bytes);
}

// After the rename the new content is in place; a failed directory sync
// cannot undo that, but it must not be reported as a clean success.
TEST_F(SaveFileTest, FailedDirectorySyncIsReportedWithTheFileReplaced) {
    const fs::path target = dir() / "f";
    writeBytes(target, "old");
    auto layer = std::make_shared<FailingFileLayer>(FileOp::FsyncDirectory, 1, EIO);
    const SaveResult result = saveFile(target, "new", layer);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.replaced);
    EXPECT_EQ(result.error, EIO);
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"f"});
}

TEST_F(SaveFileTest, TakenTemporaryNameIsRetriedWithAnother) {
    auto layer = std::make_shared<FailingFileLayer>(FileOp::CreateNew, 1, EEXIST);
    ASSERT_TRUE(saveFile(dir() / "f", "bytes", layer).ok);
    EXPECT_EQ(layer->calls(FileOp::CreateNew), 2);
    EXPECT_EQ(readBytes(dir() / "f"), "bytes");
}

// A log kept elsewhere through a link: the file the link points to gets the
// bytes, the link stays, and the temporary file is made beside the real file
// (a rename works only within one disk).
TEST_F(SaveFileTest, SaveThroughALinkWritesItsTargetAndKeepsTheLink) {
    PAYLOG_POSIX_ONLY("symbolic links");
    fs::create_directories(dir() / "synced" / "deeper");
    const fs::path real = dir() / "synced" / "deeper" / "mine.edb";
    writeBytes(real, "old");
    fs::create_directory(dir() / "data");
    fs::create_symlink("../synced/deeper/link-to-mine", dir() / "data" / "log.edb");
    fs::create_symlink("mine.edb", dir() / "synced" / "deeper" / "link-to-mine");

    auto recording = std::make_shared<RecordingFileLayer>(dir());
    ASSERT_TRUE(saveFile(dir() / "data" / "log.edb", "new", recording).ok);
    EXPECT_TRUE(fs::is_symlink(dir() / "data" / "log.edb"));
    EXPECT_TRUE(fs::is_symlink(dir() / "synced" / "deeper" / "link-to-mine"));
    EXPECT_EQ(readBytes(real), "new");
    std::vector<std::string> renames;
    for (const FileCall& call : recording->calls())
        if (call.kind == CallKind::Rename) renames.push_back(call.to);
    EXPECT_EQ(renames, std::vector<std::string>{"synced/deeper/mine.edb"});
}

TEST_F(SaveFileTest, LinkThatLeadsToItselfIsRefused) {
    PAYLOG_POSIX_ONLY("symbolic links");
    fs::create_symlink("loop", dir() / "loop");
    const SaveResult result = saveFile(dir() / "loop", "bytes");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir() / "loop"));
}

struct FollowCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> links;  // name -> where it points
    const char* start;
    const char* end;  // relative to the folder
};

class FollowLinksTest : public TempDirTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowLinksTest, EndsAtTheFileTheNameStandsFor) {
    if (!GetParam().links.empty()) PAYLOG_POSIX_ONLY("symbolic links");
    writeBytes(dir() / "file", "x");
    for (const auto& [name, to] : GetParam().links) fs::create_symlink(to, dir() / name);
    int error = -1;
    EXPECT_EQ(followLinks(dir() / GetParam().start, error), dir() / GetParam().end);
    EXPECT_EQ(error, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, FollowLinksTest,
                         ::testing::Values(FollowCase{"plain_file", {}, "file", "file"},
                                           FollowCase{"missing_name", {}, "none", "none"},
                                           FollowCase{"one_link", {{"a", "file"}}, "a", "file"},
                                           FollowCase{
                                               "chain", {{"a", "b"}, {"b", "file"}}, "a", "file"},
                                           FollowCase{"dangling", {{"a", "gone"}}, "a", "gone"}),
                         CaseName());

struct TemporaryNameCase {
    const char* name;
    const char* fileName;
    std::optional<TemporaryFileName> parsed;
};

class TemporaryNameTest : public ::testing::TestWithParam<TemporaryNameCase> {};

TEST_P(TemporaryNameTest, IsRecognisedOnlyInTheFormSavesUse) {
    const std::optional<TemporaryFileName> parsed = parseTemporaryFileName(GetParam().fileName);
    ASSERT_EQ(parsed.has_value(), GetParam().parsed.has_value());
    if (!parsed) return;
    EXPECT_EQ(parsed->target, GetParam().parsed->target);
    EXPECT_EQ(parsed->writer, GetParam().parsed->writer);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TemporaryNameTest,
    ::testing::Values(
        TemporaryNameCase{"log", ".加班.EDB.4711-0123456789ab.tmp",
                          TemporaryFileName{"加班.EDB", 4711}},
        TemporaryNameCase{"dotted_target", ".a.b.c.1-ffffffffffff.tmp",
                          TemporaryFileName{"a.b.c", 1}},
        TemporaryNameCase{"no_leading_dot", "加班.EDB.4711-0123456789ab.tmp", std::nullopt},
        TemporaryNameCase{"eleven_hex_digits", ".f.4711-0123456789a.tmp", std::nullopt},
        TemporaryNameCase{"upper_case_hex", ".f.4711-0123456789AB.tmp", std::nullopt},
        TemporaryNameCase{"no_process_id", ".f.-0123456789ab.tmp", std::nullopt},
        TemporaryNameCase{"no_target", "..4711-0123456789ab.tmp", std::nullopt},
        TemporaryNameCase{"other_ending", ".f.4711-0123456789ab.bak", std::nullopt},
        TemporaryNameCase{"users_own_hidden_file", ".notes.tmp", std::nullopt}),
    CaseName());

// The name a save really uses, caught while the file exists.
TEST_F(SaveFileTest, TemporaryNameOfARealSaveNamesItsTargetAndThisProcess) {
    auto layer = std::make_shared<FailingFileLayer>(FileOp::Rename, 1, EIO);
    auto recording = std::make_shared<RecordingFileLayer>(dir(), layer);
    EXPECT_FALSE(saveFile(dir() / u8"加班.EDB", "bytes", recording).ok);
    ASSERT_FALSE(recording->calls().empty());
    const std::optional<TemporaryFileName> parsed =
        parseTemporaryFileName(recording->calls().front().path);
    ASSERT_TRUE(parsed) << recording->calls().front().path;
    EXPECT_EQ(parsed->target, "加班.EDB");
    EXPECT_EQ(parsed->writer, platform::currentProcessId());
    EXPECT_TRUE(processIsRunning(parsed->writer));
}

using SaveFileFullDiskTest = SmallDiskTest;

TEST_F(SaveFileFullDiskTest, FullDiskKeepsTheOldFile) {
    const fs::path target = dir() / "f";
    const std::string oldBytes = pattern(4000, 'o');
    ASSERT_TRUE(saveFile(target, oldBytes).ok);
    fillDisk();
    const SaveResult result = saveFile(target, pattern(20'000, 'n'));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_EQ(readBytes(target), oldBytes);
    freeDisk();
    EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"f"});
}

TEST_F(SaveFileFullDiskTest, ReadOnlyDiskIsReported) {
    const fs::path target = dir() / "f";
    ASSERT_TRUE(saveFile(target, "old").ok);
    makeReadOnly();
    const SaveResult result = saveFile(target, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, EROFS);
    EXPECT_EQ(readBytes(target), "old");
}

enum class InTheWay { Nothing, Folder, File };

struct FolderCase {
    const char* name;
    InTheWay inTheWay;
    int error;
    std::vector<std::string> calls;  // as the recording layer describes them
};

class EnsureDirectoryTest : public TempDirTest, public ::testing::WithParamInterface<FolderCase> {};

// The folder's entry is synced into its parent whether this call made the
// folder or found it; anything else under the name is left alone.
TEST_P(EnsureDirectoryTest, FolderIsThereAndSyncedIntoItsParent) {
    const FolderCase& c = GetParam();
    const fs::path folder = dir() / "backups";
    if (c.inTheWay == InTheWay::Folder) fs::create_directory(folder);
    if (c.inTheWay == InTheWay::File) writeBytes(folder, "notes");
    auto recording = std::make_shared<RecordingFileLayer>(dir());

    const FolderResult result = ensureDirectory(folder, recording);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.detail.empty(), c.error == 0) << result.detail;
    std::vector<std::string> calls;
    for (const FileCall& call : recording->calls()) calls.push_back(describeCall(call));
    EXPECT_EQ(calls, c.calls);
    if (c.inTheWay == InTheWay::File) {
        EXPECT_EQ(readBytes(folder), "notes");
    } else {
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, EnsureDirectoryTest,
    ::testing::Values(
        FolderCase{"new_folder", InTheWay::Nothing, 0, {"mkdir backups", "fsync folder ."}},
        FolderCase{"folder_already_there", InTheWay::Folder, 0, {"fsync folder ."}},
        FolderCase{"file_in_the_way", InTheWay::File, EEXIST, {}}),
    CaseName());

struct FolderPathCase {
    const char* name;
    const char* existing;  // a folder made first, or a file when it ends in "!"
    int error;
    std::vector<std::string> calls;
};

class EnsureDirectoriesTest : public TempDirTest,
                              public ::testing::WithParamInterface<FolderPathCase> {};

// A new account's "~/.local/share/paylog": each missing folder made from the
// outermost in and synced into its parent before the next goes into it.
TEST_P(EnsureDirectoriesTest, EveryMissingFolderIsSyncedIntoItsParent) {
    const FolderPathCase& c = GetParam();
    const std::string existing = c.existing;
    if (existing.ends_with("!")) {
        fs::create_directory(dir() / "local");
        writeBytes(dir() / existing.substr(0, existing.size() - 1), "notes");
    } else if (!existing.empty()) {
        fs::create_directories(dir() / existing);
    }
    auto recording = std::make_shared<RecordingFileLayer>(dir());

    const FolderResult result = ensureDirectories(dir() / "local" / "share" / "paylog", recording);
    EXPECT_EQ(result.error, c.error) << result.detail;
    std::vector<std::string> calls;
    for (const FileCall& call : recording->calls()) calls.push_back(describeCall(call));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(fs::is_directory(dir() / "local" / "share" / "paylog"), c.error == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EnsureDirectoriesTest,
    ::testing::Values(FolderPathCase{"all_three_missing",
                                     "",
                                     0,
                                     {"mkdir local", "fsync folder .", "mkdir local/share",
                                      "fsync folder local", "mkdir local/share/paylog",
                                      "fsync folder local/share"}},
                      FolderPathCase{"last_one_missing",
                                     "local/share",
                                     0,
                                     {"mkdir local/share/paylog", "fsync folder local/share"}},
                      FolderPathCase{"all_there", "local/share/paylog", 0,
                                     {"fsync folder local/share"}},
                      FolderPathCase{"file_in_the_way", "local/share!", EEXIST, {}}),
    CaseName());

// Without the parent's sync the folder may vanish in a power cut, so the
// folder does not count as made.
TEST_F(SaveFileTest, FailedSyncOfTheNewFoldersParentIsReported) {
    auto layer = std::make_shared<FailingFileLayer>(FileOp::FsyncDirectory, 1, EIO);
    const FolderResult result = ensureDirectory(dir() / "backups", layer);
    EXPECT_EQ(result.error, EIO);
    EXPECT_NE(result.detail.find("fsync"), std::string::npos) << result.detail;
}

TEST_F(SaveFileTest, FolderInAMissingFolderIsReported) {
    const FolderResult result = ensureDirectory(dir() / "none" / "backups");
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_NE(result.detail.find("backups"), std::string::npos) << result.detail;
}

using ReadFileTest = TempDirTest;

TEST_F(ReadFileTest, ReadsAWholeFileUpToItsBound) {
    const std::string bytes = pattern(6000, 'r');
    writeBytes(dir() / "f", bytes);
    const ReadResult exact = readFile(dir() / "f", 6000);
    ASSERT_TRUE(exact.ok()) << exact.detail;
    EXPECT_EQ(exact.bytes, bytes);

    const ReadResult tooLarge = readFile(dir() / "f", 5999);
    EXPECT_EQ(tooLarge.status, ReadStatus::TooLarge);
    EXPECT_TRUE(tooLarge.bytes.empty());

    writeBytes(dir() / "empty", "");
    const ReadResult empty = readFile(dir() / "empty", 10);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.bytes, "");
}

TEST_F(ReadFileTest, MissingFileAndDirectoryAreToldApart) {
    EXPECT_EQ(readFile(dir() / "none", 100).status, ReadStatus::Missing);
    EXPECT_EQ(readFile(dir() / "none" / "deeper", 100).status, ReadStatus::Missing);
    fs::create_directory(dir() / "folder");
    const ReadResult folder = readFile(dir() / "folder", 100);
    EXPECT_EQ(folder.status, ReadStatus::IoError);
    EXPECT_EQ(folder.error, EISDIR);
}

#ifndef _WIN32  // pipes, devices and links at a name
// What stands under a name that is no file to read or replace, and the
// errno that names it.
struct OddKindCase {
    const char* name;
    FileKind kind;
    int error;
};

class OddFileTest : public TempDirTest, public ::testing::WithParamInterface<OddKindCase> {
  protected:
    fs::path makeOdd() {
        const fs::path at = dir() / "file";
        for (const OddFile& odd : oddFiles())
            if (std::string_view(odd.name) == GetParam().name) odd.make(at);
        return at;
    }
};

// A FIFO nobody writes to would block a plain open for ever; a device gives
// bytes without end. Each is told at once, and a save leaves it as it is.
TEST_P(OddFileTest, IsNamedAndNeitherReadNorReplaced) {
    const fs::path at = makeOdd();
    const FileKindCheck kind = checkFileKind(at);
    EXPECT_EQ(kind.kind, GetParam().kind);
    EXPECT_EQ(notAFileError(kind), GetParam().error);

    const ReadResult whole = readFile(at, 100);
    EXPECT_EQ(whole.status, ReadStatus::IoError);
    EXPECT_EQ(whole.error, GetParam().error);
    EXPECT_EQ(readFileStart(at, 8).status, ReadStatus::IoError);

    const SaveResult saved = saveFile(at, "new bytes");
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.replaced);
    EXPECT_EQ(saved.error, GetParam().error);
    EXPECT_EQ(checkFileKind(at).kind, GetParam().kind);
    EXPECT_EQ(entriesOf(dir()), std::vector<std::string>{"file"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFileTest,
                         ::testing::Values(OddKindCase{"fifo", FileKind::Special, EINVAL},
                                           OddKindCase{"folder", FileKind::Folder, EISDIR},
                                           OddKindCase{"dangling_link", FileKind::DanglingLink,
                                                       ENOLINK},
                                           OddKindCase{"device_through_a_link", FileKind::Special,
                                                       EINVAL}),
                         CaseName());

TEST_F(ReadFileTest, KindOfAFileOrOfNothing) {
    writeBytes(dir() / "f", "x");
    fs::create_symlink(dir() / "f", dir() / "link");
    EXPECT_EQ(checkFileKind(dir() / "f").kind, FileKind::Regular);
    EXPECT_EQ(checkFileKind(dir() / "link").kind, FileKind::Regular);
    EXPECT_EQ(checkFileKind(dir() / "none").kind, FileKind::Nothing);
    EXPECT_EQ(checkFileKind(dir() / "f" / "deeper").kind, FileKind::Nothing);
    fs::create_symlink("loop", dir() / "loop");
    EXPECT_EQ(checkFileKind(dir() / "loop").kind, FileKind::Unreachable);
    EXPECT_EQ(checkFileKind(dir() / "loop").error, ELOOP);
}
#endif

TEST_F(ReadFileTest, StartOfAFileIsReadWithoutTheRest) {
    writeBytes(dir() / "f", pattern(100'000, 's'));
    const ReadResult start = readFileStart(dir() / "f", 8);
    ASSERT_TRUE(start.ok());
    EXPECT_EQ(start.bytes, pattern(8, 's'));
    writeBytes(dir() / "short", "abc");
    EXPECT_EQ(readFileStart(dir() / "short", 8).bytes, "abc");
}

}  // namespace
}  // namespace paylog::testing
