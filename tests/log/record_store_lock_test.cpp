// Two stores, in one process or two, never hold one table for writing at
// the same time; an open waits a little for the other holder to let go.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <optional>
#include <thread>

#include "log/store/record_store.h"
#include "record_store_test_support.h"

namespace paylog::testing {
namespace {

class TableLockTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        makeLog(store(), {entry(makeDateTime(2013, 6, 23), 1)});
        other_ = std::make_unique<RecordStore>(dir(), KdfLimits::forTests());
        // Every holder here keeps the table until the test lets go, so a
        // long wait would only slow the Busy answers down.
        store().setLockWait(kShortWait);
        other_->setLockWait(kShortWait);
    }
    static constexpr std::chrono::milliseconds kShortWait{20};

#ifndef _WIN32
    // A second running copy of the program: a forked child that opens the
    // table and holds it for `hold` (for ever without one), then exits.
    // Returns once the child has the table open; -1 when it could not.
    pid_t forkHolder(std::optional<std::chrono::milliseconds> hold) {
        int ready[2];
        if (pipe(ready) != 0) return -1;
        const pid_t child = fork();
        if (child == 0) {
            RecordStore held(dir(), KdfLimits::forTests());
            const char opened = held.openTable("加班"_gbk, "") ? 'y' : 'n';
            (void)!write(ready[1], &opened, 1);
            if (!hold) {
                for (;;) pause();
            }
            std::this_thread::sleep_for(*hold);
            held.closeTable();
            _exit(0);
        }
        close(ready[1]);
        char opened = 0;
        const bool holding = child > 0 && read(ready[0], &opened, 1) == 1 && opened == 'y';
        close(ready[0]);
        if (!holding && child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        return holding ? child : -1;
    }
#endif
    void TearDown() override {
        other_.reset();
        StoreTest::TearDown();
    }
    RecordStore& other() { return *other_; }

  private:
    std::unique_ptr<RecordStore> other_;
};

TEST_F(TableLockTest, WritableOpenExcludesEveryOtherOpen) {
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(other().openTable("加班"_gbk, "").status, StoreStatus::Busy);
    EXPECT_EQ(other().openTable("加班"_gbk, "", true).status, StoreStatus::Busy);
    EXPECT_EQ(other().openTable("加班.edb"_gbk, "").status,
              StoreStatus::Busy);  // same file, other case
    EXPECT_EQ(other().createTable("加班"_gbk, logFields()).status, StoreStatus::Busy);
    EXPECT_FALSE(other().isOpen());

    store().closeTable();
    EXPECT_TRUE(other().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().openTable("加班"_gbk, "", true).status, StoreStatus::Busy);
}

TEST_F(TableLockTest, ReadOnlyOpensShareButKeepWritersOut) {
    ASSERT_TRUE(store().openTable("加班"_gbk, "", true));
    ASSERT_TRUE(other().openTable("加班"_gbk, "", true));
    RecordStore third(dir(), KdfLimits::forTests());
    third.setLockWait(kShortWait);
    EXPECT_EQ(third.openTable("加班"_gbk, "").status, StoreStatus::Busy);
    store().closeTable();
    other().closeTable();
    EXPECT_TRUE(third.openTable("加班"_gbk, ""));
}

TEST_F(TableLockTest, CopyIntoATableHeldElsewhereIsRefused) {
    ASSERT_TRUE(store().createTable("backup", logFields()));
    const std::string before = readBytes(dir() / "backup.EDB");
    ASSERT_TRUE(other().openTable("backup", "", true));
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().copyRecordsInto("backup").status, StoreStatus::Busy);
    EXPECT_EQ(store().sortTableInto("backup", "G1").status, StoreStatus::Busy);
    EXPECT_EQ(readBytes(dir() / "backup.EDB"), before);
}

// A second running copy of the program: a forked child holds the table
// until it is killed, which lets go of it too.
#ifndef _WIN32  // a second running copy made by fork
TEST_F(TableLockTest, AnotherProcessHoldingTheTableMakesItBusy) {
    const pid_t child = forkHolder(std::nullopt);
    ASSERT_GT(child, 0);
    EXPECT_EQ(store().openTable("加班"_gbk, "").status, StoreStatus::Busy);
    EXPECT_EQ(store().openTable("加班"_gbk, "", true).status, StoreStatus::Busy);

    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(store().openTable("加班"_gbk, ""));
}
#endif

// The other copy is in the middle of one operation: the open waits for it
// instead of failing.
#ifndef _WIN32  // a second running copy made by fork
TEST_F(TableLockTest, AnotherCopysShortHoldIsWaitedFor) {
    const pid_t child = forkHolder(std::chrono::milliseconds(200));
    ASSERT_GT(child, 0);
    RecordStore waiting(dir(), KdfLimits::forTests());  // the default wait
    const StoreResult result = waiting.openTable("加班"_gbk, "");
    EXPECT_TRUE(result) << result.detail;
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
}
#endif

#ifndef _WIN32  // a second running copy made by fork
TEST_F(TableLockTest, ForkedCopyCannotOpenWhatThisProcessHolds) {
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RecordStore second(dir(), KdfLimits::forTests());
        second.setLockWait(kShortWait);
        _exit(second.openTable("加班"_gbk, "").status == StoreStatus::Busy ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

// ---- lock files go with their last holder -------------------------------------

class LockFileTest : public TableLockTest {
  protected:
    bool lockFileThere() const { return fs::exists(dir() / pathFromUtf8(utf8("加班.EDB.lock"_gbk))); }
};

TEST_F(LockFileTest, GoesWhenTheLastHolderLetsGo) {
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_TRUE(lockFileThere());
    store().closeTable();
    EXPECT_FALSE(lockFileThere());

    ASSERT_TRUE(store().openTable("加班"_gbk, "", true));
    ASSERT_TRUE(other().openTable("加班"_gbk, "", true));
    store().closeTable();
    EXPECT_TRUE(lockFileThere()) << "the other reader still holds it";
    other().closeTable();
    EXPECT_FALSE(lockFileThere());
}

TEST_F(LockFileTest, HeldTableKeepsOthersOutWithoutBeingRead) {
    writeBytes(logPath(), "not even a log");
    ASSERT_TRUE(store().holdTable("加班"_gbk));
    EXPECT_EQ(store().openTable("加班"_gbk, "").status, StoreStatus::AlreadyOpen);
    EXPECT_EQ(other().openTable("加班"_gbk, "", true).status, StoreStatus::Busy);
    EXPECT_EQ(other().holdTable("加班"_gbk).status, StoreStatus::Busy);
    store().closeTable();
    EXPECT_FALSE(lockFileThere());
    EXPECT_TRUE(other().holdTable("加班"_gbk));
}

// A copy waiting for the lock while its holder lets go (and removes the
// file) must not end up holding the removed file while someone else holds
// the new one: exactly one of the two holds the table. The waiting copy is
// forked before the lock is taken, so that it shares no open lock file.
#ifndef _WIN32  // a second running copy made by fork
TEST_F(LockFileTest, WaiterOnARemovedLockFileNeverSharesTheTable) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(go[1]);
            char byte = 0;
            if (read(go[0], &byte, 1) != 1) _exit(2);
            RecordStore waiting(dir(), KdfLimits::forTests());
            waiting.setLockWait(std::chrono::milliseconds(150));
            const bool opened = waiting.openTable("加班"_gbk, "").ok();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            _exit(opened ? 1 : 0);
        }
        close(go[0]);
        ASSERT_TRUE(store().openTable("加班"_gbk, ""));
        ASSERT_EQ(write(go[1], "g", 1), 1);
        close(go[1]);
        // The child is waiting on the lock file by now.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 5 * round));
        store().closeTable();
        const bool parentHolds = other().openTable("加班"_gbk, "").ok();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (parentHolds) other().closeTable();
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2);
        const bool childHeld = WEXITSTATUS(status) == 1;
        EXPECT_NE(parentHolds, childHeld);
    }
}
#endif

}  // namespace
}  // namespace paylog::testing
