// The record store's operations on the open table as a whole: sorted and
// copied into another file, its password set, and what a read-only open or
// no open table refuses.

#include <gtest/gtest.h>

#include <string>

#include "core/file_names.h"
#include "log/store/record_store.h"
#include "record_store_test_support.h"
#include "tests/support/case_name.h"

namespace paylog::testing {
namespace {

// Where the salt and the nonce sit in a log file (see log/store/log_file.h).
std::string saltOf(const std::string& file) { return file.substr(32, 16); }
std::string nonceOf(const std::string& file) { return file.substr(48, 24); }

// ---- sortTableInto and copyRecordsInto -------------------------------------------

using SortTableTest = StoreTest;

TEST_F(SortTableTest, WritesAscendingDatesWithFieldsAndPasswordAndLeavesTheSourceAlone) {
    // Two entries share a date: they keep their stored order (G1 2 before 4).
    makeLog(
        store(),
        {entry(kJune25, 1), entry(kJune23, 2), entry(kJune24, 3), entry(kJune23, 4, "早班"_gbk)},
        "密码"_gbk);
    const std::string sourceBefore = readBytes(logPath());
    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    ASSERT_TRUE(store().sortTableInto("临时加班"_gbk, "日期"_gbk));
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{1, 2, 3, 4}));  // source order in memory
    store().closeTable();
    EXPECT_EQ(readBytes(logPath()), sourceBefore);

    EXPECT_EQ(store().openTable("临时加班"_gbk, "").status, StoreStatus::WrongPassword);
    ASSERT_TRUE(store().openTable("临时加班"_gbk, "密码"_gbk));
    EXPECT_TRUE(sameFields(store().fields(), logFields()));
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{2, 4, 3, 1}));
    store().closeTable();
    ASSERT_TRUE(store().openTable("临时加班"_gbk, "密码"_gbk));
    store().skipRecord();
    EXPECT_EQ(store().readText("备注"_gbk), "早班"_gbk);  // whole records move
}

TEST_F(SortTableTest, TextsSortByteWiseAndIntegersBySign) {
    makeLog(store(), {entry(kJune23, 5, "b"), entry(kJune24, -3, "B"), entry(kJune25, 0, "ab")});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().sortTableInto("by-remark", "备注"_gbk));
    ASSERT_TRUE(store().sortTableInto("by-g1", "g1"));
    store().closeTable();

    ASSERT_TRUE(store().openTable("by-remark", ""));
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{-3, 0, 5}));  // "B" < "ab" < "b"
    store().closeTable();
    ASSERT_TRUE(store().openTable("by-g1", ""));
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{-3, 0, 5}));
}

TEST_F(SortTableTest, ReplacesAnEarlierTarget) {
    makeLog(store(), {entry(kJune24, 1), entry(kJune23, 2)});
    ASSERT_TRUE(store().createTable("临时加班"_gbk, {{"other"_gbk, FieldKind::Integer}}));
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().sortTableInto("临时加班"_gbk, "日期"_gbk));
    store().closeTable();
    ASSERT_TRUE(store().openTable("临时加班"_gbk, ""));
    EXPECT_TRUE(sameFields(store().fields(), logFields()));
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{2, 1}));
}

TEST_F(SortTableTest, RefusesItsOwnFileAnUnknownFieldAndAForeignFile) {
    makeLog(store(), {entry(kJune24, 1), entry(kJune23, 2)});
    writeBytes(dir() / "notes.txt", "the user's own notes");
    const std::string before = readBytes(logPath());
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().sortTableInto("加班.edb"_gbk, "日期"_gbk).status, StoreStatus::BadArgument);
    EXPECT_EQ(store().sortTableInto("临时加班"_gbk, "G9").status, StoreStatus::BadArgument);
    EXPECT_EQ(store().sortTableInto("notes.txt", "日期"_gbk).status, StoreStatus::NotALog);
    EXPECT_EQ(readBytes(dir() / "notes.txt"), "the user's own notes");
    EXPECT_EQ(readBytes(logPath()), before);
    EXPECT_FALSE(fs::exists(dir() / pathFromUtf8(utf8("临时加班.EDB"_gbk))));
}

TEST_F(StoreTest, CopyKeepsStoredOrderAndPasswordInAnotherFolder) {
    makeLog(store(), {entry(kJune25, 1), entry(kJune23, 2)}, "密码"_gbk);
    fs::create_directory(dir() / u8"数据库备份");
    const fs::path backup = dir() / u8"数据库备份" / u8"加班备份.edb";
    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    ASSERT_TRUE(store().copyRecordsInto(gbk(utf8Path(backup))));
    store().closeTable();

    ASSERT_TRUE(store().openTable(gbk(utf8Path(backup)), "密码"_gbk));
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{1, 2}));
}

TEST_F(StoreTest, CopyIntoAMissingFolderFails) {
    makeLog(store(), {entry(kJune23, 1)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().copyRecordsInto("数据库备份/加班备份.edb"_gbk).status, StoreStatus::IoError);
}

// ---- setTablePassword --------------------------------------------------------------

using SetPasswordTest = StoreTest;

TEST_F(SetPasswordTest, ProtectsTheFileAtOnce) {
    makeLog(store(), {entry(kJune23, 1)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().setTablePassword("新密码"_gbk));

    fs::copy_file(logPath(), dir() / "copy.EDB");  // as it is now, still open
    RecordStore other(dir(), KdfLimits::forTests());
    EXPECT_EQ(other.openTable("copy", "").status, StoreStatus::WrongPassword);
    ASSERT_TRUE(other.openTable("copy", "新密码"_gbk));
    EXPECT_EQ(other.recordCount(), 1);
}

TEST_F(SetPasswordTest, EmptyPasswordRemovesTheProtection) {
    makeLog(store(), {entry(kJune23, 1)}, "旧"_gbk);
    ASSERT_TRUE(store().openTable("加班"_gbk, "旧"_gbk));
    ASSERT_TRUE(store().setTablePassword(""));
    store().closeTable();
    RecordStore reader = freshStore();
    EXPECT_EQ(reader.openTable("加班"_gbk, "旧"_gbk).status, StoreStatus::WrongPassword);
    ASSERT_TRUE(reader.openTable("加班"_gbk, ""));
    EXPECT_EQ(reader.recordCount(), 1);
}

TEST_F(SetPasswordTest, NewSaltOnlyWhenThePasswordChangesAndANewNonceEverySave) {
    makeLog(store(), {}, "甲"_gbk);
    const std::string first = readBytes(logPath());
    ASSERT_TRUE(store().openTable("加班"_gbk, "甲"_gbk));

    ASSERT_TRUE(store().addRecord(entry(kJune23, 1)));
    const std::string second = readBytes(logPath());
    EXPECT_EQ(saltOf(second), saltOf(first));
    EXPECT_NE(nonceOf(second), nonceOf(first));

    ASSERT_TRUE(store().setTablePassword("甲"_gbk));  // the same password again
    const std::string third = readBytes(logPath());
    EXPECT_EQ(saltOf(third), saltOf(first));
    EXPECT_NE(nonceOf(third), nonceOf(second));

    ASSERT_TRUE(store().setTablePassword("乙"_gbk));
    const std::string fourth = readBytes(logPath());
    EXPECT_NE(saltOf(fourth), saltOf(first));
    store().closeTable();
    EXPECT_EQ(store().openTable("加班"_gbk, "甲"_gbk).status, StoreStatus::WrongPassword);
    EXPECT_TRUE(store().openTable("加班"_gbk, "乙"_gbk));
}

// ---- read-only opens and operations without an open table ----------------------------

// Each writing operation, run on the store's open table (if any).
struct WritingOperation {
    const char* name;
    StoreResult (*run)(RecordStore&);
};

const WritingOperation kWritingOperations[] = {
    {"AddRecord", [](RecordStore& s) { return s.addRecord(entry(kJune25, 9)); }},
    {"InsertRecord", [](RecordStore& s) { return s.insertRecord(entry(kJune25, 9)); }},
    {"ReplaceRecord", [](RecordStore& s) { return s.replaceRecord(entry(kJune25, 9)); }},
    {"PurgeDeletedRecords",
     [](RecordStore& s) {
         s.deleteCurrentRecord();
         return s.purgeDeletedRecords();
     }},
    {"ChangeRecords",
     [](RecordStore& s) {
         return s.changeRecords({.inserted = {{0, entry(kJune25, 9)}}});
     }},
    {"ClearTable", [](RecordStore& s) { return s.clearTable(); }},
    {"SortTableInto", [](RecordStore& s) { return s.sortTableInto("sorted", "日期"_gbk); }},
    {"CopyRecordsInto", [](RecordStore& s) { return s.copyRecordsInto("copy"); }},
    {"SetTablePassword", [](RecordStore& s) { return s.setTablePassword("pw"); }},
};

class WritingOperationTest : public StoreTest,
                             public ::testing::WithParamInterface<WritingOperation> {};

TEST_P(WritingOperationTest, ReadOnlyTableRefusesAndWritesNothing) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2)});
    const std::string before = readBytes(logPath());
    ASSERT_TRUE(store().openTable("加班"_gbk, "", true));
    EXPECT_EQ(GetParam().run(store()).status, StoreStatus::ReadOnly);
    EXPECT_EQ(store().recordCount(), 2);
    store().closeTable();
    EXPECT_EQ(readBytes(logPath()), before);
    // The log alone: a lock file goes when its last holder lets go.
    EXPECT_EQ(entriesOf(dir()).size(), 1u);
}

TEST_P(WritingOperationTest, NothingOpenFails) {
    EXPECT_EQ(GetParam().run(store()).status, StoreStatus::NothingOpen);
    EXPECT_TRUE(entriesOf(dir()).empty());
}

INSTANTIATE_TEST_SUITE_P(Operations, WritingOperationTest, ::testing::ValuesIn(kWritingOperations),
                         CaseName());

TEST_F(StoreTest, ReadOnlyTableStillReads) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2)});
    ASSERT_TRUE(store().openTable("加班"_gbk, "", true));
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace paylog::testing
