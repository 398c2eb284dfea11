// The backups come in generations: the newest, dated copies of the last
// backup days and months, and copies kept for good whenever a backup about
// to be replaced holds days the log does not (or cannot be read with its
// password). No day that was ever backed up is lost to a new backup.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "log/backup_files.h"
#include "log/log_backup.h"
#include "log/log_password.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using paylog::PrintTo;
namespace fs = std::filesystem;

// ---- names and the rotation, on paper ---------------------------------------

TEST(BackupNamesTest, SayTheDayOrTheMoment) {
    const DateTime moment = makeDateTime(2013, 6, 3, 8, 5, 9);
    EXPECT_EQ(datedBackupName(moment), "加班备份-20130603.edb");
    EXPECT_EQ(keptBackupName(moment), "加班备份-保留-20130603-080509.edb");
    EXPECT_EQ(beforeRestoreName(moment), "加班-恢复前-20130603-080509.edb");
}

std::vector<BackupFile> datedCopies(const std::vector<DateTime>& days) {
    std::vector<BackupFile> files;
    for (const DateTime day : days)
        files.push_back({datedBackupName(day), BackupKind::Dated, day, 1000});
    return files;
}

std::vector<DateTime> everyDay(DateTime first, DateTime last) {
    std::vector<DateTime> days;
    for (DateTime day = first; day <= last; day += 1) days.push_back(day);
    return days;
}

struct RotationCase {
    const char* name;
    std::vector<DateTime> copies;
    std::vector<DateTime> expired;
};

class RotationTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotationTest, KeepsSevenBackupDaysAndTwelveMonths) {
    std::vector<BackupFile> backups = datedCopies(GetParam().copies);
    // Never part of the rotation, however old.
    backups.push_back({"加班备份.edb", BackupKind::Newest, makeDateTime(2000, 1, 1), 1});
    backups.push_back(
        {keptBackupName(makeDateTime(2001, 1, 1)), BackupKind::Kept, makeDateTime(2001, 1, 1), 1});
    backups.push_back({beforeRestoreName(makeDateTime(2002, 1, 1)), BackupKind::BeforeRestore,
                       makeDateTime(2002, 1, 1), 1});
    std::vector<fs::path> expected;
    for (const DateTime day : GetParam().expired) expected.push_back(datedBackupName(day));
    std::vector<fs::path> expired = expiredDatedCopies(backups);
    std::sort(expired.begin(), expired.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expired, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, RotationTest,
    ::testing::Values(
        RotationCase{
            "a_few_days", everyDay(makeDateTime(2013, 6, 1), makeDateTime(2013, 6, 5)), {}},
        // The month's newest copy is among the seven days anyway.
        RotationCase{"ten_days_of_one_month",
                     everyDay(makeDateTime(2013, 6, 1), makeDateTime(2013, 6, 10)),
                     everyDay(makeDateTime(2013, 6, 1), makeDateTime(2013, 6, 3))},
        RotationCase{
            "three_months_daily", everyDay(makeDateTime(2013, 4, 1), makeDateTime(2013, 6, 30)),
            [] {
                std::vector<DateTime> gone =
                    everyDay(makeDateTime(2013, 4, 1), makeDateTime(2013, 4, 29));
                const auto may = everyDay(makeDateTime(2013, 5, 1), makeDateTime(2013, 5, 30));
                const auto june = everyDay(makeDateTime(2013, 6, 1), makeDateTime(2013, 6, 23));
                gone.insert(gone.end(), may.begin(), may.end());
                gone.insert(gone.end(), june.begin(), june.end());
                return gone;
            }()},
        // Backup days, not calendar days: a log used once a week keeps seven
        // weeks (May keeps its newest, the 27th).
        RotationCase{
            "weekly_use",
            {makeDateTime(2013, 5, 6), makeDateTime(2013, 5, 13), makeDateTime(2013, 5, 20),
             makeDateTime(2013, 5, 27), makeDateTime(2013, 6, 3), makeDateTime(2013, 6, 10),
             makeDateTime(2013, 6, 17), makeDateTime(2013, 6, 24)},
            {makeDateTime(2013, 5, 6)}},
        // Months with a backup, not calendar months: a long pause loses nothing.
        RotationCase{"fourteen_months_of_monthly_use",
                     [] {
                         std::vector<DateTime> days;
                         for (int m = 0; m < 14; ++m)
                             days.push_back(
                                 makeDateTime(2010 + (m + 4) / 12, (m + 4) % 12 + 1, 15));
                         return days;
                     }(),
                     {makeDateTime(2010, 5, 15), makeDateTime(2010, 6, 15)}}),
    CaseName());

// ---- backups of a real log ----------------------------------------------------

std::time_t localTime(DateTime moment) {
    const DateTimeParts p = splitDateTime(moment);
    std::tm t{};
    t.tm_year = p.year - 1900, t.tm_mon = p.month - 1, t.tm_mday = p.day;
    t.tm_hour = p.hour, t.tm_min = p.minute, t.tm_sec = p.second, t.tm_isdst = -1;
    return std::mktime(&t);
}

void setWriteTime(const fs::path& file, DateTime moment) {
    fs::last_write_time(file, std::chrono::file_clock::from_sys(
                                  std::chrono::system_clock::from_time_t(localTime(moment))));
}

LogRecord dayOfJune(int32_t day, int32_t hours) {
    LogRecord r;
    r.date = makeDateTime(2013, 6, day);
    r.g1 = hours;
    return r;
}

class GenerationsTest : public OvertimeLogTest {
  protected:
    fs::path folder() const { return dir_ / u8"数据库备份"; }
    fs::path newest() const { return folder() / u8"加班备份.edb"; }

    // The log holds `days` (G1 hours = the day) under `password`.
    void makeLog(const std::vector<int32_t>& days, TextView password) {
        fs::remove(logPath());
        ASSERT_TRUE(createLog(store()).ok());
        std::vector<LogRecord> records;
        for (const int32_t day : days) records.push_back(dayOfJune(day, day));
        append(records);
        ASSERT_TRUE(setLogPassword(store(), "", password).ok());
    }

    // Backs the log up as the exit of `when` would, then dates the newest
    // backup to that moment, as if it had been written then.
    BackupResult backUpAt(DateTime when, TextView password) {
        BackupResult result = backupLog(store(), password, when);
        if (result.status == BackupStatus::BackedUp) setWriteTime(newest(), when);
        return result;
    }

    // The records of a backup file as (day, hours), opened with `password`.
    std::vector<std::pair<int32_t, int32_t>> daysIn(const fs::path& file, TextView password) {
        RecordStore backups(file.parent_path(), KdfLimits::forTests());
        std::vector<std::pair<int32_t, int32_t>> days;
        const StoreResult opened = backups.openTable(gbk(utf8Path(file.filename())), password, true);
        EXPECT_TRUE(opened.ok()) << file << ": " << opened.detail;
        if (!opened) return days;
        for (; !backups.atEnd(); backups.skipRecord())
            days.emplace_back(dayOf(backups.readDate(fieldName(LogField::Date))),
                              backups.readInt(fieldName(LogField::G1)));
        backups.closeTable();
        return days;
    }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder()))
            names.push_back(utf8Path(e.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
};

using Days = std::vector<std::pair<int32_t, int32_t>>;

// A month of daily use: each exit rotates yesterday's backup into a dated
// copy, and the rotation keeps seven of them.
TEST_F(GenerationsTest, DailyExitsKeepTheLastSevenBackupDays) {
    makeLog({}, "pw");
    for (int32_t day = 1; day <= 12; ++day) {
        append({dayOfJune(day, day)}, "pw");
        const BackupResult result = backUpAt(makeDateTime(2013, 6, day, 18, 0, 0), "pw");
        ASSERT_EQ(result.status, BackupStatus::BackedUp) << utf8(result.report.message);
        EXPECT_EQ(result.report.message, "数据库已备份。"_gbk);
        EXPECT_TRUE(result.kept.empty());
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"加班备份-20130605.edb", "加班备份-20130606.edb",
                                                 "加班备份-20130607.edb", "加班备份-20130608.edb",
                                                 "加班备份-20130609.edb", "加班备份-20130610.edb",
                                                 "加班备份-20130611.edb", "加班备份.edb"}));
    EXPECT_EQ(daysIn(folder() / u8"加班备份-20130611.edb", "pw").size(), 11u);
    EXPECT_EQ(daysIn(newest(), "pw").size(), 12u);
}

// What the log holds compared with the backup about to be replaced.
struct KeepCase {
    const char* name;
    std::vector<int32_t> backedUpDays;
    TextView backupPassword;
    std::vector<int32_t> logDays;
    TextView logPassword;
    const char* kept;  // the sentence after "数据库已备份。"; nullptr: a dated copy
};

class KeepRuleTest : public GenerationsTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepRuleTest, ABackupWithRecordsTheLogLacksIsKeptForGood) {
    const KeepCase& c = GetParam();
    makeLog(c.backedUpDays, c.backupPassword);
    ASSERT_EQ(backUpAt(makeDateTime(2013, 6, 22, 18, 0, 0), c.backupPassword).status,
              BackupStatus::BackedUp);
    const std::vector<uint8_t> earlier = fileBytes(newest());
    makeLog(c.logDays, c.logPassword);

    const BackupResult result = backUpAt(makeDateTime(2013, 6, 23, 18, 0, 0), c.logPassword);
    ASSERT_EQ(result.status, BackupStatus::BackedUp) << utf8(result.report.message);
    Days logDays;
    for (const int32_t day : c.logDays) logDays.emplace_back(day, day);
    EXPECT_EQ(daysIn(newest(), c.logPassword), logDays);
    if (!c.kept) {
        EXPECT_TRUE(result.kept.empty());
        EXPECT_EQ(result.report.message, "数据库已备份。"_gbk);
        EXPECT_EQ(files(), (std::vector<std::string>{"加班备份-20130622.edb", "加班备份.edb"}));
        EXPECT_EQ(fileBytes(folder() / u8"加班备份-20130622.edb"), earlier);
        return;
    }
    const fs::path kept = folder() / u8"加班备份-保留-20130622-180000.edb";
    EXPECT_EQ(result.kept, kept);
    EXPECT_EQ(fileBytes(kept), earlier);
    EXPECT_EQ(files(),
              (std::vector<std::string>{"加班备份-保留-20130622-180000.edb", "加班备份.edb"}));
    EXPECT_EQ(utf8(result.report.message), std::string("数据库已备份。") + c.kept + "已另存为“" +
                                               utf8Path(kept) + "”，不会被自动删除。");
}

INSTANTIATE_TEST_SUITE_P(
    Logs, KeepRuleTest,
    ::testing::Values(
        // The reported loss: the log was gone, a fresh one took its place and
        // held one day when the program ended.
        KeepCase{
            "fresh_log_after_a_lost_one",
            {3, 4, 5, 6},
            "pw",
            {23},
            "new",
            "原有的备份无法用当前的密码打开（它可能属于另一份加班记录，或用的是以前的密码），"},
        KeepCase{"fresh_log_with_the_same_password",
                 {3, 4, 5, 6},
                 "pw",
                 {23},
                 "pw",
                 "原有的备份中有当前加班记录里没有的日期，"},
        KeepCase{"a_day_deleted",
                 {3, 4, 5},
                 "pw",
                 {3, 5, 23},
                 "pw",
                 "原有的备份中有当前加班记录里没有的日期，"},
        KeepCase{
            "password_changed",
            {3, 4},
            "old",
            {3, 4, 23},
            "new",
            "原有的备份无法用当前的密码打开（它可能属于另一份加班记录，或用的是以前的密码），"},
        KeepCase{"every_day_still_there", {3, 4}, "pw", {3, 4, 23}, "pw", nullptr},
        // Taken before the password was set, and holding days the log lost:
        // kept all the same (and named, so that the user can remove it).
        KeepCase{"unprotected_backup_with_days_the_log_lost",
                 {3, 4},
                 "",
                 {3, 23},
                 "pw",
                 "原有的备份中有当前加班记录里没有的日期，"}),
    CaseName());

// Backups from before the password was set hold the records in the clear;
// once the log has one, the next backup leaves none of them readable without
// it (their days are all in the log).
TEST_F(GenerationsTest, OnceThePasswordIsSetNoGenerationStaysInTheClear) {
    makeLog({}, "");
    for (int32_t day = 1; day <= 4; ++day) {
        append({dayOfJune(day, day)});
        ASSERT_EQ(backUpAt(makeDateTime(2013, 6, day, 18, 0, 0), "").status,
                  BackupStatus::BackedUp);
    }
    ASSERT_EQ(files().size(), 4u);
    ASSERT_TRUE(setLogPassword(store(), "", "pw").ok());

    const BackupResult result = backUpAt(makeDateTime(2013, 6, 5, 18, 0, 0), "pw");
    ASSERT_EQ(result.status, BackupStatus::BackedUp);
    EXPECT_EQ(result.report.message, "数据库已备份。"_gbk);
    EXPECT_EQ(files(), std::vector<std::string>{"加班备份.edb"});
    EXPECT_EQ(daysIn(newest(), "pw"), (Days{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
}

TEST_F(GenerationsTest, DamagedBackupIsKeptAsItIs) {
    makeLog({3}, "pw");
    ASSERT_EQ(backUpAt(makeDateTime(2013, 6, 22, 18, 0, 0), "pw").status, BackupStatus::BackedUp);
    std::vector<uint8_t> bytes = fileBytes(newest());
    bytes[bytes.size() / 2] ^= 0x5a;
    std::ofstream(newest(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    setWriteTime(newest(), makeDateTime(2013, 6, 22, 18, 0, 0));

    const BackupResult result = backUpAt(makeDateTime(2013, 6, 23, 18, 0, 0), "pw");
    ASSERT_EQ(result.status, BackupStatus::BackedUp);
    EXPECT_EQ(fileBytes(result.kept), bytes);
    EXPECT_NE(result.report.message.find("原有的备份无法读取（可能已损坏）"_gbk), Text::npos);
    EXPECT_EQ(daysIn(newest(), "pw"), (Days{{3, 3}}));
}

// Kept copies pile up only as often as something was lost, and the rotation
// never touches them: the four days of the lost log are there after weeks.
TEST_F(GenerationsTest, KeptCopyOutlivesTheRotation) {
    makeLog({3, 4, 5, 6}, "pw");
    ASSERT_EQ(backUpAt(makeDateTime(2013, 6, 6, 18, 0, 0), "pw").status, BackupStatus::BackedUp);
    makeLog({}, "pw");
    for (int32_t day = 7; day <= 30; ++day) {
        append({dayOfJune(day, day)}, "pw");
        const BackupResult result = backUpAt(makeDateTime(2013, 6, day, 18, 0, 0), "pw");
        ASSERT_EQ(result.status, BackupStatus::BackedUp);
        EXPECT_EQ(result.kept.empty(), day != 7) << day;
    }
    EXPECT_EQ(daysIn(folder() / u8"加班备份-保留-20130606-180000.edb", "pw"),
              (Days{{3, 3}, {4, 4}, {5, 5}, {6, 6}}));
    EXPECT_EQ(files().size(), 1u + 7u + 1u);
}

TEST_F(GenerationsTest, ListNamesEveryBackupNewestFirst) {
    makeLog({3}, "pw");
    ASSERT_EQ(backUpAt(makeDateTime(2013, 6, 22, 18, 0, 0), "pw").status, BackupStatus::BackedUp);
    makeLog({4}, "pw");
    ASSERT_EQ(backUpAt(makeDateTime(2013, 6, 23, 19, 0, 0), "pw").status, BackupStatus::BackedUp);
    std::ofstream(folder() / u8"加班备份-2013.edb") << "the user's own file";
    std::ofstream(folder() / "notes.txt") << "not a backup";

    const std::vector<BackupFile> backups = listBackups(store());
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].file, newest());
    EXPECT_EQ(backups[0].kind, BackupKind::Newest);
    EXPECT_EQ(backups[0].taken, makeDateTime(2013, 6, 23, 19, 0, 0));
    EXPECT_EQ(backups[0].bytes, fs::file_size(newest()));
    EXPECT_EQ(backups[1].file, folder() / u8"加班备份-保留-20130622-180000.edb");
    EXPECT_EQ(backups[1].kind, BackupKind::Kept);
    EXPECT_EQ(backups[1].taken, makeDateTime(2013, 6, 22, 18, 0, 0));
}

// A dated copy is made at the next backup day's exit, but keeps the moment
// its backup was made; one written on another day than its name's says its
// day alone.
TEST_F(GenerationsTest, DatedCopyKeepsTheMomentItsBackupWasMade) {
    makeLog({3}, "pw");
    ASSERT_EQ(backUpAt(makeDateTime(2013, 6, 22, 18, 7, 0), "pw").status, BackupStatus::BackedUp);
    append({dayOfJune(4, 4)}, "pw");
    ASSERT_EQ(backUpAt(makeDateTime(2013, 6, 23, 19, 0, 0), "pw").status, BackupStatus::BackedUp);
    std::vector<BackupFile> backups = listBackups(store());
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[1].file, folder() / u8"加班备份-20130622.edb");
    EXPECT_EQ(backups[1].kind, BackupKind::Dated);
    EXPECT_EQ(backups[1].taken, makeDateTime(2013, 6, 22, 18, 7, 0));
    EXPECT_TRUE(backups[1].timeOfDayKnown);

    setWriteTime(folder() / u8"加班备份-20130622.edb", makeDateTime(2013, 6, 23, 19, 0, 0));
    backups = listBackups(store());
    EXPECT_EQ(backups[1].taken, makeDateTime(2013, 6, 22));
    EXPECT_FALSE(backups[1].timeOfDayKnown);
}

TEST_F(GenerationsTest, SecondCopyOfTheSameMomentGetsANameOfItsOwn) {
    fs::create_directory(folder());
    std::ofstream(folder() / u8"加班备份-保留-20130622-180000.edb") << "first";
    EXPECT_EQ(freePath(folder(), "加班备份-保留-20130622-180000.edb"),
              folder() / u8"加班备份-保留-20130622-180000-2.edb");
    EXPECT_EQ(freePath(folder(), "加班备份-20130622.edb"), folder() / u8"加班备份-20130622.edb");
}

}  // namespace
}  // namespace paylog
