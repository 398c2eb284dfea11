#pragma once
// Page "工资计算": the wage items (wage_boxes.h), the figures of a run with
// the tax rule, the month's limits and holidays, the buttons below the
// boxes and the month progress bar. The group of the log's operations sits
// on it too; the window builds that into the room the page leaves.

#include <array>
#include <functional>

#include "app/kit/page_placer.h"
#include "app/pay_page/wage_boxes.h"
#include "core/date_time.h"
#include "pay/pay.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace paylog {

// The month's limits, overtime so far, holidays and swapped working days,
// beside the figures.
struct MonthLabels {
    QLabel* g1Limit = nullptr;
    QLabel* g2Limit = nullptr;
    QLabel* g3Limit = nullptr;
    QLabel* totalLimit = nullptr;
    QLabel* overtimeSoFar = nullptr;
    QLabel* holidays = nullptr;
    QLabel* arrangement = nullptr;  // the month's swapped working days
};

struct PayPage {
    std::array<QLabel*, kPayFigureCount> figures{};  // by PayFigure
    QLabel* taxRule = nullptr;  // beside the tax: the rule it was worked out by
    // Under the tax: which earlier months of the year the cumulative
    // withholding took to be like this one.
    QLabel* assumedMonths = nullptr;
    MonthLabels month;
    QPushButton* importLast = nullptr;  // 导入最后一次输入的数据
    QPushButton* saveMonth = nullptr;   // 保存本月工资: into the pay history
    QPushButton* compute = nullptr;     // 结果输出
    QScrollBar* monthProgress = nullptr;
};

// The group placed in the page's room for it, as (page, rect in the page's
// coordinates); made between the figures and the buttons, so that Tab
// reaches it after the boxes and before 结果输出.
using GroupBuilder = std::function<void(QWidget* page, QRect rect)>;

// The page's wage boxes go into `wages`.
PayPage buildPayPage(const PagePlacer& placer, WageBoxes& wages, const GroupBuilder& addLogGroup);

// The month's labels for `day`. The overtime line names `totalsMonth`, the
// month whose totals were last read from the log, and adds up the three
// overtime inputs as they stand (the user may have typed over the totals).
void showMonthLabels(const MonthLabels& labels, DateTime day, int32_t totalsMonth,
                     const PayInputs& inputs);
// The month of `day`'s holidays into their label.
void showHolidays(const MonthLabels& labels, DateTime day);

// Every figure of `result`, with the rule it used beside the tax.
void showPay(const PayPage& page, const PayResult& result);

}  // namespace paylog
