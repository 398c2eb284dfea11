// Page "统计": the chosen year read from the log when the page comes into
// view, a column of bars per month (none for a month without records), the
// year's lines under the chart, a month's figures on hover, and another year
// chosen.

#include <QComboBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolTip>

#include "app/stats/month_bars_chart.h"
#include "log_window_fixture.h"

namespace paylog {
namespace {

class StatsPageTest : public LogWindowTest {
  protected:
    void showStatsPage() {
        window_->show();
        control<QTabWidget>("高级选择夹1").setCurrentIndex(4);
        QCoreApplication::processEvents();
    }
    MonthBarsChart& chart() const { return control<MonthBarsChart>("图表每月加班"); }
    QString tooltipOver(int32_t month) {
        const QRect plot = chart().plotArea();
        const QPoint at(plot.left() + (2 * month - 1) * plot.width() / (2 * kMonthsPerYear),
                        plot.center().y());
        QHelpEvent help(QEvent::ToolTip, at, chart().mapToGlobal(at));
        QCoreApplication::sendEvent(&chart(), &help);
        return QToolTip::text();
    }
};

const std::vector<SeedDay> kTwoYears{
    {makeDateTime(2012, 11, 5), LogField::G1, 3},
    {makeDateTime(2013, 3, 4), LogField::G1, 2},
    {makeDateTime(2013, 3, 9), LogField::G2, 10, "", 1},
    {makeDateTime(2013, 3, 11), LogField::SickLeave, 8},
    {makeDateTime(2013, 6, 12), LogField::G3, 24},
};

struct ScaleCase {
    int64_t tallest;  // hours of the highest stack
    int64_t step, top;
};

// The scale ends at the first round step at or above the tallest bar, in
// steps of 1, 2 or 5 times a power of ten, eight at most.
TEST(MonthBarsScaleTest, EndsJustAboveTheTallestBar) {
    for (const ScaleCase& c :
         {ScaleCase{0, 1, 1}, ScaleCase{7, 1, 7}, ScaleCase{9, 2, 10}, ScaleCase{24, 5, 25},
          ScaleCase{105, 20, 120}, ScaleCase{250, 50, 250}, ScaleCase{251, 50, 300},
          ScaleCase{1234, 200, 1400}}) {
        YearStatistics year;
        year.months[4].days = 1;
        year.months[4].sums.hours[std::size_t(EntryKind::G1)] = c.tallest;
        MonthBarsChart chart;
        chart.showYear(year);
        EXPECT_EQ(chart.scaleStep(), c.step) << c.tallest;
        EXPECT_EQ(chart.scaleTop(), c.top) << c.tallest;
    }
}

TEST_F(StatsPageTest, ShowsTheDateBoxYearWhenItComesIntoView) {
    startUnlocked("pw", kTwoYears);
    showStatsPage();
    EXPECT_EQ(text("组合框统计年份"), "2013");
    QComboBox& years = control<QComboBox>("组合框统计年份");
    ASSERT_EQ(years.count(), 2);
    EXPECT_EQ(years.itemText(0), "2012");

    EXPECT_EQ(text("标签统计全年合计"),
              "2013年合计：G1 2小时，G2 10小时，G3 24小时，事假 0小时，病假 8小时，旷工 0小时，"
              "夜班 1次");
    EXPECT_EQ(text("标签统计加班最多"), "加班最多的月份：6月，加班24小时");
    EXPECT_NE(text("标签统计月平均").find("有记录的2个月"), std::string::npos)
        << text("标签统计月平均");

    // March: G1 under G2, sick leave in the second column; April: nothing.
    const QRect g1 = chart().barOf(3, EntryKind::G1), g2 = chart().barOf(3, EntryKind::G2);
    ASSERT_FALSE(g1.isEmpty());
    ASSERT_FALSE(g2.isEmpty());
    EXPECT_EQ(g2.bottom() + 1, g1.top());
    EXPECT_GT(g2.height(), 4 * g1.height());
    const QRect sick = chart().barOf(3, EntryKind::SickLeave);
    EXPECT_GT(sick.left(), g1.right());
    EXPECT_EQ(sick.bottom(), g1.bottom());
    for (const EntryKind kind :
         {EntryKind::G1, EntryKind::G2, EntryKind::G3, EntryKind::PersonalLeave,
          EntryKind::SickLeave, EntryKind::Absence})
        EXPECT_TRUE(chart().barOf(4, kind).isEmpty());
    EXPECT_GE(chart().scaleTop(), 24);
    EXPECT_TRUE(chart().plotArea().contains(chart().barOf(6, EntryKind::G3)));

    EXPECT_EQ(tooltipOver(3), QString::fromUtf8("2013年3月：加班 12小时（G1 2，G2 10，G3 0）\n"
                                                "事假 0小时，病假 8小时，旷工 0小时，夜班 1次，"
                                                "记录 3天"));
    EXPECT_EQ(tooltipOver(4), QString::fromUtf8("2013年4月：没有记录"));
    QToolTip::hideText();
}

TEST_F(StatsPageTest, AnotherYearChosenIsReadFromTheLog) {
    startUnlocked("pw", kTwoYears);
    showStatsPage();
    QComboBox& years = control<QComboBox>("组合框统计年份");
    years.setCurrentIndex(years.findData(2012));
    QCoreApplication::processEvents();
    EXPECT_EQ(text("标签统计加班最多"), "加班最多的月份：11月，加班3小时");
    EXPECT_FALSE(chart().barOf(11, EntryKind::G1).isEmpty());
    EXPECT_TRUE(chart().barOf(3, EntryKind::G1).isEmpty());
    EXPECT_EQ(years.count(), 2) << "the same years offered";
    EXPECT_TRUE(dialogs_.messages.empty());
}

// An empty log shows the date box's year with nothing in it and no error.
TEST_F(StatsPageTest, EmptyLogShowsAnEmptyYear) {
    startUnlocked("pw");
    showStatsPage();
    EXPECT_EQ(text("组合框统计年份"), "2013");
    for (int32_t month = 1; month <= kMonthsPerYear; ++month)
        EXPECT_TRUE(chart().barOf(month, EntryKind::G1).isEmpty()) << month;
    EXPECT_TRUE(dialogs_.messages.empty());
}

}  // namespace
}  // namespace paylog
