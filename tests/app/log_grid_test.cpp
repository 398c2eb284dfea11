// The grid page: the date box's month (or a year, or the whole log), one row
// per record, the cells holding an entry shaded grey, the period's totals,
// cells that cannot be typed into, and the date column kept in view,
// aligned with its rows, whatever the grid does.

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest/QTest>
#include <fstream>
#include <set>

#include "log_window_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

// The only shading colour the grid may use; shadedColumns fails a test on any other background
// brush.
const QColor kGrey(192, 192, 192);
// The ten horizontal titles in column order, shown even when the log is empty; the row cases below
// put date, remark, weekday and night flag in columns 0, 6, 7 and 8.
const std::vector<std::string> kTitles{"日期",     "G1时数", "G2时数", "G3时数", "事假时数",
                                       "病假时数", "备注",   "星期",   "夜班",   "旷工时数"};

DateTime june2013(int day) { return makeDateTime(2013, 6, day); }

// `count` days up to 2025-12-31: overtime on weekdays, a remark on Sundays.
std::vector<LogRecord> daysUpToTheEndOf2025(int count) {
    std::vector<LogRecord> days;
    // Subtracting count from 2026-01-01 makes the last seeded day first + count - 1, that is
    // 2025-12-31; with count 1 that day is the only record.
    const DateTime first = makeDateTime(2026, 1, 1) - count;
    for (int i = 0; i < count; ++i) {
        // G1 hours cycle 2, 3, 4 with i, so sorting by column 1 really reorders the rows.
        SeedDay day{first + i, LogField::G1, 2 + i % 3};
        // A day whose weekdayOf is 1 is replaced whole by zero G1 hours and a remark, so those
        // rows are shaded in column 6 instead of column 1.
        if (weekdayOf(day.date) == 1) day = {first + i, LogField::G1, 0, "休息"};
        days.push_back(recordOf(day));
    }
    return days;
}

class LogGridTest : public LogWindowTest {
  protected:
    QTableView& grid() const { return control<QTableView>("高级表格1"); }
    // The model the grid shows; the kept date column must show this same model, as expectAligned
    // checks.
    QAbstractItemModel& rows() const { return *grid().model(); }
    QTableView& dates() const {
        // The kept date column is a QTableView child of the grid itself, so the first child view
        // that is not the grid is taken; when none exists this throws instead of handing back a
        // null reference.
        for (QTableView* view : grid().findChildren<QTableView*>())
            if (view != &grid()) return *view;
        throw std::runtime_error("no date column");
    }
    void showGridPage() {
        window_->show();
        // Index 1 of the tab widget is the grid page, and entering it fills the grid.
        control<QTabWidget>("高级选择夹1").setCurrentIndex(1);
        // Events are processed so that the fill caused by the tab change has landed before the
        // caller reads rows.
        QCoreApplication::processEvents();
    }
    void choose(const char* box, const char* item) {
        QComboBox& combo = control<QComboBox>(box);
        // findText gives -1 when the item is absent; a failed ASSERT returns only from this
        // helper, so the test goes on with the combo box unchanged.
        const int index = combo.findText(QString::fromUtf8(item));
        ASSERT_GE(index, 0) << item;
        combo.setCurrentIndex(index);
        QCoreApplication::processEvents();
    }
    // Reads the model directly. An invalid QVariant becomes an empty string here, so where a
    // missing value must differ from an empty one the tests call isValid instead.
    QString cell(int row, int column, int role = Qt::DisplayRole) const {
        return rows().data(rows().index(row, column), role).toString();
    }
    std::vector<std::string> rowTexts(int row) const {
        std::vector<std::string> texts;
        for (int column = 0; column < rows().columnCount(); ++column)
            texts.push_back(cell(row, column).toStdString());
        return texts;
    }
    std::vector<std::string> dateColumn() const {
        std::vector<std::string> texts;
        for (int row = 0; row < rows().rowCount(); ++row)
            texts.push_back(cell(row, 0).toStdString());
        return texts;
    }
    // Any valid background counts as shaded and must be grey; a wrong colour is reported by the
    // EXPECT but the column is still added, so colour and placement fail separately.
    std::set<int> shadedColumns(int row) const {
        std::set<int> shaded;
        for (int column = 0; column < rows().columnCount(); ++column) {
            const QVariant background = rows().data(rows().index(row, column), Qt::BackgroundRole);
            if (!background.isValid()) continue;
            EXPECT_EQ(background.value<QBrush>().color(), kGrey) << row << " " << column;
            shaded.insert(column);
        }
        return shaded;
    }
};

TEST_F(LogGridTest, EmptyLogShowsTheTitlesOnly) {
    // No seeded days, so the log is empty.
    startUnlocked("pw");
    click("按钮表格刷新");
    EXPECT_EQ(rows().rowCount(), 0);
    std::vector<std::string> titles;
    for (int column = 0; column < rows().columnCount(); ++column)
        titles.push_back(rows().headerData(column, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(titles, kTitles);
    // The date column is 100 pixels wide and the numeric columns 60; remark (6) and weekday (7)
    // widths are left unchecked.
    EXPECT_EQ(grid().columnWidth(0), 100);
    for (int column : {1, 2, 3, 4, 5, 8, 9}) EXPECT_EQ(grid().columnWidth(column), 60) << column;
    // An empty log is not an error, so no dialog is raised.
    EXPECT_TRUE(dialogs_.messages.empty());
}

// One seeded day, the ten cell texts its row must show, and the indices of the columns that must
// be shaded.
struct GridRowCase {
    const char* name;
    SeedDay day;
    std::vector<std::string> cells;
    std::set<int> shaded;
};

// Each case is a different June 2013 day from the 8th to the 13th, so in date order row i matches
// case i. In the first case, G2 at 10 hours with night flag 1 shows "10" in column 2 and "1" in
// column 8, yet only column 2 is shaded.
const std::vector<GridRowCase> kGridRows{
    // A Saturday and a Sunday the 2013 arrangement made working days.
    {"OvertimeShadedNightFlagNot",
     {june2013(8), LogField::G2, 10, "", 1},
     {"2013年6月8日", "0", "10", "0", "0", "0", "", "星期六(上班)", "1", "0"},
     {2}},
    {"RemarkShadedZeroHoursNot",
     {june2013(9), LogField::G1, 0, "休息"},
     {"2013年6月9日", "0", "0", "0", "0", "0", "休息", "星期日(上班)", "0", "0"},
     {6}},
    {"AbsenceNeverShaded",
     {june2013(10), LogField::Absence, 8},
     {"2013年6月10日", "0", "0", "0", "0", "0", "", "星期一", "0", "8"},
     {}},
    {"NegativeHoursShownNotShaded",
     {june2013(11), LogField::G1, -2},
     {"2013年6月11日", "-2", "0", "0", "0", "0", "", "星期二", "0", "0"},
     {}},
    {"SickLeaveShaded",
     {june2013(12), LogField::SickLeave, 8},
     {"2013年6月12日", "0", "0", "0", "0", "8", "", "星期三", "0", "0"},
     {5}},
    {"PersonalLeaveShaded",
     {june2013(13), LogField::PersonalLeave, 4},
     {"2013年6月13日", "0", "0", "0", "4", "0", "", "星期四", "0", "0"},
     {4}},
};

TEST_F(LogGridTest, EveryRecordOfTheMonthIsOneRowShadedWhereItHoldsAnEntry) {
    std::vector<SeedDay> days;
    for (const GridRowCase& c : kGridRows) days.push_back(c.day);
    startUnlocked("pw", days);
    click("按钮表格刷新");
    // Every case must give exactly one row; a merged or dropped day stops the test here, before
    // kGridRows is indexed by row.
    ASSERT_EQ(rows().rowCount(), static_cast<int>(kGridRows.size()));
    for (int row = 0; row < rows().rowCount(); ++row) {
        const GridRowCase& c = kGridRows[static_cast<std::size_t>(row)];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rowTexts(row), c.cells);
        EXPECT_EQ(shadedColumns(row), c.shaded);
        // Every row is 24 pixels high.
        EXPECT_EQ(grid().rowHeight(row), 24);
    }
}

// A remark longer than its column is there whole in the tooltip; the
// weekday of a swapped working day says so.
TEST_F(LogGridTest, RemarkInTheTooltipAndSwappedWorkingDayMarked) {
    // The clock is set before startUnlocked, in the same month as the two seeded days.
    now_ = makeDateTime(2026, 2, 20, 9, 0, 0);
    startUnlocked("pw", {{makeDateTime(2026, 2, 14), LogField::G1, 0, "补班，全天在仓库盘点"},
                         {makeDateTime(2026, 2, 15), LogField::G2, 10}});
    click("按钮表格刷新");
    ASSERT_EQ(rows().rowCount(), 2);
    // The tooltip role carries the whole remark, not only the text the column has room for.
    EXPECT_EQ(cell(0, 6, Qt::ToolTipRole).toStdString(), "补班，全天在仓库盘点");
    EXPECT_EQ(cell(0, 7).toStdString(), "星期六(上班)");
    EXPECT_EQ(cell(1, 7).toStdString(), "星期日");
    // Row 1 has no remark, so it has no tooltip value at all rather than an empty one; cell()
    // would hide that difference.
    EXPECT_FALSE(rows().data(rows().index(1, 6), Qt::ToolTipRole).isValid());
}

// Double-clicking a cell and typing changes neither the grid nor the log.
TEST_F(LogGridTest, CellsCannotBeTypedInto) {
    startUnlocked("pw", {{june2013(3), LogField::G1, 2}});
    showGridPage();
    // The log is read before the grid is touched, so anything written by the clicks or keys shows
    // up as a difference at the end.
    const std::vector<LoggedDay> before = readLog("pw");
    const QModelIndex g1 = rows().index(0, 1);
    // The model's flags already forbid editing; the mouse and key events below check that the view
    // honours them.
    EXPECT_FALSE(rows().flags(g1) & Qt::ItemIsEditable);
    const QPoint inCell = grid().visualRect(g1).center();
    // A real double-click at the cell's centre, the usual trigger for an editor.
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, inCell);
    QTest::keyClicks(grid().viewport(), "7");
    QTest::keyClick(grid().viewport(), Qt::Key_Return);
    // An editor, had one opened, would be a QLineEdit under the grid.
    EXPECT_EQ(grid().findChildren<QLineEdit*>().size(), 0) << "no editor opened";
    EXPECT_EQ(cell(0, 1).toStdString(), "2");
    // Writing through the model is refused as well, so no path stores the 7.
    EXPECT_FALSE(rows().setData(g1, QStringLiteral("7")));
    // A refill reads the log again, so "2" afterwards shows that the log kept its value, not just
    // the view.
    click("按钮表格刷新");
    EXPECT_EQ(cell(0, 1).toStdString(), "2");
    EXPECT_EQ(readLog("pw"), before);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// ---- the period

const std::vector<SeedDay> kTwoYears{{june2013(20), LogField::G1, 2, "", 1},
                                     {makeDateTime(2013, 7, 1), LogField::G2, 10},
                                     {june2013(3), LogField::PersonalLeave, 8},
                                     {makeDateTime(2014, 6, 2), LogField::G3, 10}};

TEST_F(LogGridTest, PeriodFollowsTheDateBoxAndOffersTheLogsYears) {
    // kTwoYears is stored out of date order: 2013-06-20, 2013-07-01, 2013-06-03, then 2014-06-02.
    startUnlocked("pw", kTwoYears);
    showGridPage();
    // The period boxes start at the date box's month, June 2013, which holds the 3rd and the 20th,
    // listed in date order.
    EXPECT_EQ(text("组合框表格年份"), "2013");
    EXPECT_EQ(text("组合框表格月份"), "6月");
    EXPECT_EQ(dateColumn(), (std::vector<std::string>{"2013年6月3日", "2013年6月20日"}));
    QComboBox& year = control<QComboBox>("组合框表格年份");
    QStringList years;
    for (int i = 0; i < year.count(); ++i) years << year.itemText(i);
    // 全部 comes first, then each year of the log once: 2013 appears a single time although it has
    // three records.
    EXPECT_EQ(years.join(u'|').toStdString(), "全部|2013|2014");

    // Moving the date box into another year moves the year box with it and refills, leaving only
    // 2014-06-02.
    setDateBox(makeDateTime(2014, 6, 9));
    QCoreApplication::processEvents();
    EXPECT_EQ(text("组合框表格年份"), "2014");
    EXPECT_EQ(dateColumn(), std::vector<std::string>{"2014年6月2日"});

    // A day of the same month leaves a period the user chose alone.
    choose("组合框表格年份", "全部");
    setDateBox(makeDateTime(2014, 6, 10));
    // With 全部 chosen, all four records stay in the grid.
    EXPECT_EQ(rows().rowCount(), 4);
    // The month box is disabled while the year box says 全部.
    EXPECT_FALSE(control<QComboBox>("组合框表格月份").isEnabled());
}

// The year and month items to choose, the date column expected in the grid's order, and the
// expected text of the totals label.
struct PeriodCase {
    const char* name;
    const char* year;
    const char* month;
    std::vector<std::string> dates;
    const char* totals;
};

class GridPeriod : public LogGridTest, public ::testing::WithParamInterface<PeriodCase> {};

// A month or a year in date order, the whole log in its stored order.
TEST_P(GridPeriod, ListsThePeriodInItsOrderWithItsTotals) {
    startUnlocked("pw", kTwoYears);
    showGridPage();
    choose("组合框表格年份", GetParam().year);
    choose("组合框表格月份", GetParam().month);
    EXPECT_EQ(dateColumn(), GetParam().dates);
    // The totals label names the period and sums every field, counting nights as a number of
    // times.
    EXPECT_EQ(text("标签表格合计"), GetParam().totals);
}

// Worked totals: June 2013 has G1 2 and a night from the 20th and personal leave 8 from the 3rd;
// the year adds July's G2 10; the whole log adds 2014's G3 10. A month without records still shows
// the label, with zeros.
INSTANTIATE_TEST_SUITE_P(
    LogGrid, GridPeriod,
    ::testing::Values(
        PeriodCase{"Month",
                   "2013",
                   "6月",
                   {"2013年6月3日", "2013年6月20日"},
                   "2013年6月合计：G1 2小时，G2 0小时，G3 0小时，事假 8小时，病假 0小时，"
                   "旷工 0小时，夜班 1次"},
        PeriodCase{"Year",
                   "2013",
                   "全年",
                   {"2013年6月3日", "2013年6月20日", "2013年7月1日"},
                   "2013年合计：G1 2小时，G2 10小时，G3 0小时，事假 8小时，病假 0小时，"
                   "旷工 0小时，夜班 1次"},
        PeriodCase{"WholeLog",
                   "全部",
                   "全年",
                   {"2013年6月20日", "2013年7月1日", "2013年6月3日", "2014年6月2日"},
                   "全部合计：G1 2小时，G2 10小时，G3 10小时，事假 8小时，病假 0小时，"
                   "旷工 0小时，夜班 1次"},
        PeriodCase{"MonthWithoutRecords",
                   "2014",
                   "1月",
                   {},
                   "2014年1月合计：G1 0小时，G2 0小时，G3 0小时，事假 0小时，病假 0小时，"
                   "旷工 0小时，夜班 0次"}),
    CaseName());

// The totals row of a month and 读取数据库 on the pay page add up alike.
TEST_F(LogGridTest, MonthsTotalsAgreeWithTheMonthTotalsOfThePayPage) {
    std::vector<SeedDay> days;
    const LogField fields[] = {LogField::G1,        LogField::G2,
                               LogField::G3,        LogField::PersonalLeave,
                               LogField::SickLeave, LogField::Absence};
    for (int day = 1; day <= 30; ++day)
        days.push_back({june2013(day), fields[day % 6], day % 5, "", day % 4 == 0});
    // A June 2012 day with 9 hours and a night lies outside the month; counting it would push the
    // nights past 7.
    days.push_back({makeDateTime(2012, 6, 3), LogField::G1, 9, "", 1});
    startUnlocked("pw", days);
    showGridPage();
    click("按钮读取数据库");
    // The expected label is built from the pay page's own boxes after 按钮读取数据库, so the test checks
    // that the two pages agree, not fixed sums.
    const std::string expected = "2013年6月合计：G1 " + text("编辑框1加班小时数") + "小时，G2 " +
                                 text("编辑框2加班小时数") + "小时，G3 " +
                                 text("编辑框3加班小时数") + "小时，事假 " +
                                 text("编辑框事假时数") + "小时，病假 " + text("编辑框病假时数") +
                                 "小时，旷工 " + text("编辑框旷工时数") + "小时，夜班 7次";
    EXPECT_EQ(text("标签表格合计"), expected);
    EXPECT_EQ(text("编辑框夜班津贴"), "31.5");
}

// ---- refills

TEST_F(LogGridTest, RecordsAddedLaterShowOnlyAtTheNextFill) {
    startUnlocked("pw", {{june2013(3), LogField::G1, 2}});
    click("按钮表格刷新");
    // appendDays writes to the log behind the window's back; the grid keeps its one row until the
    // next fill.
    appendDays("pw", {{june2013(4), LogField::G1, 2}});
    EXPECT_EQ(rows().rowCount(), 1);
    click("按钮表格刷新");
    EXPECT_EQ(rows().rowCount(), 2);
}

TEST_F(LogGridTest, EnteringTheGridPageRefillsItEveryTimeAndOtherPagesDoNot) {
    startUnlocked("pw", {{june2013(3), LogField::G1, 2}});
    auto& tabs = control<QTabWidget>("高级选择夹1");
    // Entering the grid page fills it with no button click.
    tabs.setCurrentIndex(1);
    EXPECT_EQ(rows().rowCount(), 1);

    appendDays("pw", {{june2013(4), LogField::G1, 2}});
    tabs.setCurrentIndex(2);
    tabs.setCurrentIndex(0);
    // Visiting pages 2 and 0 refills nothing: one row remains although the log now holds two.
    EXPECT_EQ(rows().rowCount(), 1);
    tabs.setCurrentIndex(1);
    // Coming back to page 1 fills the grid again and picks up the added day.
    EXPECT_EQ(rows().rowCount(), 2);
}

TEST_F(LogGridTest, UnreadableLogEmptiesTheGridAndSaysWhy) {
    startUnlocked("pw", {{june2013(3), LogField::G1, 2}});
    click("按钮表格刷新");
    ASSERT_EQ(rows().rowCount(), 1);
    // Truncates the log file and writes bytes that do not form a log.
    std::ofstream(logPath(), std::ios::binary | std::ios::trunc) << "spoilt";
    click("按钮表格刷新");
    EXPECT_EQ(rows().rowCount(), 0);
    // The totals label is emptied as well, not left showing the previous month.
    EXPECT_EQ(text("标签表格合计"), "");
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Error);
    // Exactly one error message, and it names the log file.
    EXPECT_NE(messageTexts()[0].find("加班.edb"), std::string::npos) << messageTexts()[0];
}

// ---- sorting

// The month opens in date order, a day recorded late in its place; the
// titles sort by their values, and the third click gives the log's order.
TEST_F(LogGridTest, TitleClicksSortByValueThenGoBackToTheStoredOrder) {
    // G1 hours are 9, 10 and 2. As numbers, ascending gives 2, 9, 10 (the 10th, 20th, 3rd); as
    // text, "10" would sort before "2" and "9", so the expected orders prove the sort is numeric.
    startUnlocked("pw", {{june2013(20), LogField::G1, 9},
                         {june2013(3), LogField::G1, 10},
                         {june2013(10), LogField::G1, 2}});
    showGridPage();
    EXPECT_EQ(dateColumn(),
              (std::vector<std::string>{"2013年6月3日", "2013年6月10日", "2013年6月20日"}));
    // The first sort indicator is on section 0 of the kept column's own header.
    EXPECT_EQ(dates().horizontalHeader()->sortIndicatorSection(), 0);
    QHeaderView& titles = *grid().horizontalHeader();
    // Clicks 5 pixels into the section at half the header's height, in the header viewport's
    // coordinates, so any sideways scroll is already taken into account.
    const auto clickTitle = [&](QHeaderView& header, int column) {
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(column) + 5, header.height() / 2));
    };
    clickTitle(titles, 1);
    EXPECT_EQ(dateColumn(),
              (std::vector<std::string>{"2013年6月10日", "2013年6月20日", "2013年6月3日"}));
    clickTitle(titles, 1);
    // The second click sorts descending: 10, 9, 2.
    EXPECT_EQ(dateColumn(),
              (std::vector<std::string>{"2013年6月3日", "2013年6月20日", "2013年6月10日"}));
    clickTitle(titles, 1);
    // The third click drops the sort and gives the stored order: the 20th, 3rd, then 10th.
    EXPECT_EQ(dateColumn(),
              (std::vector<std::string>{"2013年6月20日", "2013年6月3日", "2013年6月10日"}));
    // The date title lies under the kept column: its own title sorts.
    clickTitle(*dates().horizontalHeader(), 0);
    // Clicking the kept header sorts by date ascending once more.
    EXPECT_EQ(dateColumn(),
              (std::vector<std::string>{"2013年6月3日", "2013年6月10日", "2013年6月20日"}));
    EXPECT_EQ(dates().horizontalHeader()->sortIndicatorSection(), 0);
    // A refill keeps the order chosen.
    click("按钮表格刷新");
    // The refill keeps date order instead of going back to the stored order.
    EXPECT_EQ(dateColumn().front(), "2013年6月3日");
}

// ---- the date column kept in view

struct AlignmentCase {
    const char* name;
    // How many days daysUpToTheEndOf2025 seeds for this case.
    int records;
};

class DateColumn : public LogGridTest, public ::testing::WithParamInterface<AlignmentCase> {
  protected:
    // The kept column lies over the grid's viewport exactly and shows the
    // rows the grid shows, at the same heights.
    void expectAligned(const char* after) {
        // Scroll bars come and go on a queued call, once the layout is done.
        QTest::qWait(10);
        SCOPED_TRACE(after);
        QTableView& kept = dates();
        // A hidden kept column would pass the geometry checks below without showing anything.
        ASSERT_TRUE(kept.isVisible());
        EXPECT_EQ(kept.model(), grid().model());
        // The kept viewport is exactly as wide as the grid's column 0, so widening that column
        // must widen it too.
        EXPECT_EQ(kept.viewport()->width(), grid().columnWidth(0));
        // The top-left corners of both viewports are compared in window coordinates, x and y
        // apart, so a failure tells which axis slipped.
        EXPECT_EQ(kept.viewport()->mapTo(window_.get(), QPoint(0, 0)).x(),
                  grid().viewport()->mapTo(window_.get(), QPoint(0, 0)).x());
        EXPECT_EQ(kept.viewport()->mapTo(window_.get(), QPoint(0, 0)).y(),
                  grid().viewport()->mapTo(window_.get(), QPoint(0, 0)).y());
        EXPECT_EQ(kept.viewport()->height(), grid().viewport()->height());
        // An equal scroll value alone does not prove the same rows are in view; the row samples
        // below check that.
        EXPECT_EQ(kept.verticalScrollBar()->value(), grid().verticalScrollBar()->value());
        const int height = grid().viewport()->height();
        // Samples the top, middle and bottom pixel rows. rowAt gives -1 below the last row, as at
        // height / 2 with one record, and both views must agree on that as well.
        for (const int y : {0, height / 2, height - 1}) {
            const int row = grid().rowAt(y);
            EXPECT_EQ(kept.rowAt(y), row) << "at y " << y;
            // Positions are compared only where a real row lies under y.
            if (row >= 0) {
                EXPECT_EQ(kept.rowViewportPosition(row), grid().rowViewportPosition(row));
            }
        }
    }
    void toTheBottom() {
        grid().verticalScrollBar()->setValue(grid().verticalScrollBar()->maximum());
    }
};

TEST_P(DateColumn, StaysAlignedWithItsRows) {
    // The clock is set to the last seeded day.
    now_ = makeDateTime(2025, 12, 31, 9, 0, 0);
    // Takes ready LogRecords rather than SeedDays.
    startUnlockedWith("pw", daysUpToTheEndOf2025(GetParam().records));
    showGridPage();
    choose("组合框表格年份", "全部");
    ASSERT_EQ(rows().rowCount(), GetParam().records);
    // In the kept view every column except the date is hidden.
    for (int column = 1; column < rows().columnCount(); ++column)
        EXPECT_TRUE(dates().isColumnHidden(column)) << column;
    expectAligned("the fill");

    toTheBottom();
    expectAligned("scrolling to the bottom");
    // Wide enough for the horizontal scroll bar, which makes the viewport lower.
    grid().setColumnWidth(6, 600);
    expectAligned("widening a column at the bottom");
    ASSERT_TRUE(grid().horizontalScrollBar()->isVisible());
    toTheBottom();
    grid().horizontalScrollBar()->setValue(grid().horizontalScrollBar()->maximum());
    expectAligned("scrolling to the bottom right");
    // The kept view must follow a wider date column.
    grid().setColumnWidth(0, 140);
    expectAligned("widening the date column");
    // Sorting reorders the shared model's rows, so both views must show the new order.
    grid().sortByColumn(1, Qt::DescendingOrder);
    expectAligned("sorting");
    click("按钮表格刷新");
    expectAligned("a refill");
    // Narrowing column 6 again removes the horizontal scroll bar, and the viewport grows taller.
    grid().setColumnWidth(6, 80);
    expectAligned("narrowing the column again");
    toTheBottom();
    // Picking December 2025 while scrolled to the bottom of the whole log shrinks the scroll range
    // under the current value.
    choose("组合框表格年份", "2025");
    choose("组合框表格月份", "12月");
    expectAligned("a fill of fewer rows");
    // The grid is made 50 pixels lower, so fewer rows fit in its viewport.
    grid().resize(grid().width(), grid().height() - 50);
    toTheBottom();
    expectAligned("a lower grid");
}

// A window 700 pixels wide scrolls the page sideways, and the grid with
// it: the date column comes along to the left edge of the page in view,
// with its rows where the grid has them, and goes back when the page does.
TEST_F(LogGridTest, DateColumnStaysInViewWhenANarrowWindowScrollsThePage) {
    startUnlocked("pw", kTwoYears);
    // The window is fitted into a rectangle narrow enough that the grid page needs a sideways
    // scroll bar.
    window_->fitInto(QRect(0, 0, 700 + 16, 600));
    showGridPage();
    choose("组合框表格年份", "全部");
    // The current tab page is a QScrollArea; a failed cast gives null and stops the test at the
    // next line.
    auto* page = qobject_cast<QScrollArea*>(control<QTabWidget>("高级选择夹1").currentWidget());
    ASSERT_TRUE(page);
    QScrollBar& sideways = *page->horizontalScrollBar();
    ASSERT_TRUE(sideways.isVisible());
    // The kept column's x in the window before scrolling; being equal after scrolling means it
    // moved across the page by the scrolled amount.
    const int atRest = dates().mapTo(window_.get(), QPoint(0, 0)).x();

    sideways.setValue(sideways.maximum());
    QCoreApplication::processEvents();
    // Scrolling by more than 100 pixels, the date column's width, would take an unmoved column
    // fully out of view.
    ASSERT_GT(sideways.value(), 100) << "the page scrolled by more than the date column";
    const QPoint kept = dates().viewport()->mapTo(page->viewport(), QPoint(0, 0));
    EXPECT_GE(kept.x(), 0);
    // Up to 2 pixels right of the left edge of the page's viewport is accepted.
    EXPECT_LE(kept.x(), 2) << "at the left edge of the page in view";
    EXPECT_EQ(dates().mapTo(window_.get(), QPoint(0, 0)).x(), atRest);
    EXPECT_EQ(dates().viewport()->mapTo(window_.get(), QPoint(0, 0)).y(),
              grid().viewport()->mapTo(window_.get(), QPoint(0, 0)).y());
    // At y 5 both views show the same row.
    EXPECT_EQ(dates().rowAt(5), grid().rowAt(5));

    sideways.setValue(0);
    QCoreApplication::processEvents();
    // Once the page is scrolled back to 0, the kept viewport lines up with the grid's viewport
    // again.
    EXPECT_EQ(dates().viewport()->mapTo(window_.get(), QPoint(0, 0)).x(),
              grid().viewport()->mapTo(window_.get(), QPoint(0, 0)).x());
}

// One record, 26 for just over a screenful, 72, and 10950 days (30 × 365) for a large model.
INSTANTIATE_TEST_SUITE_P(LogGrid, DateColumn,
                         ::testing::Values(AlignmentCase{"OneRecord", 1},
                                           AlignmentCase{"JustOverAScreen", 26},
                                           AlignmentCase{"SeventyTwoRecords", 72},
                                           AlignmentCase{"ThirtyYears", 10950}),
                         CaseName());

}  // namespace
}  // namespace paylog
