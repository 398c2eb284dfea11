#include "pay/tax_year_texts.h"

#include "core/extended_precision.h"
#include "core/number_text.h"
#include "pay/tax_tables.h"

namespace paylog {
namespace {

// To the cent, as the tax office shows it.
Text yuan(double amount) { return joinTexts({numberToText(roundNumber(amount, 2)), "元"_gbk}); }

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
    return joinTexts({income, yuan(r.income), "\n减除费用"_gbk, yuan(kAnnualBasicDeduction),
                      "，社保公积金"_gbk, yuan(totals.insurance), "，专项附加扣除"_gbk,
                      yuan(totals.specialDeduction), "\n应纳税所得额："_gbk, yuan(r.taxableIncome),
                      "\n全年应纳税额："_gbk, yuan(r.annualTax), "，已预扣："_gbk,
                      yuan(r.taxWithheld), "\n"_gbk, settlementText(r)});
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
    const double difference = roundNumber(
        stored(Wide{roundNumber(separate.totalTax, 2)} - roundNumber(tax.combinedTotalTax, 2)), 2);
    Text lower;
    switch (tax.lower) {
        case LowerBonusTax::Separate:
            lower = joinTexts({"单独计税较低，少缴"_gbk, yuan(-difference)});
            break;
        case LowerBonusTax::Combined:
            lower = joinTexts({"并入综合所得较低，少缴"_gbk, yuan(difference)});
            break;
        case LowerBonusTax::Either:
            lower = "两种方式税额相同"_gbk;
            break;
    }
    return joinTexts({"单独计税：年终奖个税"_gbk, yuan(separate.bonusTax), "，全年个税"_gbk,
                      yuan(separate.totalTax), "\n"_gbk, combined, "\n"_gbk, lower});
}

}  // namespace paylog
