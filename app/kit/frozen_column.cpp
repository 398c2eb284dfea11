#include "app/kit/frozen_column.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

namespace paylog {

FrozenColumn::FrozenColumn(QTableView& table) : QTableView(&table), table_(table) {
    setModel(table.model());
    setSelectionModel(table.selectionModel());
    setSelectionBehavior(table.selectionBehavior());
    setSelectionMode(table.selectionMode());
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(table.editTriggers());
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(table.verticalHeader()->sectionResizeMode(0));
    verticalHeader()->setDefaultSectionSize(table.verticalHeader()->defaultSectionSize());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(table.horizontalHeader()->isSortIndicatorShown());
    showSortIndicator(table.horizontalHeader()->sortIndicatorSection(),
                      table.horizontalHeader()->sortIndicatorOrder());
    horizontalHeader()->setSectionsClickable(table.horizontalHeader()->sectionsClickable());
    showOnlyFirstColumn();

    // Drawn above the table's cells, below its scroll bars.
    table.viewport()->stackUnder(this);

    // A reset forgets which columns were hidden.
    connect(table.model(), &QAbstractItemModel::modelReset, this,
            &FrozenColumn::showOnlyFirstColumn);
    connect(table.model(), &QAbstractItemModel::columnsInserted, this,
            &FrozenColumn::showOnlyFirstColumn);
    connect(table.horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                if (column != 0) return;
                setColumnWidth(0, width);
                placeOverTable();
            });
    connect(table.verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int height) { setRowHeight(row, height); });
    connect(table.horizontalHeader(), &QHeaderView::geometriesChanged, this,
            &FrozenColumn::placeOverTable);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, table.verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(table.verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The table may reach its new range first and set a value this view
    // cannot take yet; once this view's range follows, it takes it.
    connect(verticalScrollBar(), &QAbstractSlider::rangeChanged, this,
            &FrozenColumn::followTableScroll);
    connect(table.horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &FrozenColumn::showSortIndicator);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FrozenColumn::sortTableByFirstColumn);
    table.installEventFilter(this);
    table.viewport()->installEventFilter(this);
    // A scrolling page moves the table's page; a window made narrower
    // resizes the page's viewport.
    for (QWidget* around = table.parentWidget(); around; around = around->parentWidget())
        around->installEventFilter(this);
    placeOverTable();
    show();
}

bool FrozenColumn::eventFilter(QObject* watched, QEvent* event) {
    // The event's type first: while the table is being destroyed it is no
    // longer a scroll area, and asking for its viewport would be a call on
    // an object already partly gone.
    const bool placing = event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                         event->type() == QEvent::Move;
    if (placing &&
        (watched == &table_ || watched == table_.viewport() ||
         (watched->isWidgetType() && static_cast<QWidget*>(watched)->isAncestorOf(&table_))))
        placeOverTable();
    return QTableView::eventFilter(watched, event);
}

void FrozenColumn::showOnlyFirstColumn() {
    for (int column = 1; column < model()->columnCount(); ++column) setColumnHidden(column, true);
    setColumnWidth(0, table_.columnWidth(0));
}

// This view's rows over the table's first column, its viewport exactly as
// high as the table's is now and at the same height; its own frame, if the
// look gives it one, lies over the table's frame and grid line.
void FrozenColumn::placeOverTable() {
    const int frame = table_.frameWidth() - frameWidth();
    const int headerHeight =
        table_.horizontalHeader()->isVisible() ? table_.horizontalHeader()->height() : 0;
    const int rowHeaderWidth =
        table_.verticalHeader()->isVisible() ? table_.verticalHeader()->width() : 0;
    horizontalHeader()->setFixedHeight(headerHeight);
    const int width = table_.columnWidth(0) + 2 * frameWidth();
    const int left = frame + rowHeaderWidth;
    const int farthest =
        std::max(left, frame + rowHeaderWidth + table_.viewport()->width() - table_.columnWidth(0));
    setGeometry(std::min(left + pageScroll(), farthest), frame, width,
                table_.viewport()->height() + headerHeight + 2 * frameWidth());
    followTableScroll();
}

int FrozenColumn::pageScroll() const {
    int scrolled = 0;
    for (const QWidget* around = table_.parentWidget(); around; around = around->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(around))
            scrolled += area->horizontalScrollBar()->value();
    return scrolled;
}

void FrozenColumn::followTableScroll() {
    verticalScrollBar()->setValue(table_.verticalScrollBar()->value());
}

// The table's indicator when it is on the first column, which this view
// covers; none otherwise.
void FrozenColumn::showSortIndicator(int section, Qt::SortOrder order) {
    horizontalHeader()->setSortIndicator(section == 0 ? 0 : -1, order);
}

// As a click on the table's own header: ascending, descending, then back to
// the order the rows came in.
void FrozenColumn::sortTableByFirstColumn(int section) {
    QHeaderView& header = *table_.horizontalHeader();
    if (!table_.isSortingEnabled() || section != 0) return;
    if (header.sortIndicatorSection() != 0) {
        header.setSortIndicator(0, Qt::AscendingOrder);
    } else if (header.sortIndicatorOrder() == Qt::AscendingOrder) {
        header.setSortIndicator(0, Qt::DescendingOrder);
    } else {
        header.setSortIndicator(-1, Qt::AscendingOrder);
    }
}

}  // namespace paylog
