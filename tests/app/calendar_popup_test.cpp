// The date box's popup calendar: six week rows in sight, the neighbouring
// months' days grey, and the arrangement's three kinds of day marked, named
// in a legend and in each day's tooltip.

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTextCharFormat>

#include "window_fixture.h"

namespace paylog {
namespace {

class CalendarPopupTest : public WindowTest {
  protected:
    // Opens the popup on `day` with a click on the box's arrow.
    QCalendarWidget& openOn(QDate day) const {
        QDateEdit& date = control<QDateEdit>("日期框1");
        date.setDate(day);
        QTest::mouseClick(&date, Qt::LeftButton, {}, QPoint(date.width() - 4, date.height() / 2));
        QCalendarWidget& calendar = *date.calendarWidget();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(calendar.window()));
        return calendar;
    }

    static QTableView& daysOf(QCalendarWidget& calendar) {
        return *calendar.findChild<QTableView*>();
    }
};

TEST_F(CalendarPopupTest, AllSixWeekRowsShow) {
    QTableView& days = daysOf(openOn(QDate(2026, 2, 14)));
    const int rows = days.model()->rowCount();
    ASSERT_EQ(rows, 7) << "the weekday names and six weeks";
    for (int row = 0; row < rows; ++row)
        EXPECT_LE(days.rowViewportPosition(row) + days.rowHeight(row), days.viewport()->height())
            << row;
    EXPECT_GE(days.rowHeight(rows - 1), days.fontMetrics().height());
}

// The first row always ends the month before; the fourth is this month's.
TEST_F(CalendarPopupTest, NeighbouringMonthsDaysAreGrey) {
    const QAbstractItemModel& cells = *daysOf(openOn(QDate(2026, 2, 14))).model();
    const QModelIndex january = cells.index(1, 0);
    const QModelIndex february = cells.index(2, 2);  // a Tuesday or Wednesday
    EXPECT_GE(january.data().toInt(), 25);
    EXPECT_LE(february.data().toInt(), 28);
    const QColor grey = january.data(Qt::ForegroundRole).value<QColor>();
    const QColor black = february.data(Qt::ForegroundRole).value<QColor>();
    EXPECT_GT(grey.lightness(), black.lightness() + 60);
}

// February 2026: 16 to 19 statutory (the eve to the third day), 15 and 20 to
// 23 more rest days of the break, Saturdays 14 and 28 worked.
TEST_F(CalendarPopupTest, ArrangedDaysHaveThreeStylesNamedInTooltipsAndLegend) {
    QCalendarWidget& calendar = openOn(QDate(2026, 2, 14));
    const QTextCharFormat statutory = calendar.dateTextFormat(QDate(2026, 2, 17));
    const QTextCharFormat rest = calendar.dateTextFormat(QDate(2026, 2, 20));
    const QTextCharFormat worked = calendar.dateTextFormat(QDate(2026, 2, 14));
    EXPECT_EQ(statutory.toolTip(), QString::fromUtf8("春节 法定节假日"));
    EXPECT_EQ(rest.toolTip(), QString::fromUtf8("春节 调休休息"));
    EXPECT_EQ(worked.toolTip(), QString::fromUtf8("春节 调休上班"));
    const QColor backgrounds[] = {statutory.background().color(), rest.background().color(),
                                  worked.background().color()};
    EXPECT_NE(backgrounds[0], backgrounds[1]);
    EXPECT_NE(backgrounds[1], backgrounds[2]);
    EXPECT_NE(backgrounds[0], backgrounds[2]);
    EXPECT_TRUE(calendar.dateTextFormat(QDate(2026, 2, 24)).isEmpty()) << "an ordinary Tuesday";
    EXPECT_EQ(calendar.dateTextFormat(QDate(2026, 2, 28)).toolTip(), worked.toolTip());

    // The tooltip reaches the user through the calendar's days.
    const QAbstractItemModel& cells = *daysOf(calendar).model();
    QStringList tooltips;
    for (int row = 3; row < cells.rowCount(); ++row)
        for (int column = 0; column < cells.columnCount(); ++column)
            if (cells.index(row, column).data().toInt() == 17)
                tooltips << cells.index(row, column).data(Qt::ToolTipRole).toString();
    EXPECT_EQ(tooltips, QStringList{statutory.toolTip()});

    const QLabel& legend = control<QLabel>("日历图例");
    EXPECT_TRUE(legend.isVisible());
    EXPECT_LE(legend.sizeHint().width(), legend.width());
    for (const char* kind : {"法定节假日", "调休休息", "调休上班"})
        EXPECT_TRUE(legend.text().contains(QString::fromUtf8(kind))) << kind;
}

// Turning the page marks the new month and unmarks the old one; a year
// without an arrangement still shows its statutory days.
TEST_F(CalendarPopupTest, TurningThePageMarksThatMonth) {
    QCalendarWidget& calendar = openOn(QDate(2026, 2, 14));
    calendar.setCurrentPage(2024, 10);
    EXPECT_TRUE(calendar.dateTextFormat(QDate(2026, 2, 17)).isEmpty());
    EXPECT_EQ(calendar.dateTextFormat(QDate(2024, 10, 1)).toolTip(),
              QString::fromUtf8("国庆节 法定节假日"));
    EXPECT_EQ(calendar.dateTextFormat(QDate(2024, 10, 12)).toolTip(),
              QString::fromUtf8("国庆节 调休上班"));

    calendar.setCurrentPage(2030, 10);
    EXPECT_EQ(calendar.dateTextFormat(QDate(2030, 10, 1)).toolTip(),
              QString::fromUtf8("法定节假日"));
    EXPECT_TRUE(calendar.dateTextFormat(QDate(2030, 10, 4)).isEmpty());
}

}  // namespace
}  // namespace paylog
