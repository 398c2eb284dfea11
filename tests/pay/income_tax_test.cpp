#include "pay/income_tax.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/number_text.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

// References are the decimal results of the rules; the inputs' binary forms
// move the last bits, far below this, while a wrong row or rate moves the
// tax by more.
constexpr double kCentFraction = 1e-9;

struct Table2011Case {
    std::string name;
    double gross;
    double insurance;
    double tax;         // unrounded
    double roundedTax;  // as the calculator withholds it
};

class IncomeTax2011 : public testing::TestWithParam<Table2011Case> {};

TEST_P(IncomeTax2011, FollowsTheMonthlyTable) {
    const Table2011Case& c = GetParam();
    const double tax = incomeTaxFor(c.gross, c.insurance);
    EXPECT_NEAR(tax, c.tax, kCentFraction);
    EXPECT_DOUBLE_EQ(roundNumber(tax, 2), c.roundedTax);
}

INSTANTIATE_TEST_SUITE_P(
    Brackets, IncomeTax2011,
    testing::Values(
        // 1500 taxable lies on the first bound: 45 in either row.
        Table2011Case{"FirstBoundStaysInFirstRow", 5000, 0, 45, 45},
        Table2011Case{"InsuranceLowersTheTaxable", 8000, 500, 295, 295},
        Table2011Case{"TopBracket", 100000, 0, 29920, 29920},
        Table2011Case{"ExactlyTheAllowance", 3500, 0, 0, 0},
        Table2011Case{"AllowanceAfterInsurance", 4000, 500, 0, 0},
        Table2011Case{"BelowTheAllowance", 2520, 175.6, 0, 0},
        Table2011Case{"NegativeGross", -100, 0, 0, 0},
        Table2011Case{"NegativeGrossWithInsurance", -100, 175.6, 0, 0},
        // 3% of 0.01, which the calculator rounds away.
        Table2011Case{"OneCentAboveTheAllowance", 3500.01, 0, 0.0003, 0},
        Table2011Case{"HalfCentRoundsAwayFromZero", 4734.5, 0, 37.035, 37.04},
        Table2011Case{"SecondRow", 6000, 0, 145, 145},
        Table2011Case{"ThirdRow", 10000, 0, 745, 745},
        Table2011Case{"FourthRow", 20000, 0, 3120, 3120},
        Table2011Case{"FifthRow", 50000, 0, 11195, 11195},
        Table2011Case{"SixthRow", 70000, 0, 17770, 17770},
        // Within 1e-7 above the 4500 bound: still the 10% row.
        Table2011Case{"WithinToleranceOfABoundStaysBelow", 8000.00000005, 0, 345.000000005, 345},
        Table2011Case{"ClearlyAboveABoundMovesUp", 8000.001, 0, 345.0002, 345}),
    CaseName());

TEST(IncomeTax2011, UndefinedGrossPaysNoTax) {
    EXPECT_EQ(incomeTaxFor(undefinedNumber(), 175.6), 0);
    EXPECT_EQ(incomeTaxFor(std::nan(""), 0), 0);
}

TEST(IncomeTax2011, InfiniteGrossGivesInfiniteTax) {
    EXPECT_EQ(incomeTaxFor(std::numeric_limits<double>::infinity(), 0),
              std::numeric_limits<double>::infinity());
}

struct Table2018Case {
    std::string name;
    double gross, housingFund, socialInsurance;
    double tax;  // withheld, to the cent
};

class IncomeTax2018 : public testing::TestWithParam<Table2018Case> {};

TEST_P(IncomeTax2018, FollowsTheMonthlyTableOfTheNewLaw) {
    const Table2018Case& c = GetParam();
    EXPECT_EQ(incomeTax2018For(c.gross, c.housingFund, c.socialInsurance), c.tax);
}

// October to December 2018: 5,000 allowance, the monthly table of the 2018 law.
INSTANTIATE_TEST_SUITE_P(
    Brackets, IncomeTax2018,
    testing::Values(Table2018Case{"FirstRow", 8000, 0, 500, 75},
                    // 14,000 at 20% less 1,410.
                    Table2018Case{"ThirdRow", 20000, 0, 1000, 1390},
                    Table2018Case{"HousingFundCounts", 20000, 500, 500, 1390},
                    // 3,000 lies on the first bound: 90 in either row.
                    Table2018Case{"OnTheFirstBound", 8000, 0, 0, 90},
                    // 3,000.15 at 10% less 210 is 90.015: half a cent, rounded up.
                    Table2018Case{"HalfCentRoundsAwayFromZero", 8000.15, 0, 0, 90.02},
                    Table2018Case{"ExactlyTheAllowance", 5000, 0, 0, 0},
                    Table2018Case{"BelowTheAllowance", 5100, 0, 175.6, 0},
                    Table2018Case{"NegativeGross", -100, 0, 0, 0},
                    Table2018Case{"TopRow", 100000, 0, 0, 27590}),
    CaseName());

TEST(IncomeTax2018, UndefinedGrossPaysNoTaxAndInfiniteIsNoAmount) {
    EXPECT_EQ(incomeTax2018For(undefinedNumber(), 0, 175.6), 0);
    EXPECT_TRUE(std::isnan(incomeTax2018For(std::numeric_limits<double>::infinity(), 0, 0)));
}

}  // namespace
}  // namespace paylog
