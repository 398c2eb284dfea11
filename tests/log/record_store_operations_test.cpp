// Changing the record store's open table, and what each change gives back:
// records added, deleted and put in their places, many changed in one save,
// and the table cleared.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "log/store/record_store.h"
#include "record_store_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"

namespace paylog::testing {
namespace {

// ---- addRecord ---------------------------------------------------------------

using AddRecordTest = StoreTest;

// Only three of the ten values are given. The nullopt and every value left off the end are stored
// as the zero value of their field's kind.
TEST_F(AddRecordTest, OmittedFieldsAreZero) {
    makeLog(store(), {});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().addRecord({kJune23, std::nullopt, int32_t{4}}));
    EXPECT_EQ(store().readDate("日期"_gbk), kJune23);
    EXPECT_EQ(store().readField("G1"), FieldValue{int32_t{0}});
    EXPECT_EQ(store().readInt("G2"), 4);
    EXPECT_EQ(store().readField("备注"_gbk), FieldValue{Text{}});
    EXPECT_EQ(store().readField("旷工"_gbk), FieldValue{int32_t{0}});
}

// The remark field holds 20 bytes, so the 22-byte remark keeps only its first ten two-byte
// characters. The 星期 field holds 6 bytes: exactly 6 bytes are kept whole, and one byte more is cut
// back to 6.
TEST_F(AddRecordTest, TextsAreCutToTheirMaximumInBytes) {
    makeLog(store(), {});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    const Text remark = "一二三四五六七八九十甲"_gbk;  // 22 bytes
    Values values = entry(kJune23, 0, remark);
    values[7] = "星期三"_gbk;
    ASSERT_TRUE(store().addRecord(values));
    EXPECT_EQ(store().readText("备注"_gbk), remark.substr(0, 20));
    EXPECT_EQ(store().readText("星期"_gbk), "星期三"_gbk);  // exactly 6 bytes stays
    values[7] = "星期三"_gbk + "x";
    ASSERT_TRUE(store().addRecord(values));
    EXPECT_EQ(store().readText("星期"_gbk), "星期三"_gbk);
}

// addRecord moves the cursor onto the new record and writes the file before it returns.
TEST_F(AddRecordTest, NewRecordBecomesCurrentAndIsSavedAtOnce) {
    makeLog(store(), {entry(kJune23, 1)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().addRecord(entry(kJune24, 2)));
    EXPECT_EQ(store().readInt("G1"), 2);
    EXPECT_EQ(store().recordCount(), 2);

    // The file already holds it while the table is still open.
    fs::copy_file(logPath(), dir() / "copy.EDB");
    // A second store opens a copy of the file while the first store still has the table open. This
    // shows the added record is already on disk.
    RecordStore other(dir(), KdfLimits::forTests());
    ASSERT_TRUE(other.openTable("copy", ""));
    EXPECT_EQ(other.recordCount(), 2);
    other.goToLastRecord();
    EXPECT_EQ(other.readDate("日期"_gbk), kJune24);
}

struct BadValues {
    const char* name;
    Values values;
};

class AddRecordBadValuesTest : public StoreTest, public ::testing::WithParamInterface<BadValues> {};

// The refused record must change neither the count, the cursor nor the file's bytes.
TEST_P(AddRecordBadValuesTest, IsRefusedAndNothingChanges) {
    makeLog(store(), {entry(kJune23, 1)});
    const std::string before = readBytes(logPath());
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().addRecord(GetParam().values).status, StoreStatus::BadArgument);
    EXPECT_EQ(store().recordCount(), 1);
    EXPECT_EQ(store().readDate("日期"_gbk), kJune23);
    EXPECT_EQ(readBytes(logPath()), before);
}

// Each case puts a wrong value in one position: a text where the date goes, a date where G1 goes,
// an integer where the remark goes, a date that is NaN or infinite, or eleven values for a table
// with ten fields.
INSTANTIATE_TEST_SUITE_P(
    Values, AddRecordBadValuesTest,
    ::testing::Values(BadValues{"TextForADate", {Text("2013-06-23")}},
                      BadValues{"DateForAnInteger", {kJune23, kJune23}},
                      BadValues{"IntegerForAText",
                                {kJune23, int32_t{1}, int32_t{0}, int32_t{0}, int32_t{0},
                                 int32_t{0}, int32_t{5}}},
                      BadValues{"DateNotANumber", {std::numeric_limits<double>::quiet_NaN()}},
                      BadValues{"DateInfinite", {std::numeric_limits<double>::infinity()}},
                      BadValues{"ElevenValues", Values(11, std::nullopt)}),
    CaseName());

// ---- deleteCurrentRecord and purgeDeletedRecords ---------------------------------

using DeleteRecordTest = StoreTest;

// Deleting only marks the record; the count stays at 3 until purgeDeletedRecords removes it and
// saves the file. The cursor was on the removed last record, so afterwards it is past the end.
TEST_F(DeleteRecordTest, PurgeRemovesTheMarkedRecordsAndSaves) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2), entry(kJune25, 3)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().goToLastRecord();
    store().deleteCurrentRecord();
    EXPECT_EQ(store().recordCount(), 3);  // only marked so far
    ASSERT_TRUE(store().purgeDeletedRecords());
    EXPECT_EQ(store().recordCount(), 2);
    EXPECT_TRUE(store().atEnd());  // its record is gone; nothing follows
    store().closeTable();

    RecordStore reader = freshStore();
    ASSERT_TRUE(reader.openTable("加班"_gbk, ""));
    EXPECT_EQ(g1Column(reader), (std::vector<int32_t>{1, 2}));
}

// The cursor is on the third record (G1 = 3) when the first record is purged. The cursor stays on
// that record even though the record's index drops from 2 to 1.
TEST_F(DeleteRecordTest, CursorMovesToTheRecordAfterARemovedOne) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2), entry(kJune25, 3)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().deleteCurrentRecord();  // the first
    store().skipRecord();
    store().skipRecord();
    ASSERT_TRUE(store().purgeDeletedRecords());
    EXPECT_EQ(store().readInt("G1"), 3);  // still on its record
}

// When the cursor is past the end, deleteCurrentRecord marks nothing, so the purge leaves the one
// record in place.
TEST_F(DeleteRecordTest, PastTheEndNothingIsMarked) {
    makeLog(store(), {entry(kJune23, 1)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().skipRecord();
    store().deleteCurrentRecord();
    ASSERT_TRUE(store().purgeDeletedRecords());
    EXPECT_EQ(store().recordCount(), 1);
}

// Marks are lost when the table closes. A purge after reopening finds nothing to remove.
TEST_F(DeleteRecordTest, MarksNotPurgedAreDroppedAtClose) {
    makeLog(store(), {entry(kJune23, 1)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().deleteCurrentRecord();
    store().closeTable();
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().purgeDeletedRecords());
    EXPECT_EQ(store().recordCount(), 1);
}

// ---- insertRecord and replaceRecord -------------------------------------------------

using PlaceRecordTest = StoreTest;

// Trace: start [1,2]. Insert at 1 gives [1,7,2], and the cursor stays at index 1 on the new
// record. goToRecord(99) clamps to 3, which is past the end, so the next insert appends:
// [1,7,2,8]. Inserting at 0 then gives [9,1,7,2,8].
TEST_F(PlaceRecordTest, InsertGoesInFrontOfTheCurrentRecordOrAtTheEnd) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().goToRecord(1);
    ASSERT_TRUE(store().insertRecord(entry(kJune25, 7)));
    EXPECT_EQ(store().recordIndex(), 1);
    EXPECT_EQ(store().readInt("G1"), 7);
    store().goToRecord(99);
    EXPECT_EQ(store().recordIndex(), 3);
    ASSERT_TRUE(store().insertRecord(entry(kJune25, 8)));
    store().goToRecord(0);
    ASSERT_TRUE(store().insertRecord(entry(kJune25, 9)));
    store().closeTable();

    RecordStore reader = freshStore();
    ASSERT_TRUE(reader.openTable("加班"_gbk, ""));
    EXPECT_EQ(g1Column(reader), (std::vector<int32_t>{9, 1, 7, 2, 8}));
}

// A record deleted from the middle and put back where it stood: the table
// is as it was, record for record.
TEST_F(PlaceRecordTest, DeletedRecordGoesBackInItsPlace) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2, "早班"_gbk), entry(kJune25, 3)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().goToRecord(1);
    // readField results are stored as they are, so insertRecord receives all ten values exactly as
    // they were read.
    const Values deleted = {store().readField(1), store().readField(2), store().readField(3),
                            store().readField(4), store().readField(5), store().readField(6),
                            store().readField(7), store().readField(8), store().readField(9),
                            store().readField(10)};
    store().deleteCurrentRecord();
    ASSERT_TRUE(store().purgeDeletedRecords());
    store().goToRecord(1);
    ASSERT_TRUE(store().insertRecord(deleted));
    store().closeTable();

    RecordStore reader = freshStore();
    ASSERT_TRUE(reader.openTable("加班"_gbk, ""));
    EXPECT_EQ(g1Column(reader), (std::vector<int32_t>{1, 2, 3}));
    reader.goToRecord(1);
    EXPECT_EQ(reader.readText("备注"_gbk), "早班"_gbk);
    EXPECT_EQ(reader.readDate("日期"_gbk), kJune24);
}

// replaceRecord keeps the cursor where it was and cuts texts to the same lengths as addRecord. A
// wrong kind (text for G1) is refused. Index 3 is past the end, where there is no record to
// replace, so that call is refused too. The file ends as [1,0,3].
TEST_F(PlaceRecordTest, ReplaceChangesOnlyTheCurrentRecordInItsPlace) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2), entry(kJune25, 3)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().goToRecord(1);
    Values changed = entry(kJune24, 0, "一二三四五六七八九十甲"_gbk);
    ASSERT_TRUE(store().replaceRecord(changed));
    EXPECT_EQ(store().recordIndex(), 1);
    EXPECT_EQ(store().readText("备注"_gbk), "一二三四五六七八九十"_gbk);  // cut as added
    changed[1] = Text("not a number");
    EXPECT_EQ(store().replaceRecord(changed).status, StoreStatus::BadArgument);
    store().goToRecord(3);
    EXPECT_EQ(store().replaceRecord(entry(kJune24, 5)).status, StoreStatus::BadArgument);
    store().closeTable();

    RecordStore reader = freshStore();
    ASSERT_TRUE(reader.openTable("加班"_gbk, ""));
    EXPECT_EQ(g1Column(reader), (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(reader.recordCount(), 3);
}

// ---- clearTable ------------------------------------------------------------------

TEST_F(StoreTest, ClearTableKeepsFieldsAndPassword) {
    // clearTable removes every record but keeps the password. Reopening with an empty password
    // fails, and the field list comes back unchanged.
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2)}, "密码"_gbk);
    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    ASSERT_TRUE(store().clearTable());
    EXPECT_EQ(store().recordCount(), 0);
    EXPECT_TRUE(store().atEnd());
    store().closeTable();

    RecordStore reader = freshStore();
    EXPECT_EQ(reader.openTable("加班"_gbk, "").status, StoreStatus::WrongPassword);
    ASSERT_TRUE(reader.openTable("加班"_gbk, "密码"_gbk));
    EXPECT_EQ(reader.recordCount(), 0);
    EXPECT_TRUE(sameFields(reader.fields(), logFields()));
}

// ---- changeRecords -------------------------------------------------------------------

using ChangeRecordsTest = StoreTest;

// Places count in the table as it was: the insertions at 0 and 1 and the
// replacement of record 1 do not move one another.
TEST_F(ChangeRecordsTest, ReplacesAndInsertsInOneSave) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2), entry(kJune25, 3)}, "密码"_gbk);
    // The default FailingFileLayer fails no call and only counts them. One rename shows the whole
    // change went out in a single save.
    auto files = std::make_shared<FailingFileLayer>();
    RecordStore counted(dir(), KdfLimits::forTests(), files);
    ASSERT_TRUE(counted.openTable("加班"_gbk, "密码"_gbk));
    // Trace on [1,2,3]: record 1 becomes 20. The inserts at 0, 1 and 3 use the old indexes, and
    // the two inserts at 1 keep the order they were given in. Result: [9,1,5,6,20,3,7]. After the
    // change, the cursor is on record 0.
    const StoreResult changed = counted.changeRecords({.replaced = {{1, entry(kJune24, 20)}},
                                                       .inserted = {{3, entry(kJune25 + 1, 7)},
                                                                    {1, entry(kJune23, 5)},
                                                                    {0, entry(kJune23 - 1, 9)},
                                                                    {1, entry(kJune23, 6)}}});
    ASSERT_TRUE(changed) << changed.detail;
    EXPECT_EQ(files->calls(FileOp::Rename), 1);
    EXPECT_EQ(counted.recordIndex(), 0);
    EXPECT_EQ(g1Column(counted), (std::vector<int32_t>{9, 1, 5, 6, 20, 3, 7}));
    counted.closeTable();

    RecordStore reader = freshStore();
    ASSERT_TRUE(reader.openTable("加班"_gbk, "密码"_gbk));
    EXPECT_EQ(g1Column(reader), (std::vector<int32_t>{9, 1, 5, 6, 20, 3, 7}));
}

struct BadChanges {
    const char* name;
    RecordStore::RecordChanges changes;
};

class ChangeRecordsBadTest : public StoreTest, public ::testing::WithParamInterface<BadChanges> {};

// Even one bad entry rejects the whole change list. Memory and the file's bytes stay exactly as
// they were before.
TEST_P(ChangeRecordsBadTest, IsRefusedAndNothingChanges) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2)});
    const std::string before = readBytes(logPath());
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().changeRecords(GetParam().changes).status, StoreStatus::BadArgument);
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{1, 2}));
    store().closeTable();
    EXPECT_EQ(readBytes(logPath()), before);
}

// With two records, valid replace indexes are 0 and 1, and valid insert indexes are 0 to 2. In the
// last case the first insertion is valid, and the second insertion's wrong-kind value still
// rejects both.
const BadChanges kBadChanges[] = {
    {"ReplacedPastTheLast", {.replaced = {{2, entry(kJune25, 9)}}}},
    {"ReplacedBeforeTheFirst", {.replaced = {{-1, entry(kJune25, 9)}}}},
    {"ReplacedTwice", {.replaced = {{0, entry(kJune23, 8)}, {0, entry(kJune23, 9)}}}},
    {"InsertedPastTheEnd",
     {.replaced = {{0, entry(kJune23, 8)}}, .inserted = {{3, entry(kJune25, 9)}}}},
    {"ValueOfAnotherKind", {.inserted = {{0, entry(kJune25, 9)}, {2, {Text("not a date"_gbk)}}}}},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChangeRecordsBadTest, ::testing::ValuesIn(kBadChanges),
                         CaseName());

}  // namespace
}  // namespace paylog::testing
