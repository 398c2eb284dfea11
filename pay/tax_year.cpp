#include "pay/tax_year.h"

#include "core/extended_precision.h"
#include "core/number_text.h"
#include "pay/tax_tables.h"
#include "pay/taxable_income.h"

namespace paylog {
namespace {

TaxYearFigures figuresOf(const SavedMonth& saved) {
    return {
        .grossPay = saved.grossPay,
        .insurance = stored(Wide{saved.housingFund} + saved.socialInsurance),
        .specialDeduction = saved.specialDeduction,
        .taxable = stored(monthTaxable2019(saved.grossPay, saved.housingFund, saved.socialInsurance,
                                           saved.specialDeduction)),
        .taxWithheld = saved.taxWithheld,
        .netPay = saved.netPay,
    };
}

TaxYearFigures sumOf(const std::vector<TaxYearMonth>& months) {
    Wide grossPay = 0, insurance = 0, specialDeduction = 0, taxable = 0, taxWithheld = 0,
         netPay = 0;
    for (const TaxYearMonth& m : months) {
        grossPay += m.figures.grossPay;
        insurance += m.figures.insurance;
        specialDeduction += m.figures.specialDeduction;
        taxable += m.figures.taxable;
        taxWithheld += m.figures.taxWithheld;
        netPay += m.figures.netPay;
    }
    return {
        .grossPay = stored(grossPay),
        .insurance = stored(insurance),
        .specialDeduction = stored(specialDeduction),
        .taxable = stored(taxable),
        .taxWithheld = stored(taxWithheld),
        .netPay = stored(netPay),
    };
}

AnnualReconciliation reconcile(const TaxYearFigures& totals) {
    AnnualReconciliation r;
    r.income = totals.grossPay;
    r.taxableIncome = taxableAtLeastZero(Wide{r.income} - kAnnualBasicDeduction - totals.insurance -
                                         totals.specialDeduction);
    r.annualTax = taxByTable(r.taxableIncome, kAnnualTable2019);
    r.taxWithheld = totals.taxWithheld;
    r.balance = roundNumber(stored(Wide{r.annualTax} - r.taxWithheld), 2);
    return r;
}

}  // namespace

TaxYear taxYearOf(int32_t year, std::span<const SavedMonth> savedMonths) {
    const SavedMonthsByNumber savedByMonth = savedMonthsOfYear(year, savedMonths);
    TaxYear result;
    result.year = year;
    for (int32_t month = 1; month <= 12; ++month) {
        if (const SavedMonth* saved = savedByMonth[month]) {
            result.months.push_back({month, figuresOf(*saved)});
        }
    }
    result.totals = sumOf(result.months);
    result.reconciliation = reconcile(result.totals);
    return result;
}

Text settlementText(const AnnualReconciliation& reconciliation) {
    const Text& kPayment = "应补税款："_gbk;
    const Text& kRefund = "应退税款："_gbk;
    const Text& kSettled = "无需补退税款"_gbk;
    const Text& kYuan = "元"_gbk;
    const double balance = reconciliation.balance;
    if (balance < 0) return joinTexts({kRefund, numberToText(-balance), kYuan});
    if (balance == 0) return kSettled;
    // Also an undefined balance, shown as such rather than as settled.
    return joinTexts({kPayment, numberToText(balance), kYuan});
}

Text otherIncomeCaveat() {
    const Text& kCaveat =
        "仅按已保存月份的工资薪金计算，未含劳务报酬、稿酬、特许权使用费等其他综合所得，"
        "结果仅供参考。"_gbk;
    return kCaveat;
}

}  // namespace paylog
