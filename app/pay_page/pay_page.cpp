#include "app/pay_page/pay_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "app/kit/fitting_label.h"
#include "app/kit/qt_text.h"
#include "app/kit/tax_method_names.h"
#include "app/pay_page/pay_figure_labels.h"
#include "calendar/date_selection.h"
#include "core/number_text.h"

namespace paylog {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kSkyBlue(0, 136, 255);
const QColor kGrey(96, 96, 96);

// Until the first calculation each label shows its own name, unless given
// another initial text. A label of two lines fills them from the top.
QLabel* addLabel(QWidget* parent, const char* name, const char* initialText, QRect rect,
                 QColor colour, bool wraps) {
    auto* label =
        newLabel<FittingLabel>(parent, name, initialText ? initialText : name, rect, colour);
    if (wraps) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The month's limits, overtime so far, holidays and swapped working days, in
// blue beside the figures. A month with five holidays needs more than the
// room beside 分组框2: the list goes on in a second line instead of running
// under it.
MonthLabels addMonthLabels(const PagePlacer& placer) {
    QWidget* page = placer.page();
    const auto add = [&](const char* name, const char* initialText, QRect rect, QColor colour,
                         bool wraps = false) {
        return addLabel(page, name, initialText, placer.onPage(rect), colour, wraps);
    };
    MonthLabels month;
    month.g1Limit = add("标签本月G1最多小时数", nullptr, {264, 392, 171, 15}, kBlue);
    month.g2Limit = add("标签本月G2最多小时数", nullptr, {264, 424, 171, 15}, kBlue);
    month.g3Limit = add("标签本月G3最多小时数", nullptr, {264, 456, 171, 15}, kBlue);
    month.totalLimit = add("标签本月最多加班小时数", nullptr, {264, 489, 171, 15}, kBlue);
    month.overtimeSoFar = add("标签本月已加班", "本月已加班", {264, 520, 171, 15}, kSkyBlue);
    month.holidays = add("标签本月节假日", nullptr, {264, 550, 171, 36}, kSkyBlue, true);
    // Below the holidays, in the room left above the progress bar: the
    // longest list of a year's arrangement takes two lines.
    month.arrangement = add("标签本月调休上班", "", {264, 592, 171, 36}, kSkyBlue, true);
    return month;
}

}  // namespace

PayPage buildPayPage(const PagePlacer& placer, WageBoxes& wages, const GroupBuilder& addLogGroup) {
    QWidget* page = placer.page();
    PayPage pay;
    const std::vector<QLineEdit*> boxes = addWageItems(placer, WagePage::Pay, kPayColumn, wages);

    auto* rates = newControl<QGroupBox>(page, "分组框2", "以下内容不保证100%正确！",
                                        placer.onPage({436, 360, 195, 271}));
    for (const PayFigureLabel& row : payFigureLabels()) {
        const bool inGroup = inRatesGroup(row);
        const QRect rect = inGroup ? figureRect(row) : placer.onPage(figureRect(row));
        pay.figures[row.figure] =
            addLabel(inGroup ? rates : page, row.label, row.initialText, rect, row.colour, inGroup);
    }
    // The rule the tax was worked out by, in the room between the gross pay
    // and the tax, nearer the tax and smaller, as a note to it; the tax's own
    // label keeps its whole width for the longest numbers.
    pay.taxRule =
        addLabel(page, "标签个税计税方法", "", placer.onPage({264, 282, 181, 14}), kGrey, false);
    setFontPixelSize(pay.taxRule, 11);
    // In the room between the tax and the net pay below it.
    pay.assumedMonths =
        addLabel(page, "标签个税估算月份", "", placer.onPage({264, 312, 181, 15}), kGrey, false);
    pay.month = addMonthLabels(placer);
    addLogGroup(page, placer.onPage({648, 48, 216, 424}));

    pay.importLast =
        newButton(page, "按钮导入", "导入最后一次输入的数据", placer.onPage({24, 656, 168, 24}));
    // Beside the import, below the figures it keeps.
    pay.saveMonth =
        newButton(page, "按钮保存本月工资", "保存本月工资", placer.onPage({208, 656, 120, 24}));
    pay.compute = newButton(page, "按钮结果输出", "结果输出", placer.onPage({656, 496, 208, 184}));
    setFontPixelSize(pay.compute, 24);
    // Tab goes column by column: down the boxes to the two buttons below
    // them, then through the log group to 结果输出 below it.
    QWidget::setTabOrder(boxes.back(), pay.importLast);
    QWidget::setTabOrder(pay.importLast, pay.saveMonth);

    // Ends at the page's right edge so that both arrow buttons stay visible.
    pay.monthProgress = new QScrollBar(Qt::Horizontal, page);
    pay.monthProgress->setObjectName(formName("进度条1"));
    pay.monthProgress->setGeometry(
        placer.onPage({0, 688, std::min(912, placer.pageArea().right() + 1), 16}));
    pay.monthProgress->setRange(0, 100);
    pay.monthProgress->setValue(30);
    pay.monthProgress->setAccessibleName(formName("本月进度"));
    return pay;
}

void showMonthLabels(const MonthLabels& labels, DateTime day, int32_t totalsMonth,
                     const PayInputs& inputs) {
    const MonthLabelTexts texts = monthLabelTexts(day, intToText(totalsMonth), inputs[kG1Hours],
                                                  inputs[kG2Hours], inputs[kG3Hours]);
    setText(*labels.g1Limit, texts.g1Limit);
    setText(*labels.g2Limit, texts.g2Limit);
    setText(*labels.overtimeSoFar, texts.overtimeSoFar);
    setText(*labels.g3Limit, texts.g3Limit);
    setText(*labels.totalLimit, texts.totalLimit);
    setText(*labels.holidays, texts.holidays);
    setText(*labels.arrangement, texts.arrangement);
}

void showHolidays(const MonthLabels& labels, DateTime day) {
    setText(*labels.holidays, holidayLabelText(day));
}

void showPay(const PayPage& page, const PayResult& result) {
    for (const PayFigureLabel& label : payFigureLabels())
        setText(*page.figures[label.figure], payFigureText(label, result.figures[label.figure]));
    setText(*page.taxRule, taxMethodTag(result.month.taxMethod));
    setText(*page.assumedMonths, result.assumedMonthsNote);
}

}  // namespace paylog
