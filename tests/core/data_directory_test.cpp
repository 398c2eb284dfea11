// Where the program keeps its files: beside itself only as a portable copy
// in a folder of the user's own, else in the user's data directory.

#include "core/data_directory.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <fstream>

#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace paylog::testing {
namespace {

#ifndef _WIN32
// Nobody's user and group on Debian.
constexpr uid_t kNobody = 65534;
#endif

struct FolderCase {
    const char* name;
    void (*make)(const fs::path& folder);  // makes "program" in a fresh folder
    ProgramFolder verdict;
    bool needsRoot = false;  // only root can give a folder away
    bool posixOnly = false;  // a mode, an owner or a link Windows has not
};

class ProgramFolderTest : public TempDirTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ProgramFolderTest, IsUsedOnlyWhenItIsTheUsersOwnWritableFolder) {
#ifdef _WIN32
    if (GetParam().posixOnly) GTEST_SKIP() << "a POSIX mode, owner or link";
#else
    if (GetParam().needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root to chown";
#endif
    const fs::path program = dir() / "program";
    GetParam().make(program);
    EXPECT_EQ(judgeProgramFolder(program), GetParam().verdict);

    const DataDirectoryChoice choice = chooseDataDirectory(program, dir() / "user" / "paylog");
    EXPECT_FALSE(choice.error);
    EXPECT_EQ(choice.programFolder, GetParam().verdict);
    if (GetParam().verdict == ProgramFolder::Usable) {
        EXPECT_EQ(choice.directory, program);
        EXPECT_FALSE(fs::exists(dir() / "user")) << "nothing made needlessly";
    } else {
        EXPECT_EQ(choice.directory, dir() / "user" / "paylog");
        EXPECT_TRUE(fs::is_directory(dir() / "user" / "paylog"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ProgramFolderTest,
    ::testing::Values(
        FolderCase{"own_writable_folder", [](const fs::path& p) { fs::create_directory(p); },
                   ProgramFolder::Usable},
        FolderCase{"missing", [](const fs::path&) {}, ProgramFolder::Missing},
        FolderCase{"file_not_folder", [](const fs::path& p) { std::ofstream(p) << "x"; },
                   ProgramFolder::Missing},
        // Also for root, who could write there: the folder was made read-only
        // on purpose.
        FolderCase{"read_only_folder",
                   [](const fs::path& p) {
                       fs::create_directory(p);
                       fs::permissions(p, fs::perms::owner_write, fs::perm_options::remove);
                   },
                   ProgramFolder::NotWritable, false, true},
        FolderCase{"someone_elses_folder",
                   [](const fs::path& p) {
                       fs::create_directory(p);
#ifndef _WIN32
                       ASSERT_EQ(::chown(p.c_str(), kNobody, kNobody), 0);
#endif
                   },
                   ProgramFolder::OtherOwner, true, true},
        FolderCase{"link_to_a_system_folder",
                   [](const fs::path& p) { fs::create_directory_symlink("/usr/bin", p); },
                   ProgramFolder::SystemFolder, false, true}),
    CaseName());

struct SystemFolderCase {
    const char* name;
    const char* folder;
};

class SystemFolderTest : public ::testing::TestWithParam<SystemFolderCase> {};

// Where installed programs live; root owns and may write them, and still no
// program of the package may put its data there.
TEST_P(SystemFolderTest, IsNeverTheDataFolder) {
    if (!fs::is_directory(GetParam().folder)) GTEST_SKIP() << "no such folder here";
    EXPECT_EQ(judgeProgramFolder(GetParam().folder), ProgramFolder::SystemFolder);
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(Folders, SystemFolderTest,
                         ::testing::Values(SystemFolderCase{"windows", "C:\\windows"},
                                           SystemFolderCase{"program_files", "C:\\Program Files"},
                                           SystemFolderCase{"in_program_files",
                                                            "C:\\Program Files\\Common Files"},
                                           SystemFolderCase{"letter_case_ignored",
                                                            "c:\\PROGRAM FILES"},
                                           SystemFolderCase{"disk_root", "C:\\"}),
                         CaseName());
#else
INSTANTIATE_TEST_SUITE_P(Folders, SystemFolderTest,
                         ::testing::Values(SystemFolderCase{"usr_bin", "/usr/bin"},
                                           SystemFolderCase{"usr_local_bin", "/usr/local/bin"},
                                           SystemFolderCase{"opt", "/opt"},
                                           SystemFolderCase{"root_folder", "/"},
                                           SystemFolderCase{"bin_through_its_link", "/bin"}),
                         CaseName());
#endif

using DataDirectoryTest = TempDirTest;

// A file where the user directory should be: nowhere to keep the log.
TEST_F(DataDirectoryTest, NeitherUsableIsAnError) {
    { std::ofstream(dir() / "blocked") << "x"; }
    const DataDirectoryChoice choice =
        chooseDataDirectory(dir() / "missing", dir() / "blocked" / "paylog");
    EXPECT_EQ(choice.directory, fs::path());
    EXPECT_EQ(choice.programFolder, ProgramFolder::Missing);
    EXPECT_TRUE(choice.error);
}

using ReadOnlyDiskFolderTest = SmallDiskTest;

TEST_F(ReadOnlyDiskFolderTest, FolderOnAReadOnlyDiskIsNotWritable) {
    fs::create_directory(dir() / "program");
    makeReadOnly();
    EXPECT_EQ(judgeProgramFolder(dir() / "program"), ProgramFolder::NotWritable);
}

}  // namespace
}  // namespace paylog::testing
