#include "pay/tax_year.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/text.h"
#include "tests/pay/exact_tax_reference.h"
#include "tests/pay/saved_month_rows.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

// An exact amount as a double, for comparing with a decimal literal.
double yuan(Money amount) { return amount.toDouble(); }

TEST(TaxYearMonths, ShowEachSavedMonthOfTheYearInOrder) {
    SavedMonth march = savedMonth(3, 12345.67, 500, 612.3, 1500, 138.63);
    march.netPay = 9594.74;
    SavedMonth january = savedMonth(1, 3000, 0, 500, 0, 0, TaxMethod::Table2011);
    january.netPay = 2500;
    const std::vector<SavedMonth> rows{
        march,
        savedMonth(1, 90000, 0, 0, 0, 9000),  // replaced by the later January
        january,
        {.year = kTestYear + 1, .month = 2, .grossPay = 50000},
        savedMonth(0, 50000, 0, 0, 0, 100),
        savedMonth(13, 50000, 0, 0, 0, 100),
    };
    const TaxYear year = taxYearOf(kTestYear, rows);

    EXPECT_EQ(year.year, kTestYear);
    ASSERT_EQ(year.months.size(), 2u);
    EXPECT_EQ(year.months[0].month, 1);
    EXPECT_EQ(year.months[1].month, 3);
    const TaxYearFigures& jan = year.months[0].figures;
    EXPECT_EQ(yuan(jan.grossPay), 3000);
    EXPECT_EQ(yuan(jan.insurance), 500);
    EXPECT_EQ(yuan(jan.taxable), -2500);  // below the threshold
    EXPECT_EQ(yuan(jan.taxWithheld), 0);
    EXPECT_EQ(yuan(jan.netPay), 2500);
    const TaxYearFigures& mar = year.months[1].figures;
    EXPECT_EQ(yuan(mar.grossPay), 12345.67);
    EXPECT_EQ(yuan(mar.insurance), 1112.3);
    EXPECT_EQ(yuan(mar.specialDeduction), 1500);
    EXPECT_EQ(yuan(mar.taxable), 4733.37);
    EXPECT_EQ(yuan(mar.taxWithheld), 138.63);
    EXPECT_EQ(yuan(mar.netPay), 9594.74);

    const TaxYearFigures& total = year.totals;
    EXPECT_EQ(yuan(total.grossPay), 15345.67);
    EXPECT_EQ(yuan(total.insurance), 1612.3);
    EXPECT_EQ(yuan(total.specialDeduction), 1500);
    EXPECT_EQ(yuan(total.taxable), 2233.37);
    EXPECT_EQ(yuan(total.taxWithheld), 138.63);
    EXPECT_EQ(yuan(total.netPay), 12094.74);
}

TEST(TaxYearMonths, NoSavedMonthIsAnEmptyYear) {
    const TaxYear year = taxYearOf(kTestYear, {});
    EXPECT_TRUE(year.months.empty());
    EXPECT_EQ(yuan(year.totals.grossPay), 0);
    EXPECT_EQ(yuan(year.reconciliation.annualTax), 0);
    EXPECT_EQ(yuan(year.reconciliation.balance), 0);
    EXPECT_EQ(utf8(settlementText(year.reconciliation)), "无需补退税款");
}

struct ReconciliationCase {
    std::string name;
    std::vector<SavedMonth> months;
    double income, taxableIncome, annualTax, taxWithheld, balance;
    std::string settlement;  // UTF-8
};

class AnnualReconciliationCases : public testing::TestWithParam<ReconciliationCase> {};

TEST_P(AnnualReconciliationCases, SettleTheYearsTaxAgainstTheWithheld) {
    const ReconciliationCase& c = GetParam();
    const AnnualReconciliation r = taxYearOf(kTestYear, c.months).reconciliation;
    EXPECT_EQ(yuan(r.income), c.income);
    EXPECT_EQ(yuan(r.taxableIncome), c.taxableIncome);
    EXPECT_EQ(yuan(r.annualTax), c.annualTax);
    EXPECT_EQ(yuan(r.taxWithheld), c.taxWithheld);
    EXPECT_EQ(yuan(r.balance), c.balance);
    EXPECT_EQ(utf8(settlementText(r)), c.settlement);
}

INSTANTIATE_TEST_SUITE_P(
    TaxYear, AnnualReconciliationCases,
    testing::Values(
        // 225,000 less 60,000, 12,000 insurance and 12,000 special
        // deductions: 141,000 owes 11,580; November had withheld 11,780 on
        // 143,000, and December's low pay could not give it back.
        ReconciliationCase{"RefundAfterALowDecember",
                           joined({{savedMonth(1, 20000, 0, 1000, 1000, 390),
                                    savedMonth(2, 20000, 0, 1000, 1000, 390),
                                    savedMonth(3, 20000, 0, 1000, 1000, 600)},
                                   monthsLike(4, 11, savedMonth(4, 20000, 0, 1000, 1000, 1300)),
                                   {savedMonth(12, 5000, 0, 1000, 1000, 0)}}),
                           225000, 141000, 11580, 11780, -200, "应退税款：200.00元"},
        // Two months: the year's basic deduction is 60,000 however few
        // months are saved, so nothing is owed on 56,000.
        ReconciliationCase{"RefundWhenPartOfTheYearIsSaved",
                           {savedMonth(1, 50000, 2000, 1000, 2000, 1480),
                            savedMonth(2, 6000, 2000, 1000, 2000, 0)},
                           56000,
                           0,
                           0,
                           1480,
                           -1480,
                           "应退税款：1480.00元"},
        // An employer that taxed every month as if it were January: 390 a
        // month, while 156,000 for the year owes 31,200 - 16,920.
        ReconciliationCase{"PaymentWhenEachMonthWasTaxedAlone",
                           monthsLike(1, 12, savedMonth(1, 20000, 1000, 1000, 0, 390)), 240000,
                           156000, 14280, 4680, 9600, "应补税款：9600.00元"},
        // 36,000 lies on the first bound: 1,080, as withheld.
        ReconciliationCase{"SettledOnTheFirstBound",
                           monthsLike(1, 12, savedMonth(1, 9000, 0, 1000, 0, 90)), 108000, 36000,
                           1080, 1080, 0, "无需补退税款"},
        // 35,000.10 at 3% is 1,050.003: the annual tax is shown to the
        // cent, and the balance is the one shown less the withheld.
        ReconciliationCase{"PaymentRoundedToTheCent",
                           {savedMonth(5, 95000.1, 0, 0, 0, 1000)},
                           95000.1,
                           35000.1,
                           1050,
                           1000,
                           50,
                           "应补税款：50.00元"},
        ReconciliationCase{"RefundRoundedToTheCent",
                           {savedMonth(5, 95000.1, 0, 0, 0, 1100)},
                           95000.1,
                           35000.1,
                           1050,
                           1100,
                           -50,
                           "应退税款：50.00元"},
        // 37,000.05 at 10% less 2,520 is 1,180.005, shown as 1,180.01, which
        // was withheld: nothing is due. Rounding the difference of -0.005
        // instead would refund a cent.
        ReconciliationCase{"NoCentRefundedWhereTheTaxShownWasWithheld",
                           {savedMonth(5, 97000.05, 0, 0, 0, 1180.01)},
                           97000.05,
                           37000.05,
                           1180.01,
                           1180.01,
                           0,
                           "无需补退税款"},
        // 20,000.50 at 3% is 600.015 and 600.00 was withheld.
        ReconciliationCase{"HalfCentOfTheAnnualTaxRoundsUp",
                           {savedMonth(5, 80000.5, 0, 0, 0, 600)},
                           80000.5,
                           20000.5,
                           600.02,
                           600,
                           0.02,
                           "应补税款：0.02元"},
        // 2011-table months count with their figures and their tax: 120,000
        // - 60,000 - 6,000 owes 2,880; 3 × 7,620 was withheld.
        ReconciliationCase{
            "Table2011MonthsCount",
            monthsLike(1, 3, savedMonth(1, 40000, 0, 2000, 0, 7620, TaxMethod::Table2011)), 120000,
            54000, 2880, 22860, -19980, "应退税款：19980.00元"}),
    CaseName());

TEST(AnnualReconciliationText, UndefinedBalanceIsNotSettled) {
    const AnnualReconciliation r{.balance = Money::notAnAmount()};
    EXPECT_EQ(utf8(settlementText(r)), "应补税款：-1.#IND元");
}

TEST(AnnualReconciliationText, CaveatNamesTheIncomeLeftOut) {
    const std::string caveat = utf8(otherIncomeCaveat());
    for (const char* income : {"劳务报酬", "稿酬", "特许权使用费"}) {
        EXPECT_NE(caveat.find(income), std::string::npos) << income;
    }
}

// Random years of saved months against the reconciliation worked out again
// in exact fractions: every line to the cent, the balance the annual tax
// shown less the withheld.
TEST(AnnualReconciliationCrossCheck, RandomYears) {
    std::mt19937_64 random(20191231);
    for (int i = 0; i < 20'000; ++i) {
        std::vector<SavedMonth> months;
        exact::Fraction income, deductions;
        exact::Cents withheld = 0;
        for (int32_t month = 1; month <= 12; ++month) {
            if (random() % 4 == 0) continue;  // not saved
            static constexpr int64_t kScales[] = {800'000, 3'000'000, 20'000'000, 80'000'000};
            const int64_t gross = static_cast<int64_t>(random() % kScales[random() % 4]);
            const exact::Cents housingFund = static_cast<exact::Cents>(random() % 300'000);
            const exact::Cents socialInsurance = static_cast<exact::Cents>(random() % 200'000);
            const exact::Cents special = static_cast<exact::Cents>(random() % 5 * 100'000);
            const exact::Cents tax = static_cast<exact::Cents>(random() % (gross / 4 + 1));
            months.push_back(savedMonth(month, exact::yuan(gross), exact::yuan(housingFund),
                                        exact::yuan(socialInsurance), exact::yuan(special),
                                        exact::yuan(tax)));
            income = income + exact::ofCents(gross);
            deductions = deductions + exact::ofCents(housingFund + socialInsurance + special);
            withheld += tax;
        }
        const exact::Fraction taxable = income - exact::ofYuan(60'000) - deductions;
        const exact::Cents annualTax = exact::roundToCents(exact::annualTax(taxable));

        const AnnualReconciliation r = taxYearOf(kTestYear, months).reconciliation;
        ASSERT_EQ(yuan(r.annualTax), exact::yuan(annualTax)) << "year " << i;
        ASSERT_EQ(yuan(r.taxWithheld), exact::yuan(withheld)) << "year " << i;
        ASSERT_EQ(yuan(r.balance), exact::yuan(annualTax - withheld)) << "year " << i;
        ASSERT_EQ(yuan(r.income), exact::yuan(exact::roundToCents(income))) << "year " << i;
    }
}

}  // namespace
}  // namespace paylog
