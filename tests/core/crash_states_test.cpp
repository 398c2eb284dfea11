// The builder of the states a power cut may leave: it must not miss the
// states a careless save makes possible, nor invent ones a careful save
// rules out, or the crash-state tests of the operations prove nothing.

#include "tests/support/crash_states.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace paylog {
namespace {

using namespace std::string_literals;

FileCall create(const std::string& path, int fd) { return {CallKind::Create, path, {}, fd, {}}; }
FileCall write(int fd, const std::string& bytes) { return {CallKind::Write, {}, {}, fd, bytes}; }
FileCall fsync(int fd) { return {CallKind::Fsync, {}, {}, fd, {}}; }
FileCall close(int fd) { return {CallKind::Close, {}, {}, fd, {}}; }
FileCall rename(const std::string& from, const std::string& to) {
    return {CallKind::Rename, from, to, -1, {}};
}
FileCall mkdir(const std::string& path) { return {CallKind::Mkdir, path, {}, -1, {}}; }
FileCall fsyncFolder(const std::string& path) {
    return {CallKind::FsyncDirectory, path, {}, -1, {}};
}

// What `path` holds in each state ("missing" where it is not there).
std::set<std::string> contentsOf(const CrashStates& built, const std::string& path,
                                 bool afterLastCallOnly) {
    std::set<std::string> contents;
    for (const CrashState& state : built.states) {
        if (afterLastCallOnly && !state.afterLastCall) continue;
        const auto file = state.folder.files.find(path);
        contents.insert(file == state.folder.files.end() ? "missing" : file->second);
    }
    return contents;
}

const FolderImage kOldFile{{{"f", "old"}}, {}};

TEST(CrashStatesTest, UnsyncedBytesRenamedIntoPlaceCanBeLostCutOrZeroFilled) {
    const CrashStates built = buildCrashStates(
        kOldFile,
        {create("t", 3), write(3, "abcdef"), close(3), rename("t", "f"), fsyncFolder(".")});
    ASSERT_EQ(built.problem, "");
    EXPECT_FALSE(built.sampled);
    const std::set<std::string> after = contentsOf(built, "f", true);
    for (const std::string& expected : {""s, "abc"s, "abc\0\0\0"s, "\0\0\0\0\0\0"s, "abcdef"s})
        EXPECT_TRUE(after.count(expected)) << "missing \"" << expected << "\"";
    EXPECT_FALSE(after.count("old"));
}

TEST(CrashStatesTest, CarefulSaveLeavesOnlyTheOldOrTheNewFile) {
    const CrashStates built =
        buildCrashStates(kOldFile, {create("t", 3), write(3, "new"), write(3, " bytes"), fsync(3),
                                    close(3), rename("t", "f"), fsyncFolder(".")});
    ASSERT_EQ(built.problem, "");
    EXPECT_EQ(contentsOf(built, "f", false), (std::set<std::string>{"old", "new bytes"}));
    EXPECT_EQ(contentsOf(built, "f", true), std::set<std::string>{"new bytes"});
    // Before the sync the temporary file may hold any part of the writes,
    // the cut inside the second write too.
    EXPECT_TRUE(contentsOf(built, "t", false).count("new by"));
}

TEST(CrashStatesTest, ChangesBeforeAFolderSyncAreLostIndependently) {
    const CrashStates built = buildCrashStates(
        {}, {create("a", 3), close(3), create("b", 4), close(4), fsyncFolder(".")});
    ASSERT_EQ(built.problem, "");
    std::set<std::vector<std::string>> names;
    for (const CrashState& state : built.states) {
        std::vector<std::string> present;
        for (const auto& file : state.folder.files) present.push_back(file.first);
        names.insert(present);
    }
    EXPECT_EQ(names, (std::set<std::vector<std::string>>{{}, {"a"}, {"b"}, {"a", "b"}}));
}

struct NewFolderCase {
    const char* name;
    bool parentSynced;
    std::set<std::string> afterLastCall;
};

class NewFolderTest : public ::testing::TestWithParam<NewFolderCase> {};

// A file saved carefully into a new folder lasts only as long as the
// folder's own entry in its parent.
TEST_P(NewFolderTest, FileInANewFolderNeedsTheParentSynced) {
    std::vector<FileCall> calls = {mkdir("d")};
    if (GetParam().parentSynced) calls.push_back(fsyncFolder("."));
    for (const FileCall& call : {create("d/t", 3), write(3, "new"), fsync(3), close(3),
                                 rename("d/t", "d/f"), fsyncFolder("d")})
        calls.push_back(call);
    const CrashStates built = buildCrashStates({}, calls);
    ASSERT_EQ(built.problem, "");
    EXPECT_EQ(contentsOf(built, "d/f", true), GetParam().afterLastCall);
}

INSTANTIATE_TEST_SUITE_P(Syncs, NewFolderTest,
                         ::testing::Values(NewFolderCase{"parent_synced", true, {"new"}},
                                           NewFolderCase{
                                               "parent_not_synced", false, {"missing", "new"}}),
                         CaseName());

// Twenty unsynced files make millions of states: a fixed number is drawn,
// the same each time, always with the one that lost nothing.
TEST(CrashStatesTest, ManyStatesAreSampledTheSameWayEachTime) {
    std::vector<FileCall> calls;
    for (int i = 0; i < 20; ++i) {
        calls.push_back(create("f" + std::to_string(i), 3));
        calls.push_back(write(3, "bytes"));
        calls.push_back(close(3));
    }
    const CrashStateLimits limits{500, 7};
    const CrashStates built = buildCrashStates({}, calls, limits);
    ASSERT_EQ(built.problem, "");
    EXPECT_TRUE(built.sampled);
    EXPECT_GT(built.possible, 1'000'000u);
    EXPECT_LE(built.states.size(), limits.maxStates);
    bool wholeFound = false;
    for (const CrashState& state : built.states) {
        wholeFound |= state.afterLastCall && state.folder.files.size() == 20 &&
                      state.folder.files.at("f19") == "bytes";
    }
    EXPECT_TRUE(wholeFound);

    const CrashStates again = buildCrashStates({}, calls, limits);
    ASSERT_EQ(again.states.size(), built.states.size());
    for (size_t i = 0; i < built.states.size(); ++i)
        EXPECT_EQ(again.states[i].folder, built.states[i].folder);
}

TEST(CrashStatesTest, CallOutsideTheFolderIsRefused) {
    const CrashStates built = buildCrashStates({}, {create("/elsewhere/f", 3)});
    EXPECT_NE(built.problem, "");
    EXPECT_TRUE(built.states.empty());
}

}  // namespace
}  // namespace paylog
