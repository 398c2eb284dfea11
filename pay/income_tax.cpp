#include "pay/income_tax.h"

#include <algorithm>

#include "core/extended_precision.h"
#include "core/number_text.h"
#include "pay/tax_tables.h"
#include "pay/taxable_income.h"

namespace paylog {
namespace {

double equalMonthsTaxable(double gross, double housingFund, double socialInsurance,
                          double specialDeduction, int32_t months) {
    return taxableAtLeastZero(static_cast<Wide>(months) * monthTaxable2019(gross, housingFund,
                                                                           socialInsurance,
                                                                           specialDeduction));
}

}  // namespace

double incomeTaxFor(double gross, double insurance) {
    const double afterInsurance = stored(Wide{gross} - insurance);
    if (!exceeds(afterInsurance, kMonthlyAllowance2011)) return 0;
    const double taxable = stored(Wide{gross} - kMonthlyAllowance2011 - insurance);
    return taxByTable(taxable, kMonthlyTable2011);
}

double cumulativeWithholdingFor(double gross, double housingFund, double socialInsurance,
                                double specialDeduction, int32_t month) {
    const int32_t k = std::clamp(month, 1, 12);
    const double taxToDate =
        taxByTable(equalMonthsTaxable(gross, housingFund, socialInsurance, specialDeduction, k),
                   kAnnualTable2019);
    const double taxBefore =
        taxByTable(equalMonthsTaxable(gross, housingFund, socialInsurance, specialDeduction, k - 1),
                   kAnnualTable2019);
    return stored(Wide{taxToDate} - taxBefore);
}

}  // namespace paylog
