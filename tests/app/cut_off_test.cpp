// Every text of the window as the user sees it: nothing cut off, in the
// interface font and at double scale.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <limits>
#include <vector>

#include "app/kit/fitting_label.h"
#include "app/kit/number_edit.h"
#include "app/kit/qt_text.h"
#include "app/pay_page/pay_figure_labels.h"
#include "app/pay_page/wage_items.h"
#include "calendar/arrangement_texts.h"
#include "calendar/date_selection.h"
#include "core/number_text.h"
#include "layout_fixture.h"
#include "log/year_statistics.h"

namespace paylog {
namespace {

bool isUnit(const QString& line) {
    const QString t = line.trimmed();
    return t == QString::fromUtf8("元") || t == QString::fromUtf8("小时") ||
           t == QString::fromUtf8("小时。");
}

bool endsAtABreak(const QString& line) {
    return !line.isEmpty() && QString::fromUtf8(" :：，,、。；;\n").contains(line.back());
}

// What the whole window holds, counted so that a loop over the controls of
// a kind cannot pass on none: labels the program never rewrites, labels it
// writes (FittingLabel), and buttons of every kind.
constexpr qsizetype kCaptionCount = 33;
constexpr qsizetype kFittingLabelCount = 45;
constexpr qsizetype kButtonCount = 42;

class CutOffTest : public LayoutTest {
  protected:
    // Every caption (a label the program never rewrites) within its label,
    // in the real interface font.
    void expectCaptionsShowWhole() const {
        int captions = 0;
        for (const QLabel* label : window_->findChildren<QLabel*>()) {
            // The date popup's legend is checked with the popup.
            if (qobject_cast<const FittingLabel*>(label) || label->window() != window_.get())
                continue;
            ++captions;
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed =
                label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
            EXPECT_LE(needed.width(), label->contentsRect().width())
                << label->objectName().toStdString();
            // A one-line label may be lower than the font's line; its glyphs still show.
            if (label->wordWrap()) {
                EXPECT_LE(needed.height(), label->contentsRect().height())
                    << label->objectName().toStdString();
            }
        }
        EXPECT_EQ(captions, kCaptionCount);
    }

    // `text` shows whole in `label`: every character on lines within the
    // label, at a readable size, lines broken only between words, no unit
    // alone on a line.
    static void expectShowsWhole(FittingLabel& label, const QString& text) {
        SCOPED_TRACE(label.objectName().toStdString() + ": " + text.toStdString());
        label.setText(text);
        const FittingLabel::Shown shown = label.shown();
        EXPECT_FALSE(shown.cutShort);
        EXPECT_GE(shown.font.pixelSize(), FittingLabel::kSmallestPixelSize);
        EXPECT_EQ(shown.lines.join(QString()), text);
        const QFontMetrics metrics(shown.font);
        const QRect room = label.contentsRect();
        if (shown.lines.size() > 1) {
            EXPECT_LE(shown.lines.size() * metrics.lineSpacing(), room.height());
        }
        for (qsizetype i = 0; i < shown.lines.size(); ++i) {
            const QString& line = shown.lines[i];
            EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), room.width())
                << line.toStdString();
            EXPECT_FALSE(isUnit(line)) << line.toStdString();
            if (i + 1 < shown.lines.size()) {
                EXPECT_TRUE(endsAtABreak(line)) << line.toStdString();
            }
        }
    }

    FittingLabel& label(const char* name) const { return control<FittingLabel>(name); }
};

TEST_F(CutOffTest, FirstViewShowsEveryTextWhole) {
    expectCaptionsShowWhole();
    const QList<FittingLabel*> written = window_->findChildren<FittingLabel*>();
    EXPECT_EQ(written.size(), kFittingLabelCount);
    for (FittingLabel* label : written) expectShowsWhole(*label, label->text());

    const QList<QAbstractButton*> buttons = window_->findChildren<QAbstractButton*>();
    EXPECT_EQ(buttons.size(), kButtonCount);
    for (const QAbstractButton* button : buttons) {
        const std::string name = button->objectName().toStdString();
        if (qobject_cast<const QRadioButton*>(button) || qobject_cast<const QCheckBox*>(button)) {
            EXPECT_LE(button->sizeHint().width(), button->width()) << name;
        } else if (qobject_cast<const QPushButton*>(button)) {
            const QRect needed = button->fontMetrics().boundingRect(
                button->rect(), Qt::AlignCenter | Qt::TextWordWrap, button->text());
            EXPECT_TRUE(button->rect().contains(needed)) << name;
        }
    }
}

// The figures of an ordinary busy month, rates of 13 digits and a date of
// two-digit month and day show whole in the interface font itself.
TEST_F(CutOffTest, FiguresOfABusyMonthShowWholeAtFullSize) {
    for (const auto& [name, text] : {std::pair{"编辑框正常工作时间工资", "3000"},
                                     {"编辑框1加班小时数", "20"},
                                     {"编辑框2加班小时数", "16"},
                                     {"编辑框3加班小时数", "8"},
                                     {"编辑框病假时数", "8"},
                                     {"编辑框住房公积金代扣", "120"}})
        control<QLineEdit>(name).setText(text);
    QTest::mouseClick(&control<QPushButton>("按钮结果输出"), Qt::LeftButton);
    label("标签当前统计到的加班日期").setText(QString::fromUtf8("当前加班统计到：2028年12月28日"));
    label("标签表格合计")
        .setText(QString::fromUtf8("2028年12月合计：G1 1000小时，G2 1000小时，G3 1000小时，"
                                   "事假 1000小时，病假 1000小时，旷工 1000小时，夜班 31次"));
    for (FittingLabel* written : window_->findChildren<FittingLabel*>()) {
        expectShowsWhole(*written, written->text());
        EXPECT_EQ(written->shown().font.pixelSize(), written->font().pixelSize())
            << written->objectName().toStdString() << ": " << written->text().toStdString();
    }
}

// The longest numbers the program writes: 13 digits in the exponent form,
// the largest exponent, the most zeros after the point, a value of no number.
std::vector<double> longestNumbers() {
    volatile double zero = 0;
    return {8.620689825638e17,
            -std::numeric_limits<double>::max(),
            -1.234567890123e-100,
            -0.0001234567890123,
            -1234567890123,
            zero / zero,
            -std::numeric_limits<double>::infinity()};
}

TEST_F(CutOffTest, EveryFigureShowsTheLongestNumbersWhole) {
    QStringList written;
    for (const PayFigureLabel& row : payFigureLabels())
        for (const double value : longestNumbers()) {
            const QString text = toQString(payFigureText(row, value));
            expectShowsWhole(label(row.label), text);
            written << text;
        }
    // The forms the rules give, among them those seen running into the next column.
    EXPECT_TRUE(written.contains(QString::fromUtf8("G1工资：8.620689825638e+017元")));
    EXPECT_TRUE(written.contains(QString::fromUtf8("G1工资：-1.#IND元")));
    EXPECT_TRUE(written.contains(QString::fromUtf8("节假日10小时薪资：-1.797693134862e+308元")));
}

// A January of five holidays (元旦 and four days of 春节), the longest
// overtime sums, each year's longest list of swapped working days and a year
// without an arrangement.
TEST_F(CutOffTest, MonthLabelsShowTheirLongestTextsWhole) {
    const DateTime fiveHolidays = makeDateTime(2028, 1, 15, 0, 0, 0);
    EXPECT_EQ(utf8(holidayLabelText(fiveHolidays)),
              "本月法定节假日有：元旦 除夕 春节 正月初二 正月初三 ");
    std::vector<MonthLabelTexts> months;
    for (const double value : longestNumbers()) {
        const Text hours = numberToText(value);
        months.push_back(monthLabelTexts(fiveHolidays, "12", hours, hours, "0"));
    }
    Text longestArrangement;
    for (int year = 2008; year <= 2026; ++year)
        for (int month = 1; month <= 12; ++month) {
            const Text text = arrangementLabelText(makeDateTime(year, month, 1, 0, 0, 0));
            if (text.size() > longestArrangement.size()) longestArrangement = text;
        }
    EXPECT_GE(splitText(longestArrangement, "、"_gbk).size(), 3u) << utf8(longestArrangement);
    for (const MonthLabelTexts& texts : months) {
        expectShowsWhole(label("标签本月G1最多小时数"), toQString(texts.g1Limit));
        expectShowsWhole(label("标签本月G2最多小时数"), toQString(texts.g2Limit));
        expectShowsWhole(label("标签本月G3最多小时数"), toQString(texts.g3Limit));
        expectShowsWhole(label("标签本月最多加班小时数"), toQString(texts.totalLimit));
        expectShowsWhole(label("标签本月已加班"), toQString(texts.overtimeSoFar));
        expectShowsWhole(label("标签本月节假日"), toQString(texts.holidays));
    }
    expectShowsWhole(label("标签本月调休上班"), toQString(longestArrangement));
    expectShowsWhole(label("标签本月调休上班"),
                     toQString(arrangementLabelText(makeDateTime(2040, 1, 1, 0, 0, 0))));
    for (const char* reached :
         {"当前加班统计到：9999年12月28日", "加班记录无法读取，本月加班未统计！",
          "当前未加班或未记录加班！！！"})
        expectShowsWhole(label("标签当前统计到的加班日期"), QString::fromUtf8(reached));
}

// The statistics lines of a year of four-digit sums, negative corrections
// and fractions of an hour in the averages show whole.
TEST_F(CutOffTest, YearStatisticsShowWholeForTheLargestYear) {
    std::vector<LogRecord> days;
    for (int32_t month = 1; month <= 12; ++month) {
        LogRecord day;
        day.date = makeDateTime(2028, month, 28);
        day.g1 = month == 1 ? -999 : 999;
        day.g2 = day.g3 = day.personalLeave = day.sickLeave = day.absence = 999 + month;
        day.nightShift = 31;
        days.push_back(day);
    }
    days.pop_back();
    const YearStatistics year = yearStatistics(days, 2028);
    expectShowsWhole(label("标签统计全年合计"), toQString(yearTotalsText(year)));
    expectShowsWhole(label("标签统计月平均"), toQString(monthlyAveragesText(year)));
    expectShowsWhole(label("标签统计加班最多"), toQString(busiestMonthText(year)));
}

// A text longer than any the program writes is cut short at the smallest
// size, and its tooltip shows it whole.
TEST_F(CutOffTest, TooLongATextIsCutShortWithItsWholeTextInTheTooltip) {
    FittingLabel& limit = label("标签本月G1最多小时数");
    const QString text =
        QString::fromUtf8("本月G1最多时数：") + QString(40, u'8') + QString::fromUtf8("小时");
    limit.setText(text);
    const FittingLabel::Shown shown = limit.shown();
    ASSERT_TRUE(shown.cutShort);
    ASSERT_EQ(shown.lines.size(), 1);
    EXPECT_EQ(shown.font.pixelSize(), FittingLabel::kSmallestPixelSize);
    EXPECT_TRUE(shown.lines[0].endsWith(QChar(0x2026))) << shown.lines[0].toStdString();
    EXPECT_LE(QFontMetrics(shown.font).horizontalAdvance(shown.lines[0]),
              limit.contentsRect().width());

    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), limit.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&limit, &help);
    EXPECT_EQ(QToolTip::text(), text);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    limit.setText(QString::fromUtf8("本月G1最多时数：38小时"));
    QApplication::sendEvent(&limit, &help);
    EXPECT_FALSE(QToolTip::isVisible()) << "a text shown whole needs no tooltip";
}

// Ten characters, as many as a box takes from the keyboard, show whole: the
// text does not scroll when the cursor goes from its start to its end.
TEST_F(CutOffTest, TenCharactersShowWholeInEveryAmountBox) {
    const QList<NumberEdit*> boxes = window_->findChildren<NumberEdit*>();
    // The wage items that take numbers, and the tax year's bonus.
    const auto numberItems =
        std::count_if(wageItems().begin(), wageItems().end(),
                      [](const WageItem& item) { return item.kind == WageBoxKind::Number; });
    EXPECT_EQ(boxes.size(), numberItems + 1);
    for (NumberEdit* box : boxes)
        for (const QString text : {"8888888888", "-888888.88"}) {
            box->setText(text);
            box->setCursorPosition(0);
            box->repaint();
            const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            box->setCursorPosition(int(text.size()));
            box->repaint();
            const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            EXPECT_GE(end - start, box->fontMetrics().horizontalAdvance(text) - 1)
                << box->objectName().toStdString() << " " << text.toStdString();
        }
}

// On page 设置 each caption ends where its box begins, and the boxes stand
// in one column.
}  // namespace
}  // namespace paylog
