// The export and the statistics page on one, three, ten and thirty years of
// daily records: the whole log read and written as CSV or as a workbook, and
// a year's figures for the chart, each read afresh from the log as the
// buttons and the page do. Each must stay within 200 ms at thirty years. The
// files are written through a layer without fsync, so that the export's own
// work is measured, not the disk's.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/years_of_log.h"
#include "exchange/export_file.h"
#include "exchange/log_csv.h"
#include "exchange/log_csv_reader.h"
#include "exchange/log_export_table.h"
#include "log/log_grid.h"
#include "log/year_statistics.h"

namespace paylog {
namespace {

using bench::YearsOfLog;

LogGrid wholeLog(RecordStore& store, benchmark::State& state) {
    LogGrid grid = loadLogGrid(store, bench::logPassword(), {});
    if (!grid.report.ok()) state.SkipWithError("log not read");
    return grid;
}

void exportWholeLog(benchmark::State& state, ExportFormat format, const char* fileName) {
    YearsOfLog& log = YearsOfLog::of(static_cast<int>(state.range(0)));
    log.restore();
    auto store = log.store();
    const auto files = std::make_shared<bench::NoSyncFileLayer>();
    const std::filesystem::path target = log.dir() / fileName;
    for (auto _ : state) {
        const LogGrid grid = wholeLog(*store, state);
        const SaveResult saved =
            saveExport(target, format, {logExportTable(grid.rows, true)}, files);
        if (!saved.ok) state.SkipWithError("not saved");
    }
}

void BM_ExportCsv(benchmark::State& state) {
    exportWholeLog(state, ExportFormat::Csv, "export.csv");
}
BENCHMARK(BM_ExportCsv)->Apply(bench::overYears);

void BM_ExportXlsx(benchmark::State& state) {
    exportWholeLog(state, ExportFormat::Xlsx, "export.xlsx");
}
BENCHMARK(BM_ExportXlsx)->Apply(bench::overYears);

// What an import of the exported file starts with: the whole file parsed.
void BM_ReadCsv(benchmark::State& state) {
    YearsOfLog& log = YearsOfLog::of(static_cast<int>(state.range(0)));
    log.restore();
    auto store = log.store();
    const std::string csv = logCsvText(wholeLog(*store, state).rows, true);
    for (auto _ : state) {
        const CsvDays reading = readLogCsvDays(csv);
        if (!reading.problems.empty()) state.SkipWithError("not read back");
        benchmark::DoNotOptimize(reading.records.data());
    }
}
BENCHMARK(BM_ReadCsv)->Apply(bench::overYears);

// The statistics page choosing the log's last year.
void BM_YearStatistics(benchmark::State& state) {
    YearsOfLog& log = YearsOfLog::of(static_cast<int>(state.range(0)));
    log.restore();
    auto store = log.store();
    for (auto _ : state) {
        const LogGrid grid = loadLogGrid(*store, bench::logPassword(), {2025, std::nullopt});
        const YearStatistics statistics = yearStatistics(grid.rows, 2025);
        if (statistics.monthsWithRecords != kMonthsPerYear) state.SkipWithError("months missing");
    }
}
BENCHMARK(BM_YearStatistics)->Apply(bench::overYears);

}  // namespace
}  // namespace paylog
