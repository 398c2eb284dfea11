#pragma once
// The rules of the income tax, and which of them a month is taxed by.

#include <cstdint>

namespace paylog {

// The rule that computes a month's income tax.
enum class TaxMethod {
    Table2011,                 // 3500 allowance, seven monthly brackets
    Table2018,                 // 5000 allowance, the 2018 law's monthly table (Oct.–Dec. 2018)
    CumulativeWithholding2019  // 5000 a month, cumulative over the year
};

// The rule the settings ask for: one rule for every month, or for each
// month the rule of the law in force in it.
enum class TaxMethodChoice { LawInForce, Table2011, CumulativeWithholding2019 };

// The first month of the 2018 law's allowance and table, and the first year
// of its cumulative withholding.
inline constexpr int32_t kYearOfTable2018 = 2018;
inline constexpr int32_t kFirstMonthOfTable2018 = 10;
inline constexpr int32_t kFirstYearOfCumulativeWithholding = 2019;

// The rule `choice` takes for `month` (1..12) of `year`. The law in force:
// the 2011 table up to September 2018, the 2018 law's monthly table from
// October to December 2018, the cumulative withholding from 2019.
TaxMethod taxMethodFor(TaxMethodChoice choice, int32_t year, int32_t month);

}  // namespace paylog
