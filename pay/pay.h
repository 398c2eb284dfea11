#pragma once
// The month's pay from the calculator's inputs: a pure function from the
// inputs' texts to the figures the pay page shows.

#include <array>
#include <cstdint>

#include "core/text.h"
#include "pay/saved_month.h"
#include "pay/tax_method.h"

namespace paylog {

// The calculator's inputs. The first four make up the base wage, from which
// every rate follows.
enum PayInput : int {
    kNormalWage,            // wage for the month's normal working hours
    kPostAllowance,         // assessment post allowance
    kPositionAllowance,     // position allowance
    kRegionalAllowance,     // regional allowance
    kWorkingDays,           // normal working days of the month
    kG1Hours,               // overtime hours on working days (1.5 times)
    kG2Hours,               // overtime hours on rest days (2 times)
    kG3Hours,               // overtime hours on statutory holidays (3 times)
    kPersonalLeaveHours,    // personal-leave hours
    kSickLeaveHours,        // sick-leave hours
    kSickLeaveFactor,       // share of the hourly rate deducted per sick-leave hour
    kAbsenceHours,          // absence hours
    kNightAllowance,        // night-shift allowance
    kSpecialPostAllowance,  // special post allowance
    kSkillAllowance,        // skill allowance
    kHousingFund,           // housing fund withheld
    kSocialInsurance,       // social insurance withheld
    kMeals,                 // meals withheld
    kLodging,               // lodging withheld
    kOtherDeductions,       // other deductions
    kOtherAdditions,        // other additions
    kPayInputCount
};

using PayInputs = std::array<Text, kPayInputCount>;  // GBK texts, read as numbers

// The figures of a run, in the order the pay page writes them: the tax and
// the figures up to the gross pay first, then the net pay and the rates.
enum PayFigure : int {
    kIncomeTax,               // rounded to the cent, the amount withheld
    kG1Pay,                   // overtime pay at 1.5 times
    kG2Pay,                   // at 2 times
    kG3Pay,                   // at 3 times
    kOvertimePayTotal,        // the three together
    kPersonalLeaveDeduction,  // personal-leave hours at the hourly rate
    kSickLeaveDeduction,      // sick-leave hours at the rate times the factor
    kAbsenceDeduction,        // absence hours at the hourly rate
    kHourlyRate,              // the normal hourly rate, rounded to the cent
    kEightHourPay,            // a normal day of 8 hours
    kTenHourPay,              // 8 normal hours and 2 at the G1 rate
    kGrossPay,                // 应发工资
    kNetPay,                  // 实发工资
    kG1HourlyRate,            // rounded to the cent
    kG2HourlyRate,            // rounded to the cent
    kG3HourlyRate,            // rounded to the cent
    kRestDayEightHourPay,     // 8 hours at the G2 rate
    kRestDayTenHourPay,       // 10 hours at the G2 rate
    kHolidayEightHourPay,     // 8 hours at the G3 rate
    kHolidayTenHourPay,       // 10 hours at the G3 rate
    kMinuteRate,              // the normal rate per minute
    kRestDayMinuteRate,       // the G2 rate per minute
    kHolidayMinuteRate,       // the G3 rate per minute
    kSecondRate,              // the normal rate per second
    kRestDaySecondRate,       // the G2 rate per second
    kHolidaySecondRate,       // the G3 rate per second
    kPayFigureCount
};

// Year and month choose the rule (by the law in force then, unless one rule
// is chosen for every month) and name the month to save. The special
// deduction, the saved months and the first month only change the tax of
// the cumulative method.
struct TaxChoice {
    TaxMethodChoice method = TaxMethodChoice::LawInForce;
    Text monthlySpecialDeduction;  // text of its edit box, read as a number
    int32_t month = 1;             // month of the year being paid (1..12)
    int32_t year = 0;              // year being paid
    // The saved rows the cumulative method takes the year's earlier months
    // from (rows of other years are ignored); without any, every earlier
    // month is taken to be like this one.
    std::span<const SavedMonth> savedMonths{};
    // The year's first month with this employer: earlier months do not count.
    int32_t firstMonth = 1;
};

struct PayModuleValues {
    double baseWage = 0, hourlyRate = 0, g1Pay = 0, g2Pay = 0, g3Pay = 0, overtimePayTotal = 0,
           grossPay = 0;
};

struct PayResult {
    PayModuleValues values;
    std::array<double, kPayFigureCount> figures{};
    // The figures to save for the year and month being paid, with the rule
    // the tax was worked out by.
    SavedMonth month;
    // Under the tax label with the cumulative method: which earlier months
    // were taken to be like this one ("1–3月按本月数额估算"); empty otherwise.
    Text assumedMonthsNote;
};

// Reads every input afresh (a text that is not a number counts as 0) and
// computes every figure; nothing is validated, so zero working days show as
// infinite rates and undefined amounts rather than an error.
PayResult computePayFigures(const PayInputs& inputs, const TaxChoice& tax = {});

}  // namespace paylog
