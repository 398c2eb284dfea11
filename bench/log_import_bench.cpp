// Bringing thirty years of days (10,950) into the log at once, as the
// buttons "导入…" and "合并加班记录…" do it short of their dialogs: a CSV file
// of the exported form read into an empty log, and another log file read
// with its password and merged into a full log that shares half its days
// (one day in fifty of those with another night flag, taken from the other
// file).
// Both must stay within half a second. The saves go through the file
// layer without fsync, as in the other benchmarks of the log's actions.
// Last, files refused for one huge cell, of growing size.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/years_of_log.h"
#include "log/log_csv.h"
#include "log/log_csv_reader.h"
#include "log/log_merge.h"
#include "log/other_log.h"

namespace paylog {
namespace {

using bench::YearsOfLog;

constexpr int kYears = 30;

void check(benchmark::State& state, bool ok, const char* what) {
    if (!ok) state.SkipWithError(what);
}

std::filesystem::path freshFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "paylog-import-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void BM_ImportCsvIntoEmptyLog(benchmark::State& state) {
    const YearsOfLog& years = YearsOfLog::of(kYears);
    std::vector<LogRecord> days;
    for (int i = 0; i < years.records(); ++i) days.push_back(bench::dayOfLog(years.first(), i));
    const std::string csv = logCsvText(days, true);
    const std::filesystem::path folder = freshFolder();
    for (auto _ : state) {
        state.PauseTiming();
        if (!writeWholeLog(folder, {}, bench::logPassword(), KdfLimits::forTests()).empty())
            std::abort();
        RecordStore store(folder, KdfLimits::forTests(),
                          std::make_shared<bench::NoSyncFileLayer>());
        state.ResumeTiming();
        const CsvDays read = readLogCsvDays(csv);
        check(state, read.problems.empty() && read.records.size() == days.size(), "not read");
        const MergePlan plan = planMerge(store, bench::logPassword(), read.records);
        const MergeResult merged = applyMerge(store, bench::logPassword(), read.records, plan, {});
        check(state, merged.counts.added == years.records(), "not all added");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportCsvIntoEmptyLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The other file holds the log's second half (one day in fifty changed) and
// as many days again after it.
void BM_MergeOtherLogIntoFullLog(benchmark::State& state) {
    YearsOfLog& log = YearsOfLog::of(kYears);
    const int shared = log.records() / 2;
    std::vector<LogRecord> theirs;
    for (int i = log.records() - shared; i < log.records() + shared; ++i) {
        theirs.push_back(bench::dayOfLog(log.first(), i));
        if (i < log.records() && i % 50 == 0) theirs.back().nightShift ^= 1;
    }
    const std::filesystem::path folder = freshFolder();
    if (!writeWholeLog(folder, theirs, "他的"_gbk, KdfLimits::forTests()).empty()) std::abort();
    const std::filesystem::path other = folder / "加班.EDB";
    for (auto _ : state) {
        state.PauseTiming();
        log.restore();
        auto store = log.store();
        state.ResumeTiming();
        const OtherLog read = readOtherLog(other, "他的"_gbk);
        check(state, read.status == OtherLogStatus::Ok, "not read");
        const MergePlan plan = planMerge(*store, bench::logPassword(), read.records);
        const std::vector<bool> takeTheirs(plan.conflicts.size(), true);
        const MergeResult merged =
            applyMerge(*store, bench::logPassword(), read.records, plan, takeTheirs);
        check(state, merged.status == MergeStatus::Done && merged.counts.added == shared,
              "not merged");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MergeOtherLogIntoFullLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// Files refused for one huge cell: a first line of one cell (a file that is
// no CSV of the log) and a quoted cell of hours, read and put into the
// message. The time grows with the file's size, not with its square, and
// the message quotes a few dozen characters whatever the cell's size.
std::string hugeFirstLine(std::size_t bytes) { return std::string(bytes, 'x') + "\n"; }

std::string hugeQuotedCell(std::size_t bytes) {
    return "日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\n2024-10-05,\"" +
           std::string(bytes, '9') + "\",0,0,0,0,,,0,0\n";
}

void BM_RefusedCsvWithAHugeCell(benchmark::State& state, std::string (*file)(std::size_t)) {
    const std::string csv = file(static_cast<std::size_t>(state.range(0)) << 20);
    for (auto _ : state) {
        const CsvDays read = readLogCsvDays(csv);
        const Text message = csvProblemsMessage("/home/u/加班.csv", read.problems);
        check(state, !read.problems.empty() && message.size() < 1024, "not refused in short");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(csv.size()));
}
BENCHMARK_CAPTURE(BM_RefusedCsvWithAHugeCell, first_line, hugeFirstLine)
    ->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefusedCsvWithAHugeCell, quoted_cell, hugeQuotedCell)
    ->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace paylog
