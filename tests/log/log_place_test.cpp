// What stands at the log's name is looked at before the log is opened, so
// that a folder, a link to nothing or a pipe under that name is named to the
// user instead of being asked a password for again and again, or replaced.

#include "log/log_place.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>

#include "core/file_names.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using paylog::PrintTo;
namespace fs = std::filesystem;

struct PlaceCase {
    const char* name;
    void (*make)(const fs::path& dir);  // in a folder without a log
    LogPlace place;
    const char* occupant;  // the name found, in its own spelling
};

class LogPlaceTest : public OvertimeLogTest, public ::testing::WithParamInterface<PlaceCase> {
  protected:
    void SetUp() override {
        OvertimeLogTest::SetUp();
        fs::remove(logPath());
    }
};

TEST_P(LogPlaceTest, TellsWhatStandsAtTheLogsName) {
    const std::string_view name = GetParam().name;
    if (name.starts_with("link") || name == "pipe") PAYLOG_POSIX_ONLY("links and FIFOs");
    GetParam().make(dir_);
    const LogPlaceCheck check = checkLogPlace(store());
    EXPECT_EQ(check.place, GetParam().place);
    EXPECT_EQ(check.path, dir_ / pathFromUtf8(GetParam().occupant));
    EXPECT_EQ(logExists(store()), GetParam().place != LogPlace::Missing);
    EXPECT_EQ(describeLogPlace(check).empty(),
              GetParam().place == LogPlace::File || GetParam().place == LogPlace::Missing);
}

INSTANTIATE_TEST_SUITE_P(
    Places, LogPlaceTest,
    ::testing::Values(
        PlaceCase{"nothing", [](const fs::path&) {}, LogPlace::Missing, "加班.EDB"},
        PlaceCase{"file", [](const fs::path& d) { std::ofstream(d / u8"加班.EDB") << "x"; },
                  LogPlace::File, "加班.EDB"},
        PlaceCase{"link_to_a_file",
                  [](const fs::path& d) {
                      std::ofstream(d / "real.edb") << "x";
                      fs::create_symlink("real.edb", d / u8"加班.edb");
                  },
                  LogPlace::File, "加班.edb"},
        PlaceCase{"folder_in_lower_case",
                  [](const fs::path& d) { fs::create_directory(d / u8"加班.edb"); }, LogPlace::Folder,
                  "加班.edb"},
        PlaceCase{"link_to_nothing",
                  [](const fs::path& d) { fs::create_symlink("gone.edb", d / u8"加班.EDB"); },
                  LogPlace::DanglingLink, "加班.EDB"},
        PlaceCase{"link_to_itself",
                  [](const fs::path& d) { fs::create_symlink("加班.EDB", d / u8"加班.EDB"); },
                  LogPlace::LinkLoop, "加班.EDB"},
        PlaceCase{"pipe",
                  [](const fs::path& d) {
#ifdef _WIN32
                      (void)d;
#else
                      ::mkfifo((d / u8"加班.EDB").c_str(), 0600);
#endif
                  },
                  LogPlace::NotAFile, "加班.EDB"}),
    CaseName());

// Root may read any file, so the check runs as nobody where the test is root.
#ifndef _WIN32  // permissions checked as another user, in a forked child
TEST_F(OvertimeLogTest, FileTheUserMayNotReadIsToldApart) {
    fs::permissions(logPath(), fs::perms::none);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            // The test folder is root's: nobody needs a way in.
            fs::permissions(dir_, fs::perms::all);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
        }
        RecordStore store(dir_, KdfLimits::forTests());
        _exit(checkLogPlace(store).place == LogPlace::NoReadPermission ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

TEST_F(OvertimeLogTest, EachPlaceIsNamedWithWhatToDo) {
    PAYLOG_POSIX_ONLY("symbolic links");
    fs::remove(logPath());
    fs::create_symlink(dir_ / "gone.edb", dir_ / u8"加班.EDB");
    EXPECT_EQ(utf8(describeLogPlace(checkLogPlace(store()))),
              "加班记录文件“" + utf8Path(dir_ / u8"加班.EDB") + "”是一个符号链接，它指向的“" +
                  utf8Path(dir_ / "gone.edb") +
                  "”不存在。请让链接指向加班记录文件，或删除这个链接，然后重新启动本程序。");
    fs::remove(dir_ / u8"加班.EDB");
    fs::create_directory(dir_ / u8"加班.edb");
    EXPECT_EQ(utf8(describeLogPlace(checkLogPlace(store()))),
              "加班记录文件“" + utf8Path(dir_ / u8"加班.edb") +
                  "”是一个文件夹，不是文件，无法读取。请把这个文件夹移走或改名，"
                  "然后重新启动本程序。");
}

}  // namespace
}  // namespace paylog
