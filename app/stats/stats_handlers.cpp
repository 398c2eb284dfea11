#include "app/stats/stats_handlers.h"

#include <QComboBox>

#include "app/pay_page/date_handling.h"
#include "app/stats/month_bars_chart.h"
#include "app/stats/stats_page.h"
#include "app/window/tab_control.h"
#include "log/log_grid.h"

namespace paylog {

StatsHandlers::StatsHandlers(QObject* parent, const WindowControls& controls,
                             WindowServices& services, RecordStore& store, const SecretText& password)
    : QObject(parent),
      page_(controls.stats),
      controls_(controls),
      services_(services),
      store_(store),
      password_(password) {
    connect(controls.tabs, &QTabWidget::currentChanged, this, &StatsHandlers::onPageChanged);
    connect(page_.year, &QComboBox::currentIndexChanged, this, &StatsHandlers::fillStatistics);
}

void StatsHandlers::onPageChanged() {
    if (controls_.tabs->currentWidget()->isAncestorOf(page_.chart)) fillStatistics();
}

// The years offered are those of the log and the date box's.
void StatsHandlers::fillStatistics() {
    const int32_t dateBoxYear = yearOf(dateBoxDay(controls_.pay.log));
    const int32_t year = chosenYear(page_) != 0 ? chosenYear(page_) : dateBoxYear;
    const LogGrid grid = loadLogGrid(store_, password_, {year, std::nullopt});
    if (!grid.report.ok()) {
        showYearStatistics(page_, yearStatistics({}, year));
        tell(services_.dialogs, grid.report.message, MessageIcon::Error);
        return;
    }
    std::vector<int32_t> years = grid.years;
    years.push_back(dateBoxYear);
    offerYears(page_, years, year);
    showYearStatistics(page_, yearStatistics(grid.rows, year));
}

}  // namespace paylog
