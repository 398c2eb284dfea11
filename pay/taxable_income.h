#pragma once
// How the 2019 rules form a taxable income from a month's figures.

#include "core/extended_precision.h"
#include "pay/tax_tables.h"

namespace paylog {

// A month's gross pay less the 5,000 allowance, the housing fund, the social
// insurance and the special additional deduction, in that order. Left in
// extended precision so that a caller can carry the formula on (months ×
// this) before storing; a month below the threshold gives a negative amount,
// which lowers the cumulative income.
inline Wide monthTaxable2019(double gross, double housingFund, double socialInsurance,
                             double specialDeduction) {
    return Wide{gross} - kMonthlyAllowance2019 - housingFund - socialInsurance - specialDeduction;
}

// The taxable income a table is applied to, stored: never below 0, and 0 for
// an undefined amount, since a pay that is not a number pays no tax.
inline double taxableAtLeastZero(Wide taxable) {
    const double value = stored(taxable);
    return value > 0 ? value : 0;
}

}  // namespace paylog
