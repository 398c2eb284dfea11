#pragma once
// The income tax tables and the one bracket lookup they all share.

#include <array>
#include <limits>
#include <span>

namespace paylog {

// A row holds the amounts that do not exceed its upper bound (and exceed the
// row before's); "exceed" tolerates 1e-7, so an amount on a bound stays in
// the lower row. The quick deductions make each table continuous at its
// bounds, so the row chosen for an amount on a bound changes the tax by less
// than a cent.
struct TaxBracket {
    double upTo;
    double rate;
    double quickDeduction;
};

inline constexpr double kUnboundedAmount = std::numeric_limits<double>::infinity();

// 2011: a month's pay above the 3,500 allowance.
inline constexpr double kMonthlyAllowance2011 = 3500;
inline constexpr std::array<TaxBracket, 7> kMonthlyTable2011{{
    {1500, 0.03, 0},
    {4500, 0.10, 105},
    {9000, 0.20, 555},
    {35000, 0.25, 1005},
    {55000, 0.30, 2755},
    {80000, 0.35, 5505},
    {kUnboundedAmount, 0.45, 13505},
}};

// 2019: the year's comprehensive income above 5,000 a month, withheld
// cumulatively and reconciled after the year.
inline constexpr double kMonthlyAllowance2019 = 5000;
inline constexpr double kAnnualBasicDeduction = 12 * kMonthlyAllowance2019;
inline constexpr std::array<TaxBracket, 7> kAnnualTable2019{{
    {36000, 0.03, 0},
    {144000, 0.10, 2520},
    {300000, 0.20, 16920},
    {420000, 0.25, 31920},
    {660000, 0.30, 52920},
    {960000, 0.35, 85920},
    {kUnboundedAmount, 0.45, 181920},
}};

// 2019: the annual table divided by 12, for a year-end bonus taxed on its own.
inline constexpr std::array<TaxBracket, 7> kMonthlyConvertedTable2019{{
    {3000, 0.03, 0},
    {12000, 0.10, 210},
    {25000, 0.20, 1410},
    {35000, 0.25, 2660},
    {55000, 0.30, 4410},
    {80000, 0.35, 7160},
    {kUnboundedAmount, 0.45, 15160},
}};

// The row whose range holds `amount`. The last row of every table is
// unbounded; an undefined amount exceeds nothing and lands in the first row.
const TaxBracket& bracketFor(double amount, std::span<const TaxBracket> table);

// amount × rate − quick deduction, not rounded.
double taxAtBracket(double amount, const TaxBracket& bracket);

// The tax on `taxable` by the row that holds it, not rounded.
double taxByTable(double taxable, std::span<const TaxBracket> table);

}  // namespace paylog
