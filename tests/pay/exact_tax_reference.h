#pragma once
// The 2018 law's tax rules a second time, in exact fractions, for the
// randomized tests to hold the program's figures against: amounts are
// fractions of whole numbers (a random amount in cents or thousandths of a
// yuan is that many hundredths or thousandths), every rate and sum is exact,
// and a figure is rounded to the cent, halves away from zero, only where the
// rules show one. Written apart from the program's own decimal type, so that
// the two share no mistake.

#include <array>
#include <cstdint>
#include <numeric>

namespace paylog::exact {

using Cents = int64_t;
using Wide = __int128;

// n / d in lowest terms, d > 0.
struct Fraction {
    Wide n = 0;
    Wide d = 1;
};

inline Wide gcdOf(Wide a, Wide b) {
    if (a < 0) a = -a;
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r < 0 ? -r : r;
    }
    return a == 0 ? 1 : a;
}

inline Fraction fraction(Wide n, Wide d = 1) {
    if (d < 0) n = -n, d = -d;
    const Wide g = gcdOf(n, d);
    return {n / g, d / g};
}

inline Fraction operator+(Fraction a, Fraction b) {
    return fraction(a.n * b.d + b.n * a.d, a.d * b.d);
}
inline Fraction operator-(Fraction a, Fraction b) {
    return fraction(a.n * b.d - b.n * a.d, a.d * b.d);
}
inline Fraction operator*(Fraction a, Fraction b) { return fraction(a.n * b.n, a.d * b.d); }
inline bool operator<(Fraction a, Fraction b) { return a.n * b.d < b.n * a.d; }
inline bool operator<=(Fraction a, Fraction b) { return !(b < a); }
inline bool operator==(Fraction a, Fraction b) { return a.n == b.n && a.d == b.d; }

inline Fraction ofCents(Cents cents) { return fraction(cents, 100); }
inline Fraction ofYuan(int64_t yuan) { return fraction(yuan); }

// To the cent, halves away from zero.
inline Cents roundToCents(Fraction amount) {
    const Wide magnitude = amount.n < 0 ? -amount.n : amount.n;
    // floor(|x| × 100 + 1/2) = floor((200 |n| + d) / 2d)
    const Cents cents = static_cast<Cents>((200 * magnitude + amount.d) / (2 * amount.d));
    return amount.n < 0 ? -cents : cents;
}

// Whether the amount is exactly half a cent past a cent, which a binary
// double may round either way.
inline bool isHalfCent(Fraction amount) {
    const Fraction inCents = amount * fraction(100);
    return inCents.d == 2;
}

struct Row {
    int64_t upToYuan;
    int64_t percent;
    int64_t quickDeductionYuan;
};

inline constexpr std::array<Row, 7> kAnnual{{{36000, 3, 0},
                                             {144000, 10, 2520},
                                             {300000, 20, 16920},
                                             {420000, 25, 31920},
                                             {660000, 30, 52920},
                                             {960000, 35, 85920},
                                             {0, 45, 181920}}};

inline constexpr std::array<Row, 7> kMonthly2018{{{3000, 3, 0},
                                                  {12000, 10, 210},
                                                  {25000, 20, 1410},
                                                  {35000, 25, 2660},
                                                  {55000, 30, 4410},
                                                  {80000, 35, 7160},
                                                  {0, 45, 15160}}};

// The row whose bound `lookedUp` does not exceed; the last row has none.
inline const Row& rowFor(Fraction lookedUp, const std::array<Row, 7>& table) {
    for (size_t i = 0; i + 1 < table.size(); ++i)
        if (lookedUp <= ofYuan(table[i].upToYuan)) return table[i];
    return table.back();
}

inline Fraction taxAt(Fraction amount, const Row& row) {
    return amount * fraction(row.percent, 100) - ofYuan(row.quickDeductionYuan);
}

// A table on a taxable amount; below 0 counts as 0.
inline Fraction tableTax(Fraction taxable, const std::array<Row, 7>& table) {
    if (taxable <= Fraction{}) return {};
    return taxAt(taxable, rowFor(taxable, table));
}

inline Fraction annualTax(Fraction taxable) { return tableTax(taxable, kAnnual); }

// The bonus on its own: the rate of the row of bonus / 12 on the whole bonus.
inline Fraction separateBonusTax(Fraction bonus) {
    return taxAt(bonus, rowFor(bonus * fraction(1, 12), kMonthly2018));
}

inline Fraction monthTaxable(Fraction gross, Fraction housingFund, Fraction socialInsurance,
                             Fraction special) {
    return gross - ofYuan(5000) - housingFund - socialInsurance - special;
}

inline double yuan(Cents cents) { return static_cast<double>(cents) / 100; }

}  // namespace paylog::exact
