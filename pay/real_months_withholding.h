#pragma once
// The 2019 cumulative withholding of a month from the year's saved months.

#include <cstdint>
#include <span>
#include <vector>

#include "core/text.h"
#include "pay/saved_month.h"

namespace paylog {

// The figures of the month being paid that its withholding reads, as the
// pay page shows them.
struct MonthTaxFigures {
    double grossPay = 0;
    double housingFund = 0;
    double socialInsurance = 0;
    double specialDeduction = 0;
};

struct RealMonthsWithholding {
    // To the cent; the undefined number when an amount cannot be taxed
    // exactly (see Money::ofShown).
    double tax = 0;
    std::vector<int32_t> assumedMonths;  // earlier months without a saved row, ascending
    Text assumedMonthsNote;  // "1–2、5月按本月数额估算"; empty when none was assumed
};

// The tax withheld in `month` (1..12; other values are taken as the nearest
// month) of `year`, worked out exactly on the amounts as shown: the annual
// table on the cumulative taxable income of the months with this employer
// so far, less the tax withheld in them, rounded half away from zero to the
// cent and never below 0. The months with this employer begin with
// `firstMonth` (taken as `month` when later): months before it are neither
// counted nor assumed, so the deduction of 5,000 a month counts only the
// months from it. An earlier month counts with its saved row when
// `savedMonths` holds one for it (picked as savedMonthsOfYear does; whatever
// rule it was taxed by), otherwise with this month's figures and what the
// method would have withheld on them, to the cent. Rows of this month or
// later do not count. An undefined gross pays no tax.
RealMonthsWithholding withholdingFromRealMonths(int32_t year, int32_t month,
                                                const MonthTaxFigures& thisMonth,
                                                std::span<const SavedMonth> savedMonths,
                                                int32_t firstMonth = 1);

}  // namespace paylog
