/*
 * Checks the once-a-day backup of the password-protected overtime log. backupDayNumber reduces a
 * DateTime to a day number, and shouldBackup compares the backup file's day with today's.
 * backupLog then makes the backup folder, writes the copy and reports a BackupResult. The
 * BackupTest fixture protects the log with "pw", adds records whose G1 hours equal their day of
 * June, and reads a backup back as a store of its own to see which days it holds. Write times are
 * moved by hand to make a backup a day old, and fault-injecting file layers fail single operations
 * to show that a good earlier backup survives.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/safe_file.h"
#include "log/log_backup.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"
#include "tests/support/recording_file_layer.h"
#include "tests/support/unsynced_file_layer.h"

namespace paylog {
namespace {

using paylog::PrintTo;

// One row per case: x is the DateTime passed in and day the number expected back, year*10000 +
// month*100 + day, so 2013-12-31 gives 20131231.
struct DayNumberCase {
    const char* name;
    DateTime x;
    int32_t day;
};

class BackupDayNumberTest : public ::testing::TestWithParam<DayNumberCase> {};

// Time of day is dropped: 23:59:59 on June 23rd still gives 20130623.
TEST_P(BackupDayNumberTest, IsYearMonthDay) {
    EXPECT_EQ(backupDayNumber(GetParam().x), GetParam().day);
}

// The last row gives kMinDateTime's number, 1000101 (year 100, January 1st), lower than any real
// day's. fileWriteTime returns kMinDateTime for a missing file, so a missing backup counts as the
// oldest day.
INSTANTIATE_TEST_SUITE_P(
    Days, BackupDayNumberTest,
    ::testing::Values(
        DayNumberCase{"midsummer", makeDateTime(2013, 6, 23), 20130623},
        DayNumberCase{"late_evening", makeDateTime(2013, 6, 23, 23, 59, 59), 20130623},
        DayNumberCase{"two_digit_month_and_day", makeDateTime(2013, 12, 31), 20131231},
        DayNumberCase{"new_year", makeDateTime(2014, 1, 1), 20140101},
        DayNumberCase{"missing_file", kMinDateTime, 1000101}),
    CaseName());

// records is the log's record count and written the backup file's write time; due is the answer
// expected at the fixed now below.
struct DueCase {
    const char* name;
    int32_t records;
    DateTime written;
    bool due;
};

class ShouldBackupTest : public ::testing::TestWithParam<DueCase> {};

// A backup is due only when the log has a record and the backup's day number is below today's.
// 20130622 and 20120623 are both below 20130623, but a write earlier today is not, nor is one in
// the future (20130624). With no records nothing is due, even with no backup at all.
TEST_P(ShouldBackupTest, OncePerDayOfALogWithRecords) {
    const DateTime now = makeDateTime(2013, 6, 23, 18, 0);
    EXPECT_EQ(shouldBackup(GetParam().records, GetParam().written, now), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(
    Decisions, ShouldBackupTest,
    ::testing::Values(DueCase{"empty_log_never", 0, kMinDateTime, false},
                      DueCase{"no_backup_yet", 1, kMinDateTime, true},
                      DueCase{"written_yesterday_evening", 5, makeDateTime(2013, 6, 22, 23, 59),
                              true},
                      DueCase{"written_last_year_same_day", 5, makeDateTime(2012, 6, 23), true},
                      DueCase{"written_this_morning", 5, makeDateTime(2013, 6, 23, 0, 1), false},
                      DueCase{"written_tomorrow", 5, makeDateTime(2013, 6, 24), false}),
    CaseName());

// Builds a time_t from local calendar fields in std::tm's form (years since 1900, months from 0).
// tm_isdst = -1 lets mktime work out daylight saving, so 08:30:05 stays 08:30:05 local in any
// season.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900, t.tm_mon = month - 1, t.tm_mday = day;
    t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second, t.tm_isdst = -1;
    return std::mktime(&t);
}

// Goes through system_clock because file_clock keeps its own epoch; from_sys converts between
// them.
void setWriteTime(const std::filesystem::path& p, std::time_t when) {
    std::filesystem::last_write_time(
        p, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(when)));
}

// fileWriteTime reads the write time as local calendar time to the second, and gives kMinDateTime
// when the file does not exist.
TEST_F(OvertimeLogTest, WriteTimeReadsAsLocalTime) {
    const auto file = dir_ / "stamp";
    std::ofstream(file) << "x";
    setWriteTime(file, localTime(2013, 6, 23, 8, 30, 5));
    EXPECT_EQ(fileWriteTime(file), makeDateTime(2013, 6, 23, 8, 30, 5));
    EXPECT_EQ(fileWriteTime(dir_ / "no such file"), kMinDateTime);
}

class BackupTest : public OvertimeLogTest {
  protected:
    // Every backup test works on a log protected with "pw", so backupLog must be given that
    // password to read it.
    void SetUp() override {
        OvertimeLogTest::SetUp();
        protect("pw");
    }
    // G1 hours equal the day, so the G1 values read back from a backup tell which days it copied.
    void appendDay(int32_t day) {
        LogRecord r;
        r.date = makeDateTime(2013, 6, day);
        r.g1 = day;
        append({r}, "pw");
    }
    std::filesystem::path folder() const { return dir_ / u8"数据库备份"; }
    // Names in the backup folder.
    std::vector<std::string> entriesOf(const std::filesystem::path& in) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(in))
            names.push_back(utf8Path(e.path().filename()));
        // directory_iterator has no set order; sorting lets the list be compared with a sorted
        // expectation.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path file() const { return folder() / u8"加班备份.edb"; }
    // The backup's records, read as a log of its own with the log's password.
    std::vector<int32_t> backupHours() {
        RecordStore backup(folder(), KdfLimits::forTests());
        std::vector<int32_t> hours;
        // The last argument opens the table read-only under its GBK name. If it cannot be opened,
        // the test fails and an empty list is returned.
        const StoreResult opened = backup.openTable("加班备份"_gbk, "pw", true);
        EXPECT_TRUE(opened.ok()) << opened.detail;
        if (!opened) return hours;
        EXPECT_EQ(backup.fields().size(), kLogFieldCount);
        // Counts down the records while skipRecord moves on after each read, so each record is
        // read once, in store order.
        for (int32_t i = backup.recordCount(); i > 0; --i, backup.skipRecord()) {
            hours.push_back(backup.readInt(fieldName(LogField::G1)));
        }
        backup.closeTable();
        return hours;
    }
};

// An empty log is turned down before anything is written, so not even the backup folder appears.
TEST_F(BackupTest, EmptyLogIsNeverBackedUpAndMakesNoFolder) {
    const BackupResult result = backupLog(store(), "pw", systemDateTime());
    EXPECT_EQ(result.status, BackupStatus::NotDue);
    EXPECT_TRUE(result.report.message.empty());
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

TEST_F(BackupTest, TwoExitsOnOneDayMakeOneBackup) {
    appendDay(3);
    const BackupResult first = backupLog(store(), "pw", systemDateTime());
    EXPECT_EQ(first.status, BackupStatus::BackedUp);
    EXPECT_EQ(first.report.message, "数据库已备份。"_gbk);
    EXPECT_EQ(backupHours(), std::vector<int32_t>{3});

    // The backup made a moment ago carries today's write time, so the second call is not due and
    // the backup still holds day 3 only.
    appendDay(4);
    const BackupResult second = backupLog(store(), "pw", systemDateTime());
    EXPECT_EQ(second.status, BackupStatus::NotDue);
    EXPECT_TRUE(second.report.message.empty());
    EXPECT_EQ(backupHours(), std::vector<int32_t>{3});
}

TEST_F(BackupTest, YesterdaysBackupIsReplaced) {
    appendDay(3);
    ASSERT_EQ(backupLog(store(), "pw", systemDateTime()).status, BackupStatus::BackedUp);
    // Moving the write time back a day makes this yesterday's backup, so the next call replaces it
    // with one that holds both days.
    setWriteTime(file(), std::time(nullptr) - 24 * 60 * 60);
    appendDay(4);
    EXPECT_EQ(backupLog(store(), "pw", systemDateTime()).status, BackupStatus::BackedUp);
    EXPECT_EQ(backupHours(), (std::vector<int32_t>{3, 4}));
}

TEST_F(BackupTest, FileInPlaceOfTheFolderIsReportedAndLeftAlone) {
    appendDay(3);
    std::ofstream(folder()) << "not a folder";
    const BackupResult result = backupLog(store(), "pw", systemDateTime());
    EXPECT_EQ(result.status, BackupStatus::Failed);
    EXPECT_FALSE(result.report.ok());
    // rfind at position 0 matches only at the start: the message opens with the folder complaint
    // and may say more after it.
    EXPECT_EQ(result.report.message.rfind("数据库备份失败！无法创建备份文件夹“数据库备份”"_gbk, 0),
              0u);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder()));
}

// The folder made for the first backup is synced into the data folder
// before "数据库已备份。" is reported; else a power cut could take the
// folder, and the backup in it, after the user was told it was made.
TEST_F(BackupTest, FirstBackupMakesItsFolderDurableBeforeReportingIt) {
    appendDay(3);
    // The recording layer logs each file operation the store makes, with paths relative to dir_,
    // so the data folder shows as ".".
    auto recording = std::make_shared<RecordingFileLayer>(dir_);
    RecordStore recorded(dir_, KdfLimits::forTests(), recording);
    const BackupResult result = backupLog(recorded, "pw", systemDateTime());
    ASSERT_EQ(result.status, BackupStatus::BackedUp);
    EXPECT_EQ(result.report.message, "数据库已备份。"_gbk);
    // Only folder creation, folder syncs and renames are kept. Expected order: the folder is made,
    // the data folder synced, the backup renamed to its final name, then the backup folder synced
    // so that rename lasts too.
    std::vector<std::string> folderCalls;
    for (const FileCall& call : recording->calls()) {
        if (call.kind == CallKind::Mkdir || call.kind == CallKind::FsyncDirectory)
            folderCalls.push_back(describeCall(call));
        if (call.kind == CallKind::Rename) folderCalls.push_back("rename to " + call.to);
    }
    EXPECT_EQ(folderCalls, (std::vector<std::string>{"mkdir 数据库备份", "fsync folder .",
                                                     "rename to 数据库备份/加班备份.edb",
                                                     "fsync folder 数据库备份"}));
}

TEST_F(BackupTest, NewFolderThatCannotBeSyncedIsNoBackup) {
    appendDay(3);
    // The first directory sync fails with EIO; here that is the data folder's sync right after the
    // backup folder is made.
    RecordStore failing(dir_, KdfLimits::forTests(),
                        std::make_shared<FailingFileLayer>(FileOp::FsyncDirectory, 1, EIO));
    const BackupResult result = backupLog(failing, "pw", systemDateTime());
    EXPECT_EQ(result.status, BackupStatus::Failed);
    EXPECT_EQ(result.report.store.status, StoreStatus::IoError);
    EXPECT_EQ(result.report.message.rfind("数据库备份失败！无法创建备份文件夹“数据库备份”"_gbk, 0),
              0u);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// left is the sorted list of names the backup folder must hold afterwards.
struct FailedWriteCase {
    const char* name;
    int failingWrite;  // the first saves the earlier backup's dated copy
    const char* message;
    std::vector<std::string> left;
};

class FailedBackupWriteTest : public BackupTest,
                              public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedBackupWriteTest, KeepsTheGoodBackupAndNamesTheCause) {
    appendDay(3);
    ASSERT_EQ(backupLog(store(), "pw", systemDateTime()).status, BackupStatus::BackedUp);
    // A fixed local date makes the earlier backup June 22nd's, which gives its dated copy the
    // -20130622 suffix in the table below.
    setWriteTime(file(), localTime(2013, 6, 22, 18, 0, 0));
    const std::vector<uint8_t> good = fileBytes(file());
    appendDay(4);

    // The Nth write through this layer fails with ENOSPC. With 1 the dated copy is stopped; with 2
    // the copy is made and the new backup is stopped.
    RecordStore failing(
        dir_, KdfLimits::forTests(),
        std::make_shared<FailingFileLayer>(FileOp::Write, GetParam().failingWrite, ENOSPC));
    const BackupResult result = backupLog(failing, "pw", systemDateTime());
    EXPECT_EQ(result.status, BackupStatus::Failed);
    EXPECT_EQ(result.report.store.status, StoreStatus::IoError);
    EXPECT_EQ(utf8(result.report.message), GetParam().message);
    // Either way the file under the backup's name is byte for byte the earlier good backup.
    EXPECT_EQ(fileBytes(file()), good);
    EXPECT_EQ(entriesOf(folder()), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FailedBackupWriteTest,
    ::testing::Values(
        FailedWriteCase{"dated_copy",
                        1,
                        "数据库备份失败！无法另存原有的备份，原有的备份保持不变：磁盘已满。"
                        "请在磁盘上腾出空间，然后再试。",
                        {"加班备份.edb"}},
        FailedWriteCase{"new_backup",
                        2,
                        "数据库备份失败！无法写入备份文件“数据库备份/加班备份.edb”，"
                        "原有的备份保持不变：磁盘已满。请在磁盘上腾出空间，然后再试。",
                        {"加班备份-20130622.edb", "加班备份.edb"}}),
    CaseName());

TEST_F(BackupTest, BackupWithWrongPasswordFailsAndWritesNothing) {
    appendDay(3);
    const BackupResult result = backupLog(store(), "guess", systemDateTime());
    EXPECT_EQ(result.status, BackupStatus::Failed);
    EXPECT_EQ(result.report.store.status, StoreStatus::WrongPassword);
    // The wrong password is found before the folder is made, so a refused backup leaves nothing on
    // disk.
    EXPECT_FALSE(std::filesystem::exists(folder()));
}

// Yesterday's backup cut short, or with one byte flipped: the new backup
// replaces it when it is still recognisably this program's, else the file is
// left as it was with a message saying what to do. Either way the log itself
// is untouched. Every length and byte of the header is tried, then every
// 61st of the rest (each case rewrites files: thousands of them are slow on
// a disk).
TEST_F(BackupTest, DamagedBackupIsReplacedOrReportedButNeverCrashes) {
    appendDay(3);
    ASSERT_EQ(backupLog(store(), "pw", systemDateTime()).status, BackupStatus::BackedUp);
    const std::vector<uint8_t> good = fileBytes(file());
    appendDay(4);
    const std::vector<uint8_t> log = fileBytes(logPath());
    RecordStore unsynced(dir_, KdfLimits::forTests(), std::make_shared<UnsyncedFileLayer>());

    std::vector<std::vector<uint8_t>> damaged;
    // Offsets go one at a time up to 128, then jump by 61 (128, 189, 250, ...). Each offset gives
    // two cases: the backup cut to `at` bytes, starting with an empty file, and the whole backup
    // with its byte at `at` changed.
    for (size_t at = 0; at < good.size(); at += at < 128 ? 1 : 61) {
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at));
        damaged.push_back(good);
        // XOR with a nonzero mask always changes the byte.
        damaged.back()[at] ^= 0x5a;
    }
    int replaced = 0;
    for (const std::vector<uint8_t>& bytes : damaged) {
        std::ofstream(file(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Dating each damaged copy a day back makes the backup due every time.
        setWriteTime(file(), std::time(nullptr) - 24 * 60 * 60);
        const BackupResult result = backupLog(unsynced, "pw", systemDateTime());
        if (result.status == BackupStatus::BackedUp) {
            ++replaced;
            continue;
        }
        // Any case not replaced must fail with the single message below and leave the damaged
        // bytes as they were; ASSERT stops at the first case that does not.
        ASSERT_EQ(result.status, BackupStatus::Failed) << bytes.size() << " bytes";
        EXPECT_EQ(result.report.message,
                  "数据库备份失败！“数据库备份”文件夹中的“加班备份.edb”不是本程序的备份，"
                  "已保持原样未被改动；请将它移走或改名，下次关闭程序时会重新备份。"_gbk);
        ASSERT_EQ(fileBytes(file()), bytes);
    }
    EXPECT_GT(replaced, 0);
    // Through all these backups the log file itself was only read.
    EXPECT_EQ(fileBytes(logPath()), log);
    EXPECT_EQ(backupHours().size(), 2u);  // the last damaged copy was one it replaced
}

}  // namespace
}  // namespace paylog
