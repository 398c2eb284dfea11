// The grid page over one, three, ten and thirty years of daily entries under
// a password: the whole click of 表格刷新, from opening the log to the views
// laid out, for a month and for the whole log, and a click on a column's
// title that sorts the whole log. Each must stay within one frame (16 ms).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <memory>

#include "app/window/main_window.h"
#include "window_bench_support.h"

namespace paylog {
namespace {

using bench::YearsOfLog;

// The window on the log of range(0) years, its grid page in view, the date
// box in the middle of the log.
struct GridWindow {
    explicit GridWindow(const benchmark::State& state)
        : log(YearsOfLog::of(static_cast<int>(state.range(0)))) {
        log.restore();
        const DateTime middle = log.middle();
        window = std::make_unique<MainWindow>(
            WindowServices{.dialogs = dialogs,
                           .clock = [middle] { return middle + 0.4; },
                           .dataDirectory = log.dir(),
                           .wait = [](int32_t) {},
                           .kdfLimits = KdfLimits::forTests(),
                           .files = std::make_shared<bench::NoSyncFileLayer>()});
        window->show();
        window->findChild<QTabWidget*>(QStringLiteral("高级选择夹1"))->setCurrentIndex(1);
        refresh = window->findChild<QPushButton*>(QStringLiteral("按钮表格刷新"));
        grid = window->findChild<QTableView*>(QStringLiteral("高级表格1"));
        QApplication::processEvents();
    }
    void showWholeLog() const {
        window->findChild<QComboBox*>(QStringLiteral("组合框表格年份"))->setCurrentIndex(0);
        QApplication::processEvents();
    }
    // The fill and what the views do with it before the next frame.
    void fill() const {
        refresh->click();
        QApplication::processEvents();
    }

    YearsOfLog& log;
    bench::AnsweringDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    QPushButton* refresh = nullptr;
    QTableView* grid = nullptr;
};

void BM_FillGridWithAMonth(benchmark::State& state) {
    const GridWindow page(state);
    for (auto _ : state) page.fill();
    if (page.grid->model()->rowCount() < 28) state.SkipWithError("the month is not listed");
}
BENCHMARK(BM_FillGridWithAMonth)->Apply(bench::overYears);

void BM_FillGridWithTheWholeLog(benchmark::State& state) {
    const GridWindow page(state);
    page.showWholeLog();
    for (auto _ : state) page.fill();
    if (page.grid->model()->rowCount() != page.log.records())
        state.SkipWithError("the grid does not list the log");
}
BENCHMARK(BM_FillGridWithTheWholeLog)->Apply(bench::overYears);

// By the G1 hours, descending and ascending in turn, as title clicks do.
void BM_SortGridOfTheWholeLog(benchmark::State& state) {
    const GridWindow page(state);
    page.showWholeLog();
    Qt::SortOrder order = Qt::DescendingOrder;
    for (auto _ : state) {
        page.grid->sortByColumn(1, order);
        QApplication::processEvents();
        order = order == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    }
}
BENCHMARK(BM_SortGridOfTheWholeLog)->Apply(bench::overYears);

}  // namespace
}  // namespace paylog

int main(int argc, char** argv) { return paylog::bench::runWindowBenchmarks(argc, argv); }
