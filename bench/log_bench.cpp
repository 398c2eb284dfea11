// The record store with ten years of daily entries (3,650 records) under a
// password: the actions the window runs around every click, each of which
// should stay well inside one frame (16 ms), and the one-time key
// derivation at the cost new logs use (libsodium's MODERATE) beside the
// INTERACTIVE cost of logs made by earlier versions.

#include <benchmark/benchmark.h>
#include <sodium.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/date_time.h"
#include "core/text.h"
#include "log/store/key_cache.h"
#include "log/store/log_file.h"
#include "log/store/record_store.h"
#include "log/store/table_data.h"
#include "log/store/table_image.h"

namespace paylog {
namespace {

constexpr int kRecords = 3650;

std::vector<FieldInfo> logFields() {
    return {
        {"日期"_gbk, FieldKind::Date},        {"G1"_gbk, FieldKind::Integer},
        {"G2"_gbk, FieldKind::Integer},       {"G3"_gbk, FieldKind::Integer},
        {"事假"_gbk, FieldKind::Integer},     {"病假"_gbk, FieldKind::Integer},
        {"备注"_gbk, FieldKind::GbkText, 20}, {"星期"_gbk, FieldKind::GbkText, 6},
        {"夜班"_gbk, FieldKind::Integer},     {"旷工"_gbk, FieldKind::Integer},
    };
}

const Text& password() {
    const Text& kPassword = "十年的密码"_gbk;
    return kPassword;
}

// A data directory holding the ten-year log, written once per run. Adding
// 3,650 records one save at a time would take minutes, so the file is
// assembled from the store's own parts.
class TenYearLog {
  public:
    static TenYearLog& instance() {
        static TenYearLog log;
        return log;
    }
    const std::filesystem::path& dir() const { return dir_; }

    // The log as first written, for benchmarks that let it grow.
    void restore() const {
        std::filesystem::copy_file(pristine_, dir_ / "加班.EDB",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    ~TenYearLog() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

  private:
    TenYearLog() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "paylog-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        pristine_ = dir_ / "pristine.bin";

        TableData table{logFields(), {}};
        const DateTime first = makeDateTime(2014, 1, 1);
        for (int day = 0; day < kRecords; ++day) {
            const DateTime date = first + day;
            const int32_t hours = day % 7 == 0 ? 8 : 2;
            table.records.push_back({date, hours, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0},
                                     day % 5 == 0 ? "早班"_gbk : Text{},
                                     weekdayName(weekdayOf(date)), int32_t{day % 3 == 0},
                                     int32_t{0}});
        }
        Protection protection;
        if (!protectionFor(password(), KdfLimits::moderate(), protection)) std::abort();
        std::ofstream(pristine_, std::ios::binary)
            << encodeLogFile(tableToImage(table).image, protection, false);
        restore();
    }

    std::filesystem::path dir_;
    std::filesystem::path pristine_;
};

// Opening and closing the log, as every action does; the key was derived
// by an earlier open in the run.
void BM_OpenWithCachedKey(benchmark::State& state) {
    TenYearLog& log = TenYearLog::instance();
    RecordStore store(log.dir());
    if (!store.openTable("加班"_gbk, password())) state.SkipWithError("the log does not open");
    store.closeTable();
    for (auto _ : state) {
        if (!store.openTable("加班"_gbk, password())) state.SkipWithError("the log does not open");
        benchmark::DoNotOptimize(store.recordCount());
        store.closeTable();
    }
}
BENCHMARK(BM_OpenWithCachedKey)->Unit(benchmark::kMillisecond);

// One new day's entry, saved (image, encryption, write, fsync, rename)
// before addRecord returns.
void BM_AddRecord(benchmark::State& state) {
    TenYearLog& log = TenYearLog::instance();
    log.restore();
    RecordStore store(log.dir());
    if (!store.openTable("加班"_gbk, password())) state.SkipWithError("the log does not open");
    DateTime date = makeDateTime(2024, 1, 1);
    for (auto _ : state) {
        const std::vector<std::optional<FieldValue>> values = {date, int32_t{2}};
        if (!store.addRecord(values)) state.SkipWithError("the save failed");
        date += 1;
    }
    store.closeTable();
    log.restore();
}
BENCHMARK(BM_AddRecord)->Unit(benchmark::kMillisecond);

// What the month totals do: open, read the date and the seven summed fields
// of every record, close.
void BM_ReadAllRecords(benchmark::State& state) {
    TenYearLog& log = TenYearLog::instance();
    RecordStore store(log.dir());
    static const Text kSummed[] = {"G1"_gbk,   "G2"_gbk,   "G3"_gbk,  "事假"_gbk,
                                   "病假"_gbk, "夜班"_gbk, "旷工"_gbk};
    const Text& kDate = "日期"_gbk;
    for (auto _ : state) {
        if (!store.openTable("加班"_gbk, password())) state.SkipWithError("the log does not open");
        int64_t sum = 0;
        for (; !store.atEnd(); store.skipRecord()) {
            sum += monthOf(store.readDate(kDate));
            for (const Text& name : kSummed) sum += store.readInt(name);
        }
        benchmark::DoNotOptimize(sum);
        store.closeTable();
    }
}
BENCHMARK(BM_ReadAllRecords)->Unit(benchmark::kMillisecond);

// The first open of a run with a password: one Argon2id derivation. Paid
// once; every later open uses the kept key. Argument 0: the INTERACTIVE
// cost of logs made by earlier versions; 1: MODERATE, which new logs and
// every password change use.
void BM_KeyDerivation(benchmark::State& state) {
    if (!sodiumReady()) state.SkipWithError("libsodium does not start");
    const bool moderate = state.range(0) == 1;
    const KdfLimits limits = moderate ? KdfLimits::moderate()
                                      : KdfLimits{crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                  crypto_pwhash_MEMLIMIT_INTERACTIVE};
    state.SetLabel(moderate ? "MODERATE" : "INTERACTIVE");
    KdfParams params{limits.opsLimit, limits.memLimit, {}};
    for (auto _ : state) {
        randombytes_buf(params.salt.data(), params.salt.size());
        if (!keyFor(password(), params)) state.SkipWithError("out of memory");
        forgetKeys(params.salt);
    }
}
BENCHMARK(BM_KeyDerivation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace paylog
