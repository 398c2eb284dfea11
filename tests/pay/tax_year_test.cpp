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

constexpr double kCentFraction = 1e-9;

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
    EXPECT_DOUBLE_EQ(jan.grossPay, 3000);
    EXPECT_DOUBLE_EQ(jan.insurance, 500);
    EXPECT_DOUBLE_EQ(jan.taxable, -2500);  // below the threshold
    EXPECT_DOUBLE_EQ(jan.taxWithheld, 0);
    EXPECT_DOUBLE_EQ(jan.netPay, 2500);
    const TaxYearFigures& mar = year.months[1].figures;
    EXPECT_DOUBLE_EQ(mar.grossPay, 12345.67);
    EXPECT_DOUBLE_EQ(mar.insurance, 1112.3);
    EXPECT_DOUBLE_EQ(mar.specialDeduction, 1500);
    EXPECT_NEAR(mar.taxable, 4733.37, kCentFraction);
    EXPECT_DOUBLE_EQ(mar.taxWithheld, 138.63);
    EXPECT_DOUBLE_EQ(mar.netPay, 9594.74);

    const TaxYearFigures& total = year.totals;
    EXPECT_NEAR(total.grossPay, 15345.67, kCentFraction);
    EXPECT_NEAR(total.insurance, 1612.3, kCentFraction);
    EXPECT_NEAR(total.specialDeduction, 1500, kCentFraction);
    EXPECT_NEAR(total.taxable, 2233.37, kCentFraction);
    EXPECT_NEAR(total.taxWithheld, 138.63, kCentFraction);
    EXPECT_NEAR(total.netPay, 12094.74, kCentFraction);
}

TEST(TaxYearMonths, NoSavedMonthIsAnEmptyYear) {
    const TaxYear year = taxYearOf(kTestYear, {});
    EXPECT_TRUE(year.months.empty());
    EXPECT_EQ(year.totals.grossPay, 0);
    EXPECT_EQ(year.reconciliation.annualTax, 0);
    EXPECT_EQ(year.reconciliation.balance, 0);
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
    EXPECT_NEAR(r.income, c.income, kCentFraction);
    EXPECT_NEAR(r.taxableIncome, c.taxableIncome, kCentFraction);
    EXPECT_NEAR(r.annualTax, c.annualTax, kCentFraction);
    EXPECT_NEAR(r.taxWithheld, c.taxWithheld, kCentFraction);
    EXPECT_DOUBLE_EQ(r.balance, c.balance);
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
                           225000, 141000, 11580, 11780, -200, "应退税款：200元"},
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
                           "应退税款：1480元"},
        // An employer that taxed every month as if it were January: 390 a
        // month, while 156,000 for the year owes 31,200 - 16,920.
        ReconciliationCase{"PaymentWhenEachMonthWasTaxedAlone",
                           monthsLike(1, 12, savedMonth(1, 20000, 1000, 1000, 0, 390)), 240000,
                           156000, 14280, 4680, 9600, "应补税款：9600元"},
        // 36,000 lies on the first bound: 1,080, as withheld.
        ReconciliationCase{"SettledOnTheFirstBound",
                           monthsLike(1, 12, savedMonth(1, 9000, 0, 1000, 0, 90)), 108000, 36000,
                           1080, 1080, 0, "无需补退税款"},
        // 35,000.10 at 3% is 1,050.003: the balance is to the cent.
        ReconciliationCase{"PaymentRoundedToTheCent",
                           {savedMonth(5, 95000.1, 0, 0, 0, 1000)},
                           95000.1,
                           35000.1,
                           1050.003,
                           1000,
                           50,
                           "应补税款：50元"},
        ReconciliationCase{"RefundRoundedToTheCent",
                           {savedMonth(5, 95000.1, 0, 0, 0, 1100)},
                           95000.1,
                           35000.1,
                           1050.003,
                           1100,
                           -50,
                           "应退税款：50元"},
        // 2011-table months count with their figures and their tax: 120,000
        // - 60,000 - 6,000 owes 2,880; 3 × 7,620 was withheld.
        ReconciliationCase{
            "Table2011MonthsCount",
            monthsLike(1, 3, savedMonth(1, 40000, 0, 2000, 0, 7620, TaxMethod::Table2011)), 120000,
            54000, 2880, 22860, -19980, "应退税款：19980元"}),
    CaseName());

TEST(AnnualReconciliationText, UndefinedBalanceIsNotSettled) {
    const AnnualReconciliation r{.balance = undefinedNumber()};
    EXPECT_EQ(utf8(settlementText(r)), "应补税款：-1.#IND元");
}

TEST(AnnualReconciliationText, CaveatNamesTheIncomeLeftOut) {
    const std::string caveat = utf8(otherIncomeCaveat());
    for (const char* income : {"劳务报酬", "稿酬", "特许权使用费"}) {
        EXPECT_NE(caveat.find(income), std::string::npos) << income;
    }
}

// Random years of saved months against the reconciliation worked out again
// in integers.
TEST(AnnualReconciliationCrossCheck, RandomYears) {
    std::mt19937_64 random(20191231);
    for (int i = 0; i < 20'000; ++i) {
        std::vector<SavedMonth> months;
        exact::Cents income = 0, deductions = 0, withheld = 0;
        for (int32_t month = 1; month <= 12; ++month) {
            if (random() % 4 == 0) continue;  // not saved
            static constexpr exact::Cents kScales[] = {800'000, 3'000'000, 20'000'000, 80'000'000};
            const exact::Cents gross = random() % kScales[random() % std::size(kScales)];
            const exact::Cents housingFund = random() % 300'000;
            const exact::Cents socialInsurance = random() % 200'000;
            const exact::Cents special = random() % 5 * 100'000;
            const exact::Cents tax = random() % (gross / 4 + 1);
            months.push_back(savedMonth(month, exact::yuan(gross), exact::yuan(housingFund),
                                        exact::yuan(socialInsurance), exact::yuan(special),
                                        exact::yuan(tax)));
            income += gross;
            deductions += housingFund + socialInsurance + special;
            withheld += tax;
        }
        const exact::TaxUnits annualTax = exact::annualTax(income - 6'000'000 - deductions);
        const exact::RoundedCents expected = exact::roundToCents(annualTax - withheld * 100);

        const AnnualReconciliation r = taxYearOf(kTestYear, months).reconciliation;
        const exact::Cents balance = std::llround(r.balance * 100);
        // A half cent may round toward zero in binary.
        const exact::Cents towardZero =
            expected.cents > 0 ? expected.cents - 1 : expected.cents + 1;
        if (balance != expected.cents && !(expected.tie && balance == towardZero)) {
            ADD_FAILURE() << "year " << i << ": balance " << r.balance << " instead of "
                          << exact::yuan(expected.cents);
            return;
        }
        EXPECT_NEAR(r.annualTax, static_cast<double>(annualTax) / 10000, 1e-6) << "year " << i;
    }
}

}  // namespace
}  // namespace paylog
