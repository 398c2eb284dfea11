#pragma once
// The grid page's table as a model: the records of one fill, each cell's
// text, shade and tooltip made when a view asks for it, so that a grid of
// years of records costs no object per cell. Read-only: a day is changed
// only through the edit dialog.

#include <QAbstractTableModel>
#include <QColor>
#include <optional>
#include <vector>

#include "log/log_grid.h"
#include "log/log_record.h"

namespace paylog {

// The background of a cell that holds an entry.
inline const QColor kEntryShade{192, 192, 192};

class LogGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit LogGridModel(QObject* parent = nullptr);

    // The rows of a fill of `period`, in stored order, then in the order
    // last chosen.
    void showRows(std::vector<LogRecord> rows, const LogPeriod& period);
    // The period of the last fill; none before the first.
    const std::optional<LogPeriod>& period() const { return period_; }
    // The record a row shows; null for a row that is not there.
    const LogRecord* recordAt(int row) const;
    // The row that shows the day, or -1.
    int rowOfDay(DateTime day) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // By a column's values, equal ones in stored order; column -1: the
    // stored order itself.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  private:
    void arrange();

    std::optional<LogPeriod> period_;
    std::vector<LogRecord> records_;  // in stored order
    std::vector<int> rows_;           // row -> index into records_
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace paylog
