#pragma once
// The income tax tables and their bracket lookups: the 2011 table in the
// calculator's own binary arithmetic, the tables of the 2018 law exactly.

#include <array>
#include <cstdint>
#include <limits>
#include <span>

#include "pay/money.h"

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

// The row of the 2011 table whose range holds `amount`. The last row is
// unbounded; an undefined amount exceeds nothing and lands in the first row.
const TaxBracket& bracketFor(double amount, std::span<const TaxBracket> table);

// amount × rate − quick deduction, not rounded.
double taxAtBracket(double amount, const TaxBracket& bracket);

// The tax on `taxable` by the row that holds it, not rounded.
double taxByTable(double taxable, std::span<const TaxBracket> table);

// The tables of the 2018 law, exactly: bounds and quick deductions in whole
// yuan, rates in per cent. A row holds the amounts that do not exceed its
// bound (and exceed the row before's); the last row has no bound.
struct ExactTaxBracket {
    int64_t upToYuan;
    int32_t percent;
    int64_t quickDeductionYuan;
};

// 2019: the year's comprehensive income above 5,000 a month, withheld
// cumulatively and reconciled after the year.
inline constexpr int64_t kMonthlyAllowance2019 = 5000;
inline constexpr int64_t kAnnualBasicDeduction = 12 * kMonthlyAllowance2019;
inline constexpr int64_t kUnboundedYuan = std::numeric_limits<int64_t>::max();
inline constexpr std::array<ExactTaxBracket, 7> kAnnualTable2019{{
    {36000, 3, 0},
    {144000, 10, 2520},
    {300000, 20, 16920},
    {420000, 25, 31920},
    {660000, 30, 52920},
    {960000, 35, 85920},
    {kUnboundedYuan, 45, 181920},
}};

// The monthly table of the 2018 law: a month's pay above the 5,000
// allowance from October to December 2018, and since 2019 the annual table
// divided by 12, for a year-end bonus taxed on its own.
inline constexpr std::array<ExactTaxBracket, 7> kMonthlyTable2018{{
    {3000, 3, 0},
    {12000, 10, 210},
    {25000, 20, 1410},
    {35000, 25, 2660},
    {55000, 30, 4410},
    {80000, 35, 7160},
    {kUnboundedYuan, 45, 15160},
}};

// The row whose range holds `amount` / `boundScale` (the amount measured
// against the bounds times the scale, so that nothing is divided); not an
// amount lands in the first row.
const ExactTaxBracket& bracketFor(Money amount, std::span<const ExactTaxBracket> table,
                                  int32_t boundScale = 1);

// amount × rate − quick deduction, exact, not rounded.
Money taxAtBracket(Money amount, const ExactTaxBracket& bracket);

// The tax on `taxable` by the row that holds it, exact, not rounded.
Money taxByTable(Money taxable, std::span<const ExactTaxBracket> table);

}  // namespace paylog
