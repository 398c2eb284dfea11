// The second table of a table's file: its numbers kept to the last bit, the
// table carried unchanged through every operation that writes the file, and
// the file's format version, which stays the first one's until a second
// table is set and then makes a program without second tables refuse the
// file as newer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "log/store/log_file.h"
#include "log/store/record_store.h"
#include "log/store/table_image.h"
#include "record_store_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"

namespace paylog::testing {
namespace {

constexpr size_t kVersionAt = 8;

uint32_t versionOf(const fs::path& file) {
    const std::string bytes = readBytes(file);
    if (bytes.size() < kVersionAt + 4) return 0;
    uint32_t version = 0;
    for (size_t i = 0; i < 4; ++i)
        version |= uint32_t{static_cast<unsigned char>(bytes[kVersionAt + i])} << (8 * i);
    return version;
}

std::vector<FieldInfo> secondFields() {
    return {{"年"_gbk, FieldKind::Integer},
            {"金额"_gbk, FieldKind::Real},
            {"说明"_gbk, FieldKind::GbkText, 10}};
}

// Amounts a pay calculation gives, and numbers whose last bits a careless
// conversion (through text, through float) would change.
const double kAmounts[] = {5113.216,
                           0.1 + 0.2,
                           -1234.5678,
                           1e-300,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           3.0};

TableData secondTable() {
    TableData table{secondFields(), {}};
    int32_t year = 2019;
    for (const double amount : kAmounts)
        table.records.push_back({year++, Real{amount}, "工资"_gbk});
    return table;
}

class SecondTableTest : public StoreTest {
  protected:
    // A protected log of three days, with the second table set when asked.
    void makeLogWithSecondTable(bool withSecondTable = true) {
        makeLog(store(),
                {entry(makeDateTime(2013, 6, 24), 2), entry(makeDateTime(2013, 6, 3), 4),
                 entry(makeDateTime(2013, 6, 12), 0, "休息"_gbk)},
                "密码"_gbk);
        if (!withSecondTable) return;
        ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
        ASSERT_TRUE(store().setSecondTable(secondTable()));
        store().closeTable();
    }

    // The second table of a file as a store that never saw it reads it.
    std::string secondTableOnDisk(const Text& name = "加班"_gbk,
                                  const Text& password = "密码"_gbk) {
        RecordStore fresh = freshStore();
        const StoreResult opened = fresh.openTable(name, password, /*readOnly=*/true);
        if (!opened) return "cannot open: " + opened.detail;
        std::string bits = bitsOf(fresh.secondTable());
        fresh.closeTable();
        return bits;
    }
};

TEST_F(SecondTableTest, NumbersComeBackToTheLastBit) {
    makeLogWithSecondTable();
    const TableData expected = secondTable();
    EXPECT_EQ(secondTableOnDisk(), bitsOf(&expected));
    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    EXPECT_EQ(bitsOf(store().secondTable()), bitsOf(&expected)) << "the kept table agrees";
}

// SQLite keeps no negative zero, so it is held as +0 in memory too.
TEST_F(SecondTableTest, NegativeZeroIsKeptAsZero) {
    makeLogWithSecondTable(false);
    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    TableData table{secondFields(), {{int32_t{2019}, Real{-0.0}, Text()}}};
    ASSERT_TRUE(store().setSecondTable(table));
    table.records[0][1] = Real{0.0};
    EXPECT_EQ(bitsOf(store().secondTable()), bitsOf(&table));
    store().closeTable();
    EXPECT_EQ(secondTableOnDisk(), bitsOf(&table));
}

struct BadSecondTable {
    std::string name;
    TableData table;
};

class SecondTableRefused : public SecondTableTest,
                           public ::testing::WithParamInterface<BadSecondTable> {};

TEST_P(SecondTableRefused, LeavesFileAndTableAsTheyWere) {
    makeLogWithSecondTable();
    const std::string before = readBytes(logPath());
    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    EXPECT_EQ(store().setSecondTable(GetParam().table).status, StoreStatus::BadArgument);
    const TableData expected = secondTable();
    EXPECT_EQ(bitsOf(store().secondTable()), bitsOf(&expected));
    store().closeTable();
    EXPECT_EQ(readBytes(logPath()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Store, SecondTableRefused,
    ::testing::Values(
        BadSecondTable{"NotANumber", {secondFields(), {{int32_t{1}, Real{std::nan("")}, Text()}}}},
        BadSecondTable{"Infinity",
                       {secondFields(),
                        {{int32_t{1}, Real{std::numeric_limits<double>::infinity()}, Text()}}}},
        BadSecondTable{"ValueOfAnotherKind", {secondFields(), {{int32_t{1}, 5.0, Text()}}}},
        BadSecondTable{"TooFewValues", {secondFields(), {{int32_t{1}, Real{5}}}}},
        BadSecondTable{"TextTooLong",
                       {secondFields(), {{int32_t{1}, Real{5}, Text("xxxxxxxxxxx")}}}},
        BadSecondTable{"NoFields", {{}, {}}}),
    CaseName());

// Everything that writes the table's file, and what it is expected to leave
// of the second table: the file's own, as it was, and each copy's alike.
struct FileWrite {
    std::string name;
    std::function<StoreResult(RecordStore&)> write;
    const char* copy = nullptr;  // the copy the operation writes, if it writes one
    const char* password = "密码";
};

class SecondTableCarried : public SecondTableTest,
                           public ::testing::WithParamInterface<FileWrite> {};

TEST_P(SecondTableCarried, ThroughEveryWriteOfTheFile) {
    makeLogWithSecondTable();
    const TableData expected = secondTable();
    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    const StoreResult written = GetParam().write(store());
    ASSERT_TRUE(written) << written.detail;
    store().closeTable();
    const Text password = gbk(GetParam().password);
    EXPECT_EQ(secondTableOnDisk("加班"_gbk, password), bitsOf(&expected));
    EXPECT_EQ(versionOf(logPath()), 2u);
    if (GetParam().copy) {
        EXPECT_EQ(secondTableOnDisk(gbk(GetParam().copy), password), bitsOf(&expected));
        EXPECT_EQ(versionOf(store().tablePath(gbk(GetParam().copy))), 2u);
    }
}

const Values kNewDay = entry(makeDateTime(2013, 6, 25), 3);

INSTANTIATE_TEST_SUITE_P(
    Store, SecondTableCarried,
    ::testing::Values(
        FileWrite{"AddRecord", [](RecordStore& s) { return s.addRecord(kNewDay); }},
        FileWrite{"InsertRecord", [](RecordStore& s) { return s.insertRecord(kNewDay); }},
        FileWrite{"ReplaceRecord", [](RecordStore& s) { return s.replaceRecord(kNewDay); }},
        FileWrite{"PurgeDeletedRecord",
                  [](RecordStore& s) {
                      s.deleteCurrentRecord();
                      return s.purgeDeletedRecords();
                  }},
        FileWrite{"ClearTable", [](RecordStore& s) { return s.clearTable(); }},
        FileWrite{"ChangePassword", [](RecordStore& s) { return s.setTablePassword("新"_gbk); },
                  nullptr, "新"},
        FileWrite{"RemovePassword", [](RecordStore& s) { return s.setTablePassword(""); }, nullptr,
                  ""},
        FileWrite{"SortInto",
                  [](RecordStore& s) { return s.sortTableInto("临时加班"_gbk, "日期"_gbk); },
                  "临时加班"},
        FileWrite{"CopyRecordsInto", [](RecordStore& s) { return s.copyRecordsInto("备份"_gbk); },
                  "备份"},
        FileWrite{"CopyTableFile",
                  [](RecordStore& s) {
                      s.closeTable();
                      return s.copyTableFile(s.tablePath("加班"_gbk), s.tablePath("副本"_gbk), {});
                  },
                  "副本"}),
    CaseName());

// A failed save drops the image kept in memory; the next save builds it anew
// from the tables, the second one included.
TEST_F(SecondTableTest, ImageBuiltAnewAfterAFailedSaveKeepsIt) {
    makeLogWithSecondTable();
    auto disk = std::make_shared<FillingDiskLayer>();
    RecordStore onDisk(dir(), KdfLimits::forTests(), disk);
    ASSERT_TRUE(onDisk.openTable("加班"_gbk, "密码"_gbk));
    disk->full = true;
    EXPECT_FALSE(onDisk.addRecord(kNewDay));
    disk->full = false;
    ASSERT_TRUE(onDisk.addRecord(kNewDay));
    onDisk.closeTable();
    const TableData expected = secondTable();
    EXPECT_EQ(secondTableOnDisk(), bitsOf(&expected));
}

// A failed save of the second table leaves the old one, in memory and on disk.
TEST_F(SecondTableTest, FailedSaveOfTheSecondTableKeepsTheOldOne) {
    makeLogWithSecondTable();
    const std::string before = readBytes(logPath());
    auto disk = std::make_shared<FillingDiskLayer>();
    RecordStore onDisk(dir(), KdfLimits::forTests(), disk);
    ASSERT_TRUE(onDisk.openTable("加班"_gbk, "密码"_gbk));
    disk->full = true;
    TableData other{secondFields(), {{int32_t{2030}, Real{1}, Text()}}};
    EXPECT_EQ(onDisk.setSecondTable(other).status, StoreStatus::IoError);
    const TableData expected = secondTable();
    EXPECT_EQ(bitsOf(onDisk.secondTable()), bitsOf(&expected));
    disk->full = false;
    ASSERT_TRUE(onDisk.addRecord(kNewDay));  // built anew from the old second table
    onDisk.closeTable();
    EXPECT_EQ(secondTableOnDisk(), bitsOf(&expected));
    EXPECT_NE(readBytes(logPath()), before);
}

// A file without a second table is written in the first format, which
// programs that know nothing of second tables read, whatever is done to it.
TEST_F(SecondTableTest, FileWithoutOneStaysInTheFirstFormat) {
    makeLogWithSecondTable(false);
    EXPECT_EQ(versionOf(logPath()), 1u);
    ASSERT_TRUE(store().openTable("加班"_gbk, "密码"_gbk));
    EXPECT_EQ(store().secondTable(), nullptr);
    ASSERT_TRUE(store().addRecord(kNewDay));
    ASSERT_TRUE(store().clearTable());
    ASSERT_TRUE(store().setTablePassword("新"_gbk));
    ASSERT_TRUE(store().sortTableInto("临时加班"_gbk, "日期"_gbk));
    EXPECT_EQ(versionOf(logPath()), 1u);
    EXPECT_EQ(versionOf(store().tablePath("临时加班"_gbk)), 1u);
    ASSERT_TRUE(store().setSecondTable(secondTable()));
    EXPECT_EQ(versionOf(logPath()), 2u);
    store().closeTable();
}

// The version and the image must agree: an image with a second table in a
// file of the first format, or one without in a file of the second, is no
// file this program wrote.
TEST_F(SecondTableTest, VersionAndImageMustAgree) {
    TableData table{logFields(), {}};
    const TableData second = secondTable();
    const std::string withSecond = tableToImage(table, &second).image;
    const std::string without = tableToImage(table).image;
    for (const auto& [image, asSecond] : {std::pair{withSecond, false}, std::pair{without, true}}) {
        writeBytes(logPath(), encodeLogFile(image, Protection{}, asSecond));
        EXPECT_EQ(store().openTable("加班"_gbk, "").status, StoreStatus::Damaged) << asSecond;
        store().closeTable();
    }
    writeBytes(logPath(), encodeLogFile(withSecond, Protection{}, true));
    ASSERT_TRUE(store().openTable("加班"_gbk, ""));
    EXPECT_EQ(bitsOf(store().secondTable()), bitsOf(&second));
}

}  // namespace
}  // namespace paylog::testing
