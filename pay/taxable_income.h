#pragma once
// How the rules of the 2018 law form a taxable income from a month's figures.

#include "pay/money.h"
#include "pay/tax_tables.h"

namespace paylog {

// A month's gross pay less the 5,000 allowance, the housing fund, the social
// insurance and the special additional deduction: negative for a month below
// the threshold, which lowers the cumulative income.
inline Money monthTaxable2019(Money gross, Money housingFund, Money socialInsurance,
                              Money specialDeduction) {
    return gross - Money::ofYuan(kMonthlyAllowance2019) - housingFund - socialInsurance -
           specialDeduction;
}

}  // namespace paylog
