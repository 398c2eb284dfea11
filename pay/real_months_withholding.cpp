#include "pay/real_months_withholding.h"

#include <algorithm>

#include "core/extended_precision.h"
#include "core/number_text.h"
#include "pay/tax_tables.h"
#include "pay/taxable_income.h"

namespace paylog {
namespace {

// Runs of consecutive months as "1–3", joined by "、".
Text assumedMonthsNote(const std::vector<int32_t>& months) {
    if (months.empty()) return {};
    const Text& kRangeDash = "–"_gbk;
    const Text& kRangeSeparator = "、"_gbk;
    const Text& kNoteEnd = "月按本月数额估算"_gbk;
    Text note;
    Text separator;  // none before the first run
    for (size_t first = 0; first < months.size();) {
        size_t last = first;
        while (last + 1 < months.size() && months[last + 1] == months[last] + 1) ++last;
        note = joinTexts({note, separator, intToText(months[first])});
        if (last > first) note = joinTexts({note, kRangeDash, intToText(months[last])});
        separator = kRangeSeparator;
        first = last + 1;
    }
    return joinTexts({note, kNoteEnd});
}

}  // namespace

RealMonthsWithholding withholdingFromRealMonths(int32_t year, int32_t month,
                                                const MonthTaxFigures& thisMonth,
                                                std::span<const SavedMonth> savedMonths) {
    const int32_t paidMonth = std::clamp(month, 1, 12);
    const SavedMonthsByNumber savedByMonth = savedMonthsOfYear(year, savedMonths);

    const Wide thisMonthTaxable =
        monthTaxable2019(thisMonth.grossPay, thisMonth.housingFund, thisMonth.socialInsurance,
                         thisMonth.specialDeduction);
    // The cumulative income is the saved months' taxable plus this month's
    // for every other month so far, in one formula: with nothing saved it is
    // months × this month's, exactly as for a year of equal months.
    Wide savedTaxable = 0;
    int32_t monthsLikeThisOne = 0;
    const auto taxToDate = [&] {
        return taxByTable(taxableAtLeastZero(savedTaxable + static_cast<Wide>(monthsLikeThisOne) *
                                                                thisMonthTaxable),
                          kAnnualTable2019);
    };

    RealMonthsWithholding result;
    double withheld = 0;
    for (int32_t m = 1; m < paidMonth; ++m) {
        if (const SavedMonth* saved = savedByMonth[m]) {
            savedTaxable += monthTaxable2019(saved->grossPay, saved->housingFund,
                                             saved->socialInsurance, saved->specialDeduction);
            withheld = stored(Wide{withheld} + saved->taxWithheld);
        } else {
            ++monthsLikeThisOne;
            result.assumedMonths.push_back(m);
            // Withholding the growth of the tax to date brings the total
            // withheld up to it; when more was withheld already, the month
            // withholds nothing.
            withheld = std::max(withheld, taxToDate());
        }
    }
    ++monthsLikeThisOne;
    const double tax = stored(Wide{taxToDate()} - withheld);
    // Never a refund within the year; an undefined amount stays undefined.
    result.tax = tax < 0 ? 0 : tax;
    result.assumedMonthsNote = assumedMonthsNote(result.assumedMonths);
    return result;
}

}  // namespace paylog
