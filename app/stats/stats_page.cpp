#include "app/stats/stats_page.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

#include "app/kit/fitting_label.h"
#include "app/kit/qt_text.h"
#include "app/stats/month_bars_chart.h"

namespace paylog {

StatsPage buildStatsPage(const PagePlacer& placer) {
    StatsPage page;
    QWidget* parent = placer.page();
    page.year = newYearBox(parent, "透明标签统计年份", placer.onPage({8, 31, 40, 17}),
                           "组合框统计年份", placer.onPage({48, 28, 72, 22}));
    newLabel(parent, "透明标签统计提示", "鼠标停在某个月上可看这个月的详细数字。",
             placer.onPage({136, 31, 320, 17}));

    page.chart = new MonthBarsChart(parent);
    page.chart->setObjectName(formName("图表每月加班"));
    page.chart->setAccessibleName(formName("每月加班与请假小时数"));
    page.chart->setGeometry(placer.onPage({8, 56, 876, 544}));

    page.totals =
        newLabel<FittingLabel>(parent, "标签统计全年合计", "", placer.onPage({8, 608, 876, 17}));
    page.averages =
        newLabel<FittingLabel>(parent, "标签统计月平均", "", placer.onPage({8, 632, 876, 17}));
    page.busiestMonth =
        newLabel<FittingLabel>(parent, "标签统计加班最多", "", placer.onPage({8, 656, 876, 17}));
    return page;
}

int32_t chosenYear(const StatsPage& page) { return page.year->currentData().toInt(); }

void offerYears(const StatsPage& page, std::vector<int32_t> years, int32_t year) {
    years.push_back(year);
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    const QSignalBlocker quiet(page.year);
    page.year->clear();
    for (const int32_t offered : years) page.year->addItem(QString::number(offered), offered);
    page.year->setCurrentIndex(page.year->findData(year));
}

void showYearStatistics(const StatsPage& page, const YearStatistics& statistics) {
    page.chart->showYear(statistics);
    setText(*page.totals, yearTotalsText(statistics));
    setText(*page.averages, monthlyAveragesText(statistics));
    setText(*page.busiestMonth, busiestMonthText(statistics));
}

}  // namespace paylog
