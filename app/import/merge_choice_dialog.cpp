/*
 * Shows each line of a MergeChoiceRequest in a table whose model keeps one bool per line, false
 * (keep the log's) to begin with. The last column's check box, Space on the selected rows, and the
 * two buttons that set every line all change those bools through the model. The model signals the
 * view for each change. choose runs the dialog modally and returns the bools on OK. The model
 * refers to the request's lines without copying them, so the request must outlive the dialog.
 */
#include "app/import/merge_choice_dialog.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/kit/page_placer.h"
#include "app/kit/qt_text.h"

namespace paylog {

// One row per day: its date, the two entries and the choice, which the
// last column shows as a check box with its meaning in words.
class MergeChoiceModel : public QAbstractTableModel {
  public:
    // The columns are date, ours and theirs, then the choice, so there are kChoiceColumn + 1 of
    // them.
    static constexpr int kChoiceColumn = 3;

    MergeChoiceModel(const std::vector<MergeChoiceLine>& days, QObject* parent)
        : QAbstractTableModel(parent), days_(days), takeTheirs_(days.size(), false) {}

    const std::vector<bool>& choices() const { return takeTheirs_; }

    void chooseAll(bool takeTheirs) {
        std::fill(takeTheirs_.begin(), takeTheirs_.end(), takeTheirs);
        // With no rows, last is -1 and emitChoicesChanged sends nothing.
        emitChoicesChanged(0, rowCount() - 1);
    }

    // row must be a row of this model; it is used unchecked as an index.
    void toggle(int row) {
        const auto at = static_cast<std::size_t>(row);
        takeTheirs_[at] = !takeTheirs_[at];
        emitChoicesChanged(row, row);
    }

    // A flat table: any valid parent has no children.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(days_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kChoiceColumn + 1;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const auto row = static_cast<std::size_t>(index.row());
        const MergeChoiceLine& day = days_[row];
        if (index.column() == kChoiceColumn) {
            // A checked row shows its box checked and, as text, "采用导入的".
            if (role == Qt::CheckStateRole) return takeTheirs_[row] ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole)
                return formName(takeTheirs_[row] ? "采用导入的" : "保留现有的");
            return {};
        }
        // The other three columns give the same text for display and tooltip, so a cut-off entry
        // can still be read whole.
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        // Columns 0, 1 and 2 pick date, ours and theirs in that order.
        const std::array<const Text*, 3> cells{&day.date, &day.ours, &day.theirs};
        return toQString(*cells[static_cast<std::size_t>(index.column())]);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || index.column() != kChoiceColumn || role != Qt::CheckStateRole)
            return false;
        // Any state but Checked, partially checked included, counts as keeping the log's entry.
        const bool takeTheirs = value.toInt() == Qt::Checked;
        // Only a real change toggles, so a click that keeps the state emits nothing, yet true
        // still reports the value as taken.
        if (takeTheirs_[static_cast<std::size_t>(index.row())] != takeTheirs) toggle(index.row());
        return true;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        static const std::array<const char*, kChoiceColumn + 1> kTitles{"日期", "现有的记录",
                                                                        "导入的记录", "处理"};
        return formName(kTitles[static_cast<std::size_t>(section)]);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only the choice column is checkable; the dialog's NoEditTriggers keeps every cell from
        // being edited as text.
        if (index.column() == kChoiceColumn) flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

  private:
    void emitChoicesChanged(int first, int last) {
        if (last < first) return;
        // The box and its words change together, so both roles are signalled.
        emit dataChanged(index(first, kChoiceColumn), index(last, kChoiceColumn),
                         {Qt::CheckStateRole, Qt::DisplayRole});
    }

    // A reference to the request's lines, which must live as long as the model.
    const std::vector<MergeChoiceLine>& days_;
    std::vector<bool> takeTheirs_;
};

MergeChoiceDialog::MergeChoiceDialog(const MergeChoiceRequest& request, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(toQString(request.title));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(toQString(request.text), this);
    text->setWordWrap(true);
    layout->addWidget(text);

    // Model and view are Qt children of the dialog, which owns them.
    choices_ = new MergeChoiceModel(request.days, this);
    days_ = new QTableView(this);
    days_->setObjectName(formName("表格有差别的日期"));
    days_->setAccessibleName(formName("有差别的日期"));
    days_->setModel(choices_);
    days_->verticalHeader()->hide();
    days_->setSelectionBehavior(QAbstractItemView::SelectRows);
    days_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    days_->setWordWrap(false);
    days_->horizontalHeader()->setStretchLastSection(true);
    days_->resizeColumnsToContents();
    // The longest entries of a day, "加班G1 10小时（夜班）" or a remark of 20
    // bytes, show whole, and so do a month's figures of pay, up to a width
    // that keeps the dialog on a small screen; the tooltip has any that do
    // not.
    const QFontMetrics metrics(days_->font());
    const int margin = 2 * metrics.averageCharWidth();
    // dayWidth is a long sample entry plus two average characters. The entry columns widen to
    // their longest entry but stop at two and a half times that: with a dayWidth of 200, no entry
    // column exceeds 500.
    const int dayWidth =
        metrics.horizontalAdvance(formName("备注“今天在家休息一整天”（夜班）")) + margin;
    int entryWidth = dayWidth;
    for (const MergeChoiceLine& line : request.days)
        for (const Text* entry : {&line.ours, &line.theirs})
            entryWidth =
                std::max(entryWidth, metrics.horizontalAdvance(toQString(*entry)) + margin);
    entryWidth = std::min(entryWidth, dayWidth * 5 / 2);
    for (const int column : {1, 2}) days_->setColumnWidth(column, entryWidth);
    // The minimum width fits the date column, both entry columns, and twice the width of "采用导入的"
    // for the choice column with its box; the minimum height is 12 rows.
    days_->setMinimumSize(days_->columnWidth(0) + 2 * entryWidth +
                              metrics.horizontalAdvance(formName("采用导入的")) * 2,
                          12 * days_->verticalHeader()->defaultSectionSize());
    // The filter sees Space before the view handles it.
    days_->installEventFilter(this);
    text->setBuddy(days_);
    layout->addWidget(days_);
    // Selecting the first row lets Space work at once.
    if (choices_->rowCount() > 0) days_->selectRow(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* keepAll = buttons->addButton(formName("全部保留"), QDialogButtonBox::ActionRole);
    QPushButton* takeAll = buttons->addButton(formName("全部采用"), QDialogButtonBox::ActionRole);
    keepAll->setObjectName(formName("按钮全部保留"));
    takeAll->setObjectName(formName("按钮全部采用"));
    keepAll->setToolTip(formName("每一天都保留现有的记录"));
    takeAll->setToolTip(formName("每一天都采用导入的记录"));
    // The buttons that set every day leave the dialog open, to be looked
    // over before OK.
    keepAll->setAutoDefault(false);
    takeAll->setAutoDefault(false);
    layout->addWidget(buttons);
    // chooseAll changes only the model, so the dialog stays open.
    connect(keepAll, &QPushButton::clicked, this, [this] { choices_->chooseAll(false); });
    connect(takeAll, &QPushButton::clicked, this, [this] { choices_->chooseAll(true); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Space turns the choice of the selected days, wherever in the row the
// cursor stands.
bool MergeChoiceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == days_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // Each selected row flips on its own, so mixed choices each turn to their opposite.
        for (const QModelIndex& row : days_->selectionModel()->selectedRows())
            choices_->toggle(row.row());
        // Returning true keeps the view from handling the same Space press as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<std::vector<bool>> MergeChoiceDialog::choose() {
    // Any way out but OK, Escape or closing the window included, gives nothing, and chooseSides's
    // caller takes that as cancelling the import.
    if (exec() != QDialog::Accepted) return std::nullopt;
    return choices_->choices();
}

}  // namespace paylog
