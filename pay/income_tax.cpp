#include "pay/income_tax.h"

#include <cmath>

#include "core/extended_precision.h"
#include "core/number_text.h"
#include "pay/money.h"
#include "pay/tax_tables.h"

namespace paylog {

double incomeTaxFor(double gross, double insurance) {
    const double afterInsurance = stored(Wide{gross} - insurance);
    if (!exceeds(afterInsurance, kMonthlyAllowance2011)) return 0;
    const double taxable = stored(Wide{gross} - kMonthlyAllowance2011 - insurance);
    return taxByTable(taxable, kMonthlyTable2011);
}

double incomeTax2018For(double gross, double housingFund, double socialInsurance) {
    if (std::isnan(gross)) return 0;
    const Money taxable = Money::ofShown(gross) - Money::ofYuan(kMonthlyAllowance2019) -
                          Money::ofShown(housingFund) - Money::ofShown(socialInsurance);
    return taxByTable(atLeastZero(taxable), kMonthlyTable2018).roundedToCents().toDouble();
}

}  // namespace paylog
