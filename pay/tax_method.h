#pragma once

namespace paylog {

// The rule that computes a month's income tax.
enum class TaxMethod {
    Table2011,                 // 3500 allowance, seven monthly brackets
    CumulativeWithholding2019  // 5000 a month, cumulative over the year
};

}  // namespace paylog
