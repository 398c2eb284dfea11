#include "app/log_grid/log_grid_model.h"

#include <QBrush>
#include <algorithm>
#include <numeric>

#include "app/kit/qt_text.h"

namespace paylog {

LogGridModel::LogGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void LogGridModel::showRows(std::vector<LogRecord> rows, const LogPeriod& period) {
    beginResetModel();
    period_ = period;
    records_ = std::move(rows);
    arrange();
    endResetModel();
}

const LogRecord* LogGridModel::recordAt(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    return &records_[static_cast<std::size_t>(rows_[static_cast<std::size_t>(row)])];
}

int LogGridModel::rowOfDay(DateTime day) const {
    for (int row = 0; row < rowCount(); ++row)
        if (sameDateTime(recordAt(row)->date, day)) return row;
    return -1;
}

int LogGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LogGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kGridColumnCount);
}

QVariant LogGridModel::data(const QModelIndex& index, int role) const {
    const LogRecord* record = recordAt(index.row());
    if (!record || index.column() < 0 || index.column() >= columnCount()) return {};
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return toQString(gridCellText(*record, column));
        case Qt::BackgroundRole:
            if (isShadedCell(*record, column)) return QBrush(kEntryShade);
            break;
        case Qt::ToolTipRole:
            // The column is narrower than the longest remark.
            if (column == fieldIndex(LogField::Remark) && !record->remark.empty())
                return toQString(record->remark);
            break;
        default:
            break;
    }
    return {};
}

QVariant LogGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return toQString(logGridTitles()[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags LogGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void LogGridModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Selections and the current row follow their records.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> recordsBefore;
    for (const QModelIndex& index : before)
        recordsBefore.push_back(rows_[static_cast<std::size_t>(index.row())]);
    sortColumn_ = column;
    sortOrder_ = order;
    arrange();
    std::vector<int> rowOfRecord(records_.size());
    for (std::size_t row = 0; row < rows_.size(); ++row)
        rowOfRecord[static_cast<std::size_t>(rows_[row])] = static_cast<int>(row);
    QModelIndexList after;
    for (std::size_t i = 0; i < recordsBefore.size(); ++i) {
        after << index(rowOfRecord[static_cast<std::size_t>(recordsBefore[i])],
                       before[static_cast<qsizetype>(i)].column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void LogGridModel::arrange() {
    rows_.resize(records_.size());
    std::iota(rows_.begin(), rows_.end(), 0);
    if (sortColumn_ < 0 || sortColumn_ >= columnCount()) return;
    const auto column = static_cast<std::size_t>(sortColumn_);
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) {
        const LogRecord& first = records_[static_cast<std::size_t>(descending ? b : a)];
        const LogRecord& second = records_[static_cast<std::size_t>(descending ? a : b)];
        return compareGridCells(first, second, column) < 0;
    });
}

}  // namespace paylog
