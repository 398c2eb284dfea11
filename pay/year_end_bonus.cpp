#include "pay/year_end_bonus.h"

#include "core/extended_precision.h"
#include "core/number_text.h"
#include "pay/tax_tables.h"
#include "pay/taxable_income.h"

namespace paylog {
namespace {

double separateBonusTax(double bonus) {
    const double monthlyShare = stored(Wide{bonus} / 12);
    return taxAtBracket(bonus, bracketFor(monthlyShare, kMonthlyConvertedTable2019));
}

// Compared as they would be paid, so that a difference far below a cent does
// not name one of two equal taxes the lower.
LowerBonusTax lowerOf(double separateTotal, double combinedTotal) {
    const double separate = roundNumber(separateTotal, 2);
    const double combined = roundNumber(combinedTotal, 2);
    if (separate < combined) return LowerBonusTax::Separate;
    if (combined < separate) return LowerBonusTax::Combined;
    return LowerBonusTax::Either;
}

}  // namespace

YearEndBonusTax yearEndBonusTax(const TaxYear& taxYear, double bonus) {
    const double amount = bonus > 0 ? bonus : 0;
    const TaxYearFigures& totals = taxYear.totals;
    YearEndBonusTax result;
    result.combinedTotalTax =
        taxByTable(taxableAtLeastZero(Wide{totals.grossPay} + amount - kAnnualBasicDeduction -
                                      totals.insurance - totals.specialDeduction),
                   kAnnualTable2019);
    if (taxYear.year > kLastYearOfSeparateBonusTax) return result;

    SeparateBonusTax separate;
    separate.bonusTax = separateBonusTax(amount);
    separate.totalTax = stored(Wide{taxYear.reconciliation.annualTax} + separate.bonusTax);
    result.lower = lowerOf(separate.totalTax, result.combinedTotalTax);
    result.separate = separate;
    return result;
}

}  // namespace paylog
