// What killed runs leave beside the log goes at the next start, and only
// that: another running copy's save in progress, and the user's own files,
// stay. Repeated kills in the middle of saves, backups and restores lose no
// day that was reported as recorded.

#include "log/leftovers.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/safe_file.h"
#include "log/log_backup.h"
#include "log/log_merge.h"
#include "log/log_restore.h"
#include "log/other_log.h"
#include "log/overtime_log.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"
#include "core/platform.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_log.h"

namespace paylog {
namespace {

using paylog::PrintTo;
namespace fs = std::filesystem;

const std::vector<std::string> kUnheld = {"配置项目.ini"};

// A process id nobody has: a child that has already ended; on Windows,
// which has no fork, an id no process gets (they are multiples of 4).
pid_t endedProcess() {
#ifdef _WIN32
    return 999999999;
#else
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
#endif
}

std::string temporaryName(const std::string& target, pid_t writer) {
    return "." + target + "." + std::to_string(writer) + "-0123456789ab.tmp";
}

struct LeftoverCase {
    const char* name;
    const char* folder;  // "" for the data folder
    std::string file;
    bool removed;
};

class LeftoversTest : public OvertimeLogTest, public ::testing::WithParamInterface<LeftoverCase> {
  protected:
    void SetUp() override {
        OvertimeLogTest::SetUp();
        fs::create_directory(dir_ / u8"数据库备份");
    }
};

TEST_P(LeftoversTest, OnlyTheProgramsOwnStaleFilesGo) {
    const fs::path file = dir_ / pathFromUtf8(GetParam().folder) / pathFromUtf8(GetParam().file);
    // A copy of the log, as a temporary file or the sort's copy would be.
    fs::copy_file(logPath(), file);
    const Leftovers result = removeLeftovers(store(), kUnheld);
    ASSERT_TRUE(result.held.ok());
    EXPECT_EQ(fs::exists(file), !GetParam().removed);
    EXPECT_EQ(result.removed,
              GetParam().removed ? std::vector<fs::path>{file} : std::vector<fs::path>{});
    EXPECT_TRUE(fs::exists(logPath()));
}

const pid_t kEnded = endedProcess();

INSTANTIATE_TEST_SUITE_P(
    Files, LeftoversTest,
    ::testing::Values(
        LeftoverCase{"log_save_of_an_ended_run", "", temporaryName("加班.EDB", kEnded), true},
        // With the log held nobody can be saving it: even a living writer's
        // file is a leftover (its id may have been given to another process).
        LeftoverCase{"log_save_of_a_living_process", "", temporaryName("加班.EDB", pid_t(platform::currentProcessId())), true},
        LeftoverCase{"log_in_another_letter_case", "", temporaryName("加班.edb", kEnded), true},
        LeftoverCase{"sorted_copy_save", "", temporaryName("临时加班.EDB", kEnded), true},
        LeftoverCase{"sorted_copy_itself", "", "临时加班.EDB", true},
        LeftoverCase{"backup_save", "数据库备份", temporaryName("加班备份.edb", pid_t(platform::currentProcessId())), true},
        LeftoverCase{"dated_copy_save", "数据库备份",
                     temporaryName("加班备份-20130622.edb", kEnded), true},
        LeftoverCase{"restore_copy_save", "数据库备份",
                     temporaryName("加班-恢复前-20130622-180000.edb", kEnded), true},
        LeftoverCase{"settings_save_of_an_ended_run", "", temporaryName("配置项目.ini", kEnded),
                     true},
        // Settings are saved without the log held: another running copy may
        // be in the middle of it.
        LeftoverCase{"settings_save_of_a_running_copy", "", temporaryName("配置项目.ini", pid_t(platform::currentProcessId())),
                     false},
        LeftoverCase{"users_hidden_file", "", temporaryName("notes.txt", kEnded), false},
        LeftoverCase{"users_copy_of_the_log", "", "加班.EDB.bak", false},
        LeftoverCase{"dated_copy", "数据库备份", "加班备份-20130622.edb", false}),
    CaseName());

TEST_F(OvertimeLogTest, ForeignFileUnderTheSortedCopysNameStays) {
    std::ofstream(dir_ / u8"临时加班.EDB") << "someone's notes";
    EXPECT_TRUE(removeLeftovers(store(), kUnheld).removed.empty());
    EXPECT_TRUE(fs::exists(dir_ / u8"临时加班.EDB"));
}

TEST_F(OvertimeLogTest, StaleLockFilesGoAndTheLogsOwnWithTheHold) {
    fs::create_directory(dir_ / u8"数据库备份");
    for (const fs::path& lock : {dir_ / u8"加班.EDB.lock", dir_ / u8"临时加班.EDB.lock",
                                 dir_ / u8"数据库备份" / u8"加班备份.edb.lock"})
        std::ofstream(lock) << "";
    std::ofstream(dir_ / "notes.lock") << "the user's";
    ASSERT_TRUE(removeLeftovers(store(), kUnheld).held.ok());
    std::vector<std::string> left;
    for (const auto& e : fs::recursive_directory_iterator(dir_))
        left.push_back(utf8Path(fs::relative(e.path(), dir_)));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"notes.lock", "加班.EDB", "数据库备份"}));
}

TEST_F(OvertimeLogTest, NothingGoesWhileAnotherRunningCopyHoldsTheLog) {
    const fs::path temp = dir_ / temporaryName("加班.EDB", kEnded);
    fs::copy_file(logPath(), temp);
    RecordStore other(dir_, KdfLimits::forTests());
    ASSERT_TRUE(other.openTable(logTableName(), ""));
    store().setLockWait(std::chrono::milliseconds(20));
    const Leftovers result = removeLeftovers(store(), kUnheld);
    EXPECT_EQ(result.held.status, StoreStatus::Busy);
    EXPECT_TRUE(fs::exists(temp));
}

// A log kept elsewhere through a link is saved beside its real file, and its
// leftovers are looked for there.
TEST_F(OvertimeLogTest, LeftoversBesideALinkedLogsRealFileGo) {
    PAYLOG_POSIX_ONLY("symbolic links");
    const fs::path elsewhere = dir_ / "synced";
    fs::create_directory(elsewhere);
    fs::rename(logPath(), elsewhere / "mine.edb");
    fs::create_symlink(elsewhere / "mine.edb", logPath());
    const fs::path temp = elsewhere / temporaryName("mine.edb", kEnded);
    const fs::path users = elsewhere / temporaryName("other.edb", kEnded);
    std::ofstream(temp) << "x";
    std::ofstream(users) << "x";
    ASSERT_TRUE(removeLeftovers(store(), kUnheld).held.ok());
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(fs::exists(users));
}

#ifndef _WIN32  // runs killed at random moments: fork and SIGKILL
// ---- repeated kills --------------------------------------------------------------

// A run that records a day after another, backs up every few days, now and
// then restores the newest backup and merges another log from a stick,
// telling the parent through a pipe of each day once it is recorded. It is
// killed at a random moment; the next start clears up; every day told is
// still in the log or a backup, and nothing is left beside the other log
// either, where no start of the program looks.
class RepeatedKillTest : public OvertimeLogTest {
  protected:
    static constexpr int kRuns = 60;

    fs::path stickLog() const { return dir_ / "stick" / "加班.EDB"; }

    // A week of 2030 on the stick: the first merge brings it in.
    void putLogOnTheStick() {
        std::vector<LogRecord> week;
        for (int day = 1; day <= 7; ++day) {
            LogRecord r;
            r.date = makeDateTime(2030, 1, day);
            r.weekday = weekdayName(weekdayOf(r.date));
            r.g2 = 8;
            week.push_back(r);
        }
        fs::create_directory(dir_ / "stick");
        ASSERT_EQ(writeWholeLog(dir_ / "stick", week, "pw", KdfLimits::forTests()), "");
    }

    static void mergeFromTheStick(RecordStore& store, const fs::path& file) {
        const OtherLog other = readOtherLog(file, "pw");
        if (other.status != OtherLogStatus::Ok) _exit(5);
        const MergePlan plan = planMerge(store, "pw", other.records);
        applyMerge(store, "pw", other.records, plan, std::vector<bool>(plan.choices(), true));
    }

    [[noreturn]] void work(int firstDay, int report) {
        RecordStore store(dir_, KdfLimits::forTests());
        const fs::path newest = dir_ / u8"数据库备份" / u8"加班备份.edb";
        for (int day = firstDay;; ++day) {
            LogRecord r;
            r.date = makeDateTime(2013, 1, 1) + day;
            r.g1 = 1;
            if (!store.openTable(logTableName(), "pw")) _exit(2);
            const bool added = store.addRecord(logRecordValues(r)).ok();
            store.closeTable();
            if (!added) _exit(3);
            if (write(report, &day, sizeof day) != sizeof day) _exit(4);
            if (day % 3 == 0) backupLog(store, "pw", systemDateTime() + day);
            if (day % 7 == 0 && fs::exists(newest))
                restoreLog(store, newest, systemDateTime() + day, "pw");
            if (day % 4 == 0) mergeFromTheStick(store, stickLog());
        }
    }

    // Every day in the log and in every backup.
    std::set<int> daysKept() {
        std::set<int> days;
        std::vector<std::pair<fs::path, Text>> tables = {{dir_, logTableName()}};
        for (const auto& e : fs::directory_iterator(dir_ / u8"数据库备份"))
            tables.emplace_back(e.path().parent_path(), gbk(utf8Path(e.path().filename())));
        for (const auto& [folder, name] : tables) {
            RecordStore reader(folder, KdfLimits::forTests());
            const StoreResult opened = reader.openTable(name, "pw", true);
            EXPECT_TRUE(opened.ok()) << folder << " " << utf8(name) << ": " << opened.detail;
            if (!opened) continue;
            for (; !reader.atEnd(); reader.skipRecord())
                days.insert(static_cast<int>(reader.readDate(fieldName(LogField::Date)) -
                                             makeDateTime(2013, 1, 1)));
            reader.closeTable();
        }
        return days;
    }

    std::vector<std::string> temporaryFiles() const {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(dir_)) {
            const std::string name = utf8Path(e.path().filename());
            if (parseTemporaryFileName(name) || name.ends_with(".lock") || name == "临时加班.EDB")
                found.push_back(utf8Path(fs::relative(e.path(), dir_)));
        }
        return found;
    }
};

TEST_F(RepeatedKillTest, NextStartLeavesNoTemporaryFileAndEveryRecordedDayIsKept) {
    protect("pw");
    fs::create_directory(dir_ / u8"数据库备份");
    putLogOnTheStick();
    std::mt19937 random(16);
    std::set<int> told;
    size_t leftBehind = 0;
    int nextDay = 1;
    for (int run = 0; run < kRuns; ++run) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            work(nextDay, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        usleep(std::uniform_int_distribution<useconds_t>(5'000, 100'000)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended by itself: " << WEXITSTATUS(status);
        for (int day = 0; read(pipeEnds[0], &day, sizeof day) == sizeof day;) {
            told.insert(day);
            nextDay = day + 1;
        }
        close(pipeEnds[0]);

        leftBehind += temporaryFiles().size();
        EXPECT_EQ(testing::entriesOf(dir_ / "stick"), std::vector<std::string>{"加班.EDB"})
            << "a kill left something beside the merged log, after run " << run;
        ASSERT_TRUE(removeLeftovers(store(), kUnheld).held.ok());
        EXPECT_EQ(temporaryFiles(), std::vector<std::string>{}) << "after run " << run;
    }
    std::cout << "[ kills    ] " << kRuns << " runs recorded " << told.size() << " days and left "
              << leftBehind << " temporary, lock or sort files behind\n";
    const std::set<int> kept = daysKept();
    std::vector<int> lost;
    std::set_difference(told.begin(), told.end(), kept.begin(), kept.end(),
                        std::back_inserter(lost));
    EXPECT_EQ(lost, std::vector<int>{});
    EXPECT_FALSE(told.empty());
}
#endif

}  // namespace
}  // namespace paylog
