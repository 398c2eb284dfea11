/*
 * Tests what stands between the program and its log: creating and finding the log, trying a
 * password with tryLogPassword, and the message describeLogProblem gives for each StoreStatus.
 * Each failed try must report the problem with the file's full name and leave the file's bytes as
 * they were. Fixtures remove, damage or replace the log after the base setup.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "log/log_password.h"
#include "log/log_problem.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using paylog::PrintTo;

// Each test starts with no log, as on a first run.
class FreshDataDirTest : public OvertimeLogTest {
  protected:
    void SetUp() override {
        OvertimeLogTest::SetUp();
        std::filesystem::remove(logPath());
    }
};

TEST_F(FreshDataDirTest, CreatedLogHasTheTenFieldsAndNoPassword) {
    EXPECT_FALSE(logExists(store()));
    ASSERT_TRUE(createLog(store()).ok());
    EXPECT_TRUE(logExists(store()));
    ASSERT_TRUE(store().openTable(logTableName(), "").ok());
    EXPECT_EQ(store().recordCount(), 0);
    const std::vector<FieldInfo>& fields = store().fields();
    ASSERT_EQ(fields.size(), kLogFieldCount);
    // The names are compared after gbk(), since the stored field names are GBK.
    const char* names[] = {"日期", "G1",   "G2",   "G3",   "事假",
                           "病假", "备注", "星期", "夜班", "旷工"};
    for (std::size_t i = 0; i < kLogFieldCount; ++i) EXPECT_EQ(fields[i].name, gbk(names[i]));
    EXPECT_EQ(fields[0].kind, FieldKind::Date);
    EXPECT_EQ(fields[6].kind, FieldKind::GbkText);
    // The remark field holds at most 20 and the weekday field at most 6.
    EXPECT_EQ(fields[6].maxLength, 20);
    EXPECT_EQ(fields[7].kind, FieldKind::GbkText);
    EXPECT_EQ(fields[7].maxLength, 6);
    EXPECT_EQ(fields[9].kind, FieldKind::Integer);
    store().closeTable();
}

TEST_F(FreshDataDirTest, FirstStartSetsTheTypedPassword) {
    ASSERT_TRUE(createLog(store()).ok());
    ASSERT_TRUE(setLogPassword(store(), "", "secret").ok());
    EXPECT_EQ(tryLogPassword(store(), "secret").access, LogAccess::Ok);
    // Once a password is set, the empty one is refused.
    EXPECT_EQ(tryLogPassword(store(), "").access, LogAccess::WrongPassword);
}

// A file named with upper-case EDB counts as the log, whatever the file system's case rule.
TEST_F(FreshDataDirTest, LogNamedInOtherLetterCaseIsTheLog) {
    const std::filesystem::path other = dir_ / u8"加班.EDB";
    std::ofstream(other) << "x";
    EXPECT_TRUE(logExists(store()));
}

// A folder under the log's name counts as present, so createLog refuses and the folder stays.
TEST_F(FreshDataDirTest, DirectoryInTheLogsPlaceIsNeverReplaced) {
    std::filesystem::create_directory(dir_ / u8"加班.edb");
    EXPECT_TRUE(logExists(store()));
    EXPECT_FALSE(createLog(store()).ok());
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / u8"加班.edb"));
}

TEST_F(OvertimeLogTest, CreateNeverOverwritesAnExistingLog) {
    LogRecord r;
    r.date = makeDateTime(2013, 6, 23);
    append({r});
    EXPECT_FALSE(createLog(store()).ok());
    EXPECT_EQ(records().size(), 1u);
}

// protect() sets logPassword only when it is not empty; typed is what the user enters.
struct TryCase {
    const char* name;
    TextView logPassword;
    TextView typed;
    LogAccess access;
};

class TryPasswordTest : public OvertimeLogTest, public ::testing::WithParamInterface<TryCase> {};

TEST_P(TryPasswordTest, OpensOnlyWithTheLogsPassword) {
    if (!GetParam().logPassword.empty()) protect(GetParam().logPassword);
    const PasswordTry answer = tryLogPassword(store(), GetParam().typed);
    EXPECT_EQ(answer.access, GetParam().access);
    EXPECT_TRUE(answer.message.empty());  // a wrong password just asks again
    // The table is closed again after the try, whatever the answer.
    EXPECT_FALSE(store().isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, TryPasswordTest,
    ::testing::Values(TryCase{"protected_right", "pw", "pw", LogAccess::Ok},
                      TryCase{"protected_wrong", "pw", "pW", LogAccess::WrongPassword},
                      TryCase{"protected_empty_refused", "pw", "", LogAccess::WrongPassword},
                      TryCase{"unprotected_empty", "", "", LogAccess::Ok},
                      TryCase{"unprotected_refuses_any_text", "", "pw", LogAccess::WrongPassword}),
    CaseName());

// No backup yet: none is offered.
TEST_F(DamagedLogTest, DamagedLogIsNamedInFullAndLeftUntouched) {
    const PasswordTry answer = tryLogPassword(store(), "");
    EXPECT_EQ(answer.access, LogAccess::Unreadable);
    // The message is built from GBK pieces, with the log's full path between them, converted from
    // its UTF-8 form.
    EXPECT_EQ(answer.message, joinTexts({"加班记录文件“加班.edb”已损坏，无法读取。该文件“"_gbk,
                                         gbk(utf8Path(logPath())), "”保持原样未被改动。"_gbk}));
    EXPECT_EQ(fileBytes(logPath()), damaged_);
}

// A backup copied into the backup folder makes the message offer a restore, with a date matching
// the copy's -20130622 name suffix.
TEST_F(DamagedLogTest, BackupIsOfferedWithItsDateOnceThereIsOne) {
    const std::filesystem::path folder = dir_ / u8"数据库备份";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(logPath(), folder / u8"加班备份-20130622.edb");
    const PasswordTry answer = tryLogPassword(store(), "");
    EXPECT_NE(
        answer.message.find("可以在“设置”页用“从备份恢复…”换回最近的备份（2013年6月22日）"_gbk),
        Text::npos)
        << utf8(answer.message);
}

// Some other program's file under the log's name.
class ForeignFileTest : public OvertimeLogTest {
  protected:
    void SetUp() override {
        OvertimeLogTest::SetUp();
        // Plain text in the log's place, so the file is not a store file at all.
        std::ofstream(logPath(), std::ios::trunc) << "[section]\nkey=value\n";
        foreign_ = fileBytes(logPath());
    }
    std::vector<uint8_t> foreign_;
};

TEST_F(ForeignFileTest, ForeignFileIsReportedAndLeftUntouched) {
    const PasswordTry answer = tryLogPassword(store(), "");
    EXPECT_EQ(answer.access, LogAccess::Unreadable);
    EXPECT_EQ(answer.message.rfind("文件“加班.edb”不是加班记录文件，无法读取。"_gbk, 0), 0u);
    EXPECT_NE(answer.message.find(gbk(utf8Path(logPath()))), Text::npos);
    EXPECT_EQ(fileBytes(logPath()), foreign_);
}

TEST_F(OvertimeLogTest, LogHeldByAnotherRunningCopyIsBusy) {
    RecordStore other(dir_, KdfLimits::forTests());
    ASSERT_TRUE(other.openTable(logTableName(), "").ok());
    // The other store holds its lock until closeTable, so a short wait reaches Busy quickly. Once
    // it closes, the same try succeeds.
    store().setLockWait(std::chrono::milliseconds(20));  // held until let go: no use waiting
    const PasswordTry answer = tryLogPassword(store(), "");
    EXPECT_EQ(answer.access, LogAccess::Busy);
    EXPECT_EQ(answer.message,
              "加班记录文件“加班.edb”正被另一个运行中的本程序使用，请先关闭那个程序再试。"_gbk);
    other.closeTable();
    EXPECT_EQ(tryLogPassword(store(), "").access, LogAccess::Ok);
}

TEST_F(RemovedLogTest, TryingAPasswordOnAVanishedLogSaysItIsMissing) {
    const PasswordTry answer = tryLogPassword(store(), "");
    EXPECT_EQ(answer.access, LogAccess::Missing);
    EXPECT_FALSE(answer.message.empty());
}

struct ProblemCase {
    const char* name;
    StoreResult result;
    const char* message;
};

// A store on a folder that need not exist: only the file names are asked for.
class DescribeLogProblemTest : public ::testing::TestWithParam<ProblemCase> {
  protected:
    RecordStore store_{u8"/srv/薪资", KdfLimits::forTests()};
};

TEST_P(DescribeLogProblemTest, SaysWhatWentWrongAndWhatToDo) {
    // A file in the folder is named with the system's own separator.
    std::string expected = GetParam().message;
    // Appending an empty path adds a trailing separator, giving the folder in the system's form.
    // Each "/srv/薪资/" in the expected text is replaced by it, and the search resumes past the
    // replacement.
    const std::string inFolder = utf8Path(std::filesystem::path(u8"/srv/薪资") / "");
    for (size_t at = 0; (at = expected.find("/srv/薪资/", at)) != std::string::npos;
         at += inFolder.size())
        expected.replace(at, std::string("/srv/薪资/").size(), inFolder);
    EXPECT_EQ(utf8(describeLogProblem(store_, GetParam().result)), expected);
}

// Messages name the file by its full path, spelled 加班.EDB, and open with 加班.edb. fileError builds
// an IoError result from an errno, an action and the system's text, and EACCES reads differently
// for reading and for writing.
INSTANTIATE_TEST_SUITE_P(
    Statuses, DescribeLogProblemTest,
    ::testing::Values(
        ProblemCase{"ok_says_nothing", {StoreStatus::Ok, {}}, ""},
        ProblemCase{"missing",
                    {StoreStatus::Missing, {}},
                    "找不到加班记录文件“加班.edb”。它应在数据文件夹“/srv/薪资”中。"
                    "重新启动本程序会新建一个空的记录文件。"},
        ProblemCase{"not_a_log",
                    {StoreStatus::NotALog, {}},
                    "文件“加班.edb”不是加班记录文件，无法读取。"
                    "该文件“/srv/薪资/加班.EDB”保持原样未被改动。"},
        ProblemCase{"newer_format",
                    {StoreStatus::NewerFormat, {}},
                    "加班记录文件“加班.edb”由更新版本的程序写入，无法读取。"
                    "该文件“/srv/薪资/加班.EDB”保持原样未被改动。请使用新版本的程序。"},
        ProblemCase{"damaged",
                    {StoreStatus::Damaged, "the checksum does not match"},
                    "加班记录文件“加班.edb”已损坏，无法读取。"
                    "该文件“/srv/薪资/加班.EDB”保持原样未被改动。"},
        ProblemCase{"wrong_password",
                    {StoreStatus::WrongPassword, {}},
                    "密码不正确，无法打开加班记录文件“加班.edb”。"},
        ProblemCase{"busy",
                    {StoreStatus::Busy, {}},
                    "加班记录文件“加班.edb”正被另一个运行中的本程序使用，请先关闭那个程序再试。"},
        // The system's English text stays out of the message.
        ProblemCase{"disk_full",
                    fileError(ENOSPC, FileAction::Write, "write failed: No space left on device"),
                    "无法保存加班记录文件“/srv/薪资/加班.EDB”：磁盘已满。"
                    "请在磁盘上腾出空间，然后再试。"},
        ProblemCase{"folder_in_the_way",
                    fileError(EISDIR, FileAction::Read, "read failed: Is a directory"),
                    "无法读取加班记录文件“/srv/薪资/加班.EDB”：是一个文件夹。"
                    "请把它移走或改名，然后再试。"},
        ProblemCase{"no_read_permission",
                    fileError(EACCES, FileAction::Read, "open failed: Permission denied"),
                    "无法读取加班记录文件“/srv/薪资/加班.EDB”：没有读取权限。"
                    "请确认该文件属于你并且可以读取（例如在终端中执行 chmod u+r 加文件名）。"},
        ProblemCase{"folder_not_writable",
                    fileError(EACCES, FileAction::Write, "create failed: Permission denied"),
                    "无法保存加班记录文件“/srv/薪资/加班.EDB”：文件夹不能写入。"
                    "请确认文件夹“/srv/薪资”属于你并且可以写入。"},
        ProblemCase{"io_error_without_errno",
                    {StoreStatus::IoError, {}},
                    "无法读取加班记录文件“/srv/薪资/加班.EDB”。"
                    "请确认文件夹“/srv/薪资”可以写入、磁盘没有写满，然后再试。"}),
    CaseName());

}  // namespace
}  // namespace paylog
