#include "pay/pay.h"

#include <utility>

#include "core/extended_precision.h"
#include "core/number_text.h"
#include "pay/income_tax.h"
#include "pay/real_months_withholding.h"

namespace paylog {

namespace {

struct MonthlyTax {
    double tax;  // to the cent, the amount withheld
    Text assumedMonthsNote;
};

MonthlyTax monthlyTax(TaxMethod method, const TaxChoice& tax, const MonthTaxFigures& figures,
                      double insuranceDeduction) {
    switch (method) {
        case TaxMethod::CumulativeWithholding2019: {
            RealMonthsWithholding withholding = withholdingFromRealMonths(
                tax.year, tax.month, figures, tax.savedMonths, tax.firstMonth);
            return {withholding.tax, std::move(withholding.assumedMonthsNote)};
        }
        case TaxMethod::Table2018:
            return {
                incomeTax2018For(figures.grossPay, figures.housingFund, figures.socialInsurance),
                {}};
        case TaxMethod::Table2011:
            break;
    }
    return {roundNumber(incomeTaxFor(figures.grossPay, insuranceDeduction), 2), {}};
}

}  // namespace

PayResult computePayFigures(const PayInputs& inputs, const TaxChoice& tax) {
    const auto amount = [&inputs](PayInput box) { return textToNumber(inputs[box]); };

    PayResult result;
    PayModuleValues& v = result.values;
    v.baseWage = stored(Wide{amount(kNormalWage)} + amount(kPostAllowance) +
                        amount(kPositionAllowance) + amount(kRegionalAllowance));
    const double unroundedHourlyRate = stored(Wide{v.baseWage} / amount(kWorkingDays) / 8);
    // Every later figure builds on the rate rounded to the cent, as a payslip does.
    v.hourlyRate = roundNumber(unroundedHourlyRate, 2);

    const double g1Rate = stored(Wide{v.hourlyRate} * 1.5);
    const double g2Rate = stored(Wide{v.hourlyRate} * 2);
    const double g3Rate = stored(Wide{v.hourlyRate} * 3);

    v.g1Pay = stored(Wide{amount(kG1Hours)} * g1Rate);
    v.g2Pay = stored(Wide{amount(kG2Hours)} * g2Rate);
    v.g3Pay = stored(Wide{amount(kG3Hours)} * g3Rate);
    v.overtimePayTotal = stored(Wide{v.g1Pay} + v.g2Pay + v.g3Pay);

    const double personalLeaveDeduction = stored(Wide{amount(kPersonalLeaveHours)} * v.hourlyRate);
    const double sickLeaveDeduction =
        stored(Wide{amount(kSickLeaveHours)} * v.hourlyRate * amount(kSickLeaveFactor));
    const double absenceDeduction = stored(Wide{amount(kAbsenceHours)} * v.hourlyRate);

    const double subtotal = stored(Wide{v.overtimePayTotal} + v.baseWage + amount(kNightAllowance) +
                                   amount(kSpecialPostAllowance) + amount(kSkillAllowance));
    v.grossPay =
        stored(Wide{subtotal} - personalLeaveDeduction - sickLeaveDeduction - absenceDeduction);

    // Meals, lodging and the other deductions and additions stay out of the tax.
    const double housingFund = amount(kHousingFund);
    const double socialInsurance = amount(kSocialInsurance);
    const double specialDeduction = textToNumber(tax.monthlySpecialDeduction);
    const double insuranceDeduction = stored(Wide{housingFund} + socialInsurance);
    const TaxMethod method = taxMethodFor(tax.method, tax.year, tax.month);
    MonthlyTax monthTax =
        monthlyTax(method, tax, {v.grossPay, housingFund, socialInsurance, specialDeduction},
                   insuranceDeduction);
    const double incomeTax = monthTax.tax;

    const double eightHourPay = stored(Wide{v.hourlyRate} * 8);
    const double twoG1HoursPay = stored(Wide{g1Rate} * 2);

    // The rounded tax is the one withheld.
    const double netBeforeAdditions =
        stored(Wide{v.grossPay} - housingFund - socialInsurance - amount(kMeals) -
               amount(kLodging) - incomeTax - amount(kOtherDeductions));
    const double netPay = stored(Wide{netBeforeAdditions} + amount(kOtherAdditions));

    result.figures = {
        incomeTax,
        v.g1Pay,
        v.g2Pay,
        v.g3Pay,
        v.overtimePayTotal,
        personalLeaveDeduction,
        sickLeaveDeduction,
        absenceDeduction,
        v.hourlyRate,
        eightHourPay,
        stored(Wide{eightHourPay} + twoG1HoursPay),
        v.grossPay,
        netPay,
        roundNumber(g1Rate, 2),
        roundNumber(g2Rate, 2),
        roundNumber(g3Rate, 2),
        stored(Wide{g2Rate} * 8),
        stored(Wide{g2Rate} * 10),
        stored(Wide{g3Rate} * 8),
        stored(Wide{g3Rate} * 10),
        stored(Wide{v.hourlyRate} / 60),
        stored(Wide{g2Rate} / 60),
        stored(Wide{g3Rate} / 60),
        stored(Wide{v.hourlyRate} / 3600),
        stored(Wide{g2Rate} / 3600),
        stored(Wide{g3Rate} / 3600),
    };
    result.month = {
        .year = tax.year,
        .month = tax.month,
        .grossPay = v.grossPay,
        .housingFund = housingFund,
        .socialInsurance = socialInsurance,
        .specialDeduction = specialDeduction,
        .taxWithheld = incomeTax,
        .taxMethod = method,
        .netPay = netPay,
    };
    result.assumedMonthsNote = std::move(monthTax.assumedMonthsNote);
    return result;
}

}  // namespace paylog
