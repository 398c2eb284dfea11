// A log kept elsewhere through a symbolic link (a synced folder, another
// disk): every operation reads and saves the file the link points to, and
// the link stays a link, so the file it points to never silently stops
// getting the updates.

#include <gtest/gtest.h>

#include <filesystem>

#include "log/log_backup.h"
#include "log/log_maintenance.h"
#include "log/log_password.h"
#include "log/record_day.h"
#include "tests/log/overtime_log_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using paylog::PrintTo;
namespace fs = std::filesystem;

struct LinkedCase {
    const char* name;
    bool (*operation)(RecordStore& store);
    size_t days;  // in the log afterwards
};

class LinkedLogTest : public OvertimeLogTest, public ::testing::WithParamInterface<LinkedCase> {
  protected:
    void SetUp() override {
        OvertimeLogTest::SetUp();
        LogRecord later, earlier;
        later.date = makeDateTime(2013, 6, 20);
        later.g1 = 2;
        earlier.date = makeDateTime(2013, 6, 3);
        earlier.g1 = 3;
        append({later, earlier});
        elsewhere_ = dir_ / "synced" / "mine.edb";
        fs::create_directory(elsewhere_.parent_path());
        fs::rename(logPath(), elsewhere_);
        // The link holds a relative path, resolved from dir_. The test later compares this exact
        // text, so a save that replaced the link with a plain file or rewrote it with another path
        // fails.
        fs::create_symlink("synced/mine.edb", dir_ / u8"加班.EDB");
    }
    fs::path elsewhere_;
};

// Each case runs one operation on the log, reached only through its link, and then checks both the
// link and the real file it points to.
TEST_P(LinkedLogTest, IsSavedThroughItsLink) {
    ASSERT_TRUE(GetParam().operation(store()));
    EXPECT_TRUE(fs::is_symlink(dir_ / u8"加班.EDB"));
    EXPECT_EQ(fs::read_symlink(dir_ / u8"加班.EDB"), "synced/mine.edb");
    // A second store opened on the synced folder reads mine.edb directly, not through the link, so
    // the count shows that the save reached the real file.
    RecordStore real(elsewhere_.parent_path(), KdfLimits::forTests());
    ASSERT_TRUE(real.openTable("mine", "pw", true));
    EXPECT_EQ(static_cast<size_t>(real.recordCount()), GetParam().days);
    real.closeTable();
    // The fixture's reading through the link must give the same number of days.
    EXPECT_EQ(records("pw").size(), GetParam().days);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, LinkedLogTest,
    ::testing::Values(
        LinkedCase{"password_set", [](RecordStore& s) { return setLogPassword(s, "", "pw").ok(); },
                   2},
        LinkedCase{"record_day",
                   [](RecordStore& s) {
                       // The log starts with no password (the old one passed is empty), and the
                       // checks open it with pw, so each case sets that password first.
                       if (!setLogPassword(s, "", "pw").ok()) return false;
                       DayEntry entry{makeDateTime(2013, 6, 24), EntryKind::G1, Text("2"), false};
                       // A third day, 24 June, is added, which brings the expected count to 3.
                       return recordDay(s, "pw", entry).status == RecordDayStatus::Added;
                   },
                   3},
        LinkedCase{"sort",
                   [](RecordStore& s) {
                       // Sorting reorders the two days, which were appended later day first, but
                       // must neither add nor drop one.
                       return setLogPassword(s, "", "pw").ok() && sortLog(s, "pw").ok();
                   },
                   2},
        LinkedCase{"backup",
                   [](RecordStore& s) {
                       // The backup writes elsewhere; the log keeps its 2 days and its link.
                       return setLogPassword(s, "", "pw").ok() &&
                              backupLog(s, "pw", systemDateTime()).status == BackupStatus::BackedUp;
                   },
                   2}),
    CaseName());

}  // namespace
}  // namespace paylog
