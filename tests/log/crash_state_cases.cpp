#include "tests/log/crash_state_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/data_directory.h"
#include "core/date_time.h"
#include "core/file_names.h"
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
    return writeIniFile(dir / pathFromUtf8(kSettingsFileName), settingsSection(),
                        std::span(&entry, 1), files);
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
        ASSERT_EQ(savePayMonth(store, password, payOf(month, 5000)).status, SaveMonthStatus::Saved);
}

void tenDaysAndSettings(const fs::path& dir, TextView password) {
    makeLog(dir, password, 10);
    ASSERT_TRUE(saveWage(dir, "5000", std::make_shared<UnsyncedFileLayer>()));
}

// ----- The operations -------------------------------------------------------

bool recordTheLastDayOfJune(const CrashRun& run) {
    DayEntry entry;
    entry.date = makeDateTime(2013, 6, 30);
    entry.kind = EntryKind::G2;
    entry.comboText = "8"_gbk;
    return recordDay(run.store, run.password, entry).status == RecordDayStatus::Added;
}

bool editTheMiddleDay(const CrashRun& run) {
    const DayEntry entry{dayOfJune(kMiddleDay).date, EntryKind::G3, "10"_gbk, false};
    return editDay(run.store, run.password, entry).change.has_value();
}

bool replaceTheMiddleDayOnRecording(const CrashRun& run) {
    const DayEntry entry{dayOfJune(kMiddleDay).date, EntryKind::G2, "8"_gbk, true};
    return recordDay(run.store, run.password, entry, ExistingDay::Replace).status ==
           RecordDayStatus::Replaced;
}

// Undoes the deletion tenDaysLessTheMiddleOne made.
bool undoTheDeletion(const CrashRun& run) {
    const DayChange deletion{dayOfJune(kMiddleDay).date, dayOfJune(kMiddleDay), std::nullopt,
                             static_cast<int32_t>(kMiddleDay)};
    return undoDayChange(run.store, run.password, deletion).status == DayStatus::Done;
}

// The log's first saved month, which also brings its file to the format
// with a pay history.
bool saveTheFirstPayMonth(const CrashRun& run) {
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
bool mergeFromAnotherComputer(const CrashRun& run) {
    const std::vector<LogRecord> incoming = daysFromAnotherComputer();
    const MergePlan plan = planMerge(run.store, run.password, incoming);
    const std::vector<bool> takeTheirs(plan.conflicts.size(), true);
    return applyMerge(run.store, run.password, incoming, plan, takeTheirs).status ==
           MergeStatus::Done;
}

// The other computer's log also saved June with other figures, and July.
bool mergeDaysAndPayFromAnotherComputer(const CrashRun& run) {
    const std::vector<LogRecord> incoming = daysFromAnotherComputer();
    const std::vector<SavedMonth> months = {payOf(5, 5000), payOf(6, 5200), payOf(7, 5100)};
    const MergePlan plan = planMerge(run.store, run.password, incoming, months);
    const std::vector<bool> takeTheirs(plan.choices(), true);
    return applyMerge(run.store, run.password, incoming, plan, takeTheirs, months).status ==
           MergeStatus::Done;
}

bool changePassword(const CrashRun& run) {
    return setLogPassword(run.store, run.password, run.newPassword).ok();
}

bool backUp(const CrashRun& run, DateTime now) {
    return backupLog(run.store, run.password, now).status == BackupStatus::BackedUp;
}

bool restoreTheNewestBackup(const CrashRun& run) {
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

std::optional<RecordStore> firstStartDataFolder(const CrashRun& run) {
    const DataDirectoryChoice choice = chooseDataDirectory(
        kInstalledProgramFolder, run.dir / kUserDataFolder, run.store.fileLayer());
    if (choice.error || choice.directory != run.dir / kUserDataFolder) return std::nullopt;
    return std::optional<RecordStore>(std::in_place, choice.directory, KdfLimits::forTests(),
                                      run.store.fileLayer());
}

bool firstStartWithANewLog(const CrashRun& run) {
    std::optional<RecordStore> store = firstStartDataFolder(run);
    return store && createLog(*store).ok();
}

bool firstStartCopyingTheLogBesideTheProgram(const CrashRun& run) {
    std::optional<RecordStore> store = firstStartDataFolder(run);
    const fs::path found = run.dir.parent_path() / "program" / u8"加班.EDB";
    return store && store
                        ->copyTableFile(found, store->tablePath(logTableName()),
                                        {.soundSource = true, .keepForeignTarget = true})
                        .ok();
}

}  // namespace

const std::vector<CrashCase>& crashCases() {
    static const std::vector<CrashCase> kCases = {
        {"first_log", "", "", noData, [](const CrashRun& r) { return createLog(r.store).ok(); }},
        // The first start makes the log with the password just settled, in one
        // save: no state holds a log without it.
        {"first_log_with_password", "", "pw", noData,
         [](const CrashRun& r) { return createLog(r.store, r.newPassword).ok(); }},
        {"record_day", "pw", "pw", tenDays, recordTheLastDayOfJune},
        {"record_day_unprotected", "", "", tenDays, recordTheLastDayOfJune},
        {"edit_day", "pw", "pw", tenDays, editTheMiddleDay},
        {"delete_day", "pw", "pw", tenDays,
         [](const CrashRun& r) {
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
        {"sort", "pw", "pw", tenDays,
         [](const CrashRun& r) { return sortLog(r.store, r.password).ok(); }},
        // Only the two days move in the sorted copy.
        {"sort_one_late_day", "pw", "pw", tenDaysOneLate,
         [](const CrashRun& r) { return sortLog(r.store, r.password).ok(); }},
        {"clear", "pw", "pw", tenDays,
         [](const CrashRun& r) { return clearLog(r.store, r.password).ok(); }},
        {"first_backup", "pw", "pw", tenDays,
         [](const CrashRun& r) { return backUp(r, systemDateTime()); }, true},
        // Due because the backup was made on an earlier day than `now`; the
        // earlier backup becomes a dated copy.
        {"later_backup", "pw", "pw", tenDaysAndABackupOfNine,
         [](const CrashRun& r) { return backUp(r, systemDateTime() + 1); }, true},
        {"backup_keeping_the_earlier_one", "pw", "pw", aFreshLogAndABackupOfTen,
         [](const CrashRun& r) { return backUp(r, systemDateTime() + 1); }, true},
        {"backup_rotating_the_dated_copies", "pw", "pw", aFullWeekOfDatedCopies,
         [](const CrashRun& r) { return backUp(r, systemDateTime() + 1); }, true},
        {"restore", "pw", "pw", tenDaysAndABackupOfNine, restoreTheNewestBackup, true},
        {"restore_of_another_password", "pw", "new-pw", tenDaysAndABackupOfNineUnderAnotherPassword,
         restoreTheNewestBackup, true},
        {"log_copied_from_beside_the_program", "pw", "pw", aLogBesideTheProgram,
         [](const CrashRun& r) {
             const fs::path found = r.dir.parent_path() / "program" / u8"加班.EDB";
             return r.store.copyTableFile(found, r.dir / u8"加班.EDB", {}).ok();
         }},
        {"first_start_restoring_a_backup", "pw", "pw", aBackupOfNineAndNoLog,
         restoreTheNewestBackup, true},
        {"first_start_of_an_installed_program", "", "", noData, firstStartWithANewLog, false,
         kUserDataFolder},
        {"first_start_copying_the_log_beside_the_program", "pw", "pw", aLogBesideTheProgram,
         firstStartCopyingTheLogBesideTheProgram, false, kUserDataFolder},
        {"settings_save", "", "", tenDaysAndSettings,
         [](const CrashRun& r) { return saveWage(r.dir, "6000", r.store.fileLayer()).ok(); }},
    };
    return kCases;
}

}  // namespace paylog
