#pragma once
// Saved months for the tax rules' tests, written as table rows.

#include <cstdint>
#include <vector>

#include "pay/saved_month.h"

namespace paylog {

inline constexpr int32_t kTestYear = 2024;

// One saved month of kTestYear taxed by the cumulative method, unless `method` says otherwise.
inline SavedMonth savedMonth(int32_t month, double gross, double housingFund,
                             double socialInsurance, double specialDeduction, double taxWithheld,
                             TaxMethod method = TaxMethod::CumulativeWithholding2019) {
    return {.year = kTestYear,
            .month = month,
            .grossPay = gross,
            .housingFund = housingFund,
            .socialInsurance = socialInsurance,
            .specialDeduction = specialDeduction,
            .taxWithheld = taxWithheld,
            .taxMethod = method};
}

// Months first..last, each like `like` but for its number.
inline std::vector<SavedMonth> monthsLike(int32_t first, int32_t last, const SavedMonth& like) {
    std::vector<SavedMonth> months;
    for (int32_t month = first; month <= last; ++month) {
        months.push_back(like);
        months.back().month = month;
    }
    return months;
}

inline std::vector<SavedMonth> joined(std::vector<std::vector<SavedMonth>> parts) {
    std::vector<SavedMonth> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace paylog
