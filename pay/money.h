#pragma once
// Money as the exact decimal the program shows for it. The tax of the 2018
// and 2019 rules, the tax year and the bonus are worked out in it, so that
// no binary fraction moves a cent: an amount is taken as the text the
// program shows and saves for it, sums and rates are exact, and rounding to
// the cent happens only where a payslip shows a figure.

#include <compare>
#include <cstdint>
#include <string>

#include "core/text.h"

namespace paylog {

class Money {
  public:
    // Amounts are held in units of 10^-18 yuan: every amount of up to 16
    // decimals and every percentage of one is a whole number of them.
    using Units = __int128;

    constexpr Money() = default;
    static constexpr Money ofYuan(int64_t yuan) { return Money(Units{yuan} * kUnitsPerYuan); }
    static constexpr Money ofCents(int64_t cents) { return Money(Units{cents} * kUnitsPerCent); }
    // What an amount that cannot be worked out exactly gives: it stays so
    // through every operation, as an undefined number does.
    static constexpr Money notAnAmount() {
        Money m;
        m.amount_ = false;
        return m;
    }

    // The decimal numberToText shows for `shown` (13 significant digits: the
    // text typed into a box, shown on a label and saved; a computed amount
    // as the pay page shows it), beyond 16 decimals rounded half away from
    // zero. Not an amount: undefined and infinite numbers, and amounts of
    // 10^15 yuan or more, which no pay reaches.
    static Money ofShown(double shown);

    bool isAmount() const { return amount_; }

    // The nearest double, whose text is this decimal again when it has at
    // most 13 significant digits; the undefined number when not an amount.
    double toDouble() const;
    // To the cent, halves away from zero.
    Money roundedToCents() const;
    // `percent` per cent of this amount, exact for an amount of up to 16
    // decimals (any amount that was shown, and sums of them).
    Money atPercent(int32_t percent) const;
    Money times(int32_t factor) const;
    // Rounded to the cent and written with two decimals, "493.90" or
    // "-29734.00"; the undefined number's text when not an amount.
    Text centsText() const;

    friend Money operator+(Money a, Money b);
    friend Money operator-(Money a, Money b);
    friend Money operator-(Money a);
    // Not an amount is unordered and unequal, even to itself.
    friend std::partial_ordering operator<=>(Money a, Money b);
    friend bool operator==(Money a, Money b);

  private:
    static constexpr Units kUnitsPerCent = Units{10'000'000'000'000'000};
    static constexpr Units kUnitsPerYuan = 100 * kUnitsPerCent;

    constexpr explicit Money(Units units) : units_(units) {}
    // Every digit, "-12.345"; used to hand the value to strtod.
    std::string decimalText() const;

    Units units_ = 0;
    bool amount_ = true;
};

// 0 for an amount below 0; not an amount stays so.
Money atLeastZero(Money amount);

}  // namespace paylog
