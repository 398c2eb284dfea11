// A power cut at any moment of any operation that writes the data folder
// leaves the data as it was before the operation or as the operation left
// it; once the operation has reported success, only as it left it. Each
// operation runs once with a file layer that records its calls; every state
// a cut between two calls (or in the middle of a write) could leave is built
// in a folder of its own and read back the way the program reads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/data_directory.h"
#include "core/date_time.h"
#include "core/ini_file.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "log/backup_files.h"
#include "log/day_edits.h"
#include "log/log_backup.h"
#include "log/log_maintenance.h"
#include "log/log_merge.h"
#include "log/log_password.h"
#include "log/log_record.h"
#include "log/log_restore.h"
#include "log/overtime_log.h"
#include "log/pay_history.h"
#include "log/record_day.h"
#include "log/store/record_store.h"
#include "tests/log/saved_data.h"
#include "tests/support/crash_states.h"
#include "tests/support/recording_file_layer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unsynced_file_layer.h"

namespace paylog {
namespace {

namespace fs = std::filesystem;

// ----- The data folder before the operation ---------------------------------

// The power is never really cut here: what a cut keeps is worked out from
// the recorded calls, so no sync needs to reach the disk.
RecordStore unsyncedStore(const fs::path& dir) {
    return RecordStore(dir, KdfLimits::forTests(), std::make_shared<UnsyncedFileLayer>());
}

// Ten days of June 2013 out of date order, so that a sort moves them; G1
// hours, a remark instead on some and the night flag on others.
LogRecord dayOfJune(size_t i) {
    static constexpr std::array<int32_t, 10> kDays = {24, 3, 15, 8, 29, 1, 19, 11, 26, 6};
    LogRecord day;
    day.date = makeDateTime(2013, 6, kDays[i]);
    if (i % 3 == 0) {
        day.remark = "早班"_gbk;
    } else {
        day.g1 = static_cast<int32_t>(i + 1);
    }
    day.weekday = weekdayName(weekdayOf(day.date));
    day.nightShift = static_cast<int32_t>(i % 2);
    return day;
}

// The day in the middle of the ten, the one the day's corrections change.
constexpr size_t kMiddleDay = 2;

void addDays(const fs::path& dir, TextView password, size_t from, size_t to) {
    RecordStore store = unsyncedStore(dir);
    ASSERT_TRUE(store.openTable(logTableName(), password));
    for (size_t i = from; i < to; ++i) ASSERT_TRUE(store.addRecord(logRecordValues(dayOfJune(i))));
    store.closeTable();
}

void makeLog(const fs::path& dir, TextView password, size_t days) {
    RecordStore store = unsyncedStore(dir);
    ASSERT_TRUE(createLog(store));
    if (!password.empty()) {
        ASSERT_TRUE(store.openTable(logTableName(), ""));
        ASSERT_TRUE(store.setTablePassword(password));
        store.closeTable();
    }
    addDays(dir, password, 0, days);
}

const Text& settingsSection() {
    const Text& kSection = "工资总项目"_gbk;
    return kSection;
}

IniResult saveWage(const fs::path& dir, TextView wage, std::shared_ptr<FileLayer> files) {
    const IniEntry entry{"正常工作时间工资"_gbk, Text(wage)};
    return writeIniFile(dir / pathFromUtf8(kSettingsFileName), settingsSection(), std::span(&entry, 1), files);
}

void noData(const fs::path&, TextView) {}

void tenDays(const fs::path& dir, TextView password) { makeLog(dir, password, 10); }

// The backup was made when the log held nine days; the tenth came later.
void tenDaysAndABackupOfNine(const fs::path& dir, TextView password) {
    makeLog(dir, password, 9);
    RecordStore store = unsyncedStore(dir);
    ASSERT_EQ(backupLog(store, password, systemDateTime()).status, BackupStatus::BackedUp);
    addDays(dir, password, 9, 10);
}

// The middle day deleted, to be put back.
void tenDaysLessTheMiddleOne(const fs::path& dir, TextView password) {
    makeLog(dir, password, 10);
    RecordStore store = unsyncedStore(dir);
    ASSERT_EQ(deleteDay(store, password, dayOfJune(kMiddleDay).date).status, DayStatus::Done);
}

// In date order but for the 4th, recorded a day late, after the 5th.
void tenDaysOneLate(const fs::path& dir, TextView password) {
    RecordStore store = unsyncedStore(dir);
    ASSERT_TRUE(createLog(store));
    ASSERT_TRUE(store.openTable(logTableName(), ""));
    for (int day = 1; day <= 10; ++day) {
        LogRecord record = dayOfJune(1);
        record.date = makeDateTime(2013, 6, day == 4 ? 5 : (day == 5 ? 4 : day));
        record.weekday = weekdayName(weekdayOf(record.date));
        record.g1 = day;
        ASSERT_TRUE(store.addRecord(logRecordValues(record)));
    }
    ASSERT_TRUE(store.setTablePassword(password));
    store.closeTable();
}

// The log lost and begun afresh: the backup holds ten days the new log,
// with one day of its own, does not.
void aFreshLogAndABackupOfTen(const fs::path& dir, TextView password) {
    makeLog(dir, password, 10);
    RecordStore store = unsyncedStore(dir);
    ASSERT_EQ(backupLog(store, password, systemDateTime()).status, BackupStatus::BackedUp);
    fs::remove(dir / u8"加班.EDB");
    makeLog(dir, password, 0);
    addDays(dir, password, 9, 10);
}

// Seven dated copies already: the next backup adds one and the oldest goes.
void aFullWeekOfDatedCopies(const fs::path& dir, TextView password) {
    tenDaysAndABackupOfNine(dir, password);
    const fs::path folder = dir / u8"数据库备份";
    for (int day = 1; day <= 7; ++day) {
        fs::copy_file(folder / u8"加班备份.edb",
                      folder / datedBackupName(makeDateTime(2013, 6, day)));
    }
}

// The backup to restore was made under another password than the log's.
void tenDaysAndABackupOfNineUnderAnotherPassword(const fs::path& dir, TextView password) {
    makeLog(dir, "new-pw", 9);
    RecordStore store = unsyncedStore(dir);
    ASSERT_EQ(backupLog(store, "new-pw", systemDateTime()).status, BackupStatus::BackedUp);
    fs::remove(dir / u8"加班.EDB");
    makeLog(dir, password, 10);
}

// A first start with no log, only its backup.
void aBackupOfNineAndNoLog(const fs::path& dir, TextView password) {
    makeLog(dir, password, 9);
    RecordStore store = unsyncedStore(dir);
    ASSERT_EQ(backupLog(store, password, systemDateTime()).status, BackupStatus::BackedUp);
    fs::remove(dir / u8"加班.EDB");
}

// A portable copy's log beside a program folder the program may no longer
// use; the data folder is empty.
void aLogBesideTheProgram(const fs::path& dir, TextView password) {
    const fs::path program = dir.parent_path() / "program";
    fs::create_directory(program);
    makeLog(program, password, 10);
}

SavedMonth payOf(int32_t month, double grossPay) {
    return {.year = 2013,
            .month = month,
            .grossPay = grossPay,
            .socialInsurance = 175.6,
            .taxWithheld = 39.53,
            .netPay = grossPay - 215.13};
}

void tenDaysAndTheirPay(const fs::path& dir, TextView password) {
    makeLog(dir, password, 10);
    RecordStore store = unsyncedStore(dir);
    for (const int32_t month : {5, 6})
        ASSERT_EQ(savePayMonth(store, password, payOf(month, 5000)).status,
                  SaveMonthStatus::Saved);
}

void tenDaysAndSettings(const fs::path& dir, TextView password) {
    makeLog(dir, password, 10);
    ASSERT_TRUE(saveWage(dir, "5000", std::make_shared<UnsyncedFileLayer>()));
}

// ----- The operations -------------------------------------------------------

// What an operation works with: a store whose file layer records every call.
struct Run {
    RecordStore& store;
    const fs::path& dir;
    TextView password;
    TextView newPassword;
};

bool recordTheLastDayOfJune(const Run& run) {
    DayEntry entry;
    entry.date = makeDateTime(2013, 6, 30);
    entry.kind = EntryKind::G2;
    entry.comboText = "8"_gbk;
    return recordDay(run.store, run.password, entry).status == RecordDayStatus::Added;
}

bool editTheMiddleDay(const Run& run) {
    const DayEntry entry{dayOfJune(kMiddleDay).date, EntryKind::G3, "10"_gbk, false};
    return editDay(run.store, run.password, entry).change.has_value();
}

bool replaceTheMiddleDayOnRecording(const Run& run) {
    const DayEntry entry{dayOfJune(kMiddleDay).date, EntryKind::G2, "8"_gbk, true};
    return recordDay(run.store, run.password, entry, ExistingDay::Replace).status ==
           RecordDayStatus::Replaced;
}

// Undoes the deletion tenDaysLessTheMiddleOne made.
bool undoTheDeletion(const Run& run) {
    const DayChange deletion{dayOfJune(kMiddleDay).date, dayOfJune(kMiddleDay), std::nullopt,
                             static_cast<int32_t>(kMiddleDay)};
    return undoDayChange(run.store, run.password, deletion).status == DayStatus::Done;
}

// The log's first saved month, which also brings its file to the format
// with a pay history.
bool saveTheFirstPayMonth(const Run& run) {
    const SavedMonth june{.year = 2013,
                          .month = 6,
                          .grossPay = 5113.216,
                          .housingFund = 120,
                          .socialInsurance = 175.6,
                          .taxWithheld = 39.53,
                          .netPay = 4378.086};
    return savePayMonth(run.store, run.password, june).status == SaveMonthStatus::Saved;
}

// A copy of the log from another computer: three of the ten days as they
// are, two with the other night flag, and three days the log lacks.
std::vector<LogRecord> daysFromAnotherComputer() {
    std::vector<LogRecord> days = {dayOfJune(0), dayOfJune(1), dayOfJune(2)};
    for (const size_t i : {3, 4}) {
        days.push_back(dayOfJune(i));
        days.back().nightShift ^= 1;
    }
    for (const int32_t day : {2, 5, 30}) {
        days.push_back(dayOfJune(0));
        days.back().date = makeDateTime(2013, 6, day);
        days.back().weekday = weekdayName(weekdayOf(days.back().date));
    }
    return days;
}

// Their entry taken for each day that differs.
bool mergeFromAnotherComputer(const Run& run) {
    const std::vector<LogRecord> incoming = daysFromAnotherComputer();
    const MergePlan plan = planMerge(run.store, run.password, incoming);
    const std::vector<bool> takeTheirs(plan.conflicts.size(), true);
    return applyMerge(run.store, run.password, incoming, plan, takeTheirs).status ==
           MergeStatus::Done;
}

// The other computer's log also saved June with other figures, and July.
bool mergeDaysAndPayFromAnotherComputer(const Run& run) {
    const std::vector<LogRecord> incoming = daysFromAnotherComputer();
    const std::vector<SavedMonth> months = {payOf(5, 5000), payOf(6, 5200), payOf(7, 5100)};
    const MergePlan plan = planMerge(run.store, run.password, incoming, months);
    const std::vector<bool> takeTheirs(plan.choices(), true);
    return applyMerge(run.store, run.password, incoming, plan, takeTheirs, months).status ==
           MergeStatus::Done;
}

bool changePassword(const Run& run) {
    return setLogPassword(run.store, run.password, run.newPassword).ok();
}

bool backUp(const Run& run, DateTime now) {
    return backupLog(run.store, run.password, now).status == BackupStatus::BackedUp;
}

bool restoreTheNewestBackup(const Run& run) {
    const fs::path backup = run.dir / u8"数据库备份" / u8"加班备份.edb";
    return restoreLog(run.store, backup, makeDateTime(2013, 7, 1, 9, 30, 0), run.newPassword)
        .report.ok();
}

// An installed program's first start on a new account: the data folder and
// the folders above it are made, then the log is saved into it, new or
// copied from beside the program. The watched folder stands for the home.
const char* const kUserDataFolder = ".local/share/paylog";
// Where an installed program lives: a system folder, never the data's.
#ifdef _WIN32
const char* const kInstalledProgramFolder = "C:\\Program Files";
#else
const char* const kInstalledProgramFolder = "/usr/bin";
#endif

std::optional<RecordStore> firstStartDataFolder(const Run& run) {
    const DataDirectoryChoice choice = chooseDataDirectory(
        kInstalledProgramFolder, run.dir / kUserDataFolder, run.store.fileLayer());
    if (choice.error || choice.directory != run.dir / kUserDataFolder) return std::nullopt;
    return std::optional<RecordStore>(std::in_place, choice.directory, KdfLimits::forTests(),
                                      run.store.fileLayer());
}

bool firstStartWithANewLog(const Run& run) {
    std::optional<RecordStore> store = firstStartDataFolder(run);
    return store && createLog(*store).ok();
}

bool firstStartCopyingTheLogBesideTheProgram(const Run& run) {
    std::optional<RecordStore> store = firstStartDataFolder(run);
    const fs::path found = run.dir.parent_path() / "program" / u8"加班.EDB";
    return store && store->copyTableFile(found, store->tablePath(logTableName()),
                                         {.soundSource = true, .keepForeignTarget = true})
                        .ok();
}

// One row per operation that writes the data folder. An operation added to
// the program gets a row here: how the folder looks before, and a call of
// the operation that says whether it reported success.
struct CrashCase {
    const char* name;
    TextView password;     // the data's password before the operation
    TextView newPassword;  // and after it
    void (*prepare)(const fs::path& dir, TextView password);
    bool (*operation)(const Run& run);
    // For operations that write several files one after another: every
    // record there was before is still somewhere after any cut (the old
    // backup in its dated or kept copy, the old log in its copy from
    // before the restore).
    bool keepsEveryRecord = false;
    // Where the data folder is in the watched one, when not the same.
    const char* dataFolder = nullptr;
};

const CrashCase kCases[] = {
    {"first_log", "", "", noData, [](const Run& r) { return createLog(r.store).ok(); }},
    // The first start makes the log with the password just settled, in one
    // save: no state holds a log without it.
    {"first_log_with_password", "", "pw", noData,
     [](const Run& r) { return createLog(r.store, r.newPassword).ok(); }},
    {"record_day", "pw", "pw", tenDays, recordTheLastDayOfJune},
    {"record_day_unprotected", "", "", tenDays, recordTheLastDayOfJune},
    {"edit_day", "pw", "pw", tenDays, editTheMiddleDay},
    {"delete_day", "pw", "pw", tenDays,
     [](const Run& r) {
         return deleteDay(r.store, r.password, dayOfJune(kMiddleDay).date).status ==
                DayStatus::Done;
     }},
    {"replace_on_record", "pw", "pw", tenDays, replaceTheMiddleDayOnRecording},
    {"save_pay_month", "pw", "pw", tenDays, saveTheFirstPayMonth},
    {"undo_deletion", "pw", "pw", tenDaysLessTheMiddleOne, undoTheDeletion},
    {"import_and_merge", "pw", "pw", tenDays, mergeFromAnotherComputer},
    {"merge_with_saved_months", "pw", "pw", tenDaysAndTheirPay,
     mergeDaysAndPayFromAnotherComputer},
    {"password_change", "pw", "new-pw", tenDays, changePassword},
    {"password_first_set", "", "pw", tenDays, changePassword},
    {"password_removed", "pw", "", tenDays, changePassword},
    {"sort", "pw", "pw", tenDays, [](const Run& r) { return sortLog(r.store, r.password).ok(); }},
    // Only the two days move in the sorted copy.
    {"sort_one_late_day", "pw", "pw", tenDaysOneLate,
     [](const Run& r) { return sortLog(r.store, r.password).ok(); }},
    {"clear", "pw", "pw", tenDays, [](const Run& r) { return clearLog(r.store, r.password).ok(); }},
    {"first_backup", "pw", "pw", tenDays, [](const Run& r) { return backUp(r, systemDateTime()); },
     true},
    // Due because the backup was made on an earlier day than `now`; the
    // earlier backup becomes a dated copy.
    {"later_backup", "pw", "pw", tenDaysAndABackupOfNine,
     [](const Run& r) { return backUp(r, systemDateTime() + 1); }, true},
    {"backup_keeping_the_earlier_one", "pw", "pw", aFreshLogAndABackupOfTen,
     [](const Run& r) { return backUp(r, systemDateTime() + 1); }, true},
    {"backup_rotating_the_dated_copies", "pw", "pw", aFullWeekOfDatedCopies,
     [](const Run& r) { return backUp(r, systemDateTime() + 1); }, true},
    {"restore", "pw", "pw", tenDaysAndABackupOfNine, restoreTheNewestBackup, true},
    {"restore_of_another_password", "pw", "new-pw", tenDaysAndABackupOfNineUnderAnotherPassword,
     restoreTheNewestBackup, true},
    {"log_copied_from_beside_the_program", "pw", "pw", aLogBesideTheProgram,
     [](const Run& r) {
         const fs::path found = r.dir.parent_path() / "program" / u8"加班.EDB";
         return r.store.copyTableFile(found, r.dir / u8"加班.EDB", {}).ok();
     }},
    {"first_start_restoring_a_backup", "pw", "pw", aBackupOfNineAndNoLog, restoreTheNewestBackup,
     true},
    {"first_start_of_an_installed_program", "", "", noData, firstStartWithANewLog, false,
     kUserDataFolder},
    {"first_start_copying_the_log_beside_the_program", "pw", "pw", aLogBesideTheProgram,
     firstStartCopyingTheLogBesideTheProgram, false, kUserDataFolder},
    {"settings_save", "", "", tenDaysAndSettings,
     [](const Run& r) { return saveWage(r.dir, "6000", r.store.fileLayer()).ok(); }},
};

// ----- Careless saves the check must catch ----------------------------------

enum class Carelessness { None, NoFileSync, NoFolderSync };

// Passes every call on, except one kind of sync, which it skips as a
// careless save would (and reports as done).
class CarelessLayer : public FileLayer {
  public:
    CarelessLayer(std::shared_ptr<FileLayer> inner, Carelessness skip)
        : inner_(std::move(inner)), skip_(skip) {}
    int createNew(const fs::path& path, mode_t mode, int& fd) override {
        return inner_->createNew(path, mode, fd);
    }
    int write(int fd, const char* data, size_t size, size_t& written) override {
        return inner_->write(fd, data, size, written);
    }
    int fsync(int fd) override { return skip_ == Carelessness::NoFileSync ? 0 : inner_->fsync(fd); }
    int close(int fd) override { return inner_->close(fd); }
    int rename(const fs::path& from, const fs::path& to) override {
        return inner_->rename(from, to);
    }
    int unlink(const fs::path& path) override { return inner_->unlink(path); }
    int fsyncDirectory(const fs::path& dir) override {
        return skip_ == Carelessness::NoFolderSync ? 0 : inner_->fsyncDirectory(dir);
    }
    int createDirectory(const fs::path& path, mode_t mode) override {
        return inner_->createDirectory(path, mode);
    }

  private:
    std::shared_ptr<FileLayer> inner_;
    Carelessness skip_;
};

// The folder as the operation leaves it each time it makes its changes
// durable: the steps a multi-file operation takes one after another, each
// of them a state a cut may rightly leave.
class SnapshotLayer : public FileLayer {
  public:
    SnapshotLayer(fs::path root, std::shared_ptr<FileLayer> inner)
        : root_(std::move(root)), inner_(std::move(inner)) {}
    const std::vector<FolderImage>& snapshots() const { return snapshots_; }

    int createNew(const fs::path& path, mode_t mode, int& fd) override {
        return inner_->createNew(path, mode, fd);
    }
    int write(int fd, const char* data, size_t size, size_t& written) override {
        return inner_->write(fd, data, size, written);
    }
    int fsync(int fd) override { return inner_->fsync(fd); }
    int close(int fd) override { return inner_->close(fd); }
    int rename(const fs::path& from, const fs::path& to) override {
        return inner_->rename(from, to);
    }
    int unlink(const fs::path& path) override { return inner_->unlink(path); }
    int fsyncDirectory(const fs::path& dir) override {
        const int error = inner_->fsyncDirectory(dir);
        if (error == 0) snapshots_.push_back(readFolderImage(root_));
        return error;
    }
    int createDirectory(const fs::path& path, mode_t mode) override {
        return inner_->createDirectory(path, mode);
    }

  private:
    fs::path root_;
    std::shared_ptr<FileLayer> inner_;
    std::vector<FolderImage> snapshots_;
};

// The records of a description, wherever they are.
std::set<std::string> recordsIn(const std::string& description) {
    std::set<std::string> records;
    std::istringstream lines(description);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  record:") || line.starts_with("  second record:"))
            records.insert(line);
    return records;
}

// ----- The check ------------------------------------------------------------

// A few thousand states at most per operation, so that the test stays
// within seconds even as operations grow.
const CrashStateLimits kLimits{3000, 22};

struct CrashCheck {
    size_t states = 0;
    uint64_t possible = 0;
    bool sampled = false;
    std::vector<std::string> bad;  // what is wrong with each bad state
};

class CrashStateCheck : public testing::TempDirTest {
  protected:
    // A folder image as the program would read it.
    std::string describeImage(const FolderImage& image, const std::string& name,
                              const std::vector<Text>& passwords, const char* dataFolder) const {
        const fs::path at = dir() / name;
        fs::create_directory(at);
        writeFolderImage(image, at);
        std::string found = describeSavedData(dataFolder ? at / dataFolder : at, passwords);
        fs::remove_all(at);
        return found;
    }

    // Runs the operation once on a fresh data folder and reads back every
    // state a power cut could leave.
    CrashCheck check(const CrashCase& c, Carelessness carelessness) {
        CrashCheck result;
        const fs::path data = dir() / "data";
        fs::create_directory(data);
        c.prepare(data, c.password);
        if (::testing::Test::HasFatalFailure()) return result;

        std::vector<Text> passwords = {Text(c.password)};
        if (c.newPassword != c.password) passwords.push_back(Text(c.newPassword));
        const FolderImage before = readFolderImage(data);
        const fs::path saved = c.dataFolder ? data / c.dataFolder : data;
        const std::string oldData = describeSavedData(saved, passwords);
        auto recording =
            std::make_shared<RecordingFileLayer>(data, std::make_shared<UnsyncedFileLayer>());
        auto snapshots = std::make_shared<SnapshotLayer>(
            data, carelessness == Carelessness::None
                      ? std::shared_ptr<FileLayer>(recording)
                      : std::make_shared<CarelessLayer>(recording, carelessness));
        bool succeeded = false;
        {
            RecordStore store(data, KdfLimits::forTests(), snapshots);
            succeeded = c.operation({store, data, c.password, c.newPassword});
        }
        EXPECT_TRUE(succeeded);
        const std::string newData = describeSavedData(saved, passwords);
        EXPECT_NE(newData, oldData) << "the operation changed nothing: no state could fail";
        std::set<std::string> steps = {oldData, newData};
        for (size_t i = 0; i < snapshots->snapshots().size(); ++i)
            steps.insert(
                describeImage(snapshots->snapshots()[i], "step-" + std::to_string(i), passwords,
                              c.dataFolder));
        const std::set<std::string> oldRecords = recordsIn(oldData);

        const CrashStates built = buildCrashStates(before, recording->calls(), kLimits);
        EXPECT_EQ(built.problem, "");
        result.states = built.states.size();
        result.possible = built.possible;
        result.sampled = built.sampled;
        for (size_t i = 0; i < built.states.size(); ++i) {
            const CrashState& state = built.states[i];
            const std::string found =
                describeImage(state.folder, "cut-" + std::to_string(i), passwords, c.dataFolder);
            const std::set<std::string> foundRecords = recordsIn(found);
            if (!steps.contains(found)) {
                result.bad.push_back("a cut after " + std::to_string(state.callsDone) +
                                     " calls leaves neither the old nor the new data:" + found);
            } else if (c.keepsEveryRecord &&
                       !std::includes(foundRecords.begin(), foundRecords.end(), oldRecords.begin(),
                                      oldRecords.end())) {
                result.bad.push_back("a cut after " + std::to_string(state.callsDone) +
                                     " calls loses records that were there before:" + found);
            } else if (succeeded && state.afterLastCall && found != newData) {
                result.bad.push_back(
                    "a cut after the last call, once success was reported, "
                    "leaves the old data");
            }
            // A careless save needs catching once; the rest only takes time.
            if (carelessness != Carelessness::None && !result.bad.empty()) break;
        }
        if (!result.bad.empty()) {
            std::string calls = "\nThe calls:";
            for (const FileCall& call : recording->calls()) calls += "\n  " + describeCall(call);
            result.bad.front() += calls;
        }
        return result;
    }
};

std::string caseName(const CrashCase& c) { return c.name; }
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashStateTest : public CrashStateCheck, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashStateTest, EveryCutLeavesTheOldOrTheNewData) {
    const CrashCheck checked = check(GetParam(), Carelessness::None);
    std::cout << "[ crash    ] " << GetParam().name << ": " << checked.states
              << " distinct states of " << checked.possible << " possible"
              << (checked.sampled ? ", sampled with the seed " + std::to_string(kLimits.seed)
                                  : std::string(", all enumerated"))
              << "\n";
    EXPECT_GT(checked.states, 2u);
    EXPECT_TRUE(checked.bad.empty()) << checked.bad.size() << " bad states, the first:\n"
                                     << checked.bad.front();
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashStateTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return caseName(row.param); });

class CarelessSaveTest : public CrashStateCheck,
                         public ::testing::WithParamInterface<std::tuple<CrashCase, Carelessness>> {
};

// Without the sync of the written file a cut can keep the rename but not
// the bytes; without the folder's sync it can lose the rename after success.
TEST_P(CarelessSaveTest, IsCaught) {
    const auto& [operation, carelessness] = GetParam();
    EXPECT_FALSE(check(operation, carelessness).bad.empty());
}

INSTANTIATE_TEST_SUITE_P(Operations, CarelessSaveTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Carelessness::NoFileSync,
                                                              Carelessness::NoFolderSync)),
                         [](const auto& row) {
                             return caseName(std::get<0>(row.param)) +
                                    (std::get<1>(row.param) == Carelessness::NoFileSync
                                         ? "_without_file_sync"
                                         : "_without_folder_sync");
                         });

}  // namespace
}  // namespace paylog
