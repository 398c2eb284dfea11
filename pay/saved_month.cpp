#include "pay/saved_month.h"

namespace paylog {

SavedMonthsByNumber savedMonthsOfYear(int32_t year, std::span<const SavedMonth> savedMonths) {
    SavedMonthsByNumber byNumber{};
    for (const SavedMonth& saved : savedMonths) {
        if (saved.year == year && saved.month >= 1 && saved.month <= 12) {
            byNumber[saved.month] = &saved;
        }
    }
    return byNumber;
}

int32_t firstMonthOfYear(int32_t year, std::span<const FirstMonth> firstMonths) {
    int32_t first = 1;
    for (const FirstMonth& f : firstMonths)
        if (f.year == year && f.month >= 1 && f.month <= 12) first = f.month;
    return first;
}

}  // namespace paylog
