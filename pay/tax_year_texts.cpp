#include "pay/tax_year_texts.h"

#include "core/number_text.h"
#include "pay/tax_tables.h"

namespace paylog {
namespace {

// To the cent with two decimals, as a tax office shows it.
Text yuan(Money amount) { return joinTexts({amount.centsText(), "元"_gbk}); }

}  // namespace

Text reconciliationText(const TaxYear& year) {
    if (year.year < kFirstReconciledYear)
        return joinTexts({intToText(year.year), "年没有年度汇算（2019年起才办理）。"_gbk});
    const AnnualReconciliation& r = year.reconciliation;
    const TaxYearFigures& totals = year.totals;
    // A year of fewer saved months says so, since the whole year's basic
    // deduction then meets part of its pay and the result is a refund.
    constexpr size_t kMonthsOfAYear = 12;
    const Text income =
        year.months.size() >= kMonthsOfAYear
            ? "全年工资收入："_gbk
            : joinTexts({"工资收入（仅已保存的"_gbk,
                         intToText(static_cast<int32_t>(year.months.size())), "个月）："_gbk});
    return joinTexts({income, yuan(r.income), "\n减除费用"_gbk,
                      yuan(Money::ofYuan(kAnnualBasicDeduction)), "，社保公积金"_gbk,
                      yuan(totals.insurance), "，专项附加扣除"_gbk, yuan(totals.specialDeduction),
                      "\n应纳税所得额："_gbk, yuan(r.taxableIncome), "\n全年应纳税额："_gbk,
                      yuan(r.annualTax), "，已预扣："_gbk, yuan(r.taxWithheld), "\n"_gbk,
                      settlementText(r)});
}

Text bonusText(int32_t year, const YearEndBonusTax& tax) {
    if (year < kFirstReconciledYear)
        return joinTexts({"这里按2019年起的规定计算，不适用于"_gbk, intToText(year), "年。"_gbk});
    const Text combined = joinTexts({"并入综合所得：全年个税"_gbk, yuan(tax.combinedTotalTax)});
    if (!tax.separate) {
        return joinTexts(
            {intToText(kLastYearOfSeparateBonusTax), "年以后年终奖不再单独计税。\n"_gbk, combined});
    }
    const SeparateBonusTax& separate = *tax.separate;
    // The two totals as shown, so that the difference is theirs.
    const Money difference = separate.totalTax - tax.combinedTotalTax;
    Text lower;
    switch (tax.lower) {
        case LowerBonusTax::Separate:
            lower = joinTexts({"单独计税较低，少缴"_gbk, yuan(-difference)});
            break;
        case LowerBonusTax::Combined:
            lower = joinTexts({"并入综合所得较低，少缴"_gbk, yuan(difference)});
            break;
        case LowerBonusTax::Either:
            // Equal, or not amounts at all: then there is nothing to compare.
            if (difference.isAmount()) lower = "两种方式税额相同"_gbk;
            break;
    }
    return joinTexts({"单独计税：年终奖个税"_gbk, yuan(separate.bonusTax), "，全年个税"_gbk,
                      yuan(separate.totalTax), "\n"_gbk, combined, "\n"_gbk, lower});
}

}  // namespace paylog
