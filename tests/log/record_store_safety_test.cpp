// Nothing is lost when a save fails or the program is killed in the middle
// of one: the file then holds the old table or the new one, and memory
// agrees with the file.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstring>
#include <random>
#include <string>

#include "core/safe_file.h"
#include "log/store/log_file.h"
#include "log/store/record_store.h"
#include "record_store_test_support.h"
#include "tests/support/failing_file_layer.h"

namespace paylog::testing {
namespace {

const DateTime kFirstDay = makeDateTime(2013, 6, 1);

// Writes at most 1000 bytes per call, so a save takes several writes and
// each of them can be failed in turn.
class ChunkedFailingLayer : public FailingFileLayer {
  public:
    using FailingFileLayer::FailingFileLayer;
    int write(int fd, const char* data, size_t size, size_t& written) override {
        return FailingFileLayer::write(fd, data, std::min<size_t>(size, 1000), written);
    }
};

std::vector<int32_t> g1Column(RecordStore& store) {
    std::vector<int32_t> values;
    for (; !store.atEnd(); store.skipRecord()) values.push_back(store.readInt("G1"));
    return values;
}

bool isTemporary(const std::string& name) { return name.size() > 4 && name.ends_with(".tmp"); }

// ---- a file layer that fails at the n-th call ------------------------------------

struct FailingOperation {
    const char* name;
    StoreResult (*run)(RecordStore&);
    const char* writes;  // the table whose file the operation replaces
};

const FailingOperation kOperations[] = {
    {"AddRecord", [](RecordStore& s) { return s.addRecord(entry(kFirstDay + 10, 9)); }, "加班"},
    {"InsertRecord", [](RecordStore& s) { return s.insertRecord(entry(kFirstDay + 10, 9)); },
     "加班"},
    {"ReplaceRecord", [](RecordStore& s) { return s.replaceRecord(entry(kFirstDay + 10, 9)); },
     "加班"},
    {"PurgeDeletedRecords",
     [](RecordStore& s) {
         s.deleteCurrentRecord();
         return s.purgeDeletedRecords();
     },
     "加班"},
    {"ChangeRecords",
     [](RecordStore& s) {
         return s.changeRecords({.replaced = {{1, entry(kFirstDay + 1, 8)}},
                                 .inserted = {{0, entry(kFirstDay - 1, 9)}}});
     },
     "加班"},
    {"ClearTable", [](RecordStore& s) { return s.clearTable(); }, "加班"},
    {"SetNewPassword", [](RecordStore& s) { return s.setTablePassword("新"_gbk); }, "加班"},
    {"RemovePassword", [](RecordStore& s) { return s.setTablePassword(""); }, "加班"},
    {"SortTableInto", [](RecordStore& s) { return s.sortTableInto("临时加班"_gbk, "日期"_gbk); },
     "临时加班"},
    {"CopyRecordsInto", [](RecordStore& s) { return s.copyRecordsInto("临时加班"_gbk); },
     "临时加班"},
};

struct FailingCase {
    FailingOperation operation;
    FileOp step;
    const char* stepName;
};

class FailedSaveTest : public DataDirTest, public ::testing::WithParamInterface<FailingCase> {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        RecordStore store(dir(), KdfLimits::forTests());
        makeLog(store, {entry(kFirstDay + 2, 1), entry(kFirstDay, 2), entry(kFirstDay + 1, 3)},
                "旧"_gbk);
        ASSERT_TRUE(store.createTable("临时加班"_gbk, {{"older"_gbk, FieldKind::Integer}}));
        logBytes_ = readBytes(logPath());
        targetBytes_ = readBytes(dir() / pathFromUtf8(utf8("临时加班.EDB"_gbk)));
    }

    fs::path written() const {
        return dir() / pathFromUtf8(utf8(gbk(GetParam().operation.writes) + ".EDB"));
    }
    void restoreFiles() {
        writeBytes(logPath(), logBytes_);
        writeBytes(dir() / pathFromUtf8(utf8("临时加班.EDB"_gbk)), targetBytes_);
    }

    std::string logBytes_;
    std::string targetBytes_;
};

TEST_P(FailedSaveTest, EveryFailingCallKeepsTheOldFileAndTheOldTable) {
    const FailingCase& c = GetParam();
    const std::string before = readBytes(written());

    // Count the calls of one successful run, then fail each in turn.
    auto counter = std::make_shared<ChunkedFailingLayer>();
    {
        RecordStore store(dir(), KdfLimits::forTests(), counter);
        ASSERT_TRUE(store.openTable("加班"_gbk, "旧"_gbk));
        const int callsBefore = counter->calls(c.step);
        ASSERT_TRUE(c.operation.run(store));
        ASSERT_GT(counter->calls(c.step), callsBefore);
    }
    const int calls = counter->calls(c.step);
    restoreFiles();

    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n) + " of " + std::to_string(calls));
        auto layer = std::make_shared<ChunkedFailingLayer>(c.step, n, EIO);
        RecordStore store(dir(), KdfLimits::forTests(), layer);
        ASSERT_TRUE(store.openTable("加班"_gbk, "旧"_gbk));
        const StoreResult result = c.operation.run(store);
        EXPECT_EQ(result.status, StoreStatus::IoError);
        EXPECT_FALSE(result.detail.empty());
        EXPECT_EQ(readBytes(written()), before);
        EXPECT_EQ(readBytes(logPath()), logBytes_);
        for (const std::string& name : entriesOf(dir())) EXPECT_FALSE(isTemporary(name)) << name;

        // Memory kept the old table and password: the next save writes them,
        // as the store keeps them and as the file holds them.
        EXPECT_EQ(store.recordCount(), 3);
        ASSERT_TRUE(store.addRecord(entry(kFirstDay + 20, 7)));
        store.closeTable();
        RecordStore reader(dir(), KdfLimits::forTests());
        for (RecordStore* s : {&store, &reader}) {
            ASSERT_TRUE(s->openTable("加班"_gbk, "旧"_gbk));
            EXPECT_EQ(g1Column(*s), (std::vector<int32_t>{1, 2, 3, 7}));
            s->closeTable();
        }
        restoreFiles();
    }
}

std::vector<FailingCase> failingCases() {
    const std::pair<FileOp, const char*> steps[] = {{FileOp::CreateNew, "Create"},
                                                    {FileOp::Write, "Write"},
                                                    {FileOp::Fsync, "Fsync"},
                                                    {FileOp::Close, "Close"},
                                                    {FileOp::Rename, "Rename"}};
    std::vector<FailingCase> cases;
    for (const FailingOperation& operation : kOperations) {
        for (const auto& [step, name] : steps) cases.push_back({operation, step, name});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Saves, FailedSaveTest, ::testing::ValuesIn(failingCases()),
                         [](const auto& row) {
                             return std::string(row.param.operation.name) + "_" +
                                    row.param.stepName;
                         });

using CreateTableFailureTest = DataDirTest;
using StoreCrashTest = DataDirTest;

TEST_F(CreateTableFailureTest, FailedCreateKeepsTheOldTable) {
    RecordStore maker(dir(), KdfLimits::forTests());
    makeLog(maker, {entry(kFirstDay, 1)}, "旧"_gbk);
    const std::string before = readBytes(logPath());
    for (FileOp step :
         {FileOp::CreateNew, FileOp::Write, FileOp::Fsync, FileOp::Close, FileOp::Rename}) {
        RecordStore store(dir(), KdfLimits::forTests(),
                          std::make_shared<FailingFileLayer>(step, 1, ENOSPC));
        EXPECT_EQ(store.createTable("加班"_gbk, logFields()).status, StoreStatus::IoError);
        EXPECT_EQ(readBytes(logPath()), before);
    }
    // The log alone: a lock file goes when its last holder lets go.
    EXPECT_EQ(entriesOf(dir()).size(), 1u);
}

// The rename has put the new file in place when the folder's sync fails:
// the change stands in memory as on disk, and the caller still hears of
// the failure.
TEST_F(StoreCrashTest, FailedFolderSyncKeepsTheChangeAndReportsIt) {
    RecordStore maker(dir(), KdfLimits::forTests());
    makeLog(maker, {entry(kFirstDay, 1)});
    RecordStore store(dir(), KdfLimits::forTests(),
                      std::make_shared<FailingFileLayer>(FileOp::FsyncDirectory, 1));
    ASSERT_TRUE(store.openTable("加班"_gbk, ""));
    const StoreResult result = store.addRecord(entry(kFirstDay + 1, 2));
    EXPECT_EQ(result.status, StoreStatus::IoError);
    EXPECT_EQ(store.recordCount(), 2);
    store.closeTable();
    ASSERT_TRUE(store.openTable("加班"_gbk, ""));
    EXPECT_EQ(g1Column(store), (std::vector<int32_t>{1, 2}));
}

// A change that would make the file larger than any open reads is refused
// before anything is written: the file and the table stay as they were, and
// a smaller change still goes through. (Some 70 MB of remarks, in one change.)
TEST_F(StoreCrashTest, ChangeBeyondTheLargestLogIsRefusedBeforeTheSave) {
    RecordStore store(dir(), KdfLimits::forTests());
    const std::vector<FieldInfo> fields = {{"日期"_gbk, FieldKind::Date},
                                           {"备注"_gbk, FieldKind::GbkText, 1024}};
    ASSERT_TRUE(store.createTable("大"_gbk, fields));
    ASSERT_TRUE(store.openTable("大"_gbk, ""));
    const std::string before = readBytes(dir() / "大.EDB");
    RecordStore::RecordChanges changes;
    const Text remark = Text::ofBytes(std::string(1024, '\xB0'));
    for (std::size_t i = 0; i < kMaxLogFileBytes / 1000; ++i)
        changes.inserted.emplace_back(0, Values{kFirstDay + static_cast<double>(i), remark});
    const StoreResult refused = store.changeRecords(changes);
    EXPECT_EQ(refused.status, StoreStatus::TooLarge);
    EXPECT_EQ(store.recordCount(), 0);
    EXPECT_EQ(readBytes(dir() / "大.EDB"), before);
    EXPECT_EQ(entriesOf(dir()), (std::vector<std::string>{"大.EDB", "大.EDB.lock"}));
    EXPECT_TRUE(store.addRecord(Values{kFirstDay, remark}));
    store.closeTable();
}

// ---- killed in the middle of saving --------------------------------------------------

// A child adds records as fast as it can and is killed at a random moment
// after its first record is saved (a slow start, as under a sanitizer, must
// not use up the time); the log must then open with some whole number of the
// child's records.
#ifndef _WIN32  // a child killed while it saves: fork and SIGKILL
TEST_F(StoreCrashTest, KillDuringSavesLeavesTheOldOrTheNewLog) {
    {
        RecordStore maker(dir(), KdfLimits::forTests());
        makeLog(maker, {entry(kFirstDay, 0)}, "密码"_gbk);
    }
    std::mt19937 random(20130623);
    int32_t expected = 1;  // records so far, each holding its position in G1
    for (int round = 0; round < 60; ++round) {
        int firstSaved[2];
        ASSERT_EQ(pipe(firstSaved), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(firstSaved[0]);
            RecordStore store(dir(), KdfLimits::forTests());
            if (!store.openTable("加班"_gbk, "密码"_gbk)) _exit(1);
            for (int32_t next = store.recordCount();; ++next) {
                if (!store.addRecord(entry(kFirstDay + next, next))) _exit(2);
                if (firstSaved[1] >= 0) {
                    if (write(firstSaved[1], "s", 1) != 1) _exit(3);
                    close(firstSaved[1]);
                    firstSaved[1] = -1;
                }
            }
        }
        close(firstSaved[1]);
        char byte = 0;
        const ssize_t got = read(firstSaved[0], &byte, 1);
        close(firstSaved[0]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 10'000)(random));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_EQ(got, 1) << "the child saved nothing, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

        RecordStore store(dir(), KdfLimits::forTests());
        const StoreResult opened = store.openTable("加班"_gbk, "密码"_gbk);
        ASSERT_TRUE(opened) << "round " << round << ": " << opened.detail;
        ASSERT_GT(store.recordCount(), expected);  // the first record was saved before the kill
        expected = store.recordCount();
        for (int32_t i = 0; !store.atEnd(); store.skipRecord(), ++i) {
            ASSERT_EQ(store.readInt("G1"), i);
            ASSERT_EQ(store.readDate("日期"_gbk), kFirstDay + i);
        }
    }
}
#endif

// ---- a full disk and a read-only disk -----------------------------------------------

using StoreDiskTest = LogOnSmallDiskTest;

TEST_F(StoreDiskTest, FullDiskRefusesTheSaveAndKeepsTheTable) {
    RecordStore store(dir(), KdfLimits::forTests());
    makeLog(store, {entry(kFirstDay, 1)}, "密码"_gbk);
    const std::string before = readBytes(logPath());
    ASSERT_TRUE(store.openTable("加班"_gbk, "密码"_gbk));
    fillDisk();

    const StoreResult result = store.addRecord(entry(kFirstDay + 1, 2));
    EXPECT_EQ(result.status, StoreStatus::IoError);
    EXPECT_NE(result.detail.find(std::strerror(ENOSPC)), std::string::npos) << result.detail;
    EXPECT_EQ(store.recordCount(), 1);
    EXPECT_EQ(store.setTablePassword("新"_gbk).status, StoreStatus::IoError);
    EXPECT_EQ(readBytes(logPath()), before);

    freeDisk();
    for (const std::string& name : entriesOf(dir())) EXPECT_FALSE(isTemporary(name)) << name;
    ASSERT_TRUE(store.addRecord(entry(kFirstDay + 1, 2)));  // the old password still seals it
    store.closeTable();
    ASSERT_TRUE(store.openTable("加班"_gbk, "密码"_gbk));
    EXPECT_EQ(g1Column(store), (std::vector<int32_t>{1, 2}));
}

TEST_F(StoreDiskTest, ReadOnlyDiskStillReadsButRefusesEveryWrite) {
    RecordStore store(dir(), KdfLimits::forTests());
    makeLog(store, {entry(kFirstDay, 1)});
    ASSERT_TRUE(store.createTable("no-lock-yet", logFields()));
    fs::remove(dir() / "no-lock-yet.EDB.lock");
    makeReadOnly();

    ASSERT_TRUE(store.openTable("加班"_gbk, ""));
    const StoreResult added = store.addRecord(entry(kFirstDay + 1, 2));
    EXPECT_EQ(added.status, StoreStatus::IoError);
    EXPECT_NE(added.detail.find(std::strerror(EROFS)), std::string::npos) << added.detail;
    EXPECT_EQ(store.recordCount(), 1);
    EXPECT_EQ(store.copyRecordsInto("copy").status, StoreStatus::IoError);
    store.closeTable();

    EXPECT_EQ(store.createTable("加班"_gbk, logFields()).status, StoreStatus::IoError);
    EXPECT_TRUE(store.openTable("no-lock-yet", "", true));  // no lock file can be made: read anyway
}

}  // namespace
}  // namespace paylog::testing
