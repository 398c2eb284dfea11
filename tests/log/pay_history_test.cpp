// The pay history in the log's file: saving a month, asking before a month
// is replaced, what cannot be saved, the file's format before and after the
// first saved month, and the history kept to the last bit through every
// operation that rewrites the log.

#include "log/pay_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "log/day_edits.h"
#include "log/log_backup.h"
#include "log/log_maintenance.h"
#include "log/log_password.h"
#include "log/log_restore.h"
#include "log/record_day.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/log/record_store_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"
#include "tests/support/whole_log.h"

namespace paylog {
namespace {

using paylog::PrintTo;

SavedMonth payOf(int32_t year, int32_t month, double gross, double tax) {
    return {.year = year,
            .month = month,
            .grossPay = gross,
            .housingFund = 120,
            .socialInsurance = 175.6,
            .specialDeduction = 1000,
            .taxWithheld = tax,
            .taxMethod = TaxMethod::CumulativeWithholding2019,
            .netPay = gross - 295.6 - tax};
}

uint32_t fileVersion(const std::filesystem::path& file) {
    const std::vector<uint8_t> bytes = fileBytes(file);
    return bytes.size() < 12 ? 0 : bytes[8] | bytes[9] << 8 | bytes[10] << 16 | bytes[11] << 24;
}

void expectSameMonths(const std::vector<SavedMonth>& found,
                      const std::vector<SavedMonth>& expected) {
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(found[i].year, expected[i].year);
        EXPECT_EQ(found[i].month, expected[i].month);
        EXPECT_EQ(found[i].grossPay, expected[i].grossPay);
        EXPECT_EQ(found[i].housingFund, expected[i].housingFund);
        EXPECT_EQ(found[i].socialInsurance, expected[i].socialInsurance);
        EXPECT_EQ(found[i].specialDeduction, expected[i].specialDeduction);
        EXPECT_EQ(found[i].taxWithheld, expected[i].taxWithheld);
        EXPECT_EQ(found[i].taxMethod, expected[i].taxMethod);
        EXPECT_EQ(found[i].netPay, expected[i].netPay);
    }
}

LogRecord dayOf(int32_t day, int32_t g1) {
    LogRecord r;
    r.date = makeDateTime(2013, 6, day);
    r.g1 = g1;
    r.weekday = weekdayName(weekdayOf(r.date));
    return r;
}

class PayHistoryTest : public OvertimeLogTest {
  protected:
    SaveMonthResult save(const SavedMonth& month, ExistingMonth existing = ExistingMonth::Ask) {
        return savePayMonth(store(), password_, month, existing);
    }
    std::vector<SavedMonth> history() {
        const PayHistory read = loadPayHistory(store(), password_);
        EXPECT_TRUE(read.report.ok()) << utf8(read.report.message);
        return read.months;
    }
    // The history of a file as a store that never saw it reads it, to the
    // last bit.
    std::string historyOnDisk(const std::filesystem::path& file, TextView password) const {
        RecordStore fresh(file.parent_path(), KdfLimits::forTests());
        const StoreResult opened =
            fresh.openTable(gbk(utf8Path(file.filename())), password, /*readOnly=*/true);
        if (!opened) return "cannot open: " + opened.detail;
        return testing::bitsOf(fresh.secondTable());
    }

    Text password_;
};

TEST_F(PayHistoryTest, SavedMonthsComeBackInYearAndMonthOrder) {
    const std::vector<SavedMonth> months = {payOf(2024, 5, 9261.148, 75.15),
                                            payOf(2023, 12, 8000, 0.1 + 0.2),
                                            payOf(2024, 1, 5113.216, 39.53)};
    for (const SavedMonth& m : months) {
        const SaveMonthResult saved = save(m);
        EXPECT_EQ(saved.status, SaveMonthStatus::Saved);
        EXPECT_EQ(utf8(saved.report.message),
                  utf8(yearMonthText(m.year, m.month)) + "的工资已保存。");
    }
    expectSameMonths(history(), {months[1], months[2], months[0]});
}

TEST_F(PayHistoryTest, SavedMonthIsReplacedOnlyWhenTheUserAgrees) {
    ASSERT_EQ(save(payOf(2024, 5, 8000, 90)).status, SaveMonthStatus::Saved);
    const std::vector<uint8_t> before = fileBytes(logPath());
    const SavedMonth again = payOf(2024, 5, 9261.148, 75.15);

    const SaveMonthResult asked = save(again);
    EXPECT_EQ(asked.status, SaveMonthStatus::Exists);
    EXPECT_EQ(utf8(asked.report.message),
              "2024年5月的工资已经保存过（应发工资8000元，个人所得税90元，实发工资7614.4元）。"
              "是否替换为本次计算的结果（应发工资9261.148元，个人所得税75.15元，"
              "实发工资8890.398元）？");
    EXPECT_EQ(fileBytes(logPath()), before) << "asking writes nothing";

    const SaveMonthResult replaced = save(again, ExistingMonth::Replace);
    EXPECT_EQ(replaced.status, SaveMonthStatus::Replaced);
    EXPECT_EQ(utf8(replaced.report.message), "2024年5月的工资已替换为本次计算的结果。");
    expectSameMonths(history(), {again});
}

// A figure of no number comes from zero working days; the file cannot hold it.
TEST_F(PayHistoryTest, MonthWithAFigureOfNoNumberIsNotSaved) {
    const std::vector<uint8_t> before = fileBytes(logPath());
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        const SaveMonthResult refused = save(payOf(2024, 5, bad, 0));
        EXPECT_EQ(refused.status, SaveMonthStatus::NotAnAmount);
        EXPECT_EQ(utf8(refused.report.message),
                  "2024年5月的工资中有无法计算的数额（请检查正常工作天数等输入），未保存。");
    }
    EXPECT_EQ(fileBytes(logPath()), before);
}

TEST_F(PayHistoryTest, LogThatCannotBeOpenedSavesNothing) {
    protect("pw");
    const SaveMonthResult refused = save(payOf(2024, 5, 8000, 90));  // without the password
    EXPECT_EQ(refused.status, SaveMonthStatus::LogUnavailable);
    EXPECT_EQ(utf8(refused.report.message),
              "2024年5月的工资未能保存。密码不正确，无法打开加班记录文件“加班.edb”。");
}

TEST_F(PayHistoryTest, FullDiskKeepsTheHistoryAsItWas) {
    ASSERT_EQ(save(payOf(2024, 4, 8000, 90)).status, SaveMonthStatus::Saved);
    auto disk = std::make_shared<FillingDiskLayer>();
    RecordStore onDisk(dir_, KdfLimits::forTests(), disk);
    disk->full = true;
    const SaveMonthResult failed = savePayMonth(onDisk, "", payOf(2024, 5, 9000, 120));
    EXPECT_EQ(failed.status, SaveMonthStatus::Failed);
    EXPECT_TRUE(
        utf8(failed.report.message).starts_with("2024年5月的工资未能保存。无法保存加班记录文件"))
        << utf8(failed.report.message);
    EXPECT_NE(utf8(failed.report.message).find("磁盘已满"), std::string::npos);
    expectSameMonths(history(), {payOf(2024, 4, 8000, 90)});
}

// A second table of fields this program does not know (a later program's)
// is read as no history and never overwritten.
TEST_F(PayHistoryTest, UnknownSecondTableIsLeftAlone) {
    ASSERT_TRUE(store().openTable(logTableName(), ""));
    ASSERT_TRUE(store().setSecondTable({{{"别的"_gbk, FieldKind::Integer}}, {{int32_t{7}}}}));
    store().closeTable();
    const std::vector<uint8_t> before = fileBytes(logPath());

    const PayHistory read = loadPayHistory(store(), "");
    EXPECT_FALSE(read.report.ok());
    EXPECT_EQ(utf8(read.report.message),
              "加班记录文件中的工资记录格式无法识别（可能由更新版本的程序写入）。");
    const SaveMonthResult refused = save(payOf(2024, 5, 8000, 90));
    EXPECT_EQ(refused.status, SaveMonthStatus::Failed);
    EXPECT_EQ(fileBytes(logPath()), before);
}

// A log as an earlier program wrote it opens as before, and keeps the format
// that program reads through everything but the first saved month (or first
// month of a job other than January).
TEST_F(PayHistoryTest, EarlierProgramsLogKeepsItsFormatUntilAMonthIsSaved) {
    ASSERT_EQ(writeWholeLog(dir_, {dayOf(3, 2), dayOf(4, 3)}, "", KdfLimits::forTests()), "");
    ASSERT_EQ(fileVersion(logPath()), 1u);
    EXPECT_TRUE(history().empty());

    DayEntry entry{makeDateTime(2013, 6, 5), EntryKind::G1, "2"_gbk, false};
    ASSERT_EQ(recordDay(store(), "", entry).status, RecordDayStatus::Added);
    ASSERT_EQ(deleteDay(store(), "", makeDateTime(2013, 6, 3)).status, DayStatus::Done);
    ASSERT_TRUE(sortLog(store(), "").ok());
    ASSERT_TRUE(setLogPassword(store(), "", "pw").ok());
    EXPECT_EQ(fileVersion(logPath()), 1u);
    // January, the first month of a log that never set one, writes nothing.
    const std::vector<uint8_t> before = fileBytes(logPath());
    ASSERT_TRUE(saveFirstMonth(store(), "pw", {2013, 1}).ok());
    EXPECT_EQ(fileBytes(logPath()), before);

    password_ = "pw"_gbk;
    ASSERT_EQ(save(payOf(2013, 6, 8000, 90)).status, SaveMonthStatus::Saved);
    EXPECT_EQ(fileVersion(logPath()), 2u);
    EXPECT_EQ(records("pw").size(), 2u);
}

// Each year's first month with the employer: kept in the history, January
// (the default) by no row at all.
TEST_F(PayHistoryTest, FirstMonthIsKeptForEachYear) {
    ASSERT_EQ(save(payOf(2024, 8, 9000, 120)).status, SaveMonthStatus::Saved);
    for (const FirstMonth first : {FirstMonth{2024, 7}, FirstMonth{2023, 3}, FirstMonth{2024, 6}}) {
        const LogReport saved = saveFirstMonth(store(), password_, first);
        EXPECT_TRUE(saved.ok()) << utf8(saved.message);
        EXPECT_EQ(saved.message, Text());
    }
    PayHistory read = loadPayHistory(store(), password_);
    EXPECT_EQ(firstMonthOfYear(2024, read.firstMonths), 6);
    EXPECT_EQ(firstMonthOfYear(2023, read.firstMonths), 3);
    EXPECT_EQ(firstMonthOfYear(2022, read.firstMonths), 1);
    EXPECT_EQ(read.firstMonths.size(), 2u) << "one row a year";
    expectSameMonths(read.months, {payOf(2024, 8, 9000, 120)});

    // A month of the year saves as before, beside the first month's row.
    ASSERT_EQ(save(payOf(2024, 6, 8000, 90)).status, SaveMonthStatus::Saved);
    ASSERT_TRUE(saveFirstMonth(store(), password_, {2024, 1}).ok());
    read = loadPayHistory(store(), password_);
    EXPECT_EQ(firstMonthOfYear(2024, read.firstMonths), 1);
    EXPECT_EQ(read.firstMonths.size(), 1u);
    expectSameMonths(read.months, {payOf(2024, 6, 8000, 90), payOf(2024, 8, 9000, 120)});
}

// The row an earlier program finds: 月 below 1 and 计税方法 of no rule, both
// of which it leaves out, and a key no month's row has.
TEST_F(PayHistoryTest, FirstMonthsRowIsNoMonthToAnyProgram) {
    ASSERT_TRUE(saveFirstMonth(store(), password_, {2024, 7}).ok());
    ASSERT_TRUE(store().openTable(logTableName(), ""));
    const TableData* table = store().secondTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->records.size(), 1u);
    const Record& row = table->records[0];
    EXPECT_EQ(std::get<int32_t>(row[0]), 2024);
    EXPECT_EQ(std::get<int32_t>(row[1]), -7);
    EXPECT_EQ(std::get<int32_t>(row[7]), 0);
    store().closeTable();
    EXPECT_EQ(save(payOf(2024, 7, 8000, 90)).status, SaveMonthStatus::Saved);
}

TEST_F(PayHistoryTest, FirstMonthThatCannotBeSavedSaysSo) {
    protect("pw");
    const LogReport refused = saveFirstMonth(store(), "", {2024, 7});  // without the password
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(utf8(refused.message),
              "2024年的入职月份未能保存。密码不正确，无法打开加班记录文件“加班.edb”。");
}

// Everything that rewrites the log, and where the history must then be: in
// the log, and in the copy the operation makes, if it makes one.
struct Rewrite {
    std::string name;
    std::function<bool(RecordStore&, const Text& password)> run;
    std::string newPassword = "pw";
    const char* copy = nullptr;  // relative to the data folder
};

class HistoryThroughRewrites : public PayHistoryTest,
                               public ::testing::WithParamInterface<Rewrite> {};

TEST_P(HistoryThroughRewrites, StaysToTheLastBit) {
    protect("pw");
    append({dayOf(12, 2), dayOf(3, 4), dayOf(24, 2)}, "pw");
    password_ = "pw"_gbk;
    for (const SavedMonth& m : {payOf(2013, 4, 5113.216, 39.53), payOf(2013, 5, 9261.148, 75.15)})
        ASSERT_EQ(save(m).status, SaveMonthStatus::Saved);
    ASSERT_TRUE(saveFirstMonth(store(), password_, {2013, 4}).ok());
    const std::string before = historyOnDisk(logPath(), "pw");
    ASSERT_NE(before, "none");

    ASSERT_TRUE(GetParam().run(store(), password_));
    const Text newPassword = gbk(GetParam().newPassword);
    EXPECT_EQ(historyOnDisk(logPath(), newPassword), before);
    if (GetParam().copy) {
        EXPECT_EQ(historyOnDisk(dir_ / pathFromUtf8(GetParam().copy), newPassword), before);
    }
}

DayChange deletionOfThe3rd(RecordStore& store, const Text& password) {
    return deleteDay(store, password, makeDateTime(2013, 6, 3)).change.value_or(DayChange{});
}

INSTANTIATE_TEST_SUITE_P(
    Log, HistoryThroughRewrites,
    ::testing::Values(
        Rewrite{"RecordDay",
                [](RecordStore& s, const Text& pw) {
                    const DayEntry e{makeDateTime(2013, 6, 25), EntryKind::G2, "8"_gbk, true};
                    return recordDay(s, pw, e).status == RecordDayStatus::Added;
                }},
        Rewrite{"ReplaceDay",
                [](RecordStore& s, const Text& pw) {
                    const DayEntry e{makeDateTime(2013, 6, 3), EntryKind::G2, "8"_gbk, true};
                    return recordDay(s, pw, e, ExistingDay::Replace).status ==
                           RecordDayStatus::Replaced;
                }},
        Rewrite{"EditDay",
                [](RecordStore& s, const Text& pw) {
                    const DayEntry e{makeDateTime(2013, 6, 3), EntryKind::G3, "10"_gbk, false};
                    return editDay(s, pw, e).status == DayStatus::Done;
                }},
        Rewrite{"DeleteDay",
                [](RecordStore& s, const Text& pw) {
                    return deleteDay(s, pw, makeDateTime(2013, 6, 3)).status == DayStatus::Done;
                }},
        Rewrite{"UndoDeletion",
                [](RecordStore& s, const Text& pw) {
                    return undoDayChange(s, pw, deletionOfThe3rd(s, pw)).status == DayStatus::Done;
                }},
        Rewrite{"Sort", [](RecordStore& s, const Text& pw) { return sortLog(s, pw).ok(); }},
        Rewrite{"Clear", [](RecordStore& s, const Text& pw) { return clearLog(s, pw).ok(); }},
        Rewrite{"PasswordChange",
                [](RecordStore& s, const Text& pw) { return setLogPassword(s, pw, "新"_gbk).ok(); },
                "新"},
        Rewrite{"PasswordRemoved",
                [](RecordStore& s, const Text& pw) { return setLogPassword(s, pw, "").ok(); }, ""},
        Rewrite{"Backup",
                [](RecordStore& s, const Text& pw) {
                    return backupLog(s, pw, makeDateTime(2013, 6, 24, 18, 0)).status ==
                           BackupStatus::BackedUp;
                },
                "pw", "数据库备份/加班备份.edb"},
        Rewrite{"RestoreOfABackup",
                [](RecordStore& s, const Text& pw) {
                    if (backupLog(s, pw, makeDateTime(2013, 6, 24, 18, 0)).status !=
                        BackupStatus::BackedUp)
                        return false;
                    const std::filesystem::path backup = backupFilePath(s);
                    return restoreLog(s, backup, makeDateTime(2013, 6, 25, 9, 0), pw).report.ok();
                },
                "pw", "数据库备份/加班-恢复前-20130625-090000.edb"}),
    CaseName());

// A log that holds only saved months is worth a backup too.
TEST_F(PayHistoryTest, LogOfSavedMonthsAloneIsBackedUp) {
    ASSERT_EQ(save(payOf(2024, 5, 8000, 90)).status, SaveMonthStatus::Saved);
    const BackupResult backup = backupLog(store(), "", makeDateTime(2024, 6, 1, 18, 0));
    EXPECT_EQ(backup.status, BackupStatus::BackedUp);
    EXPECT_EQ(historyOnDisk(backupFilePath(store()), ""), historyOnDisk(logPath(), ""));
}

// A backup with months the log no longer holds (a new log after a lost one)
// is kept for good, as one with days the log lacks is.
TEST_F(PayHistoryTest, BackupWithMonthsTheLogLacksIsKeptForGood) {
    append({dayOf(3, 2)});
    ASSERT_EQ(save(payOf(2013, 5, 8000, 90)).status, SaveMonthStatus::Saved);
    ASSERT_EQ(backupLog(store(), "", makeDateTime(2013, 6, 3, 18, 0)).status,
              BackupStatus::BackedUp);
    const std::string saved = historyOnDisk(backupFilePath(store()), "");

    ASSERT_TRUE(std::filesystem::remove(logPath()));
    ASSERT_TRUE(createLog(store()));
    append({dayOf(3, 2)});
    // A day after the backup file's own time, which is the clock's.
    const BackupResult next = backupLog(store(), "", systemDateTime() + 1);
    EXPECT_EQ(next.status, BackupStatus::BackedUp);
    ASSERT_FALSE(next.kept.empty());
    EXPECT_NE(utf8(next.report.message).find("原有的备份中有当前记录里没有的已保存工资月份"),
              std::string::npos)
        << utf8(next.report.message);
    EXPECT_EQ(historyOnDisk(next.kept, ""), saved);
}

}  // namespace
}  // namespace paylog
