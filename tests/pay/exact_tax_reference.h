#pragma once
// The 2019 tax rules a second time, in integers: amounts in cents and taxes
// in ten-thousandths of a yuan, which every rate times a cent amount is
// exactly. The randomized tests hold the program's binary arithmetic
// against this.

#include <array>
#include <cstdint>
#include <limits>

namespace paylog::exact {

using Cents = int64_t;
using TaxUnits = int64_t;  // 1/10000 yuan

struct Row {
    int64_t upToYuan;
    int64_t percent;
    int64_t quickDeductionYuan;
};

inline constexpr int64_t kNoBound = std::numeric_limits<int64_t>::max() / 1000;

inline constexpr std::array<Row, 7> kAnnual{{{36000, 3, 0},
                                             {144000, 10, 2520},
                                             {300000, 20, 16920},
                                             {420000, 25, 31920},
                                             {660000, 30, 52920},
                                             {960000, 35, 85920},
                                             {kNoBound, 45, 181920}}};

inline constexpr std::array<Row, 7> kBonusMonthly{{{3000, 3, 0},
                                                   {12000, 10, 210},
                                                   {25000, 20, 1410},
                                                   {35000, 25, 2660},
                                                   {55000, 30, 4410},
                                                   {80000, 35, 7160},
                                                   {kNoBound, 45, 15160}}};

// The first row whose bound `lookedUp` (in cents, times `scale`) does not exceed.
// The last row has no bound, so it is never compared.
inline const Row& rowFor(Cents lookedUp, const std::array<Row, 7>& table, int64_t scale = 1) {
    for (size_t i = 0; i + 1 < table.size(); ++i) {
        if (lookedUp <= table[i].upToYuan * 100 * scale) return table[i];
    }
    return table.back();
}

inline TaxUnits taxAt(Cents amount, const Row& row) {
    return amount * row.percent - row.quickDeductionYuan * 10000;
}

// Annual table; a taxable income below 0 counts as 0.
inline TaxUnits annualTax(Cents taxable) {
    if (taxable <= 0) return 0;
    return taxAt(taxable, rowFor(taxable, kAnnual));
}

// The bonus on its own: the row of bonus / 12, found as bonus against 12 × bound.
inline TaxUnits separateBonusTax(Cents bonus) {
    return taxAt(bonus, rowFor(bonus, kBonusMonthly, 12));
}

inline Cents monthTaxable(Cents gross, Cents housingFund, Cents socialInsurance, Cents special) {
    return gross - 500000 - housingFund - socialInsurance - special;
}

// To the cent, halves away from zero; `tie` says the amount was a half cent,
// which binary arithmetic may round either way.
struct RoundedCents {
    Cents cents;
    bool tie;
};
inline RoundedCents roundToCents(TaxUnits units) {
    const TaxUnits magnitude = units < 0 ? -units : units;
    const Cents cents = (magnitude + 50) / 100;
    return {units < 0 ? -cents : cents, magnitude % 100 == 50};
}

inline double yuan(Cents cents) { return static_cast<double>(cents) / 100; }

}  // namespace paylog::exact
