#pragma once
// The 2019 cumulative withholding of a month from the year's saved months.

#include <cstdint>
#include <span>
#include <vector>

#include "core/text.h"
#include "pay/saved_month.h"

namespace paylog {

// The figures of the month being paid that its withholding reads.
struct MonthTaxFigures {
    double grossPay = 0;
    double housingFund = 0;
    double socialInsurance = 0;
    double specialDeduction = 0;
};

struct RealMonthsWithholding {
    double tax = 0;                      // not rounded
    std::vector<int32_t> assumedMonths;  // earlier months without a saved row, ascending
    Text assumedMonthsNote;  // "1–2、5月按本月数额估算"; empty when none was assumed
};

// The tax withheld in `month` (1..12; other values are taken as the nearest
// month) of `year`: the annual table on the cumulative taxable income of
// months 1..month, less the tax withheld in the months before, never below 0.
// An earlier month counts with its saved row when `savedMonths` holds one for
// it (picked as savedMonthsOfYear does; whatever rule it was taxed by),
// otherwise with this month's figures and what the method would have withheld
// on them. Rows of this month or later do not count. With no saved month this
// equals cumulativeWithholdingFor.
RealMonthsWithholding withholdingFromRealMonths(int32_t year, int32_t month,
                                                const MonthTaxFigures& thisMonth,
                                                std::span<const SavedMonth> savedMonths);

}  // namespace paylog
