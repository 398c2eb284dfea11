#include "pay/real_months_withholding.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "pay/money.h"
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

Money taxableOf(double gross, double housingFund, double socialInsurance, double specialDeduction) {
    return monthTaxable2019(Money::ofShown(gross), Money::ofShown(housingFund),
                            Money::ofShown(socialInsurance), Money::ofShown(specialDeduction));
}

// What a month withholds when `withheld` was withheld before it and the
// cumulative income has reached `cumulative`.
Money dueBy(Money cumulative, Money withheld) {
    return atLeastZero(
        (taxByTable(atLeastZero(cumulative), kAnnualTable2019) - withheld).roundedToCents());
}

}  // namespace

RealMonthsWithholding withholdingFromRealMonths(int32_t year, int32_t month,
                                                const MonthTaxFigures& thisMonth,
                                                std::span<const SavedMonth> savedMonths,
                                                int32_t firstMonth) {
    const int32_t paidMonth = std::clamp(month, 1, 12);
    const int32_t firstPaid = std::clamp(firstMonth, 1, paidMonth);
    const SavedMonthsByNumber savedByMonth = savedMonthsOfYear(year, savedMonths);
    const Money thisMonthTaxable = taxableOf(thisMonth.grossPay, thisMonth.housingFund,
                                             thisMonth.socialInsurance, thisMonth.specialDeduction);

    RealMonthsWithholding result;
    Money cumulative;
    Money withheld;
    for (int32_t m = firstPaid; m < paidMonth; ++m) {
        if (const SavedMonth* saved = savedByMonth[m]) {
            cumulative = cumulative + taxableOf(saved->grossPay, saved->housingFund,
                                                saved->socialInsurance, saved->specialDeduction);
            withheld = withheld + Money::ofShown(saved->taxWithheld);
        } else {
            result.assumedMonths.push_back(m);
            cumulative = cumulative + thisMonthTaxable;
            withheld = withheld + dueBy(cumulative, withheld);
        }
    }
    result.assumedMonthsNote = assumedMonthsNote(result.assumedMonths);
    if (std::isnan(thisMonth.grossPay)) return result;
    result.tax = dueBy(cumulative + thisMonthTaxable, withheld).toDouble();
    return result;
}

}  // namespace paylog
