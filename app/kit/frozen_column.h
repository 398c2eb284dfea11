#pragma once
// Keeps a table's first column in view while the rest scrolls sideways: a
// second view over the same model and selection, showing only that column,
// laid over the table's left edge and scrolled up and down with it. It
// stays over exactly the table's viewport, whose height changes when the
// table's horizontal scroll bar comes or goes, so that its rows never slip
// against the table's; and its header sorts the table as the table's own
// header would. When the page around the table scrolls sideways too (a
// window narrower than the page), it moves along to the left edge of what
// is left in view of the table.

#include <QTableView>

namespace paylog {

class FrozenColumn : public QTableView {
    Q_OBJECT
  public:
    // Becomes a child of `table` and follows its rows, widths, scrolling
    // and sorting. Both views scroll by pixels, so that one scroll value
    // means the same rows in both.
    explicit FrozenColumn(QTableView& table);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showOnlyFirstColumn();
    void placeOverTable();
    // How far the scroll areas around the table have scrolled it sideways.
    int pageScroll() const;
    void followTableScroll();
    void showSortIndicator(int section, Qt::SortOrder order);
    void sortTableByFirstColumn(int section);

    QTableView& table_;
};

}  // namespace paylog
