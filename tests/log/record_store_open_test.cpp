// Making, opening and naming tables in the record store, and reading the
// open table through its cursor.

#include <gtest/gtest.h>

#include <string>

#include "log/store/record_store.h"
#include "record_store_test_support.h"
#include "tests/support/case_name.h"

namespace paylog::testing {
namespace {

// ---- createTable -----------------------------------------------------------

using CreateTableTest = StoreTest;

// A newly created table is left closed, so the test has to open it before reading. Opening it with
// an empty password shows that creation sets no password, and the zero record count shows the file
// starts with no records.
TEST_F(CreateTableTest, MakesAnEmptyUnprotectedTableAndLeavesItClosed) {
    const StoreResult created = store().createTable("加班"_gbk, logFields());
    ASSERT_TRUE(created) << created.detail;
    EXPECT_FALSE(store().isOpen());
    EXPECT_TRUE(fs::exists(logPath()));

    // An empty password is what opens an unprotected table; see the UnprotectedEmptyEntry case
    // below.
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().recordCount(), 0);
    EXPECT_TRUE(sameFields(store().fields(), logFields()));
}

// The old table had two records and a password. After the table is recreated, an empty password
// opens it and it holds no records, so neither the records nor the password survive.
TEST_F(CreateTableTest, ReplacesAnExistingTableWithItsRecordsAndPassword) {
    makeLog(store(), {entry(kJune23, 2), entry(kJune24, 3)}, "密码"_gbk);
    ASSERT_TRUE(store().createTable("加班"_gbk, logFields()));
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().recordCount(), 0);
}

// createTable does not check what is already in the file it replaces, even when the file is not a
// log.
TEST_F(CreateTableTest, ReplacesEvenAFileThatIsNotALog) {
    writeBytes(logPath(), "some other program's file");
    ASSERT_TRUE(store().createTable("加班"_gbk, logFields()));
    EXPECT_TRUE(store().openTable("加班"_gbk, ""));
}

// One rejected field list; name becomes the test case name through CaseName().
struct BadFieldList {
    const char* name;
    std::vector<FieldInfo> fields;
};

class CreateTableBadFieldsTest : public StoreTest,
                                 public ::testing::WithParamInterface<BadFieldList> {};

// The refused list must leave the data folder with no entries at all: no table file, no lock file
// and no temporary file.
TEST_P(CreateTableBadFieldsTest, IsRefusedAndWritesNothing) {
    const StoreResult result = store().createTable("t", GetParam().fields);
    EXPECT_EQ(result.status, StoreStatus::BadArgument);
    EXPECT_FALSE(result.detail.empty());
    EXPECT_TRUE(entriesOf(dir()).empty());
}

// Together with AcceptsTheLongestNamesAndTexts, these cases fix the bounds. A field name holds 1
// to 16 bytes (17 fails), names must differ after ASCII case folding, a text field holds 1 to 1024
// bytes (0 and 1025 fail), and the kind must be a named FieldKind.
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

// These are the accepted ends of the ranges: a 16-byte name, a 1024-byte text and a 1-byte text.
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

// The store refuses to recreate the table it has open, and the open table keeps its one record. A
// different table can still be created while this one is open.
TEST_F(CreateTableTest, OpenTablesOwnFileIsNotReplaced) {
    makeLog(store(), {entry(kJune23, 2)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().createTable("加班"_gbk, logFields()).status, StoreStatus::AlreadyOpen);
    EXPECT_EQ(store().recordCount(), 1);
    EXPECT_TRUE(store().createTable("临时加班"_gbk, logFields()));  // another table is fine
}

// A path in a folder that does not exist gives IoError, not BadArgument. The missing folder is not
// created.
TEST_F(CreateTableTest, MissingFolderIsAnIoError) {
    const StoreResult result = store().createTable("no-such-folder/t", logFields());
    EXPECT_EQ(result.status, StoreStatus::IoError);
    EXPECT_FALSE(result.detail.empty());
}

// ---- openTable and closeTable -----------------------------------------------

using OpenTableTest = StoreTest;

// A failed open must not create the table file or a lock file.
TEST_F(OpenTableTest, MissingTableLeavesNoTrace) {
    EXPECT_EQ(store().openTable("加班"_gbk, "").status, StoreStatus::Missing);
    EXPECT_FALSE(store().isOpen());
    EXPECT_TRUE(entriesOf(dir()).empty());
}

// A second open is refused even when it names the table that is already open. Only closeTable lets
// another table be opened.
TEST_F(OpenTableTest, OneTableAtATime) {
    makeLog(store(), {});
    ASSERT_TRUE(store().createTable("other", logFields()));
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().openTable("加班"_gbk, "").status, StoreStatus::AlreadyOpen);
    EXPECT_EQ(store().openTable("other", "").status, StoreStatus::AlreadyOpen);
    store().closeTable();
    EXPECT_TRUE(store().openTable("other", ""));
}

// Right after opening, the cursor is on record 0, so readDate sees the first stored record.
TEST_F(OpenTableTest, CursorStartsOnTheFirstRecord) {
    makeLog(store(), {entry(kJune23, 1), entry(kJune24, 2), entry(kJune25, 3)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().recordCount(), 3);
    EXPECT_EQ(store().readDate("日期"_gbk), kJune23);
    EXPECT_EQ(g1Column(store()), (std::vector<int32_t>{1, 2, 3}));
}

// The table's password and the typed password are both given in UTF-8 and converted with gbk()
// before use.
struct PasswordCase {
    const char* name;
    const char* tablePassword;  // UTF-8; empty: unprotected
    const char* typed;
    StoreStatus expected;
};

class OpenTablePasswordTest : public StoreTest,
                              public ::testing::WithParamInterface<PasswordCase> {};

// When the open fails, the store stays closed and reports zero records. It does not load the table
// and hide it.
TEST_P(OpenTablePasswordTest, OpensOnlyWithTheTablesOwnPassword) {
    makeLog(store(), {entry(kJune23, 8)}, gbk(GetParam().tablePassword));
    const StoreResult result = store().openTable("加班"_gbk, gbk(GetParam().typed));
    EXPECT_EQ(result.status, GetParam().expected) << result.detail;
    EXPECT_EQ(store().isOpen(), GetParam().expected == StoreStatus::Ok);
    EXPECT_EQ(store().recordCount(), GetParam().expected == StoreStatus::Ok ? 1 : 0);
}

// A password matches only when its bytes are identical. A prefix, a longer string and a different
// letter case all fail. An unprotected table accepts only the empty entry.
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

// After closeTable, every reader acts as if the table has no records and no fields. Reading by
// name and by number both fail, instead of returning data from the table that was closed.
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

// Field names are compared ignoring ASCII letter case, so "g1" finds the field G1.
TEST_F(ReadFieldTest, NamesIgnoreAsciiLetterCase) {
    makeLog(store(), {entry(kJune23, 7)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().readInt("g1"), 7);
    EXPECT_EQ(store().readInt("G1"), 7);
}

// Field numbers start at 1. With the ten log fields, field 7 is the remark, and 0 and 11 are out
// of range.
TEST_F(ReadFieldTest, NumbersCountFromOne) {
    makeLog(store(), {entry(kJune23, 7, "早班"_gbk)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().readField(1), FieldValue{kJune23});
    EXPECT_EQ(store().readField(2), FieldValue{int32_t{7}});
    EXPECT_EQ(store().readField(7), FieldValue{"早班"_gbk});
    EXPECT_FALSE(store().readField(0));
    EXPECT_FALSE(store().readField(11));
}

// An unknown name makes readField fail, and readInt turns that failure into 0.
TEST_F(ReadFieldTest, UnknownNameIsTheCallersError) {
    makeLog(store(), {entry(kJune23, 7)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_FALSE(store().readField("G4"));
    EXPECT_EQ(store().readInt("G4"), 0);
}

// Past the end, readField still succeeds. It returns the zero value of each field's own kind: date
// 0, integer 0, empty text. This differs from an unknown name, where readField fails.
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

// In an empty table, goToLastRecord has no record to stop on, so the cursor is past the end and
// reads give zero.
TEST_F(ReadFieldTest, LastRecordOfAnEmptyTableIsPastTheEnd) {
    makeLog(store(), {});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().goToLastRecord();
    EXPECT_TRUE(store().atEnd());
    EXPECT_EQ(store().readDate("日期"_gbk), 0.0);
}

// The table keeps records in the order they were added, not sorted by date. The last record here
// carries the earlier date.
TEST_F(ReadFieldTest, LastRecordIsTheLastInStoredOrder) {
    makeLog(store(), {entry(kJune25, 1), entry(kJune23, 2)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    store().goToLastRecord();
    EXPECT_EQ(store().readDate("日期"_gbk), kJune23);
    EXPECT_FALSE(store().atEnd());
}

// A typed reader given a field of another kind returns its own kind's zero value, not a converted
// value.
TEST_F(ReadFieldTest, TypedReadersGiveZeroForAnotherKind) {
    makeLog(store(), {entry(kJune23, 7, "早班"_gbk)});
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(store().readDate("G1"), 0.0);
    EXPECT_EQ(store().readInt("备注"_gbk), 0);
    EXPECT_EQ(store().readText("日期"_gbk), ""_gbk);
    EXPECT_EQ(store().readText("备注"_gbk), "早班"_gbk);
}

// ---- table names ---------------------------------------------------------------------

using TableNameTest = StoreTest;

// A name with no extension gets ".EDB" appended. A name that already has an extension is kept as
// it is. Relative names, including subfolders, are placed under the data directory, and absolute
// paths are used as given.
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
    // The log is renamed to a lower-case extension, so the default ".EDB" name no longer matches
    // the file exactly.
    const fs::path lower = dir() / pathFromUtf8(utf8("加班.edb"_gbk));
    fs::rename(logPath(), lower);

    // tablePath returns the existing file whose name differs only in letter case, not a new ".EDB"
    // path.
    EXPECT_EQ(store().tablePath("加班"_gbk), lower);
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    ASSERT_TRUE(store().addRecord(entry(kJune24, 2)));
    store().closeTable();
    // A mixed-case extension reaches the same file, and it shows the record added through the
    // default name.
    ASSERT_TRUE(store().openTable("加班.EdB"_gbk, ""));
    EXPECT_EQ(store().recordCount(), 2);
    store().closeTable();

    // Recreating the table overwrites the lower-case file in place. No second file with the ".EDB"
    // spelling appears.
    ASSERT_TRUE(store().createTable("加班"_gbk, logFields()));
    EXPECT_FALSE(fs::exists(logPath()));
    EXPECT_EQ(entriesOf(dir()), (std::vector<std::string>{utf8("加班.edb"_gbk)}));
}

}  // namespace
}  // namespace paylog::testing
