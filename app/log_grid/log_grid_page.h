#pragma once
// Page "加班明细": the period's choice, the grid with its date column kept
// in view, the period's totals, and the buttons that correct a day. The
// page shows what the handlers load; it reads the log itself never.

#include <optional>

#include "app/kit/page_placer.h"
#include "log/log_grid.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace paylog {

class LogGridModel;

// The page's controls. The row below the totals holds the export buttons
// on its left, up to x 552, and the import's on its right, made after the
// refresh button beside the grid so that Tab reaches them in reading order.
struct GridPage {
    QTableView* grid = nullptr;      // 高级表格1, its date column kept in view
    LogGridModel* rows = nullptr;    // the grid's model
    QComboBox* year = nullptr;       // "全部", or a year (the item's data)
    QComboBox* month = nullptr;      // "全年", or a month (the item's data)
    QLabel* totals = nullptr;        // the period's sums
    QPushButton* edit = nullptr;     // 修改: the selected row's day
    QPushButton* remove = nullptr;   // 删除: the selected row's day
    QPushButton* undo = nullptr;     // 撤销: the last change
    QPushButton* refresh = nullptr;  // 表格刷新
};

GridPage buildLogGridPage(const PagePlacer& placer);

// The period the year and month boxes choose.
LogPeriod chosenPeriod(const GridPage& page);

// The boxes set to `period`, the years offered being those of `years` and
// the period's own; no signal of a change goes out.
void choosePeriod(const GridPage& page, const LogPeriod& period,
                  const std::vector<int32_t>& years = {});

// The rows and the totals of a fill: a month or a year in date order when
// it is first shown, the whole log in its stored order; then in the order
// the user chose by the titles. The day that was selected stays selected;
// when it is gone, the row in its place is.
void showLogGrid(const GridPage& page, const LogPeriod& period, LogGrid grid);

// The day of the selected row, if a row is selected.
std::optional<DateTime> selectedDay(const GridPage& page);

}  // namespace paylog
