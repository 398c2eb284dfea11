// When the file system refuses a save, the user reads what failed, the
// cause in words and what to do about it; never the system's English text.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "log/day_edits.h"
#include "log/record_day.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"

namespace paylog {
namespace {

using paylog::PrintTo;

struct RefusalCase {
    const char* name;
    FileOp refused;
    int error;
    bool recording;       // else deleting the recorded day
    const char* message;  // "DIR" stands for the data folder
};

class RefusedSaveTest : public OvertimeLogTest,
                        public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedSaveTest, SaysWhatFailedTheCauseAndWhatToDo) {
    const RefusalCase& c = GetParam();
    LogRecord r;
    r.date = makeDateTime(2013, 6, 3);
    r.g1 = 2;
    append({r});
    RecordStore failing(dir_, KdfLimits::forTests(),
                        std::make_shared<FailingFileLayer>(c.refused, 1, c.error));
    const Text message =
        c.recording
            ? recordDay(failing, "", {makeDateTime(2013, 6, 4), EntryKind::G1, Text("2"), false})
                  .report.message
            : deleteDay(failing, "", r.date).report.message;
    // "DIR/" is the folder with the system's own separator after it.
    std::string expected = c.message;
    const std::string folderAndSeparator = utf8Path(dir_ / "x");
    for (size_t at; (at = expected.find("DIR/")) != std::string::npos;)
        expected.replace(at, 4, folderAndSeparator.substr(0, folderAndSeparator.size() - 1));
    for (size_t at; (at = expected.find("DIR")) != std::string::npos;)
        expected.replace(at, 3, utf8Path(dir_));
    EXPECT_EQ(utf8(message), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedSaveTest,
    ::testing::Values(
        // The recording keeps its own first words.
        RefusalCase{"recording_on_a_full_disk", FileOp::Write, ENOSPC, true,
                    "加班记录添加失败！无法保存加班记录文件“DIR/加班.EDB”：磁盘已满。"
                    "请在磁盘上腾出空间，然后再试。"},
        RefusalCase{"recording_in_a_folder_that_refuses_new_files", FileOp::CreateNew, EACCES, true,
                    "加班记录添加失败！无法保存加班记录文件“DIR/加班.EDB”：文件夹不能写入。"
                    "请确认文件夹“DIR”属于你并且可以写入。"},
        RefusalCase{"deleting_on_a_read_only_disk", FileOp::CreateNew, EROFS, false,
                    "删除记录失败！无法保存加班记录文件“DIR/加班.EDB”：磁盘是只读的。"
                    "请把数据放到可以写入的磁盘上，或重新以可写方式挂载该磁盘。"}),
    CaseName());

// Something else under the lock file's name: the lock file is named, never
// the log, which is not what is in the way. Nothing is saved.
TEST_F(OvertimeLogTest, ThingUnderTheLockFilesNameIsNamedNotTheLog) {
    const std::filesystem::path lock = dir_ / u8"加班.EDB.lock";
    const DayEntry entry{makeDateTime(2013, 6, 4), EntryKind::G1, Text("2"), false};
    struct Occupant {
        void (*make)(const std::filesystem::path& at);
        const char* reason;
    };
    std::vector<Occupant> occupants = {
        {[](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
         "是一个文件夹"}};
#ifndef _WIN32  // a name is a link only on POSIX systems
    occupants.push_back({[](const std::filesystem::path& at) {
                             std::filesystem::create_symlink("elsewhere.lock", at);
                         },
                         "不是普通文件"});
#endif
    for (const Occupant& occupant : occupants) {
        occupant.make(lock);
        EXPECT_EQ(utf8(recordDay(store(), "", entry).report.message),
                  "无法使用加班记录的锁文件“" + utf8Path(lock) + "”：" + occupant.reason +
                      "。请把它移走或改名，然后再试。");
        std::filesystem::remove(lock);
    }
    EXPECT_TRUE(records().empty());
}

}  // namespace
}  // namespace paylog
