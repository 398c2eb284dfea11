#include "pay/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/number_text.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

// A double taken as the decimal the program shows for it, and that decimal
// to the cent.
struct ShownCase {
    std::string name;
    double value;
    std::string cents;  // centsText
};

class MoneyOfShown : public testing::TestWithParam<ShownCase> {};

TEST_P(MoneyOfShown, IsTheDecimalShown) {
    const ShownCase& c = GetParam();
    const Money m = Money::ofShown(c.value);
    ASSERT_TRUE(m.isAmount());
    EXPECT_EQ(m.centsText().bytes(), c.cents);
    // Back to the double, whose text is the decimal again.
    EXPECT_EQ(numberToText(m.toDouble()), numberToText(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Money, MoneyOfShown,
    testing::Values(ShownCase{"Whole", 29734, "29734.00"}, ShownCase{"OneDecimal", 493.9, "493.90"},
                    ShownCase{"Negative", -2500.5, "-2500.50"},
                    // Held as 27400.449999999997, shown and taken as 27400.45.
                    ShownCase{"HeldBelowItsDecimal", 27400.45, "27400.45"},
                    ShownCase{"HalfCentRoundsUp", 5113.215, "5113.22"},
                    ShownCase{"NegativeHalfCentRoundsDown", -0.125, "-0.13"},
                    ShownCase{"BelowHalfACentIsNoCent", -0.004, "0.00"},
                    ShownCase{"Zero", 0, "0.00"},
                    // Shown in the exponent form.
                    ShownCase{"Large", 123456789012345.0, "123456789012300.00"},
                    ShownCase{"Tiny", 1.5e-6, "0.00"}),
    CaseName());

TEST(Money, ExactWhereBinaryIsNot) {
    // 0.1 + 0.2 is 0.30000000000000004 in doubles.
    EXPECT_EQ(Money::ofShown(0.1) + Money::ofShown(0.2), Money::ofShown(0.3));
    // 3% of 6,020.50 is 180.615 exactly, which rounds up.
    EXPECT_EQ(Money::ofShown(6020.5).atPercent(3).roundedToCents(), Money::ofCents(18062));
    EXPECT_EQ(Money::ofYuan(5000).times(12), Money::ofYuan(60000));
    EXPECT_EQ(atLeastZero(Money::ofYuan(-3)), Money());
}

TEST(Money, WhatIsNoAmountStaysSo) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const double value : {std::nan(""), kInfinity, -kInfinity, 1e15, -1e300}) {
        const Money m = Money::ofShown(value);
        EXPECT_FALSE(m.isAmount()) << value;
        EXPECT_FALSE((m + Money::ofYuan(1)).isAmount());
        EXPECT_FALSE(atLeastZero(m).isAmount());
        EXPECT_FALSE(m == m);
        EXPECT_FALSE(m < Money() || m > Money());
        EXPECT_TRUE(std::isnan(m.toDouble()));
        EXPECT_EQ(m.centsText().bytes(), "-1.#IND");
    }
    EXPECT_TRUE(Money::ofShown(9.99999999999e14).isAmount());
}

}  // namespace
}  // namespace paylog
