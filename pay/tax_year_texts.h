#pragma once
// What the tax year's page says about a year: its annual reconciliation and
// the two ways of taxing a year-end bonus, in lines of text.

#include <cstdint>

#include "core/text.h"
#include "pay/tax_method.h"
#include "pay/tax_year.h"
#include "pay/year_end_bonus.h"

namespace paylog {

// The first year the annual reconciliation (and the cumulative withholding)
// applies to.
inline constexpr int32_t kFirstReconciledYear = kFirstYearOfCumulativeWithholding;

// The income, the deductions, the taxable income, the annual tax against
// the tax withheld, and what is to be paid or refunded, one line each
// (amounts to the cent); for a year before 2019, that it had none.
Text reconciliationText(const TaxYear& year);

// Both ways of taxing the bonus of `year` with their totals for the year,
// and which is lower and by how much; after 2027, the combined way alone;
// before 2019, that these rules do not apply.
Text bonusText(int32_t year, const YearEndBonusTax& tax);

}  // namespace paylog
