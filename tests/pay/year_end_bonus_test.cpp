#include "pay/year_end_bonus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "tests/pay/exact_tax_reference.h"
#include "tests/pay/saved_month_rows.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

double yuan(Money amount) { return amount.toDouble(); }

// 15,000 a month with 1,000 social insurance: 108,000 taxable, 8,280 tax.
TaxYear yearWithIncome(int32_t year) {
    std::vector<SavedMonth> months = monthsLike(1, 12, savedMonth(1, 15000, 0, 1000, 0, 690));
    for (SavedMonth& m : months) m.year = year;
    return taxYearOf(year, months);
}

// 5,000 a month with 1,000 social insurance: 12,000 of the deductions unused.
TaxYear yearBelowTheThreshold() {
    return taxYearOf(kTestYear, monthsLike(1, 12, savedMonth(1, 5000, 0, 1000, 0, 0)));
}

struct BonusCase {
    std::string name;
    double bonus;
    double bonusTax;  // separately, to the cent
    double separateTotal;
    double combinedTotal;
    LowerBonusTax lower;
};

class BonusOnTopOf108000 : public testing::TestWithParam<BonusCase> {};

TEST_P(BonusOnTopOf108000, ComparesBothWays) {
    const BonusCase& c = GetParam();
    const YearEndBonusTax tax = yearEndBonusTax(yearWithIncome(kTestYear), c.bonus);
    ASSERT_TRUE(tax.separate.has_value());
    EXPECT_EQ(yuan(tax.separate->bonusTax), c.bonusTax);
    EXPECT_EQ(yuan(tax.separate->totalTax), c.separateTotal);
    EXPECT_EQ(yuan(tax.combinedTotalTax), c.combinedTotal);
    EXPECT_EQ(tax.lower, c.lower);
}

// Separately the bonus takes the rate of the row holding bonus / 12 on the
// whole amount, less one month's quick deduction; so one yuan above 12 times
// a bound costs thousands (the "bonus trap"). Combined, the bonus joins the
// 108,000 in the annual table.
INSTANTIATE_TEST_SUITE_P(
    BracketEdges, BonusOnTopOf108000,
    testing::Values(
        BonusCase{"NoBonus", 0, 0, 8280, 8280, LowerBonusTax::Either},
        BonusCase{"At36000", 36000, 1080, 9360, 11880, LowerBonusTax::Separate},
        BonusCase{"Above36000", 36001, 3390.1, 11670.1, 11880.2, LowerBonusTax::Separate},
        BonusCase{"At144000", 144000, 14190, 22470, 33480, LowerBonusTax::Separate},
        BonusCase{"Above144000", 144001, 27390.2, 35670.2, 33480.2, LowerBonusTax::Combined},
        BonusCase{"At300000", 300000, 58590, 66870, 70080, LowerBonusTax::Separate},
        BonusCase{"Above300000", 300001, 72340.25, 80620.25, 70080.25, LowerBonusTax::Combined},
        BonusCase{"At420000", 420000, 102340, 110620, 105480, LowerBonusTax::Combined},
        BonusCase{"Above420000", 420001, 121590.3, 129870.3, 105480.3, LowerBonusTax::Combined},
        BonusCase{"At660000", 660000, 193590, 201870, 182880, LowerBonusTax::Combined},
        BonusCase{"Above660000", 660001, 223840.35, 232120.35, 182880.35, LowerBonusTax::Combined},
        BonusCase{"At960000", 960000, 328840, 337120, 298680, LowerBonusTax::Combined},
        BonusCase{"Above960000", 960001, 416840.45, 425120.45, 298680.45, LowerBonusTax::Combined},
        // Exactly: a millionth of a yuan above 12 × a bound is above it.
        BonusCase{"AMillionthAbove36000", 36000.000001, 3390, 11670, 11880,
                  LowerBonusTax::Separate},
        // 3,000.05 × 12 = 36,000.60 at 10% less 210 is 3,390.06; combined,
        // 144,000.60 at 20% less 16,920 is 11,880.12.
        BonusCase{"Above36000ByCents", 36000.6, 3390.06, 11670.06, 11880.12,
                  LowerBonusTax::Separate}),
    CaseName());

TEST(YearEndBonus, CombinedUsesTheUnusedDeductions) {
    // Separately 3% of 10,000; combined 10,000 fills 12,000 of unused
    // deductions and owes nothing.
    const YearEndBonusTax tax = yearEndBonusTax(yearBelowTheThreshold(), 10000);
    ASSERT_TRUE(tax.separate.has_value());
    EXPECT_EQ(yuan(tax.separate->bonusTax), 300);
    EXPECT_EQ(yuan(tax.separate->totalTax), 300);
    EXPECT_EQ(yuan(tax.combinedTotalTax), 0);
    EXPECT_EQ(tax.lower, LowerBonusTax::Combined);
}

TEST(YearEndBonus, EqualToTheCentIsEither) {
    // 36,000 above the deductions either way: 1,080 both ways.
    const TaxYear year =
        taxYearOf(kTestYear, monthsLike(1, 12, savedMonth(1, 6000, 0, 1000, 0, 0)));
    const YearEndBonusTax tax = yearEndBonusTax(year, 36000);
    ASSERT_TRUE(tax.separate.has_value());
    EXPECT_EQ(yuan(tax.separate->totalTax), 1080);
    EXPECT_EQ(yuan(tax.combinedTotalTax), 1080);
    EXPECT_EQ(tax.lower, LowerBonusTax::Either);
}

struct SeparateOptionCase {
    std::string name;
    int32_t year;
    bool offered;
};

class SeparateOption : public testing::TestWithParam<SeparateOptionCase> {};

TEST_P(SeparateOption, EndsWith2027) {
    const SeparateOptionCase& c = GetParam();
    const YearEndBonusTax tax = yearEndBonusTax(yearWithIncome(c.year), 36000);
    EXPECT_EQ(tax.separate.has_value(), c.offered);
    // Combined is the same every year; without a choice it is the lower.
    EXPECT_EQ(yuan(tax.combinedTotalTax), 11880);
    EXPECT_EQ(tax.lower, c.offered ? LowerBonusTax::Separate : LowerBonusTax::Combined);
}

INSTANTIATE_TEST_SUITE_P(YearEndBonus, SeparateOption,
                         testing::Values(SeparateOptionCase{"Year2019", 2019, true},
                                         SeparateOptionCase{"Year2027", 2027, true},
                                         SeparateOptionCase{"Year2028", 2028, false},
                                         SeparateOptionCase{"Year2030", 2030, false}),
                         [](const testing::TestParamInfo<SeparateOptionCase>& row) {
                             return row.param.name;
                         });

class BonusThatIsNotAnAmount : public testing::TestWithParam<double> {};

TEST_P(BonusThatIsNotAnAmount, CountsAsNone) {
    const YearEndBonusTax tax = yearEndBonusTax(yearWithIncome(kTestYear), GetParam());
    ASSERT_TRUE(tax.separate.has_value());
    EXPECT_EQ(yuan(tax.separate->bonusTax), 0);
    EXPECT_EQ(yuan(tax.separate->totalTax), 8280);
    EXPECT_EQ(yuan(tax.combinedTotalTax), 8280);
    EXPECT_EQ(tax.lower, LowerBonusTax::Either);
}

INSTANTIATE_TEST_SUITE_P(YearEndBonus, BonusThatIsNotAnAmount,
                         testing::Values(-5000.0, -0.01, std::nan(""), undefinedNumber()));

// With the bonus taxed on its own the year's total is the sum of the two
// figures shown beside it, each rounded to the cent, not the sum rounded
// once: 16,000.15 at 3% is 480.0045 (480.00), a bonus of 150.15 at 3% is
// 4.5045 (4.50); 484.51 rounded once would be a cent more than shown.
TEST(YearEndBonus, SeparateTotalIsTheSumOfTheFiguresShown) {
    const std::vector<SavedMonth> january = {savedMonth(1, 76000.15, 0, 0, 0, 480)};
    const TaxYear year = taxYearOf(kTestYear, january);
    const YearEndBonusTax tax = yearEndBonusTax(year, 150.15);
    ASSERT_TRUE(tax.separate.has_value());
    EXPECT_EQ(yuan(year.reconciliation.annualTax), 480);
    EXPECT_EQ(yuan(tax.separate->bonusTax), 4.5);
    EXPECT_EQ(yuan(tax.separate->totalTax), 484.5);
}

// Random years and bonuses against both ways worked out again in exact
// fractions, to the cent.
TEST(YearEndBonusCrossCheck, RandomYears) {
    std::mt19937_64 random(20271231);
    for (int i = 0; i < 20'000; ++i) {
        const exact::Cents monthlyGross = static_cast<exact::Cents>(random() % 8'000'000);
        const exact::Cents monthlyInsurance = static_cast<exact::Cents>(random() % 300'000);
        const exact::Cents monthlySpecial = static_cast<exact::Cents>(random() % 5 * 100'000);
        static constexpr exact::Cents kBonusScales[] = {5'000'000, 20'000'000, 150'000'000};
        // Bonuses on 12 × a bound of the monthly table or a cent above it,
        // and anywhere.
        exact::Cents bonus =
            static_cast<exact::Cents>(random() % kBonusScales[random() % std::size(kBonusScales)]);
        if (random() % 4 == 0) {
            const auto& row = exact::kMonthly2018[random() % 6];
            bonus = row.upToYuan * 1200 + static_cast<exact::Cents>(random() % 2);
        }
        const TaxYear year = taxYearOf(
            kTestYear,
            monthsLike(1, 12,
                       savedMonth(1, exact::yuan(monthlyGross), exact::yuan(monthlyInsurance), 0,
                                  exact::yuan(monthlySpecial), 0)));
        const YearEndBonusTax tax = yearEndBonusTax(year, exact::yuan(bonus));

        const exact::Fraction taxable =
            exact::ofCents(12 * (monthlyGross - monthlyInsurance - monthlySpecial)) -
            exact::ofYuan(60'000);
        const exact::Cents bonusTax =
            exact::roundToCents(exact::separateBonusTax(exact::ofCents(bonus)));
        const exact::Cents separateTotal =
            exact::roundToCents(exact::annualTax(taxable)) + bonusTax;
        const exact::Cents combinedTotal =
            exact::roundToCents(exact::annualTax(taxable + exact::ofCents(bonus)));
        ASSERT_TRUE(tax.separate.has_value());
        ASSERT_EQ(yuan(tax.separate->bonusTax), exact::yuan(bonusTax)) << "case " << i;
        ASSERT_EQ(yuan(tax.separate->totalTax), exact::yuan(separateTotal)) << "case " << i;
        ASSERT_EQ(yuan(tax.combinedTotalTax), exact::yuan(combinedTotal)) << "case " << i;
        const LowerBonusTax lower = separateTotal < combinedTotal   ? LowerBonusTax::Separate
                                    : combinedTotal < separateTotal ? LowerBonusTax::Combined
                                                                    : LowerBonusTax::Either;
        ASSERT_EQ(tax.lower, lower) << "case " << i;
    }
}

}  // namespace
}  // namespace paylog
