#pragma once
// One month's pay as the program keeps it: the figures of the tax year.

#include <array>
#include <cstdint>
#include <span>

#include "pay/tax_method.h"

namespace paylog {

// Amounts exactly as the calculator computed and showed them; the tax is the
// one withheld, already rounded to the cent. A year holds at most one month
// of each number.
struct SavedMonth {
    int32_t year = 0;
    int32_t month = 0;  // 1..12
    double grossPay = 0;
    double housingFund = 0;
    double socialInsurance = 0;
    double specialDeduction = 0;  // the month's special additional deduction
    double taxWithheld = 0;
    TaxMethod taxMethod = TaxMethod::Table2011;
    double netPay = 0;
};

// A year's saved months by month number ([0] stays empty), null where none
// is saved.
using SavedMonthsByNumber = std::array<const SavedMonth*, 13>;

// The month a year's work with this employer began: months before it are
// no months of this job's withholding. Kept only for a year where it is not
// January.
struct FirstMonth {
    int32_t year = 0;
    int32_t month = 1;  // 1..12
};

// The first month of `year`: the last one `firstMonths` gives for it, January
// when it gives none (or none of 1..12).
int32_t firstMonthOfYear(int32_t year, std::span<const FirstMonth> firstMonths);

// Picks `year`'s rows out of rows of any years: rows of other years and of no
// month (outside 1..12) are left out; of two rows for one month the later
// counts.
SavedMonthsByNumber savedMonthsOfYear(int32_t year, std::span<const SavedMonth> savedMonths);

}  // namespace paylog
