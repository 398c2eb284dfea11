// The holiday finder, the month's limits and the day's defaults run on every
// change of the date box and before every pay calculation; these show what
// one month, and every month the calendar covers, cost.

#include <benchmark/benchmark.h>

#include <string>

#include "calendar/arrangement_file.h"
#include "calendar/arrangements.h"
#include "calendar/date_selection.h"
#include "calendar/day_kind.h"
#include "calendar/holidays.h"
#include "calendar/lunar_calendar.h"
#include "core/date_time.h"

namespace paylog {
namespace {

// All 1,776 months of 1901..2048 in one iteration.
void BM_HolidaysOfEveryMonth1901To2048(benchmark::State& state) {
    for (auto _ : state) {
        for (int32_t year = 1901; year <= 2048; ++year)
            for (int32_t month = 1; month <= 12; ++month)
                benchmark::DoNotOptimize(holidaysOfMonth(makeDateTime(year, month, 1)));
    }
}
BENCHMARK(BM_HolidaysOfEveryMonth1901To2048)->Unit(benchmark::kMillisecond);

// Limits and the first day's defaults of all 1,776 months, with the shipped
// arrangements (2008-2026 by the table, the other years by the plain rules)
// and with none at all.
void limitsAndDefaultsOfEveryMonth(benchmark::State& state, const Arrangements& arrangements) {
    for (auto _ : state) {
        for (int32_t year = 1901; year <= 2048; ++year) {
            for (int32_t month = 1; month <= 12; ++month) {
                const DateTime v = makeDateTime(year, month, 1);
                benchmark::DoNotOptimize(monthLimits(v, arrangements));
                benchmark::DoNotOptimize(dayDefaults(v, arrangements));
            }
        }
    }
}
void BM_LimitsAndDefaultsOfEveryMonth1901To2048(benchmark::State& state) {
    limitsAndDefaultsOfEveryMonth(state, Arrangements::shipped());
}
BENCHMARK(BM_LimitsAndDefaultsOfEveryMonth1901To2048)->Unit(benchmark::kMillisecond);
void BM_LimitsAndDefaultsOfEveryMonthWithoutArrangements(benchmark::State& state) {
    limitsAndDefaultsOfEveryMonth(state, Arrangements());
}
BENCHMARK(BM_LimitsAndDefaultsOfEveryMonthWithoutArrangements)->Unit(benchmark::kMillisecond);

// What the date popup pays to style one day.
void BM_DayKindOfEveryDay2008To2026(benchmark::State& state) {
    const Arrangements shipped = Arrangements::shipped();
    const auto first = static_cast<int32_t>(makeDateTime(2008, 1, 1));
    const auto last = static_cast<int32_t>(makeDateTime(2026, 12, 31));
    for (auto _ : state)
        for (int32_t day = first; day <= last; ++day)
            benchmark::DoNotOptimize(dayKindOf(day, shipped));
    state.SetItemsProcessed(state.iterations() * (last - first + 1));
}
BENCHMARK(BM_DayKindOfEveryDay2008To2026)->Unit(benchmark::kMillisecond);

// Start-up with an arrangement file refused for one huge field (900 KB,
// under the file's limit): read and put into the message at once.
void BM_ArrangementFileWithAHugeField(benchmark::State& state) {
    const std::string bytes = "date,kind,holiday\n2027-02-05," + std::string(900 << 10, 'x') +
                              ",春节\n";
    for (auto _ : state) {
        const ArrangementFileReading read = readArrangementFile(bytes);
        benchmark::DoNotOptimize(arrangementFileMessage(read.problems));
    }
}
BENCHMARK(BM_ArrangementFileWithAHugeField)->Unit(benchmark::kMillisecond);

// Start-up: the shipped table as the program's own texts.
void BM_ShippedArrangements(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Arrangements::shipped());
}
BENCHMARK(BM_ShippedArrangements)->Unit(benchmark::kMicrosecond);

void BM_HolidaysOfOneMonth(benchmark::State& state) {
    const DateTime january2012 = makeDateTime(2012, 1, 15);
    for (auto _ : state) benchmark::DoNotOptimize(holidaysOfMonth(january2012));
}
BENCHMARK(BM_HolidaysOfOneMonth);

// What the date box's change costs: the six label texts of a month.
void BM_MonthLabelTexts(benchmark::State& state) {
    const DateTime june2013 = makeDateTime(2013, 6, 23);
    for (auto _ : state) benchmark::DoNotOptimize(monthLabelTexts(june2013, "6", "10", "8", "0"));
}
BENCHMARK(BM_MonthLabelTexts);

void BM_LunarDateText(benchmark::State& state) {
    const DateTime noon = makeDateTime(2013, 6, 23, 12);
    for (auto _ : state) benchmark::DoNotOptimize(lunarDateText(noon));
}
BENCHMARK(BM_LunarDateText);

}  // namespace
}  // namespace paylog
