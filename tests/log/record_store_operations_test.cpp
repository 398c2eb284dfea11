// The operations of the record store and what each gives back.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "log/store/record_store.h"
#include "record_store_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"
#include "core/file_names.h"

namespace paylog::testing {
namespace {

const DateTime kJune23 = makeDateTime(2013, 6, 23);
const DateTime kJune24 = makeDateTime(2013, 6, 24);
const DateTime kJune25 = makeDateTime(2013, 6, 25);

// Where the salt and the nonce sit in a log file (see log/log_file.h).
std::string saltOf(const std::string& file) { return file.substr(32, 16); }
std::string nonceOf(const std::string& file) { return file.substr(48, 24); }

bool sameFields(const std::vector<FieldInfo>& a, const std::vector<FieldInfo>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].kind != b[i].kind) return false;
        if (a[i].kind == FieldKind::GbkText && a[i].maxLength != b[i].maxLength) return false;
    }
    return true;
}

// The "G1" values of a table from first to last record.
std::vector<int32_t> g1Column(RecordStore& store) {
    std::vector<int32_t> values;
    for (; !store.atEnd(); store.skipRecord()) values.push_back(store.readInt("G1"));
    return values;
}

// ---- createTable -----------------------------------------------------------

using CreateTableTest = StoreTest;

TEST_F(CreateTableTest, MakesAnEmptyUnprotectedTableAndLeavesItClosed) {
    const StoreResult created = store().createTable("加班"_gbk, logFields());
    ASSERT_TRUE(created) << created.detail;
    EXPECT_FALSE(store().isOpen());
    EXPECT_TRUE(fs::exists(logPath()));

    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().recordCount(), 0);
    EXPECT_TRUE(sameFields(store().fields(), logFields()));
}

TEST_F(CreateTableTest, ReplacesAnExistingTableWithItsRecordsAndPassword) {
    makeLog(store(), {entry(kJune23, 2), entry(kJune24, 3)}, "密码"_gbk);
    ASSERT_TRUE(store().createTable("加班"_gbk, logFields()));
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().recordCount(), 0);
}

TEST_F(CreateTableTest, ReplacesEvenAFileThatIsNotALog) {
    writeBytes(logPath(), "some other program's file");
    ASSERT_TRUE(store().createTable("加班"_gbk, logFields()));
    EXPECT_TRUE(store().openTable("加班"_gbk, ""));
}

struct BadFieldList {
    const char* name;
    std::vector<FieldInfo> fields;
};

class CreateTableBadFieldsTest : public StoreTest,
                                 public ::testing::WithParamInterface<BadFieldList> {};

TEST_P(CreateTableBadFieldsTest, IsRefusedAndWritesNothing) {
    const StoreResult result = store().createTable("t", GetParam().fields);
    EXPECT_EQ(result.status, StoreStatus::BadArgument);
    EXPECT_FALSE(result.detail.empty());
    EXPECT_TRUE(entriesOf(dir()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CreateTableBadFieldsTest,
    ::testing::Values(
        BadFieldList{"NoField", {}}, BadFieldList{"EmptyName", {{""_gbk, FieldKind::Integer}}},
        BadFieldList{"NameOf17Bytes", {{Text::ofBytes(std::string(17, 'n')), FieldKind::Integer}}},
        BadFieldList{"NamesEqualIgnoringCase",
                     {{"G1"_gbk, FieldKind::Integer}, {"g1"_gbk, FieldKind::GbkText}}},
        BadFieldList{"TextOfZeroBytes", {{"remark"_gbk, FieldKind::GbkText, 0}}},
        BadFieldList{"TextOf1025Bytes", {{"remark"_gbk, FieldKind::GbkText, 1025}}},
        BadFieldList{"UnknownKind", {{"x"_gbk, static_cast<FieldKind>(7)}}}),
    CaseName());

TEST_F(CreateTableTest, AcceptsTheLongestNamesAndTexts) {
    const std::vector<FieldInfo> fields = {
        {Text::ofBytes(std::string(16, 'n')), FieldKind::GbkText, 1024},
        {"x"_gbk, FieldKind::GbkText, 1}};
    ASSERT_TRUE(store().createTable("t", fields));
    ASSERT_TRUE(store().openTable("t", ""));
    EXPECT_TRUE(sameFields(store().fields(), fields));
}

// "\x81\x41" and "\x81\x61" are two GBK characters whose second bytes look
// like 'A' and 'a': folding them would merge two different names.
TEST_F(CreateTableTest, SecondByteOfAGbkCharacterIsNeverFolded) {
    ASSERT_TRUE(store().createTable("t", {{Text::ofBytes("\x81\x41"), FieldKind::Integer},
                                          {Text::ofBytes("\x81\x61"), FieldKind::Integer}}));
    ASSERT_TRUE(store().openTable("t", ""));
    ASSERT_TRUE(store().addRecord({int32_t{1}, int32_t{2}}));
    EXPECT_EQ(store().readInt(TextView::ofBytes("\x81\x41")), 1);
    EXPECT_EQ(store().readInt(TextView::ofBytes("\x81\x61")), 2);
}

TEST_F(CreateTableTest, OpenTablesOwnFileIsNotReplaced) {
    makeLog(store(), {entry(kJune23, 2)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().createTable("加班"_gbk, logFields()).status, StoreStatus::AlreadyOpen);
    EXPECT_EQ(store().recordCount(), 1);
    EXPECT_TRUE(store().createTable("临时加班"_gbk, logFields()));  // another table is fine
}

TEST_F(CreateTableTest, MissingFolderIsAnIoError) {
    const StoreResult result = store().createTable("no-such-folder/t", logFields());
    EXPECT_EQ(result.status, StoreStatus::IoError);
    EXPECT_FALSE(result.detail.empty());
}

// ---- openTable and closeTable -----------------------------------------------

using OpenTableTest = StoreTest;

TEST_F(OpenTableTest, MissingTableLeavesNoTrace) {
    EXPECT_EQ(store().openTable("加班"_gbk, "").status, StoreStatus::Missing);
    EXPECT_FALSE(store().isOpen());
    EXPECT_TRUE(entriesOf(dir()).empty());
}

TEST_F(OpenTableTest, OneTableAtATime) {
    makeLog(store(), {});
    ASSERT_TRUE(store().createTable("other", logFields()));
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().openTable("加班"_gbk, "").status, StoreStatus::AlreadyOpen);
    EXPECT_EQ(store().openTable("other", "").status, StoreStatus::AlreadyOpen);
    store().closeTable();
    EXPECT_TRUE(store().openTable("other", ""));
}

TEST_F(OpenTableTest, CursorStartsOnTheFirstRecord) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2), entry(kJune25, 3)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().recordCount(), 3);
    EXPECT_EQ(store().readDate("日期"_gbk), kJune23);
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{1, 2, 3}));
}

struct PasswordCase {
    const char* name;
    const char* tablePassword;  // UTF-8; empty: unprotected
    const char* typed;
    StoreStatus expected;
};

class OpenTablePasswordTest : public StoreTest,
                              public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(OpenTablePasswordTest, OpensOnlyWithTheTablesOwnPassword) {
    makeLog(store(), {entry(kJune23, 8)}, gbk(GetParam().tablePassword));
    const StoreResult result = store().openTable("加班"_gbk, gbk(GetParam().typed));
    EXPECT_EQ(result.status, GetParam().expected) << result.detail;
    EXPECT_EQ(store().isOpen(), GetParam().expected == StoreStatus::Ok);
    EXPECT_EQ(store().recordCount(), GetParam().expected == StoreStatus::Ok ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenTablePasswordTest,
    ::testing::Values(
        PasswordCase{"ProtectedRightPassword", "秘密", "秘密", StoreStatus::Ok},
        PasswordCase{"ProtectedEmptyEntry", "秘密", "", StoreStatus::WrongPassword},
        PasswordCase{"ProtectedLongerEntry", "秘密", "秘密x", StoreStatus::WrongPassword},
        PasswordCase{"ProtectedPrefixEntry", "秘密", "秘", StoreStatus::WrongPassword},
        PasswordCase{"ProtectedOtherCase", "Secret", "secret", StoreStatus::WrongPassword},
        PasswordCase{"UnprotectedEmptyEntry", "", "", StoreStatus::Ok},
        PasswordCase{"UnprotectedAnyOtherEntry", "", "x", StoreStatus::WrongPassword}),
    CaseName());

TEST_F(OpenTableTest, EmptyNameIsRefused) {
    EXPECT_EQ(store().openTable("", "").status, StoreStatus::BadArgument);
}

TEST_F(OpenTableTest, ClosedStoreHasNothingToShow) {
    makeLog(store(), {entry(kJune23, 8)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().closeTable();
    EXPECT_FALSE(store().isOpen());
    EXPECT_EQ(store().recordCount(), 0);
    EXPECT_TRUE(store().atEnd());
    EXPECT_FALSE(store().readField("日期"_gbk));
    EXPECT_FALSE(store().readField(1));
    EXPECT_TRUE(store().fields().empty());
}

// ---- the cursor and reading --------------------------------------------------

using ReadFieldTest = StoreTest;

TEST_F(ReadFieldTest, NamesIgnoreAsciiLetterCase) {
    makeLog(store(), {entry(kJune23, 7)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().readInt("g1"), 7);
    EXPECT_EQ(store().readInt("G1"), 7);
}

TEST_F(ReadFieldTest, NumbersCountFromOne) {
    makeLog(store(), {entry(kJune23, 7, "早班"_gbk)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().readField(1), FieldValue{kJune23});
    EXPECT_EQ(store().readField(2), FieldValue{int32_t{7}});
    EXPECT_EQ(store().readField(7), FieldValue{"早班"_gbk});
    EXPECT_FALSE(store().readField(0));
    EXPECT_FALSE(store().readField(11));
}

TEST_F(ReadFieldTest, UnknownNameIsTheCallersError) {
    makeLog(store(), {entry(kJune23, 7)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_FALSE(store().readField("G4"));
    EXPECT_EQ(store().readInt("G4"), 0);
}

TEST_F(ReadFieldTest, PastTheEndEveryKindReadsAsZero) {
    makeLog(store(), {entry(kJune23, 7, "早班"_gbk)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().skipRecord();
    store().skipRecord();  // stays past the end
    EXPECT_TRUE(store().atEnd());
    EXPECT_EQ(store().readField("日期"_gbk), FieldValue{DateTime{0}});
    EXPECT_EQ(store().readField("G1"), FieldValue{int32_t{0}});
    EXPECT_EQ(store().readField("备注"_gbk), FieldValue{Text{}});
}

TEST_F(ReadFieldTest, LastRecordOfAnEmptyTableIsPastTheEnd) {
    makeLog(store(), {});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().goToLastRecord();
    EXPECT_TRUE(store().atEnd());
    EXPECT_EQ(store().readDate("日期"_gbk), 0.0);
}

TEST_F(ReadFieldTest, LastRecordIsTheLastInStoredOrder) {
    makeLog(store(), {entry(kJune25, 1), entry(kJune23, 2)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().goToLastRecord();
    EXPECT_EQ(store().readDate("日期"_gbk), kJune23);
    EXPECT_FALSE(store().atEnd());
}

TEST_F(ReadFieldTest, TypedReadersGiveZeroForAnotherKind) {
    makeLog(store(), {entry(kJune23, 7, "早班"_gbk)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().readDate("G1"), 0.0);
    EXPECT_EQ(store().readInt("备注"_gbk), 0);
    EXPECT_EQ(store().readText("日期"_gbk), ""_gbk);
    EXPECT_EQ(store().readText("备注"_gbk), "早班"_gbk);
}

// ---- addRecord ---------------------------------------------------------------

using AddRecordTest = StoreTest;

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

TEST_F(AddRecordTest, NewRecordBecomesCurrentAndIsSavedAtOnce) {
    makeLog(store(), {entry(kJune23, 1)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().addRecord(entry(kJune24, 2)));
    EXPECT_EQ(store().readInt("G1"), 2);
    EXPECT_EQ(store().recordCount(), 2);

    // The file already holds it while the table is still open.
    fs::copy_file(logPath(), dir() / "copy.EDB");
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

TEST_P(AddRecordBadValuesTest, IsRefusedAndNothingChanges) {
    makeLog(store(), {entry(kJune23, 1)});
    const std::string before = readBytes(logPath());
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().addRecord(GetParam().values).status, StoreStatus::BadArgument);
    EXPECT_EQ(store().recordCount(), 1);
    EXPECT_EQ(store().readDate("日期"_gbk), kJune23);
    EXPECT_EQ(readBytes(logPath()), before);
}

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

TEST_F(DeleteRecordTest, CursorMovesToTheRecordAfterARemovedOne) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2), entry(kJune25, 3)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().deleteCurrentRecord();  // the first
    store().skipRecord();
    store().skipRecord();
    ASSERT_TRUE(store().purgeDeletedRecords());
    EXPECT_EQ(store().readInt("G1"), 3);  // still on its record
}

TEST_F(DeleteRecordTest, PastTheEndNothingIsMarked) {
    makeLog(store(), {entry(kJune23, 1)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().skipRecord();
    store().deleteCurrentRecord();
    ASSERT_TRUE(store().purgeDeletedRecords());
    EXPECT_EQ(store().recordCount(), 1);
}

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

// ---- changeRecords -------------------------------------------------------------------

using ChangeRecordsTest = StoreTest;

// Places count in the table as it was: the insertions at 0 and 1 and the
// replacement of record 1 do not move one another.
TEST_F(ChangeRecordsTest, ReplacesAndInsertsInOneSave) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2), entry(kJune25, 3)}, "密码"_gbk);
    auto files = std::make_shared<FailingFileLayer>();
    RecordStore counted(dir(), KdfLimits::forTests(), files);
    ASSERT_TRUE(counted.openTable("加班"_gbk, "密码"_gbk));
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

TEST_P(ChangeRecordsBadTest, IsRefusedAndNothingChanges) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2)});
    const std::string before = readBytes(logPath());
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().changeRecords(GetParam().changes).status, StoreStatus::BadArgument);
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{1, 2}));
    store().closeTable();
    EXPECT_EQ(readBytes(logPath()), before);
}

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

TEST_F(StoreTest, ClearTableKeepsFieldsAndPassword) {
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

// ---- table names ---------------------------------------------------------------------

using TableNameTest = StoreTest;

TEST_F(TableNameTest, DefaultExtensionAndTheDataDirectory) {
    EXPECT_EQ(store().tablePath("加班"_gbk), dir() / pathFromUtf8(utf8("加班.EDB"_gbk)));
    EXPECT_EQ(store().tablePath("log.dat"), dir() / "log.dat");
    EXPECT_EQ(store().tablePath("数据库备份/加班备份"_gbk),
              dir() / pathFromUtf8(utf8("数据库备份/加班备份.EDB"_gbk)));
#ifdef _WIN32
    EXPECT_EQ(store().tablePath("C:\\tmp\\x.edb"), fs::path("C:\\tmp\\x.edb"));
#else
    EXPECT_EQ(store().tablePath("/var/tmp/x.edb"), fs::path("/var/tmp/x.edb"));
#endif
}

// On a case-sensitive file system "加班.EDB" and "加班.edb" must still be
// one table, never two.
TEST_F(TableNameTest, ExistingFileInAnotherLetterCaseIsTheSameTable) {
    PAYLOG_POSIX_ONLY("two names that differ in letter case only");
    makeLog(store(), {entry(kJune23, 1)});
    const fs::path lower = dir() / pathFromUtf8(utf8("加班.edb"_gbk));
    fs::rename(logPath(), lower);

    EXPECT_EQ(store().tablePath("加班"_gbk), lower);
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().addRecord(entry(kJune24, 2)));
    store().closeTable();
    ASSERT_TRUE(store().openTable("加班.EdB"_gbk, ""));
    EXPECT_EQ(store().recordCount(), 2);
    store().closeTable();

    ASSERT_TRUE(store().createTable("加班"_gbk, logFields()));
    EXPECT_FALSE(fs::exists(logPath()));
    EXPECT_EQ(entriesOf(dir()), (std::vector<std::string>{utf8("加班.edb"_gbk)}));
}

}  // namespace
}  // namespace paylog::testing
