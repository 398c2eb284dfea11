#include "app/log_grid/log_grid_handlers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include "app/kit/qt_date.h"

namespace paylog {

LogGridHandlers::LogGridHandlers(QObject* parent, const GridPage& page, const QDateEdit& dateBox,
                                 Dialogs& dialogs, LogSession& session)
    : QObject(parent), page_(page), dateBox_(dateBox), dialogs_(dialogs), session_(session) {
    connect(page.refresh, &QPushButton::clicked, this, &LogGridHandlers::fillLogGrid);
    for (QComboBox* choice : {page.year, page.month})
        connect(choice, &QComboBox::currentIndexChanged, this, &LogGridHandlers::fillLogGrid);
    connect(&dateBox, &QDateEdit::dateChanged, this, &LogGridHandlers::followDateBox);
    connect(page.grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LogGridHandlers::showSelection);
    connect(page.grid->model(), &QAbstractItemModel::modelReset, this,
            &LogGridHandlers::showSelection);
    showSelection();
    followDateBox();
}

void LogGridHandlers::fillLogGrid() {
    const LogPeriod period = chosenPeriod(page_);
    LogGrid grid = loadLogGrid(session_.store(), session_.password(), period);
    const LogReport report = grid.report;
    if (report.ok()) choosePeriod(page_, period, grid.years);
    showLogGrid(page_, period, std::move(grid));
    if (!report.ok()) tell(dialogs_, report.message, MessageIcon::Error);
}

void LogGridHandlers::showImported(const std::vector<DateTime>& days) {
    choosePeriod(page_, periodHolding(chosenPeriod(page_), days));
    fillLogGrid();
}

void LogGridHandlers::followDateBox() {
    const LogPeriod month = monthPeriod(toDateTime(dateBox_.date()));
    if (month == followedMonth_) return;
    followedMonth_ = month;
    choosePeriod(page_, month);
    if (page_.grid->isVisible()) fillLogGrid();
}

void LogGridHandlers::showSelection() {
    const bool selected = selectedDay(page_).has_value();
    page_.edit->setEnabled(selected);
    page_.remove->setEnabled(selected);
}

}  // namespace paylog
