#include "app/stats/stats_handlers.h"

#include <QComboBox>
#include <QDateEdit>

#include "app/kit/qt_date.h"
#include "log/log_grid.h"

namespace paylog {

StatsHandlers::StatsHandlers(QObject* parent, const StatsPage& page, const QDateEdit& dateBox,
                             Dialogs& dialogs, LogSession& session)
    : QObject(parent), page_(page), dateBox_(dateBox), dialogs_(dialogs), session_(session) {
    connect(page_.year, &QComboBox::currentIndexChanged, this, &StatsHandlers::fillStatistics);
}

// The years offered are those of the log and the date box's.
void StatsHandlers::fillStatistics() {
    const int32_t dateBoxYear = yearOf(toDateTime(dateBox_.date()));
    const int32_t year = chosenYear(page_) != 0 ? chosenYear(page_) : dateBoxYear;
    const LogGrid grid = loadLogGrid(session_.store(), session_.password(), {year, std::nullopt});
    if (!grid.report.ok()) {
        showYearStatistics(page_, yearStatistics({}, year));
        tell(dialogs_, grid.report.message, MessageIcon::Error);
        return;
    }
    std::vector<int32_t> years = grid.years;
    years.push_back(dateBoxYear);
    offerYears(page_, years, year);
    showYearStatistics(page_, yearStatistics(grid.rows, year));
}

}  // namespace paylog
