#include "pay/tax_year.h"

#include "pay/tax_tables.h"
#include "pay/taxable_income.h"

namespace paylog {
namespace {

TaxYearFigures figuresOf(const SavedMonth& saved) {
    const Money gross = Money::ofShown(saved.grossPay);
    const Money housingFund = Money::ofShown(saved.housingFund);
    const Money socialInsurance = Money::ofShown(saved.socialInsurance);
    const Money special = Money::ofShown(saved.specialDeduction);
    return {
        .grossPay = gross,
        .insurance = housingFund + socialInsurance,
        .specialDeduction = special,
        .taxable = monthTaxable2019(gross, housingFund, socialInsurance, special),
        .taxWithheld = Money::ofShown(saved.taxWithheld),
        .netPay = Money::ofShown(saved.netPay),
    };
}

TaxYearFigures sumOf(const std::vector<TaxYearMonth>& months) {
    TaxYearFigures sum;
    for (const TaxYearMonth& m : months) {
        sum.grossPay = sum.grossPay + m.figures.grossPay;
        sum.insurance = sum.insurance + m.figures.insurance;
        sum.specialDeduction = sum.specialDeduction + m.figures.specialDeduction;
        sum.taxable = sum.taxable + m.figures.taxable;
        sum.taxWithheld = sum.taxWithheld + m.figures.taxWithheld;
        sum.netPay = sum.netPay + m.figures.netPay;
    }
    return sum;
}

AnnualReconciliation reconcile(const TaxYearFigures& totals) {
    AnnualReconciliation r;
    r.income = totals.grossPay;
    r.taxableIncome = atLeastZero(r.income - Money::ofYuan(kAnnualBasicDeduction) -
                                  totals.insurance - totals.specialDeduction);
    r.annualTax = taxByTable(r.taxableIncome, kAnnualTable2019).roundedToCents();
    r.taxWithheld = totals.taxWithheld.roundedToCents();
    r.balance = r.annualTax - r.taxWithheld;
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
    const Money balance = reconciliation.balance;
    if (balance < Money()) return joinTexts({kRefund, (-balance).centsText(), kYuan});
    if (balance == Money()) return kSettled;
    // Also a balance that is not an amount, shown as such rather than as settled.
    return joinTexts({kPayment, balance.centsText(), kYuan});
}

Text otherIncomeCaveat() {
    const Text& kCaveat =
        "仅按已保存月份的工资薪金计算，未含劳务报酬、稿酬、特许权使用费等其他综合所得，"
        "结果仅供参考。"_gbk;
    return kCaveat;
}

}  // namespace paylog
