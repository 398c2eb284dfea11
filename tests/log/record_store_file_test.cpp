// The log file on disk: what a password hides, what comes back, and how a
// damaged, foreign, newer or crafted file is told apart.

#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "log/store/key_cache.h"
#include "log/store/log_file.h"
#include "log/store/record_store.h"
#include "record_store_test_support.h"
#include "tests/support/case_name.h"

namespace paylog::testing {
namespace {

// The file layout (log/store/log_file.h).
constexpr size_t kVersionAt = 8;
// The flags are a four-byte word at offset 12. The crafted-header test writes 2 into it for the
// unprotected log and 3 for the protected one, so the low bit it leaves set follows whether the
// log has a password.
constexpr size_t kFlagsAt = 12;
constexpr size_t kOpsAt = 16;
constexpr size_t kMemAt = 24;
constexpr size_t kLengthAt = 72;
// The fixed header is 80 bytes. The ops limit (at 16) and the memory limit (at 24) each take eight
// bytes, and the payload length takes the last eight, from 72 to 80.
constexpr size_t kHeaderBytes = 80;
// The last 32 bytes of the file are an unkeyed generic hash of every byte before them.
constexpr size_t kChecksumBytes = 32;

// The half hour leaves a fraction in the stored double. Its eight bytes make a search pattern that
// a whole date would not.
const DateTime kMorning = makeDateTime(2013, 6, 24, 8, 30);  // a time of day: stored as a double

// Writes the low `bytes` bytes of value, least significant first. For example, value 3 with bytes
// 4 gives 03 00 00 00. The target range must already lie inside the string, because operator[]
// does not grow it.
void putLittleEndian(std::string& file, size_t at, uint64_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) file[at + i] = static_cast<char>(value >> (8 * i));
}

// The checksum made good again after a change, as a crafted file would have.
void resealChecksum(std::string& file) {
    // Everything except the trailing checksum is hashed, so a change anywhere in the header or
    // payload is covered once the checksum is resealed.
    const size_t covered = file.size() - kChecksumBytes;
    // No key is passed, so anyone can compute the hash. This is what lets the tests below craft
    // files whose checksum is good.
    crypto_generichash(reinterpret_cast<unsigned char*>(file.data()) + covered, kChecksumBytes,
                       reinterpret_cast<const unsigned char*>(file.data()), covered, nullptr, 0);
}

// SQLite's record format stores a REAL as eight big-endian bytes. This is the form the date takes
// in an unprotected image.
std::string bigEndianBytes(double value) {
    auto bits = std::bit_cast<uint64_t>(value);
    std::string bytes(8, '\0');
    // The loop fills from the last byte backwards, taking the low byte each time, so the most
    // significant byte ends up first.
    for (int i = 7; i >= 0; --i, bits >>= 8) bytes[i] = static_cast<char>(bits & 0xFF);
    return bytes;
}

bool contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Adds a fixed two-entry log and a reopen helper to the shared store fixture.
class StoreFileTest : public StoreTest {
  protected:
    // A small log: one entry with a remark, one with a time of day.
    void makeSmallLog(const Text& password) {
        // Position 7 is the eighth of the ten values an entry holds; it is given a text here on
        // top of the remark.
        Values morning = entry(kMorning, 3, "早班加班"_gbk);
        morning[7] = "星期一"_gbk;
        makeLog(store(), {entry(makeDateTime(2013, 6, 23), 2, "补班"_gbk), morning}, password);
    }

    // closeTable comes first because openTable on an open store answers AlreadyOpen rather than
    // reading the file again.
    StoreResult openLog(const Text& password = {}) {
        store().closeTable();
        return store().openTable("加班"_gbk, password);
    }
};

// ---- what a password hides -------------------------------------------------

TEST_F(StoreFileTest, WithoutThePasswordNothingOfTheContentIsInTheFile) {
    // The same patterns are plainly there in an unprotected file, so their
    // absence below means something.
    makeSmallLog({});
    // These bytes come from the unprotected version; the same path is rewritten with a password
    // below.
    const std::string plain = readBytes(logPath());
    const std::string patterns[] = {"早班"_gbk.bytes(),       "补班"_gbk.bytes(),
                                    "星期一"_gbk.bytes(),     "备注"_gbk.bytes(),
                                    bigEndianBytes(kMorning), "SQLite format 3"};
    // ASSERT, not EXPECT: if a pattern is missing from the plain file, its absence from the sealed
    // file would prove nothing.
    for (const std::string& pattern : patterns)
        ASSERT_TRUE(contains(plain, pattern)) << utf8(TextView::ofBytes(pattern));

    // makeLog writes the same content over the same file, so the two files differ only in the
    // protection.
    makeSmallLog("密码"_gbk);
    const std::string sealed = readBytes(logPath());
    for (const std::string& pattern : patterns)
        EXPECT_FALSE(contains(sealed, pattern)) << utf8(TextView::ofBytes(pattern));
}

TEST_F(StoreFileTest, WithThePasswordEveryFieldComesBackByteForByte) {
    // The four records cover the extreme dates, both ends of int32, a long run of 0xFE bytes,
    // embedded NULs, a date one second past kMorning, and a record whose fields after the date are
    // all left unset.
    const std::vector<Values> records = {
        {kMinDateTime, std::numeric_limits<int32_t>::min(), int32_t{-1}, int32_t{0}, int32_t{1},
         std::numeric_limits<int32_t>::max(), Text::ofBytes(std::string(20, '\xFE')), "星期六"_gbk,
         int32_t{1}, int32_t{8}},
        {kMaxDateTime, int32_t{10}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0},
         // NUL bytes, and GBK second bytes that look like ASCII letters.
         Text::ofBytes(std::string("a\0b\x81\x41\x81\x61 ", 8)), Text{}, int32_t{0}, int32_t{0}},
        {kMorning + 1.0 / 86400, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0},
         "早班"_gbk, "星期一"_gbk, int32_t{0}, int32_t{0}},
        {DateTime{0.5}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    makeLog(store(), records, "密码"_gbk);
    ASSERT_TRUE(openLog("密码"_gbk));
    ASSERT_EQ(store().recordCount(), static_cast<int32_t>(records.size()));
    // skipRecord runs in the loop's increment, so each record's ten fields are checked before the
    // cursor moves.
    for (size_t r = 0; r < records.size(); ++r, store().skipRecord()) {
        for (int32_t f = 1; f <= 10; ++f) {
            SCOPED_TRACE("record " + std::to_string(r + 1) + ", field " + std::to_string(f));
            const auto& given = records[r][static_cast<size_t>(f - 1)];
            // An unset field has no stated value. Its expected value is taken from a first read,
            // which still checks the variant kind and that a second read agrees.
            const FieldValue expected = given ? *given : store().readField(f).value();
            const FieldValue read = store().readField(f).value();
            ASSERT_EQ(read.index(), expected.index());
            // Dates are compared by their bits, so a changed sign or last-place rounding is caught
            // where == would let it pass.
            if (const auto* date = std::get_if<DateTime>(&expected)) {
                EXPECT_EQ(std::bit_cast<uint64_t>(std::get<DateTime>(read)),
                          std::bit_cast<uint64_t>(*date));
            } else {
                EXPECT_EQ(read, expected);
            }
        }
    }
}

// SQLite has no negative zero; the store keeps the same instant as +0 from
// the start, so what was read before and after a reopen agrees.
TEST_F(StoreFileTest, NegativeZeroDateIsKeptAsZero) {
    // The log starts with no records, so the -0.0 record is the only one read back.
    makeLog(store(), {});
    ASSERT_TRUE(openLog());
    ASSERT_TRUE(store().addRecord({DateTime{-0.0}}));
    // The sign is checked once on the freshly added record and once after the reopen, so both
    // paths store +0.
    EXPECT_FALSE(std::signbit(store().readDate("日期"_gbk)));
    ASSERT_TRUE(openLog());
    EXPECT_FALSE(std::signbit(store().readDate("日期"_gbk)));
    // 0.0 == -0.0 holds anyway; the signbit checks above are what would catch a kept negative
    // zero.
    EXPECT_EQ(store().readDate("日期"_gbk), 0.0);
}

// ---- damage ----------------------------------------------------------------------

struct LogKind {
    // name names the test instance; password is converted with gbk() before use, and an empty one
    // means an unprotected log.
    const char* name;
    const char* password;
};

class StoreDamagedFileTest : public StoreFileTest, public ::testing::WithParamInterface<LogKind> {
  protected:
    void SetUp() override {
        StoreFileTest::SetUp();
        // Each instance builds the log for its own password, so every damage test runs on both
        // kinds of file.
        makeSmallLog(gbk(GetParam().password));
        sound_ = readBytes(logPath());
    }
    // Overwrites the log with the given bytes, tries the parameter's password, and closes again so
    // the next call starts with no table open.
    StoreStatus openBytes(const std::string& bytes) {
        writeBytes(logPath(), bytes);
        const StoreResult result = openLog(gbk(GetParam().password));
        store().closeTable();
        return result.status;
    }
    std::string sound_;
};

// Each byte in turn gets bit 4 flipped, giving one open per byte of the file.
TEST_P(StoreDamagedFileTest, FlippedByteAnywhereIsDamaged) {
    for (size_t i = 0; i < sound_.size(); ++i) {
        std::string bytes = sound_;
        bytes[i] = static_cast<char>(bytes[i] ^ 0x10);
        // The first eight bytes are what mark the file as a log, so a change there reads as a
        // foreign file. Any later change is caught by the header checks or the checksum.
        const StoreStatus expected = i < 8 ? StoreStatus::NotALog : StoreStatus::Damaged;
        ASSERT_EQ(openBytes(bytes), expected) << "byte " << i << " of " << sound_.size();
    }
    // The untouched bytes still open, which shows the loop left no state behind.
    EXPECT_EQ(openBytes(sound_), StoreStatus::Ok);
}

TEST_P(StoreDamagedFileTest, TruncationAtEveryLengthIsDamaged) {
    // Every shorter prefix, down to the empty file, counts as damage. A one-byte prefix agrees
    // with a log's first byte, so it is Damaged, whereas the foreign one-byte file "x" is NotALog.
    for (size_t length = 0; length < sound_.size(); ++length) {
        ASSERT_EQ(openBytes(sound_.substr(0, length)), StoreStatus::Damaged) << "cut to " << length;
    }
    // A single byte too many also breaks the checksum and the stated length.
    EXPECT_EQ(openBytes(sound_ + "x"), StoreStatus::Damaged);
}

// A crafted header has a valid checksum (anyone can compute it), so every
// header value must be checked on its own.
TEST_P(StoreDamagedFileTest, CraftedHeaderValuesAreRefusedBeforeAnyWork) {
    struct Change {
        const char* what;
        size_t at;
        uint64_t value;
        size_t bytes;
    };
    // Each change is resealed, so only the value check can refuse it. The flag value depends on
    // the password so that the bit worth 2 is the unknown one in both logs. The payload length is
    // set to the whole file size, more than follows the header. Ops of 2^32 and memory of 2^40
    // bytes must be refused before any key is derived.
    const Change changes[] = {
        {"version 0", kVersionAt, 0, 4},
        {"unknown flag", kFlagsAt, std::string(GetParam().password).empty() ? 2u : 3u, 4},
        {"payload length", kLengthAt, sound_.size(), 8},
        {"ops limit in the billions", kOpsAt, uint64_t{1} << 32, 8},
        {"a terabyte of memory", kMemAt, uint64_t{1} << 40, 8},
    };
    for (const Change& change : changes) {
        std::string bytes = sound_;
        putLittleEndian(bytes, change.at, change.value, change.bytes);
        resealChecksum(bytes);
        EXPECT_EQ(openBytes(bytes), StoreStatus::Damaged) << change.what;
    }
}

// Version 2 is the newest this program writes (a file with a second table).
TEST_P(StoreDamagedFileTest, NewerFormatIsToldApartFromDamage) {
    // Version 3 is one past the newest written. Version 0 in the test above is Damaged, not
    // NewerFormat.
    std::string bytes = sound_;
    putLittleEndian(bytes, kVersionAt, 3, 4);
    resealChecksum(bytes);
    EXPECT_EQ(openBytes(bytes), StoreStatus::NewerFormat);
}

// Every TEST_P of the damaged-file suite runs once unprotected and once with a password.
INSTANTIATE_TEST_SUITE_P(Logs, StoreDamagedFileTest,
                         ::testing::Values(LogKind{"Unprotected", ""},
                                           LogKind{"Protected", "密码"}),
                         CaseName());

// With the checksum made good, a changed ciphertext is refused by the
// decryption: to the store it looks like a wrong password.
TEST_F(StoreFileTest, ChangedCiphertextWithAGoodChecksumIsRefused) {
    makeSmallLog("密码"_gbk);
    std::string bytes = readBytes(logPath());
    // Offset 180 falls inside the encrypted payload. The resealed checksum passes, and the
    // decryption's own check is what refuses it.
    bytes[kHeaderBytes + 100] ^= 1;
    resealChecksum(bytes);
    writeBytes(logPath(), bytes);
    // A wrong key and an altered ciphertext fail the same way, so the answer is WrongPassword.
    EXPECT_EQ(openLog("密码"_gbk).status, StoreStatus::WrongPassword);
}

// Every byte of an unprotected image changed, and the checksum made good:
// the store may open the table or call it damaged, but never crash, hang or
// hand out a value that does not fit its field.
TEST_F(StoreFileTest, CraftedImageNeverGivesAnUnfitRecord) {
    makeSmallLog({});
    const std::string sound = readBytes(logPath());
    int opened = 0;
    // Only the image between header and checksum is changed; the header and checksum were covered
    // above.
    for (size_t i = kHeaderBytes; i < sound.size() - kChecksumBytes; ++i) {
        std::string bytes = sound;
        // XOR with 0x5A changes several bits of each byte at once.
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        resealChecksum(bytes);
        writeBytes(logPath(), bytes);
        const StoreResult result = openLog();
        // Only Ok or Damaged is accepted; the ASSERT stops at the first byte that gives any other
        // status.
        ASSERT_TRUE(result.ok() || result.status == StoreStatus::Damaged)
            << "byte " << i << ": " << result.detail;
        if (!result.ok()) continue;
        ++opened;
        for (; !store().atEnd(); store().skipRecord()) {
            for (size_t f = 0; f < store().fields().size(); ++f) {
                const FieldInfo& field = store().fields()[f];
                const FieldValue value = store().readField(static_cast<int32_t>(f + 1)).value();
                // The field's kind, taken as a number, must equal the index of the variant
                // alternative read, so every value has the kind its field declares.
                ASSERT_EQ(value.index(), static_cast<size_t>(field.kind)) << "byte " << i;
                if (field.kind == FieldKind::GbkText) {
                    ASSERT_LE(std::get<Text>(value).size(), size_t(field.maxLength));
                } else if (field.kind == FieldKind::Date) {
                    ASSERT_TRUE(std::isfinite(std::get<DateTime>(value)));
                }
            }
        }
    }
    // Bytes in unused parts of SQLite pages can change without changing the data, so at least one
    // altered image still opens. Without this the loop could pass on refusals alone.
    EXPECT_GT(opened, 0);  // unused parts of the pages change nothing
}

// ---- foreign files and images -------------------------------------------------------

struct ForeignFile {
    const char* name;
    std::string bytes;
    StoreStatus expected;
};

class StoreForeignFileTest : public StoreFileTest,
                             public ::testing::WithParamInterface<ForeignFile> {};

// The bytes replace the log outright and are opened without a password.
TEST_P(StoreForeignFileTest, IsToldApart) {
    writeBytes(logPath(), GetParam().bytes);
    EXPECT_EQ(store().openTable("加班"_gbk, "").status, GetParam().expected);
}

// The SQLite case is one page of 16 + 4080 = 4096 bytes that starts like a database but has no log
// header, so it is NotALog. The empty file is Damaged, as a log cut to zero bytes is above.
INSTANTIATE_TEST_SUITE_P(Files, StoreForeignFileTest,
                         ::testing::Values(ForeignFile{"TextFile", "[工资总项目]\r\nkey=value\r\n",
                                                       StoreStatus::NotALog},
                                           ForeignFile{"SQLiteDatabase",
                                                       std::string("SQLite format 3\0", 16) +
                                                           std::string(4080, '\0'),
                                                       StoreStatus::NotALog},
                                           ForeignFile{"OneByte", "x", StoreStatus::NotALog},
                                           ForeignFile{"EmptyFile", "", StoreStatus::Damaged}),
                         CaseName());

// A sound SQLite image that is not a table of this program, wrapped in a
// sound file.
std::string imageFromSql(const char* sql) {
    sqlite3* db = nullptr;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A failing statement still yields whatever image results.
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_int64 size = 0;
    // With flags 0, SQLite returns a fresh copy of the main database. That copy must be released
    // with sqlite3_free once it has been copied into the string.
    unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
    std::string image(reinterpret_cast<char*>(bytes), static_cast<size_t>(size));
    sqlite3_free(bytes);
    sqlite3_close(db);
    return image;
}

// The field list as this program writes it, for hand-made images.
std::string withFieldsTable(const char* sql) {
    // The given SQL is appended after this CREATE TABLE, so it can fill the table and add the
    // records table.
    return std::string(
               "CREATE TABLE fields(position INTEGER PRIMARY KEY, name BLOB, kind INTEGER, "
               "max_length INTEGER);") +
           sql;
}

// A sound hand-made image opens: the cases below fail for their one defect.
TEST_F(StoreFileTest, HandMadeImageOfOneFieldOpens) {
    // One field named by the bytes 47 31 (read below as "G1"), kind 2, max length 0, holding one
    // record with the value 5. Each strange image differs from this one in a single way.
    writeBytes(
        logPath(),
        encodeLogFile(
            imageFromSql(withFieldsTable("CREATE TABLE records(position INTEGER PRIMARY KEY, f1);"
                                         "INSERT INTO fields VALUES(1, x'4731', 2, 0);"
                                         "INSERT INTO records VALUES(1, 5);")
                             .c_str()),
            Protection{}, false));
    const StoreResult result = store().openTable("加班"_gbk, "");
    ASSERT_TRUE(result) << result.detail;
    EXPECT_EQ(store().readInt("G1"), 5);
}

struct StrangeImage {
    const char* name;
    std::string sql;
};

class StoreStrangeImageTest : public StoreFileTest,
                              public ::testing::WithParamInterface<StrangeImage> {};

TEST_P(StoreStrangeImageTest, IsDamaged) {
    // The image is wrapped as a sound unprotected file, so header and checksum pass and only the
    // check of the image itself can refuse it.
    writeBytes(logPath(), encodeLogFile(imageFromSql(GetParam().sql.c_str()), Protection{}, false));
    const StoreResult result = store().openTable("加班"_gbk, "");
    EXPECT_EQ(result.status, StoreStatus::Damaged) << result.detail;
}

// Each case breaks one rule of the sound image. OtherTables has no fields table. ExtraView adds a
// view. NoFields has no field rows. TextLongerThanItsField puts 3 bytes in a field of length 2.
// IntegerBeyond32Bits stores 2^32. NullValue stores NULL. TextAsSqlText stores SQL text instead of
// a blob. MissingColumn lists a second field with no column. GapInFieldPositions uses positions 1
// and 3. UnknownKind uses kind 9.
INSTANTIATE_TEST_SUITE_P(
    Images, StoreStrangeImageTest,
    ::testing::Values(
        StrangeImage{"OtherTables", "CREATE TABLE accounts(id, balance);"},
        StrangeImage{"ExtraView",
                     withFieldsTable("CREATE TABLE records(position INTEGER PRIMARY KEY, f1);"
                                     "INSERT INTO fields VALUES(1, x'4731', 2, 0);"
                                     "CREATE VIEW v AS SELECT 1;")},
        StrangeImage{"NoFields",
                     withFieldsTable("CREATE TABLE records(position INTEGER PRIMARY KEY);")},
        StrangeImage{"TextLongerThanItsField",
                     withFieldsTable("CREATE TABLE records(position INTEGER PRIMARY KEY, f1);"
                                     "INSERT INTO fields VALUES(1, x'4731', 3, 2);"
                                     "INSERT INTO records VALUES(1, x'616263');")},
        StrangeImage{"IntegerBeyond32Bits",
                     withFieldsTable("CREATE TABLE records(position INTEGER PRIMARY KEY, f1);"
                                     "INSERT INTO fields VALUES(1, x'4731', 2, 0);"
                                     "INSERT INTO records VALUES(1, 4294967296);")},
        StrangeImage{"NullValue",
                     withFieldsTable("CREATE TABLE records(position INTEGER PRIMARY KEY, f1);"
                                     "INSERT INTO fields VALUES(1, x'4731', 2, 0);"
                                     "INSERT INTO records VALUES(1, NULL);")},
        StrangeImage{"TextAsSqlText",
                     withFieldsTable("CREATE TABLE records(position INTEGER PRIMARY KEY, f1);"
                                     "INSERT INTO fields VALUES(1, x'4731', 3, 20);"
                                     "INSERT INTO records VALUES(1, 'abc');")},
        StrangeImage{"MissingColumn",
                     withFieldsTable("CREATE TABLE records(position INTEGER PRIMARY KEY, f1);"
                                     "INSERT INTO fields VALUES(1, x'4731', 2, 0);"
                                     "INSERT INTO fields VALUES(2, x'4732', 2, 0);")},
        StrangeImage{"GapInFieldPositions",
                     withFieldsTable("CREATE TABLE records(position INTEGER PRIMARY KEY, f1, f2);"
                                     "INSERT INTO fields VALUES(1, x'4731', 2, 0);"
                                     "INSERT INTO fields VALUES(3, x'4732', 2, 0);")},
        StrangeImage{"UnknownKind",
                     withFieldsTable("CREATE TABLE records(position INTEGER PRIMARY KEY, f1);"
                                     "INSERT INTO fields VALUES(1, x'4731', 9, 0);")}),
    CaseName());

TEST_F(StoreFileTest, FileLargerThanAnyLogIsNotRead) {
    writeBytes(logPath(), "");  // then made sparse and huge
    // Resizing an empty file makes it sparse, so the test needs no disk space. The store must
    // refuse it by its size alone.
    fs::resize_file(logPath(), kMaxLogFileBytes + 1);
    EXPECT_EQ(store().openTable("加班"_gbk, "").status, StoreStatus::Damaged);
}

// ---- the cost of the key ---------------------------------------------------

uint64_t littleEndianAt(const std::string& file, size_t at) {
    uint64_t value = 0;
    for (size_t i = 0; i < 8; ++i)
        value |= uint64_t{static_cast<unsigned char>(file[at + i])} << (8 * i);
    return value;
}

// A log opens at the cost its header records, whatever this run derives new
// keys at, and keeps that cost while days are saved; setting a password,
// even the same one again, derives the key anew at this run's cost.
TEST_F(StoreFileTest, KeyCostIsTheFilesUntilThePasswordIsSetAgain) {
    const KdfLimits earlier = KdfLimits::forTests();
    // One more pass and twice the memory make a cost that differs in both limits from the file's.
    const KdfLimits dearer{earlier.opsLimit + 1, earlier.memLimit * 2};
    makeSmallLog("pw"_gbk);
    // The file is read again on each call, so every check sees the header as it stands after the
    // preceding step.
    const auto costOfFile = [this] {
        const std::string file = readBytes(logPath());
        return std::pair(littleEndianAt(file, kOpsAt), littleEndianAt(file, kMemAt));
    };
    ASSERT_EQ(costOfFile(), std::pair(earlier.opsLimit, earlier.memLimit));

    RecordStore now(dir(), dearer);
    ASSERT_TRUE(now.openTable("加班"_gbk, "pw"_gbk));
    // Adding a record rewrites the file, yet the header keeps the cost it was derived at, not this
    // store's dearer limits.
    ASSERT_TRUE(now.addRecord(entry(makeDateTime(2013, 6, 25), 1)));
    EXPECT_EQ(costOfFile(), std::pair(earlier.opsLimit, earlier.memLimit));

    ASSERT_TRUE(now.setTablePassword("pw"_gbk));
    EXPECT_EQ(costOfFile(), std::pair(dearer.opsLimit, dearer.memLimit));
    // The writable open must be closed first, or the next open of the same table would be Busy.
    now.closeTable();
    RecordStore later(dir(), earlier);
    ASSERT_TRUE(later.openTable("加班"_gbk, "pw"_gbk));
    // Two records from makeSmallLog plus the one added by the second store make 3, opened at the
    // cost the header now records.
    EXPECT_EQ(later.recordCount(), 3);
}

// ---- the key cache ----------------------------------------------------------------------

TEST(StoreKeyCacheTest, DerivesOncePerPasswordSaltAndCost) {
    ASSERT_TRUE(sodiumReady());
    KdfParams params{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN, {}};
    // A random salt keeps this test's keys apart from any cached by other tests.
    randombytes_buf(params.salt.data(), params.salt.size());

    const auto key = keyFor("pw", params);
    ASSERT_TRUE(key);
    EXPECT_EQ(keyFor("pw", params), key);  // the same memory: no second derivation
    EXPECT_NE(keyFor("pw2", params), key);

    KdfParams dearer = params;
    dearer.opsLimit += 1;
    const auto dearerKey = keyFor("pw", dearer);
    ASSERT_TRUE(dearerKey);
    // A different cost gives a different key, so the bytes are compared, not only the pointers.
    EXPECT_NE(std::memcmp(dearerKey->data(), key->data(), kKeyBytes), 0);

    // Dropping the cached entries for this salt forces the next keyFor to derive again. The key
    // held above stays usable, as the memcmp below relies on.
    forgetKeys(params.salt);
    const auto again = keyFor("pw", params);
    ASSERT_TRUE(again);
    EXPECT_NE(again, key);
    EXPECT_EQ(std::memcmp(again->data(), key->data(), kKeyBytes), 0);  // same derivation
}

TEST(StoreKeyCacheTest, CostBeyondTheBoundIsNotDerived) {
    // 2^40 bytes of memory lies far above the bound, so keyFor gives no key instead of trying the
    // derivation.
    KdfParams params{crypto_pwhash_OPSLIMIT_MIN, uint64_t{1} << 40, {}};
    EXPECT_FALSE(keyFor("pw", params));
    // An ops limit of 0 is below what libsodium accepts, so it is refused as well.
    EXPECT_FALSE(kdfCostAllowed(0, crypto_pwhash_MEMLIMIT_MIN));
    EXPECT_TRUE(
        kdfCostAllowed(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE));
}

// MODERATE in both costs is the most a file may ask for; one step beyond in
// either is refused before any work.
TEST(StoreKeyCacheTest, BoundIsModerateInBothCosts) {
    constexpr uint64_t ops = crypto_pwhash_OPSLIMIT_MODERATE;
    constexpr uint64_t mem = crypto_pwhash_MEMLIMIT_MODERATE;
    EXPECT_TRUE(kdfCostAllowed(ops, mem));
    EXPECT_FALSE(kdfCostAllowed(ops + 1, crypto_pwhash_MEMLIMIT_MIN));
    EXPECT_FALSE(kdfCostAllowed(crypto_pwhash_OPSLIMIT_MIN, mem + 1));
    // A SENSITIVE request is lowered to the MODERATE bound rather than refused.
    EXPECT_EQ(allowedOpsLimit(crypto_pwhash_OPSLIMIT_SENSITIVE), ops);
    EXPECT_EQ(allowedMemLimit(crypto_pwhash_MEMLIMIT_SENSITIVE), mem);
    // keyFor applies the same bound as kdfCostAllowed: one pass beyond MODERATE yields no key.
    EXPECT_FALSE(keyFor("pw", {ops + 1, crypto_pwhash_MEMLIMIT_MIN, {}}));
}

}  // namespace
}  // namespace paylog::testing
