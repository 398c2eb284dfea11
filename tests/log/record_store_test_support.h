#pragma once
// Shared pieces of the record store tests: a fresh data directory per test,
// the overtime log's field list and small file helpers.

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/text.h"
#include "log/store/record_store.h"
#include "log/store/table_data.h"
#include "tests/support/temp_dir.h"

namespace paylog::testing {

// The overtime log's ten fields, in their order.
inline std::vector<FieldInfo> logFields() {
    return {
        {"日期"_gbk, FieldKind::Date},        {"G1"_gbk, FieldKind::Integer},
        {"G2"_gbk, FieldKind::Integer},       {"G3"_gbk, FieldKind::Integer},
        {"事假"_gbk, FieldKind::Integer},     {"病假"_gbk, FieldKind::Integer},
        {"备注"_gbk, FieldKind::GbkText, 20}, {"星期"_gbk, FieldKind::GbkText, 6},
        {"夜班"_gbk, FieldKind::Integer},     {"旷工"_gbk, FieldKind::Integer},
    };
}

using Values = std::vector<std::optional<FieldValue>>;

inline const DateTime kJune23 = makeDateTime(2013, 6, 23);
inline const DateTime kJune24 = makeDateTime(2013, 6, 24);
inline const DateTime kJune25 = makeDateTime(2013, 6, 25);

// A day's entry of the log: a date, G1 hours and a remark.
inline Values entry(DateTime date, int32_t g1, TextView remark = {}) {
    return {date,       g1,           int32_t{0}, int32_t{0}, int32_t{0},
            int32_t{0}, Text(remark), Text{},     int32_t{0}, int32_t{0}};
}

// A fresh data directory (of the kind Base makes) with the log's file
// name and a way to fill it.
template <class Base>
class LogDir : public Base {
  protected:
    fs::path logPath() const { return this->dir() / pathFromUtf8(utf8("加班.EDB"_gbk)); }

    // A log named "加班" with the given entries, under `password`.
    void makeLog(RecordStore& store, const std::vector<Values>& entries,
                 const Text& password = {}) {
        ASSERT_TRUE(store.createTable("加班"_gbk, logFields()));
        ASSERT_TRUE(store.openTable("加班"_gbk, ""));
        for (const Values& values : entries) ASSERT_TRUE(store.addRecord(values));
        if (!password.empty()) {
            ASSERT_TRUE(store.setTablePassword(password));
        }
        store.closeTable();
    }
};

using DataDirTest = LogDir<TempDirTest>;
using LogOnSmallDiskTest = LogDir<SmallDiskTest>;

// A data directory with a store on it, at the low key-derivation cost.
class StoreTest : public DataDirTest {
  protected:
    void SetUp() override {
        DataDirTest::SetUp();
        store_ = std::make_unique<RecordStore>(dir(), KdfLimits::forTests());
    }
    void TearDown() override {
        store_.reset();
        DataDirTest::TearDown();
    }
    RecordStore& store() { return *store_; }
    // A store of its own on the same folder, which reads the files afresh as
    // another running copy would, never the table this test's store keeps.
    RecordStore freshStore() const { return RecordStore(dir(), KdfLimits::forTests()); }

  private:
    std::unique_ptr<RecordStore> store_;
};

inline bool sameFields(const std::vector<FieldInfo>& a, const std::vector<FieldInfo>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].kind != b[i].kind) return false;
        if (a[i].kind == FieldKind::GbkText && a[i].maxLength != b[i].maxLength) return false;
    }
    return true;
}

// The "G1" values of the open table from the cursor to the last record.
inline std::vector<int32_t> g1Column(RecordStore& store) {
    std::vector<int32_t> values;
    for (; !store.atEnd(); store.skipRecord()) values.push_back(store.readInt("G1"));
    return values;
}

// Every value with the bits of its numbers, so that two tables compare equal
// only when their numbers are the same to the last bit.
inline std::string bitsOf(const TableData* table) {
    if (!table) return "none";
    std::string out;
    for (const FieldInfo& field : table->fields)
        out += utf8(field.name) + "/" + std::to_string(static_cast<int>(field.kind)) + " ";
    char bits[32];
    for (const Record& record : table->records) {
        out += "\n";
        for (const FieldValue& value : record) {
            if (const auto* real = std::get_if<Real>(&value)) {
                std::snprintf(
                    bits, sizeof bits, "%016llx ",
                    static_cast<unsigned long long>(std::bit_cast<uint64_t>(real->value)));
                out += bits;
            } else if (const auto* whole = std::get_if<int32_t>(&value)) {
                out += std::to_string(*whole) + " ";
            } else if (const auto* text = std::get_if<Text>(&value)) {
                out += "\"" + utf8(*text) + "\" ";
            } else {
                out += "date ";
            }
        }
    }
    return out;
}

}  // namespace paylog::testing
