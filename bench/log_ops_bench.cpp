// The overtime log's actions on one, three, ten and thirty years of daily
// records under a password: recording a day, editing, deleting and putting
// back a day in the middle, the month totals, the grid's rows of a month and
// of the whole log, and the sort. Each must stay within one frame (16 ms) at
// thirty years. The saves go through a file layer without fsync, so that
// what is measured is the action's own work; the durable save, whose fsync
// the disk decides, is measured on its own (BM_DurableSave).

#include <benchmark/benchmark.h>

#include "bench/years_of_log.h"
#include "core/date_time.h"
#include "core/number_text.h"
#include "log/day_edits.h"
#include "log/log_grid.h"
#include "log/log_maintenance.h"
#include "log/month_totals.h"
#include "log/record_day.h"

namespace paylog {
namespace {

using bench::YearsOfLog;

YearsOfLog& freshLog(const benchmark::State& state) {
    YearsOfLog& log = YearsOfLog::of(static_cast<int>(state.range(0)));
    log.restore();
    return log;
}

void check(benchmark::State& state, bool ok, const char* what) {
    if (!ok) state.SkipWithError(what);
}

void BM_RecordDay(benchmark::State& state) {
    YearsOfLog& log = freshLog(state);
    auto store = log.store();
    const DateTime next = log.first() + log.records();
    const DayEntry entry{next, EntryKind::G1, "2"_gbk, true};
    for (auto _ : state) {
        check(state,
              recordDay(*store, bench::logPassword(), entry).status == RecordDayStatus::Added,
              "not added");
        state.PauseTiming();
        check(state, deleteDay(*store, bench::logPassword(), next).change.has_value(),
              "not deleted");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordDay)->Apply(bench::overYears);

// A day in the middle of the log, changed back and forth.
void BM_EditDay(benchmark::State& state) {
    YearsOfLog& log = freshLog(state);
    auto store = log.store();
    int32_t hours = 4;
    for (auto _ : state) {
        const DayEntry entry{log.middle(), EntryKind::G3, intToText(hours), false};
        check(state, editDay(*store, bench::logPassword(), entry).change.has_value(), "not edited");
        hours = hours == 4 ? 5 : 4;
    }
}
BENCHMARK(BM_EditDay)->Apply(bench::overYears);

void BM_DeleteDay(benchmark::State& state) {
    YearsOfLog& log = freshLog(state);
    auto store = log.store();
    for (auto _ : state) {
        const DayResult deleted = deleteDay(*store, bench::logPassword(), log.middle());
        check(state, deleted.change.has_value(), "not deleted");
        state.PauseTiming();
        if (deleted.change) undoDayChange(*store, bench::logPassword(), *deleted.change);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteDay)->Apply(bench::overYears);

// The deleted day back in its place in the middle of the log.
void BM_UndoDeletion(benchmark::State& state) {
    YearsOfLog& log = freshLog(state);
    auto store = log.store();
    for (auto _ : state) {
        state.PauseTiming();
        const DayResult deleted = deleteDay(*store, bench::logPassword(), log.middle());
        state.ResumeTiming();
        check(
            state,
            deleted.change && undoDayChange(*store, bench::logPassword(), *deleted.change).status ==
                                  DayStatus::Done,
            "not undone");
    }
}
BENCHMARK(BM_UndoDeletion)->Apply(bench::overYears);

void BM_MonthTotals(benchmark::State& state) {
    YearsOfLog& log = freshLog(state);
    auto store = log.store();
    for (auto _ : state) {
        const MonthTotals totals = loadMonthTotals(*store, bench::logPassword(), log.middle());
        check(state, totals.report.ok(), "log unreadable");
        benchmark::DoNotOptimize(totals);
    }
}
BENCHMARK(BM_MonthTotals)->Apply(bench::overYears);

// The month totals right after another running copy wrote the log: the
// whole file is read and decoded again.
void BM_MonthTotalsAfterAnotherCopysChange(benchmark::State& state) {
    YearsOfLog& log = freshLog(state);
    auto store = log.store();
    auto other = log.store();
    int32_t hours = 4;
    for (auto _ : state) {
        state.PauseTiming();
        const DayEntry entry{log.middle(), EntryKind::G3, intToText(hours), false};
        check(state, editDay(*other, bench::logPassword(), entry).change.has_value(), "not edited");
        hours = hours == 4 ? 5 : 4;
        state.ResumeTiming();
        const MonthTotals totals = loadMonthTotals(*store, bench::logPassword(), log.middle());
        check(state, totals.report.ok(), "log unreadable");
    }
}
BENCHMARK(BM_MonthTotalsAfterAnotherCopysChange)->Apply(bench::overYears);

void BM_GridRowsOfAMonth(benchmark::State& state) {
    YearsOfLog& log = freshLog(state);
    auto store = log.store();
    for (auto _ : state) {
        const LogGrid grid = loadLogGrid(*store, bench::logPassword(), monthPeriod(log.middle()));
        check(state, grid.rows.size() >= 28, "rows missing");
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_GridRowsOfAMonth)->Apply(bench::overYears);

void BM_GridRowsOfTheWholeLog(benchmark::State& state) {
    YearsOfLog& log = freshLog(state);
    auto store = log.store();
    for (auto _ : state) {
        const LogGrid grid = loadLogGrid(*store, bench::logPassword(), {});
        check(state, static_cast<int>(grid.rows.size()) == log.records(), "rows missing");
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_GridRowsOfTheWholeLog)->Apply(bench::overYears);

// Each time from the log as stored before the sort, already read by the
// store as the window would have it.
template <void (YearsOfLog::*Stored)() const>
void sortFrom(benchmark::State& state) {
    YearsOfLog& log = YearsOfLog::of(static_cast<int>(state.range(0)));
    auto store = log.store();
    for (auto _ : state) {
        state.PauseTiming();
        (log.*Stored)();
        check(state, loadMonthTotals(*store, bench::logPassword(), log.middle()).report.ok(),
              "log unreadable");
        state.ResumeTiming();
        check(state, sortLog(*store, bench::logPassword()).ok(), "not sorted");
    }
}

// One day in twenty recorded three days late: those move.
void BM_SortLog(benchmark::State& state) { sortFrom<&YearsOfLog::restoreWithLateDays>(state); }
BENCHMARK(BM_SortLog)->Apply(bench::overYears);

// Every record out of its place: the sorted copy is built anew.
void BM_SortLogStoredBackwards(benchmark::State& state) {
    sortFrom<&YearsOfLog::restoreBackwards>(state);
}
BENCHMARK(BM_SortLogStoredBackwards)->Apply(bench::overYears);

// The floor under every save: writing the log's bytes to a new file, its
// fsync, the rename and the folder's fsync.
void BM_DurableSave(benchmark::State& state) {
    YearsOfLog& log = freshLog(state);
    const ReadResult bytes = readFile(log.dir() / "加班.EDB", kMaxLogFileBytes);
    check(state, bytes.ok(), "log unreadable");
    for (auto _ : state)
        check(state, saveFile(log.dir() / "durable.EDB", bytes.bytes).ok, "not saved");
}
BENCHMARK(BM_DurableSave)->Apply(bench::overYears);

}  // namespace
}  // namespace paylog
