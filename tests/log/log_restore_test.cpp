// Putting a backup in the log's place: the log as it was is kept first, the
// backup must be sound, and nothing but a file (or nothing) under the log's
// name is ever replaced.

#include "log/log_restore.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "log/backup_files.h"
#include "log/log_backup.h"
#include "log/log_password.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using paylog::PrintTo;
namespace fs = std::filesystem;

const DateTime kNow = makeDateTime(2013, 7, 1, 9, 30, 5);

class RestoreTest : public OvertimeLogTest {
  protected:
    void SetUp() override {
        OvertimeLogTest::SetUp();
        // The backup: three days under the password "old".
        append({day(1), day(2), day(3)});
        ASSERT_TRUE(setLogPassword(store(), "", "old").ok());
        ASSERT_EQ(backupLog(store(), "old", systemDateTime()).status, BackupStatus::BackedUp);
        backup_ = folder() / u8"加班备份.edb";
        backupBytes_ = fileBytes(backup_);
        // The log now: five days under "pw".
        fs::remove(logPath());
        ASSERT_TRUE(createLog(store()).ok());
        append({day(1), day(2), day(3), day(4), day(5)});
        ASSERT_TRUE(setLogPassword(store(), "", "pw").ok());
        logBytes_ = fileBytes(logPath());
    }

    static LogRecord day(int32_t d) {
        LogRecord r;
        r.date = makeDateTime(2013, 6, d);
        r.g1 = d;
        return r;
    }
    fs::path folder() const { return dir_ / u8"数据库备份"; }
    fs::path keptPath() const { return folder() / u8"加班-恢复前-20130701-093005.edb"; }

    fs::path backup_;
    std::vector<uint8_t> backupBytes_;
    std::vector<uint8_t> logBytes_;
};

TEST_F(RestoreTest, KeepsTheLogFirstThenPutsTheBackupInItsPlace) {
    const RestoreResult result = restoreLog(store(), backup_, kNow, "old");
    ASSERT_TRUE(result.report.ok()) << result.report.store.detail;
    EXPECT_EQ(fileBytes(logPath()), backupBytes_);
    EXPECT_EQ(result.kept, keptPath());
    EXPECT_EQ(fileBytes(keptPath()), logBytes_);
    EXPECT_EQ(utf8(result.report.message), "已用备份“" + utf8Path(backup_) +
                                               "”恢复了加班记录。恢复前的加班记录已另存为“" +
                                               utf8Path(keptPath()) + "”，需要时可以再用它恢复。");
    // The restored log keeps its own password.
    EXPECT_EQ(tryLogPassword(store(), "old").access, LogAccess::Ok);
    EXPECT_EQ(records("old").size(), 3u);

    // Undone by restoring the kept copy.
    ASSERT_TRUE(restoreLog(store(), keptPath(), kNow + 1.0 / 24, "pw").report.ok());
    EXPECT_EQ(records("pw").size(), 5u);
}

TEST_F(RestoreTest, WithoutALogNothingIsKept) {
    fs::remove(logPath());
    const RestoreResult result = restoreLog(store(), backup_, kNow, "old");
    ASSERT_TRUE(result.report.ok());
    EXPECT_TRUE(result.kept.empty());
    EXPECT_EQ(fileBytes(logPath()), backupBytes_);
    EXPECT_EQ(utf8(result.report.message), "已用备份“" + utf8Path(backup_) + "”恢复了加班记录。");
    EXPECT_FALSE(fs::exists(keptPath()));
}

// A log the program cannot read any more is kept byte for byte: it may
// still hold something worth saving by hand.
TEST_F(RestoreTest, DamagedLogIsKeptAsItIs) {
    std::vector<uint8_t> damaged = logBytes_;
    damaged[damaged.size() / 2] ^= 0x5a;
    std::ofstream(logPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(damaged.data()),
               static_cast<std::streamsize>(damaged.size()));
    ASSERT_TRUE(restoreLog(store(), backup_, kNow, "old").report.ok());
    EXPECT_EQ(fileBytes(keptPath()), damaged);
    EXPECT_EQ(fileBytes(logPath()), backupBytes_);
}

TEST_F(RestoreTest, TwoRestoresInOneSecondKeepBothLogs) {
    ASSERT_TRUE(restoreLog(store(), backup_, kNow, "old").report.ok());
    const RestoreResult second = restoreLog(store(), keptPath(), kNow, "pw");
    ASSERT_TRUE(second.report.ok());
    EXPECT_EQ(second.kept, folder() / u8"加班-恢复前-20130701-093005-2.edb");
    EXPECT_EQ(fileBytes(second.kept), backupBytes_);
    EXPECT_EQ(fileBytes(logPath()), logBytes_);
}

// A log kept elsewhere through a link gets the backup in its file; the link
// stays a link.
TEST_F(RestoreTest, LinkedLogIsRestoredThroughItsLink) {
    PAYLOG_POSIX_ONLY("symbolic links");
    const fs::path elsewhere = dir_ / "synced";
    fs::create_directory(elsewhere);
    fs::rename(logPath(), elsewhere / "mine.edb");
    fs::create_symlink(elsewhere / "mine.edb", logPath());
    ASSERT_TRUE(restoreLog(store(), backup_, kNow, "old").report.ok());
    EXPECT_TRUE(fs::is_symlink(logPath()));
    EXPECT_EQ(fileBytes(elsewhere / "mine.edb"), backupBytes_);
    EXPECT_EQ(fileBytes(keptPath()), logBytes_);
}

struct UnusableBackupCase {
    const char* name;
    std::vector<uint8_t> (*spoil)(std::vector<uint8_t> sound);  // nullptr: no file
    const char* why;
};

class UnusableBackupTest : public RestoreTest,
                           public ::testing::WithParamInterface<UnusableBackupCase> {};

TEST_P(UnusableBackupTest, IsRefusedBeforeAnythingIsWritten) {
    const fs::path chosen = folder() / u8"加班备份-20130630.edb";
    if (GetParam().spoil) {
        const std::vector<uint8_t> bytes = GetParam().spoil(backupBytes_);
        std::ofstream(chosen, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    const RestoreResult result = restoreLog(store(), chosen, kNow, "old");
    EXPECT_FALSE(result.report.ok());
    EXPECT_EQ(utf8(result.report.message), "备份文件“" + utf8Path(chosen) + "”" + GetParam().why +
                                               "没有恢复，加班记录保持原样。");
    EXPECT_EQ(fileBytes(logPath()), logBytes_);
    EXPECT_FALSE(fs::exists(keptPath()));
}

INSTANTIATE_TEST_SUITE_P(Backups, UnusableBackupTest,
                         ::testing::Values(UnusableBackupCase{"damaged",
                                                              [](std::vector<uint8_t> b) {
                                                                  b[b.size() / 2] ^= 0x5a;
                                                                  return b;
                                                              },
                                                              "已损坏，无法使用。"},
                                           UnusableBackupCase{"cut_short",
                                                              [](std::vector<uint8_t> b) {
                                                                  b.resize(b.size() / 2);
                                                                  return b;
                                                              },
                                                              "已损坏，无法使用。"},
                                           UnusableBackupCase{"not_a_backup",
                                                              [](std::vector<uint8_t>) {
                                                                  const std::string text = "notes";
                                                                  return std::vector<uint8_t>(
                                                                      text.begin(), text.end());
                                                              },
                                                              "不是加班记录的备份，无法使用。"}),
                         CaseName());

// The backup is read before anything changes: with a password that does not
// open it, the caller is to ask for its own.
TEST_F(RestoreTest, PasswordThatDoesNotOpenTheBackupChangesNothing) {
    const RestoreResult result = restoreLog(store(), backup_, kNow, "pw");
    EXPECT_TRUE(result.needsPassword);
    EXPECT_TRUE(result.report.message.empty());
    EXPECT_EQ(fileBytes(logPath()), logBytes_);
    EXPECT_FALSE(fs::exists(keptPath()));
}

// A backup with days no entry could have made (put there by hand, or
// crafted) never takes the log's place; the first such day is named.
TEST_F(RestoreTest, BackupWithADayBeyondTheRulesIsRefusedAndTheDayNamed) {
    const fs::path chosen = folder() / u8"加班备份-20130630.edb";
    LogRecord beyond = day(2);
    beyond.weekday = weekdayName(weekdayOf(beyond.date));
    beyond.g1 = 30;
    LogRecord eighthDay = day(3);
    eighthDay.weekday = "星期八"_gbk;
    {
        RecordStore forged(folder(), KdfLimits::forTests());
        ASSERT_TRUE(createLog(forged).ok());
        fs::rename(folder() / u8"加班.EDB", chosen);
        ASSERT_TRUE(forged.openTableFile(chosen, ""));
        for (const LogRecord& r : {day(1), beyond, eighthDay})
            ASSERT_TRUE(forged.addRecord(logRecordValues(r)));
        forged.closeTable();
    }
    const RestoreResult result = restoreLog(store(), chosen, kNow, "");
    EXPECT_FALSE(result.report.ok());
    EXPECT_EQ(utf8(result.report.message),
              "“" + utf8Path(chosen) +
                  "”中2013年6月2日的记录有误：G1时数“30”超出一天的范围（-24到24小时）"
                  "（另有1条记录也有误）。没有恢复，加班记录保持原样。");
    EXPECT_EQ(fileBytes(logPath()), logBytes_);
    EXPECT_FALSE(fs::exists(keptPath()));
}

TEST_F(RestoreTest, FolderUnderTheLogsNameIsLeftAloneAndNamed) {
    fs::remove(logPath());
    fs::create_directory(dir_ / u8"加班.edb");
    const RestoreResult result = restoreLog(store(), backup_, kNow, "old");
    EXPECT_FALSE(result.report.ok());
    EXPECT_NE(utf8(result.report.message).find("是一个文件夹"), std::string::npos)
        << utf8(result.report.message);
    EXPECT_TRUE(fs::is_directory(dir_ / u8"加班.edb"));
    EXPECT_FALSE(fs::exists(keptPath()));
}

TEST_F(RestoreTest, LogHeldByAnotherRunningCopyWaitsForIt) {
    RecordStore other(dir_, KdfLimits::forTests());
    ASSERT_TRUE(other.openTable(logTableName(), "pw", /*readOnly=*/true));
    store().setLockWait(std::chrono::milliseconds(20));
    const RestoreResult result = restoreLog(store(), backup_, kNow, "old");
    EXPECT_EQ(result.report.store.status, StoreStatus::Busy);
    EXPECT_EQ(
        result.report.message.rfind("加班记录文件“加班.edb”正被另一个运行中的本程序使用"_gbk, 0),
        0u);
    EXPECT_EQ(fileBytes(logPath()), logBytes_);
    other.closeTable();
    EXPECT_TRUE(restoreLog(store(), backup_, kNow, "old").report.ok());
}

}  // namespace
}  // namespace paylog
