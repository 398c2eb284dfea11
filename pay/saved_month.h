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

// Picks `year`'s rows out of rows of any years: rows of other years and of no
// month (outside 1..12) are left out; of two rows for one month the later
// counts.
SavedMonthsByNumber savedMonthsOfYear(int32_t year, std::span<const SavedMonth> savedMonths);

}  // namespace paylog
