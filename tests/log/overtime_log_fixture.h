/*
 * Base fixture and helpers for the log tests. OvertimeLogTest makes a temporary folder and a
 * RecordStore on it with KdfLimits::forTests(). Each helper opens the log table, does its work and
 * closes it, so tests always start with the table closed. DamagedLogTest and RemovedLogTest run
 * the base SetUp first, then spoil or delete the file. The PrintTo overloads let gtest show
 * records and case rows readably.
 */
#pragma once
// A fresh data directory with an empty, unprotected overtime log for every
// test, filled and read back as the program's own records.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/text.h"
#include "log/log_record.h"
#include "log/overtime_log.h"
#include "log/store/record_store.h"
#include "tests/support/temp_dir.h"

namespace paylog {

// gtest finds this in namespace paylog; GBK text fields are turned into UTF-8 so failure output
// can be read.
inline void PrintTo(const LogRecord& r, std::ostream* os) {
    *os << "{" << utf8(dateTimeToText(r.date)) << ", G1 " << r.g1 << ", G2 " << r.g2 << ", G3 "
        << r.g3 << ", 事假 " << r.personalLeave << ", 病假 " << r.sickLeave << ", 备注 \""
        << utf8(r.remark) << "\", 星期 \"" << utf8(r.weekday) << "\", 夜班 " << r.nightShift
        << ", 旷工 " << r.absence << "}";
}

// Rows of the case tables print as their names in failure messages (test
// files bring this into their own namespace with a using-declaration).
template <class Case>
requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Returns the whole file as bytes; a file that cannot be opened gives an empty vector.
inline std::vector<uint8_t> fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OvertimeLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::newTempFolder("paylog-logops");
        ASSERT_FALSE(dir_.empty());
        store_ = std::make_unique<RecordStore>(dir_, KdfLimits::forTests());
        ASSERT_TRUE(createLog(*store_).ok());
    }
    // The store is dropped before the folder is removed so it lets go of the files; the error_code
    // form keeps a failed cleanup from throwing.
    void TearDown() override {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    RecordStore& store() { return *store_; }
    std::filesystem::path logPath() const { return store_->tablePath(logTableName()); }

    // Opens with the empty password, so it works only on a log that has no password yet.
    void protect(TextView password) {
        ASSERT_TRUE(store_->openTable(logTableName(), "").ok());
        ASSERT_TRUE(store_->setTablePassword(password).ok());
        store_->closeTable();
    }

    // A failed ASSERT here only returns from this helper; gtest lets the calling test carry on.
    void append(const std::vector<LogRecord>& records, TextView password = "") {
        ASSERT_TRUE(store_->openTable(logTableName(), password).ok());
        for (const LogRecord& r : records) ASSERT_TRUE(store_->addRecord(logRecordValues(r)).ok());
        store_->closeTable();
    }

    // Opens read-only and returns records in store order. A log that cannot be opened fails the
    // test and gives an empty list.
    std::vector<LogRecord> records(TextView password = "") {
        std::vector<LogRecord> all;
        const StoreResult opened = store_->openTable(logTableName(), password, true);
        EXPECT_TRUE(opened.ok()) << opened.detail;
        if (!opened) return all;
        for (int32_t i = store_->recordCount(); i > 0; --i) {
            all.push_back(readLogRecord(*store_));
            store_->skipRecord();
        }
        store_->closeTable();
        return all;
    }

    std::filesystem::path dir_;
    std::unique_ptr<RecordStore> store_;
};

// The log file flipped in one byte of its middle: damaged, not merely locked.
class DamagedLogTest : public OvertimeLogTest {
  protected:
    void SetUp() override {
        OvertimeLogTest::SetUp();
        LogRecord r;
        r.date = makeDateTime(2013, 6, 23);
        r.g2 = 10;
        append({r});
        std::vector<uint8_t> bytes = fileBytes(logPath());
        ASSERT_GT(bytes.size(), 64u);
        // Changes one byte in the middle; the size check keeps it past the first 64 bytes.
        // damaged_ keeps the result to show the file is never rewritten.
        bytes[bytes.size() / 2] ^= 0x5a;
        std::ofstream(logPath(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        damaged_ = fileBytes(logPath());
    }
    std::vector<uint8_t> damaged_;
};

// The log file deleted while the program runs.
class RemovedLogTest : public OvertimeLogTest {
  protected:
    void SetUp() override {
        OvertimeLogTest::SetUp();
        std::filesystem::remove(logPath());
    }
};

}  // namespace paylog
