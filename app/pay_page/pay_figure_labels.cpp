#include "app/pay_page/pay_figure_labels.h"

#include "core/number_text.h"

namespace paylog {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kPink(255, 80, 128);

// The middle column at x 264, 181 × 15; the right one at 448, 192 × 15 (181
// at first), reaching to 8 pixels before 分组框1, so that its longest texts
// still show whole at the smallest font.
QRect middle(int y) { return {264, y, 181, 15}; }
QRect right(int y) { return {448, y, 192, 15}; }
// Inside 分组框2: a rate shows up to 13 digits, more than one line of the
// group holds, so each label takes two lines.
QRect rates(int y) { return {8, y, 183, 38}; }

}  // namespace

const std::array<PayFigureLabel, kPayFigureCount>& payFigureLabels() {
    // clang-format off
    static const std::array<PayFigureLabel, kPayFigureCount> kLabels{{
        {kIncomeTax, "标签个人所得税代扣", "个人所得税代扣:", middle(296), false, "个人所得税代扣", kBlack, false},
        {kG1Pay, "标签G1工资", "G1工资：", middle(40), false, nullptr, kBlack, false},
        {kG2Pay, "标签G2工资", "G2工资：", middle(72), false, nullptr, kBlack, false},
        {kG3Pay, "标签G3工资", "G3工资：", middle(104), false, nullptr, kBlack, false},
        {kOvertimePayTotal, "标签加班费总和", "加班费总和：", middle(136), false, nullptr, kBlack, false},
        {kPersonalLeaveDeduction, "标签事假减项", "事假减项：", middle(168), false, nullptr, kBlack, false},
        {kSickLeaveDeduction, "标签病假减项", "病假减项：", middle(200), false, nullptr, kBlack, false},
        {kAbsenceDeduction, "标签旷工减项", "旷工减项：", middle(232), false, nullptr, kBlack, false},
        {kHourlyRate, "标签正常班时薪", "时薪：", right(40), false, nullptr, kBlack, false},
        {kEightHourPay, "标签正常8小时薪资", "8小时日薪：", right(72), false, nullptr, kBlack, false},
        {kTenHourPay, "标签正常10小时薪资", "10小时日薪：", right(104), false, "标签正常10小时工资", kBlack, false},
        {kGrossPay, "标签应发工资", "应发工资：", middle(264), false, nullptr, kPink, false},
        {kNetPay, "标签实发工资", "实发工资：", middle(328), false, nullptr, kPink, false},
        {kG1HourlyRate, "标签G1时薪", "G1时薪：", right(136), false, nullptr, kBlack, false},
        {kG2HourlyRate, "标签G2时薪", "G2时薪：", right(168), false, nullptr, kBlack, false},
        {kG3HourlyRate, "标签G3时薪", "节假日时薪：", right(264), false, nullptr, kBlack, false},
        {kRestDayEightHourPay, "标签周六日8小时薪资", "周六日8小时薪资：", right(200), false, nullptr, kBlack, false},
        {kRestDayTenHourPay, "标签周六日10小时薪资", "周六日10小时薪资：", right(232), false, nullptr, kBlack, false},
        {kHolidayEightHourPay, "标签节假日8小时薪资", "节假日8小时薪资：", right(296), false, nullptr, kBlack, false},
        {kHolidayTenHourPay, "标签节假日10小时薪资", "节假日10小时薪资：", right(328), false, nullptr, kBlack, false},
        {kMinuteRate, "标签正常工作日每分钟薪资", "正常工作日每分种薪资:", rates(24), true, "正常工作日每分钟薪资", kBlack, true},
        {kRestDayMinuteRate, "标签周六日每分钟薪资", "周六日每分种薪资:", rates(64), true, "周六日每分钟薪资", kBlack, true},
        {kHolidayMinuteRate, "标签节假日每分钟薪资", "节假日每分种薪资:", rates(104), true, "节假日每分钟薪资", kBlack, true},
        {kSecondRate, "标签正常工作日每秒钟薪资", "正常工作日每秒种薪资:", rates(144), true, "正常工作日每秒钟薪资", kBlack, true},
        {kRestDaySecondRate, "标签周六日每秒钟薪资", "周六日每秒种薪资:", rates(184), true, "周六日每秒钟薪资", kBlack, true},
        {kHolidaySecondRate, "标签节假日每秒钟薪资", "节假日每秒种薪资:", rates(224), true, "节假日每秒钟薪资", kBlack, true},
    }};
    // clang-format on
    return kLabels;
}

Text payFigureText(const PayFigureLabel& label, double value) {
    const Text& kYuan = "元"_gbk;
    return joinTexts({gbk(label.prefix), numberToText(value), kYuan});
}

}  // namespace paylog
