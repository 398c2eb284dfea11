#include "pay/tax_method.h"

namespace paylog {

TaxMethod taxMethodFor(TaxMethodChoice choice, int32_t year, int32_t month) {
    switch (choice) {
        case TaxMethodChoice::Table2011:
            return TaxMethod::Table2011;
        case TaxMethodChoice::CumulativeWithholding2019:
            return TaxMethod::CumulativeWithholding2019;
        case TaxMethodChoice::LawInForce:
            break;
    }
    if (year >= kFirstYearOfCumulativeWithholding) return TaxMethod::CumulativeWithholding2019;
    if (year == kYearOfTable2018 && month >= kFirstMonthOfTable2018) return TaxMethod::Table2018;
    return TaxMethod::Table2011;
}

}  // namespace paylog
