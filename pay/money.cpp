#include "pay/money.h"

#include <cmath>
#include <string_view>

#include "core/number_text.h"

namespace paylog {
namespace {

using Units = Money::Units;

constexpr double kFirstAmountTooLarge = 1e15;  // yuan
constexpr int kUnitDecimals = 18;
constexpr int kKeptDecimals = 16;  // of a shown amount; the last two stay for a percentage

Units powerOfTen(int n) {
    Units power = 1;
    for (; n > 0; --n) power *= 10;
    return power;
}

Units magnitudeOf(Units v) { return v < 0 ? -v : v; }

// `v` / 10^n, halves away from zero. A shown amount has at most 13 digits,
// so beyond 20 places nothing is left of it.
Units dividedRounded(Units v, int n) {
    if (n > 20) return 0;
    const Units power = powerOfTen(n);
    const Units magnitude = magnitudeOf(v);
    const Units rest = magnitude % power;
    const Units quotient = magnitude / power + (rest >= power - rest ? 1 : 0);
    return v < 0 ? -quotient : quotient;
}

std::string digitsOf(Units magnitude) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    return digits;
}

}  // namespace

// numberToText writes "-1234.5678", "0.00012345", "1.234567890123e+014" or
// "1e-006": digits with a point, then perhaps an exponent.
Money Money::ofShown(double shown) {
    if (!std::isfinite(shown) || std::fabs(shown) >= kFirstAmountTooLarge) return notAnAmount();
    const Text shownText = numberToText(shown);
    const std::string_view text = shownText.bytes();
    std::size_t i = 0;
    const bool negative = text[i] == '-';
    if (negative) ++i;
    Units coefficient = 0;
    int exponent = 0;  // the value is coefficient × 10^exponent
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            coefficient = coefficient * 10 + (c - '0');
            if (inFraction) --exponent;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == 'e') {
        const bool negativeExponent = text[++i] == '-';
        int written = 0;
        for (++i; i < text.size(); ++i) written = written * 10 + (text[i] - '0');
        exponent += negativeExponent ? -written : written;
    }
    if (negative) coefficient = -coefficient;
    const int shift = kUnitDecimals + exponent;
    if (shift >= kUnitDecimals - kKeptDecimals) return Money(coefficient * powerOfTen(shift));
    return Money(dividedRounded(coefficient, kUnitDecimals - kKeptDecimals - shift) *
                 powerOfTen(kUnitDecimals - kKeptDecimals));
}

std::string Money::decimalText() const {
    std::string digits = digitsOf(magnitudeOf(units_));
    if (digits.size() <= kUnitDecimals) digits.insert(0, kUnitDecimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - kUnitDecimals, ".");
    return (units_ < 0 ? "-" : "") + digits;
}

double Money::toDouble() const {
    if (!amount_) return undefinedNumber();
    return textToNumber(Text::ofBytes(decimalText()));
}

Money Money::roundedToCents() const {
    if (!amount_) return *this;
    return Money(dividedRounded(units_, kUnitDecimals - 2) * kUnitsPerCent);
}

Money Money::atPercent(int32_t percent) const {
    if (!amount_) return *this;
    return Money(units_ * percent / 100);
}

Money Money::times(int32_t factor) const {
    if (!amount_) return *this;
    return Money(units_ * factor);
}

Text Money::centsText() const {
    if (!amount_) return numberToText(undefinedNumber());
    const Units cents = dividedRounded(units_, kUnitDecimals - 2);
    std::string digits = digitsOf(magnitudeOf(cents));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.size() - 2, ".");
    return Text::ofBytes((cents < 0 ? "-" : "") + digits);
}

Money operator+(Money a, Money b) {
    if (!a.amount_ || !b.amount_) return Money::notAnAmount();
    return Money(a.units_ + b.units_);
}

Money operator-(Money a, Money b) {
    if (!a.amount_ || !b.amount_) return Money::notAnAmount();
    return Money(a.units_ - b.units_);
}

Money operator-(Money a) {
    if (!a.amount_) return a;
    return Money(-a.units_);
}

std::partial_ordering operator<=>(Money a, Money b) {
    if (!a.amount_ || !b.amount_) return std::partial_ordering::unordered;
    if (a.units_ < b.units_) return std::partial_ordering::less;
    if (a.units_ > b.units_) return std::partial_ordering::greater;
    return std::partial_ordering::equivalent;
}

bool operator==(Money a, Money b) { return a.amount_ && b.amount_ && a.units_ == b.units_; }

Money atLeastZero(Money amount) { return amount < Money() ? Money() : amount; }

}  // namespace paylog
