/*
 * Holds the one table of the pay page's figure labels and derives three things from it: each
 * label's rectangle, the text it shows, and the figures' texts grouped by column. figureRect gives
 * Pay and HourAndDay labels page coordinates and Rates labels coordinates inside the group box.
 * payFigureColumns sorts pointers into the table by column and row, then fills one vector per
 * column with payFigureText's result. The table is a function-local static built on the first
 * call, so every caller sees the same entries and pointers into it stay valid.
 */
#include "app/pay_page/pay_figure_labels.h"

#include <algorithm>
#include <utility>

#include "core/number_text.h"

namespace paylog {
namespace {

// Every figure is black except the gross and net pay, which are pink.
const QColor kBlack(0, 0, 0);
const QColor kPink(255, 80, 128);

}  // namespace

// The middle column at x 264, 181 × 15, a row every 32 from y 40; the right
// one at 448, 192 × 15 (181 at first), reaching to 8 pixels before 分组框1,
// so that its longest texts still show whole at the smallest font. Inside
// 分组框2 a row every 40 from y 24: a rate shows up to 13 digits, more than
// one line of the group holds, so each label takes two lines.
QRect figureRect(const PayFigureLabel& label) {
    // Pay and HourAndDay return from inside the switch; Rates breaks out to the group-box
    // rectangle below. For example, Pay row 3 gives {264, 136, 181, 15}, and Rates row 2 gives {8,
    // 104, 183, 38}.
    switch (label.column) {
        case FigureColumn::Pay:
            return {264, 40 + 32 * label.row, 181, 15};
        case FigureColumn::HourAndDay:
            return {448, 40 + 32 * label.row, 192, 15};
        case FigureColumn::Rates:
            break;
    }
    // Any column value that no case returns for also lands here.
    return {8, 24 + 40 * label.row, 183, 38};
}

// Rows are only sort keys, never indexes, so a gap in a column's rows leaves no empty text. The
// Pay column gets 10 texts, HourAndDay 10 and Rates 6. kIncomeTax is first in the table but has
// row 8, so it ends up ninth in Pay, between the gross pay (row 7) and the net pay (row 9).
FigureColumns payFigureColumns(const PayResult& result) {
    std::vector<const PayFigureLabel*> labels;
    for (const PayFigureLabel& label : payFigureLabels()) labels.push_back(&label);
    // stable_sort keeps table order for two labels that share a column and row.
    std::stable_sort(labels.begin(), labels.end(), [](const auto* a, const auto* b) {
        return std::pair(a->column, a->row) < std::pair(b->column, b->row);
    });
    FigureColumns columns;
    for (const PayFigureLabel* label : labels)
        columns[static_cast<std::size_t>(label->column)].push_back(
            payFigureText(*label, result.figures[label->figure]));
    return columns;
}

// Entry f must describe figure f, because callers index this table by PayFigure. A new entry
// therefore goes at its PayFigure position, and its column and row, not that position, decide
// where it shows.
const std::array<PayFigureLabel, kPayFigureCount>& payFigureLabels() {
    using enum FigureColumn;
    // clang-format off
    static const std::array<PayFigureLabel, kPayFigureCount> kLabels{{
        {kIncomeTax, "标签个人所得税代扣", "个人所得税代扣:", Pay, 8, "个人所得税代扣", kBlack},
        {kG1Pay, "标签G1工资", "G1工资：", Pay, 0, nullptr, kBlack},
        {kG2Pay, "标签G2工资", "G2工资：", Pay, 1, nullptr, kBlack},
        {kG3Pay, "标签G3工资", "G3工资：", Pay, 2, nullptr, kBlack},
        {kOvertimePayTotal, "标签加班费总和", "加班费总和：", Pay, 3, nullptr, kBlack},
        {kPersonalLeaveDeduction, "标签事假减项", "事假减项：", Pay, 4, nullptr, kBlack},
        {kSickLeaveDeduction, "标签病假减项", "病假减项：", Pay, 5, nullptr, kBlack},
        {kAbsenceDeduction, "标签旷工减项", "旷工减项：", Pay, 6, nullptr, kBlack},
        {kHourlyRate, "标签正常班时薪", "时薪：", HourAndDay, 0, nullptr, kBlack},
        {kEightHourPay, "标签正常8小时薪资", "8小时日薪：", HourAndDay, 1, nullptr, kBlack},
        {kTenHourPay, "标签正常10小时薪资", "10小时日薪：", HourAndDay, 2, "标签正常10小时工资", kBlack},
        {kGrossPay, "标签应发工资", "应发工资：", Pay, 7, nullptr, kPink},
        {kNetPay, "标签实发工资", "实发工资：", Pay, 9, nullptr, kPink},
        {kG1HourlyRate, "标签G1时薪", "G1时薪：", HourAndDay, 3, nullptr, kBlack},
        {kG2HourlyRate, "标签G2时薪", "G2时薪：", HourAndDay, 4, nullptr, kBlack},
        {kG3HourlyRate, "标签G3时薪", "节假日时薪：", HourAndDay, 7, nullptr, kBlack},
        {kRestDayEightHourPay, "标签周六日8小时薪资", "周六日8小时薪资：", HourAndDay, 5, nullptr, kBlack},
        {kRestDayTenHourPay, "标签周六日10小时薪资", "周六日10小时薪资：", HourAndDay, 6, nullptr, kBlack},
        {kHolidayEightHourPay, "标签节假日8小时薪资", "节假日8小时薪资：", HourAndDay, 8, nullptr, kBlack},
        {kHolidayTenHourPay, "标签节假日10小时薪资", "节假日10小时薪资：", HourAndDay, 9, nullptr, kBlack},
        {kMinuteRate, "标签正常工作日每分钟薪资", "正常工作日每分种薪资:", Rates, 0, "正常工作日每分钟薪资", kBlack},
        {kRestDayMinuteRate, "标签周六日每分钟薪资", "周六日每分种薪资:", Rates, 1, "周六日每分钟薪资", kBlack},
        {kHolidayMinuteRate, "标签节假日每分钟薪资", "节假日每分种薪资:", Rates, 2, "节假日每分钟薪资", kBlack},
        {kSecondRate, "标签正常工作日每秒钟薪资", "正常工作日每秒种薪资:", Rates, 3, "正常工作日每秒钟薪资", kBlack},
        {kRestDaySecondRate, "标签周六日每秒钟薪资", "周六日每秒种薪资:", Rates, 4, "周六日每秒钟薪资", kBlack},
        {kHolidaySecondRate, "标签节假日每秒钟薪资", "节假日每秒种薪资:", Rates, 5, "节假日每秒钟薪资", kBlack},
    }};
    // clang-format on
    return kLabels;
}

// The prefix is converted from UTF-8 with gbk, then joined with the number in the program's own
// format and "元". For example, the G1 label gives "G1工资：", then the amount, then "元".
Text payFigureText(const PayFigureLabel& label, double value) {
    const Text& kYuan = "元"_gbk;
    return joinTexts({gbk(label.prefix), numberToText(value), kYuan});
}

}  // namespace paylog
