#include "app/log_grid/log_grid_page.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <algorithm>

#include "app/kit/fitting_label.h"
#include "app/kit/frozen_column.h"
#include "app/kit/qt_text.h"
#include "app/kit/wrapping_button.h"
#include "app/log_grid/log_grid_model.h"
#include "core/number_text.h"

namespace paylog {
namespace {

constexpr int kDateColumnWidth = 100;
constexpr int kColumnWidth = 60;
constexpr int kRowHeight = 24;

// Wide enough for most remarks (the tooltip has the rest) and for the
// weekday of a swapped working day, "星期六(上班)".
void widenTextColumns(QTableView& grid) {
    const QFontMetrics metrics(grid.font());
    const int padding = 2 * metrics.averageCharWidth();
    grid.setColumnWidth(static_cast<int>(fieldIndex(LogField::Date)), kDateColumnWidth);
    grid.setColumnWidth(static_cast<int>(fieldIndex(LogField::Remark)),
                        metrics.horizontalAdvance(formName("今天在家休息一整天")) + padding);
    grid.setColumnWidth(static_cast<int>(fieldIndex(LogField::Weekday)),
                        metrics.horizontalAdvance(formName("星期六(上班)")) + padding);
}

QTableView* newGrid(const PagePlacer& placer, LogGridModel* rows) {
    auto* grid = new QTableView(placer.page());
    grid->setObjectName(formName("高级表格1"));
    grid->setAccessibleName(formName("加班明细"));
    grid->setGeometry(placer.onPage({0, 56, 832, 600}));
    grid->setModel(rows);
    grid->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->hide();
    // Cells are read only; a day changes through 修改 alone.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    // Each period's own order is set when it is first shown.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->horizontalHeader()->setSortIndicatorClearable(true);
    grid->setSortingEnabled(true);
    widenTextColumns(*grid);
    new FrozenColumn(*grid);
    return grid;
}

QComboBox* newChoice(const PagePlacer& placer, std::string_view name, QRect rect) {
    auto* box = new QComboBox(placer.page());
    box->setObjectName(formName(name));
    box->setGeometry(placer.onPage(rect));
    return box;
}

// A month or a year reads by date; the whole log comes in its own order,
// the order 数据库排序 sets and "当前加班统计到" goes by. A click on a title
// orders by that column, and the third click on it goes back to the log's
// order.
void showPeriodsOrder(const GridPage& page, const LogPeriod& period) {
    const int column = period.year ? static_cast<int>(fieldIndex(LogField::Date)) : -1;
    page.grid->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

int indexOfData(const QComboBox& box, int data) {
    const int index = box.findData(data);
    return index < 0 ? 0 : index;
}

}  // namespace

GridPage buildLogGridPage(const PagePlacer& placer) {
    GridPage page;
    QWidget* parent = placer.page();
    newLabel(parent, "透明标签表格显示", "显示：", placer.onPage({8, 31, 40, 17}));
    page.year = newChoice(placer, "组合框表格年份", {48, 28, 72, 22});
    page.month = newChoice(placer, "组合框表格月份", {128, 28, 64, 22});
    page.month->addItem(formName("全年"), 0);
    for (int month = 1; month <= 12; ++month)
        page.month->addItem(toQString(joinTexts({intToText(month), "月"_gbk})), month);
    page.edit = newButton(parent, "按钮表格修改", "修改", placer.onPage({216, 27, 64, 24}));
    page.remove = newButton(parent, "按钮表格删除", "删除", placer.onPage({288, 27, 64, 24}));
    page.undo = newButton(parent, "按钮表格撤销", "撤销", placer.onPage({360, 27, 64, 24}));
    newLabel(parent, "透明标签表格提示", "选中一行后可修改或删除这一天的记录。",
             placer.onPage({440, 31, 280, 17}));

    page.rows = new LogGridModel(parent);
    page.grid = newGrid(placer, page.rows);
    page.totals =
        newLabel<FittingLabel>(parent, "标签表格合计", "", placer.onPage({8, 662, 824, 17}));

    auto* refresh = new WrappingButton(formName("表格刷新"), parent);
    refresh->setObjectName(formName("按钮表格刷新"));
    refresh->setGeometry(placer.onPage({840, 224, 48, 216}));
    setFontPixelSize(refresh, 32);
    page.refresh = refresh;
    return page;
}

LogPeriod chosenPeriod(const GridPage& page) {
    const int year = page.year->currentData().toInt();
    const int month = page.month->currentData().toInt();
    if (year == 0) return {};
    return {year, month == 0 ? std::nullopt : std::optional<int32_t>(month)};
}

void choosePeriod(const GridPage& page, const LogPeriod& period,
                  const std::vector<int32_t>& years) {
    std::vector<int32_t> offered = years;
    if (period.year) offered.push_back(*period.year);
    for (int i = 1; i < page.year->count(); ++i) offered.push_back(page.year->itemData(i).toInt());
    std::sort(offered.begin(), offered.end());
    offered.erase(std::unique(offered.begin(), offered.end()), offered.end());

    const QSignalBlocker quietYear(page.year);
    const QSignalBlocker quietMonth(page.month);
    page.year->clear();
    page.year->addItem(formName("全部"), 0);
    for (const int32_t year : offered) page.year->addItem(QString::number(year), year);
    page.year->setCurrentIndex(indexOfData(*page.year, period.year.value_or(0)));
    page.month->setCurrentIndex(indexOfData(*page.month, period.month.value_or(0)));
    page.month->setEnabled(period.year.has_value());
}

void showLogGrid(const GridPage& page, const LogPeriod& period, LogGrid grid) {
    const std::optional<DateTime> selected = selectedDay(page);
    const QModelIndexList selectedRows = page.grid->selectionModel()->selectedRows();
    const int selectedRow = selectedRows.isEmpty() ? -1 : selectedRows.front().row();
    const bool newPeriod = page.rows->period() != period;
    page.rows->showRows(std::move(grid.rows), period);
    if (newPeriod) showPeriodsOrder(page, period);
    setText(*page.totals, grid.report.ok() ? periodTotalsText(period, grid.sums) : Text());

    int row = selected ? page.rows->rowOfDay(*selected) : -1;
    if (row < 0 && selectedRow >= 0) row = std::min(selectedRow, page.rows->rowCount() - 1);
    if (row >= 0) {
        page.grid->selectionModel()->setCurrentIndex(
            page.rows->index(row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

std::optional<DateTime> selectedDay(const GridPage& page) {
    const QModelIndexList rows = page.grid->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    const LogRecord* record = page.rows->recordAt(rows.front().row());
    if (!record) return std::nullopt;
    return record->date;
}

}  // namespace paylog
