#include "pay/year_end_bonus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "tests/pay/exact_tax_reference.h"
#include "tests/pay/saved_month_rows.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

constexpr double kCentFraction = 1e-9;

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
    double bonusTax;  // separately
    double separateTotal;
    double combinedTotal;
    LowerBonusTax lower;
};

class BonusOnTopOf108000 : public testing::TestWithParam<BonusCase> {};

TEST_P(BonusOnTopOf108000, ComparesBothWays) {
    const BonusCase& c = GetParam();
    const YearEndBonusTax tax = yearEndBonusTax(yearWithIncome(kTestYear), c.bonus);
    ASSERT_TRUE(tax.separate.has_value());
    EXPECT_NEAR(tax.separate->bonusTax, c.bonusTax, kCentFraction);
    EXPECT_NEAR(tax.separate->totalTax, c.separateTotal, kCentFraction);
    EXPECT_NEAR(tax.combinedTotalTax, c.combinedTotal, kCentFraction);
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
        // Within 1e-7 of 12 × a bound still counts as on it.
        BonusCase{"WithinToleranceOf36000", 36000.000001, 1080.00000003, 9360.00000003,
                  11880.0000002, LowerBonusTax::Separate}),
    CaseName());

TEST(YearEndBonus, CombinedUsesTheUnusedDeductions) {
    // Separately 3% of 10,000; combined 10,000 fills 12,000 of unused
    // deductions and owes nothing.
    const YearEndBonusTax tax = yearEndBonusTax(yearBelowTheThreshold(), 10000);
    ASSERT_TRUE(tax.separate.has_value());
    EXPECT_NEAR(tax.separate->bonusTax, 300, kCentFraction);
    EXPECT_NEAR(tax.separate->totalTax, 300, kCentFraction);
    EXPECT_EQ(tax.combinedTotalTax, 0);
    EXPECT_EQ(tax.lower, LowerBonusTax::Combined);
}

TEST(YearEndBonus, EqualToTheCentIsEither) {
    // 36,000 above the deductions either way: 1,080 both ways.
    const TaxYear year =
        taxYearOf(kTestYear, monthsLike(1, 12, savedMonth(1, 6000, 0, 1000, 0, 0)));
    const YearEndBonusTax tax = yearEndBonusTax(year, 36000);
    ASSERT_TRUE(tax.separate.has_value());
    EXPECT_NEAR(tax.separate->totalTax, 1080, kCentFraction);
    EXPECT_NEAR(tax.combinedTotalTax, 1080, kCentFraction);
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
    EXPECT_NEAR(tax.combinedTotalTax, 11880, kCentFraction);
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
    EXPECT_EQ(tax.separate->bonusTax, 0);
    EXPECT_NEAR(tax.separate->totalTax, 8280, kCentFraction);
    EXPECT_NEAR(tax.combinedTotalTax, 8280, kCentFraction);
    EXPECT_EQ(tax.lower, LowerBonusTax::Either);
}

INSTANTIATE_TEST_SUITE_P(YearEndBonus, BonusThatIsNotAnAmount,
                         testing::Values(-5000.0, -0.01, std::nan(""), undefinedNumber()));

// Random years and bonuses against both ways worked out again in integers.
TEST(YearEndBonusCrossCheck, RandomYears) {
    std::mt19937_64 random(20271231);
    for (int i = 0; i < 20'000; ++i) {
        const exact::Cents monthlyGross = random() % 8'000'000;
        const exact::Cents monthlyInsurance = random() % 300'000;
        const exact::Cents monthlySpecial = random() % 5 * 100'000;
        static constexpr exact::Cents kBonusScales[] = {5'000'000, 20'000'000, 150'000'000};
        // Bonuses on 12 × a bound of the monthly table or a cent above it,
        // and anywhere.
        exact::Cents bonus = random() % kBonusScales[random() % std::size(kBonusScales)];
        if (random() % 4 == 0) {
            const auto& row = exact::kBonusMonthly[random() % 6];
            bonus = row.upToYuan * 1200 + static_cast<exact::Cents>(random() % 2);
        }
        const TaxYear year = taxYearOf(
            kTestYear,
            monthsLike(1, 12,
                       savedMonth(1, exact::yuan(monthlyGross), exact::yuan(monthlyInsurance), 0,
                                  exact::yuan(monthlySpecial), 0)));
        const YearEndBonusTax tax = yearEndBonusTax(year, exact::yuan(bonus));

        const exact::Cents taxable = 12 * (monthlyGross - monthlyInsurance - monthlySpecial);
        const exact::TaxUnits bonusTax = exact::separateBonusTax(bonus);
        const exact::TaxUnits separateTotal = exact::annualTax(taxable - 6'000'000) + bonusTax;
        const exact::TaxUnits combinedTotal = exact::annualTax(taxable + bonus - 6'000'000);
        ASSERT_TRUE(tax.separate.has_value());
        const auto taxYuan = [](exact::TaxUnits units) {
            return static_cast<double>(units) / 10000;
        };
        ASSERT_NEAR(tax.separate->bonusTax, taxYuan(bonusTax), 1e-6) << "bonus " << bonus;
        ASSERT_NEAR(tax.separate->totalTax, taxYuan(separateTotal), 1e-6) << "case " << i;
        ASSERT_NEAR(tax.combinedTotalTax, taxYuan(combinedTotal), 1e-6) << "case " << i;

        const exact::RoundedCents separate = exact::roundToCents(separateTotal);
        const exact::RoundedCents combined = exact::roundToCents(combinedTotal);
        if (separate.tie || combined.tie) continue;  // either may round the other way
        const LowerBonusTax lower = separate.cents < combined.cents   ? LowerBonusTax::Separate
                                    : combined.cents < separate.cents ? LowerBonusTax::Combined
                                                                      : LowerBonusTax::Either;
        ASSERT_EQ(tax.lower, lower) << "case " << i;
    }
}

}  // namespace
}  // namespace paylog
