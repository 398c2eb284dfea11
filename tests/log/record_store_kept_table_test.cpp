// The table a store keeps between opens: used only while its file is the
// one it was read from or written as, and never in place of what another
// running copy wrote since.

#ifndef _WIN32
#include <fcntl.h>
#endif
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <fstream>
#include <string>

#include "log/store/record_store.h"
#include "record_store_test_support.h"
#include "tests/support/failing_file_layer.h"

namespace paylog::testing {
namespace {

std::vector<int32_t> g1Column(RecordStore& store, const Text& password = {}) {
    std::vector<int32_t> values;
    const StoreResult opened = store.openTable("加班"_gbk, password);
    EXPECT_TRUE(opened) << opened.detail;
    for (; !store.atEnd(); store.skipRecord()) values.push_back(store.readInt("G1"));
    store.closeTable();
    return values;
}

using KeptTableTest = StoreTest;

TEST_F(KeptTableTest, ChangesOfAnotherCopyAreSeenAtTheNextOpen) {
    makeLog(store(), {entry(kJune23, 1)}, "密码"_gbk);
    RecordStore other = freshStore();
    EXPECT_EQ(g1Column(store(), "密码"_gbk), std::vector<int32_t>{1});
    EXPECT_EQ(g1Column(other, "密码"_gbk), std::vector<int32_t>{1});

    ASSERT_TRUE(other.openTable("加班"_gbk, "密码"_gbk));
    ASSERT_TRUE(other.addRecord(entry(kJune24, 2)));
    other.closeTable();
    EXPECT_EQ(g1Column(store(), "密码"_gbk), (std::vector<int32_t>{1, 2}));

    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    ASSERT_TRUE(store().replaceRecord(entry(kJune23, 5)));
    store().closeTable();
    EXPECT_EQ(g1Column(other, "密码"_gbk), (std::vector<int32_t>{5, 2}));
}

// Another copy's save that happens to leave the file in the same place, of
// the same size and time: its checksum still tells it apart.
#ifndef _WIN32  // an inode and a nanosecond time set by hand
TEST_F(KeptTableTest, ChangeKeepingPlaceSizeAndTimeIsSeenByTheChecksum) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2)}, "密码"_gbk);
    EXPECT_EQ(g1Column(store(), "密码"_gbk), (std::vector<int32_t>{1, 2}));
    struct stat kept {};
    ASSERT_EQ(::stat(logPath().c_str(), &kept), 0);
    const fs::path sameInode = dir() / "same-inode";
    fs::create_hard_link(logPath(), sameInode);

    RecordStore other = freshStore();
    ASSERT_TRUE(other.openTable("加班"_gbk, "密码"_gbk));
    ASSERT_TRUE(other.replaceRecord(entry(kJune23, 3)));
    other.closeTable();
    const std::string changed = readBytes(logPath());
    ASSERT_EQ(changed.size(), static_cast<size_t>(kept.st_size));
    // Written in place: the same inode, not a new file.
    std::ofstream(sameInode, std::ios::binary | std::ios::in | std::ios::out) << changed;
    const timespec times[2] = {kept.st_atim, kept.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, sameInode.c_str(), times, 0), 0);
    fs::rename(sameInode, logPath());
    struct stat now {};
    ASSERT_EQ(::stat(logPath().c_str(), &now), 0);
    ASSERT_EQ(now.st_ino, kept.st_ino);
    ASSERT_EQ(now.st_mtim.tv_nsec, kept.st_mtim.tv_nsec);

    EXPECT_EQ(g1Column(store(), "密码"_gbk), (std::vector<int32_t>{3, 2}));
}
#endif

// The kept table answers a password as the file would.
TEST_F(KeptTableTest, PasswordsAreCheckedAsTheFileChecksThem) {
    makeLog(store(), {entry(kJune23, 1)}, "密码"_gbk);
    EXPECT_EQ(g1Column(store(), "密码"_gbk), std::vector<int32_t>{1});
    EXPECT_EQ(store().openTable("加班"_gbk, "密"_gbk).status, StoreStatus::WrongPassword);
    EXPECT_EQ(store().openTable("加班"_gbk, "").status, StoreStatus::WrongPassword);
    EXPECT_FALSE(store().isOpen());

    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    ASSERT_TRUE(store().setTablePassword(""));
    store().closeTable();
    EXPECT_EQ(store().openTable("加班"_gbk, "密码"_gbk).status, StoreStatus::WrongPassword);
    EXPECT_EQ(g1Column(store()), std::vector<int32_t>{1});
}

// After a save that failed, the image in memory is made anew from the
// records: the next save writes the table as it stands, nothing of the
// refused change.
TEST_F(KeptTableTest, SaveAfterAFailedOneWritesTheTableAsItStands) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2)});
    RecordStore failing(dir(), KdfLimits::forTests(),
                        std::make_shared<FailingFileLayer>(FileOp::Rename, 1));
    ASSERT_TRUE(failing.openTable("加班"_gbk, ""));
    EXPECT_EQ(failing.replaceRecord(entry(kJune23, 9)).status, StoreStatus::IoError);
    failing.goToRecord(1);
    failing.deleteCurrentRecord();
    ASSERT_TRUE(failing.purgeDeletedRecords());
    ASSERT_TRUE(failing.addRecord(entry(kJune24, 4)));
    failing.closeTable();

    RecordStore reader = freshStore();
    EXPECT_EQ(g1Column(reader), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(g1Column(failing), (std::vector<int32_t>{1, 4}));
}

// A file put back as it was (a backup copied over it) is read again: the
// kept table was of the version in between.
TEST_F(KeptTableTest, OlderVersionPutBackIsReadAgain) {
    makeLog(store(), {entry(kJune23, 1)});
    const std::string older = readBytes(logPath());
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().addRecord(entry(kJune24, 2)));
    store().closeTable();
    writeBytes(logPath(), older);
    EXPECT_EQ(g1Column(store()), std::vector<int32_t>{1});
}

// The log's sort writes a sorted copy and renames it over the log: the
// store then keeps the copy's table, in its order, without reading it, and
// it saves as any other.
TEST_F(KeptTableTest, SortedCopyPutInTheTablesPlaceIsKeptInItsOrder) {
    const DateTime kJune22 = makeDateTime(2013, 6, 22);
    makeLog(store(), {entry(kJune24, 3), entry(kJune22, 1), entry(kJune23, 2)}, "密码"_gbk);
    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    ASSERT_TRUE(store().sortTableInto("临时加班"_gbk, "日期"_gbk));
    fs::rename(dir() / pathFromUtf8(utf8("临时加班.EDB"_gbk)), logPath());
    store().closeTable();
    EXPECT_EQ(g1Column(store(), "密码"_gbk), (std::vector<int32_t>{1, 2, 3}));

    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    store().goToRecord(1);
    store().deleteCurrentRecord();
    ASSERT_TRUE(store().purgeDeletedRecords());
    ASSERT_TRUE(store().addRecord(entry(kJune24 + 1, 4)));
    store().closeTable();
    RecordStore reader = freshStore();
    EXPECT_EQ(g1Column(reader, "密码"_gbk), (std::vector<int32_t>{1, 3, 4}));
    EXPECT_EQ(g1Column(store(), "密码"_gbk), (std::vector<int32_t>{1, 3, 4}));
}

// Nearly in date order, with a gap where a record was deleted: only the
// late record moves, and the copy reads sorted wherever it is read.
TEST_F(KeptTableTest, SortOfANearlySortedTableIsTheSameSortedTable) {
    std::vector<Values> days;
    for (int day = 1; day <= 20; ++day)
        if (day != 5) days.push_back(entry(kJune23 - 30 + day, day));
    days.push_back(entry(kJune23 - 30 + 5, 5));  // recorded late
    makeLog(store(), days);
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().goToRecord(9);
    store().deleteCurrentRecord();  // day 11
    ASSERT_TRUE(store().purgeDeletedRecords());
    ASSERT_TRUE(store().sortTableInto("临时加班"_gbk, "日期"_gbk));
    store().closeTable();
    std::vector<int32_t> sorted;
    for (int day = 1; day <= 20; ++day)
        if (day != 11) sorted.push_back(day);

    RecordStore reader = freshStore();
    ASSERT_TRUE(reader.openTable("临时加班"_gbk, ""));
    std::vector<int32_t> copy;
    for (; !reader.atEnd(); reader.skipRecord()) copy.push_back(reader.readInt("G1"));
    reader.closeTable();
    EXPECT_EQ(copy, sorted);

    fs::rename(dir() / pathFromUtf8(utf8("临时加班.EDB"_gbk)), logPath());
    EXPECT_EQ(g1Column(store()), sorted);
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().goToRecord(3);
    ASSERT_TRUE(store().replaceRecord(entry(kJune23 - 30 + 4, 40)));
    store().closeTable();
    sorted[3] = 40;
    EXPECT_EQ(g1Column(reader), sorted);
}

TEST_F(KeptTableTest, SortedCopyLeftBesideTheTableChangesNothing) {
    makeLog(store(), {entry(kJune24, 2), entry(kJune23, 1)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().sortTableInto("临时加班"_gbk, "日期"_gbk));
    store().closeTable();
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{2, 1}));
    ASSERT_TRUE(store().openTable("临时加班"_gbk, ""));
    EXPECT_EQ(store().readInt("G1"), 1);
    store().closeTable();
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{2, 1}));
}

}  // namespace
}  // namespace paylog::testing
