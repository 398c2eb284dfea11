// The user's arrangement file in the data folder: used when it is right,
// reported and left out entirely when it is not.

#include "calendar/user_arrangements.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "calendar/arrangement_file.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace paylog {
namespace {

constexpr std::string_view kGood2027 =
    "date,kind,holiday\n2027-02-05,休息,春节\n2027-02-06,休息,春节\n2027-02-20,上班,春节\n";
constexpr std::string_view kWrongThirdLine =
    "date,kind,holiday\n2027-02-05,休息,春节\n2027-02-30,休息,春节\n";

enum class Put { Nothing, File, Folder, HugeFile, Fifo, DanglingLink, DeviceLink };

struct FileCase {
    const char* name;
    Put put;
    const char* fileName;  // UTF-8
    std::string_view content;
    bool uses2027;
    const char* problemSays;  // UTF-8; nullptr: no problem
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class UserArrangementsTest : public testing::TempDirTest,
                             public ::testing::WithParamInterface<FileCase> {};

TEST_P(UserArrangementsTest, UsesARightFileAndReportsAnyOther) {
    const FileCase& c = GetParam();
    const std::filesystem::path file = dir() / pathFromUtf8(c.fileName);
    switch (c.put) {
        case Put::Nothing:
            break;
        case Put::File:
            testing::writeBytes(file, std::string(c.content));
            break;
        case Put::Folder:
            std::filesystem::create_directory(file);
            break;
        case Put::HugeFile:
            testing::writeBytes(
                file, std::string(c.content) + std::string(kMaxArrangementFileBytes, '\n'));
            break;
#ifdef _WIN32
        case Put::Fifo:
        case Put::DanglingLink:
        case Put::DeviceLink:
            GTEST_SKIP() << "a FIFO or a link";
#else
        case Put::Fifo:
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
            break;
        case Put::DanglingLink:
            std::filesystem::create_symlink(dir() / "gone" / u8"调休安排.csv", file);
            break;
        case Put::DeviceLink:
            std::filesystem::create_symlink("/dev/zero", file);
            break;
#endif
    }
    const UserArrangements read = readUserArrangements(dir());
    EXPECT_EQ(read.arrangements.coversYear(2027), c.uses2027);
    EXPECT_TRUE(read.arrangements.coversYear(2026)) << "the shipped years stay";
    if (!c.problemSays) {
        EXPECT_EQ(utf8(read.problem), "");
        return;
    }
    const std::string problem = utf8(read.problem);
    EXPECT_NE(problem.find(c.problemSays), std::string::npos) << problem;
    EXPECT_NE(problem.find("整个文件未被使用"), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UserArrangementsTest,
    ::testing::Values(
        FileCase{"NoFileKeepsTheShippedYears", Put::Nothing, "调休安排.csv", "", false, nullptr},
        FileCase{"RightFileAddsItsYear", Put::File, "调休安排.csv", kGood2027, true, nullptr},
        FileCase{"NameInCapitalsIsTheSameFile", Put::File, "调休安排.CSV", kGood2027, true,
                 nullptr},
        FileCase{"WrongLineIsNamedAndNothingUsed", Put::File, "调休安排.csv", kWrongThirdLine,
                 false, "调休安排.csv 第3行：日期“2027-02-30”不是有效日期"},
        // Said in words, not in the system's English.
        FileCase{"FolderUnderTheNameIsReported", Put::Folder, "调休安排.csv", "", false,
                 "调休安排.csv 无法读取（是一个文件夹）"},
        FileCase{"PipeUnderTheNameIsNotWaitedFor", Put::Fifo, "调休安排.csv", "", false,
                 "调休安排.csv 无法读取（不是普通文件）"},
        FileCase{"LinkToNothingIsReported", Put::DanglingLink, "调休安排.csv", "", false,
                 "调休安排.csv 无法读取（符号链接指向的文件不存在）"},
        FileCase{"DeviceBehindALinkIsNotRead", Put::DeviceLink, "调休安排.csv", "", false,
                 "调休安排.csv 无法读取（不是普通文件）"},
        FileCase{"HugeFileIsNotRead", Put::HugeFile, "调休安排.csv", kGood2027, false, "太大"}),
    CaseName());

}  // namespace
}  // namespace paylog
