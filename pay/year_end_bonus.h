#pragma once
// The year-end bonus (年终奖): taxed on its own or with the year's income.

#include <cstdint>
#include <optional>

#include "pay/money.h"
#include "pay/tax_year.h"

namespace paylog {

// Taxing the bonus on its own is an option until the end of this year.
inline constexpr int32_t kLastYearOfSeparateBonusTax = 2027;

// Each figure as the page shows it, to the cent, and each total the sum of
// the figures it is made of.
struct SeparateBonusTax {
    Money bonusTax{};  // the bonus by the monthly-converted table
    Money totalTax{};  // the year's annual tax (as reconciled) plus bonusTax
};

enum class LowerBonusTax {
    Separate,
    Combined,
    Either  // the same to the cent, or not amounts to compare
};

struct YearEndBonusTax {
    std::optional<SeparateBonusTax> separate;  // only while the option is in force
    Money combinedTotalTax{};                  // the annual tax with the bonus in the income
    LowerBonusTax lower = LowerBonusTax::Combined;
};

// Both ways of taxing `bonus` (taken as the decimal it shows) in the tax
// year, exactly. Separately, the bonus's rate and quick deduction are those
// of the row holding bonus / 12, applied to the whole bonus; combined, the
// bonus joins the income before the annual table. A bonus that is not a
// positive amount counts as none, as an amount that is not a number pays no
// tax elsewhere.
YearEndBonusTax yearEndBonusTax(const TaxYear& taxYear, double bonus);

}  // namespace paylog
