#include "pay/year_end_bonus.h"

#include "pay/tax_tables.h"

namespace paylog {
namespace {

constexpr int32_t kMonthsOfAYear = 12;

Money separateBonusTax(Money bonus) {
    return taxAtBracket(bonus, bracketFor(bonus, kMonthlyTable2018, kMonthsOfAYear))
        .roundedToCents();
}

LowerBonusTax lowerOf(Money separateTotal, Money combinedTotal) {
    if (separateTotal < combinedTotal) return LowerBonusTax::Separate;
    if (combinedTotal < separateTotal) return LowerBonusTax::Combined;
    return LowerBonusTax::Either;
}

}  // namespace

YearEndBonusTax yearEndBonusTax(const TaxYear& taxYear, double bonus) {
    // Also an undefined bonus, which is not above 0.
    const Money amount = bonus > 0 ? Money::ofShown(bonus) : Money();
    const TaxYearFigures& totals = taxYear.totals;
    YearEndBonusTax result;
    result.combinedTotalTax =
        taxByTable(atLeastZero(totals.grossPay + amount - Money::ofYuan(kAnnualBasicDeduction) -
                               totals.insurance - totals.specialDeduction),
                   kAnnualTable2019)
            .roundedToCents();
    if (taxYear.year > kLastYearOfSeparateBonusTax) return result;

    SeparateBonusTax separate;
    separate.bonusTax = separateBonusTax(amount);
    separate.totalTax = taxYear.reconciliation.annualTax + separate.bonusTax;
    result.lower = lowerOf(separate.totalTax, result.combinedTotalTax);
    result.separate = separate;
    return result;
}

}  // namespace paylog
