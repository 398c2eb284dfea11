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

}  // namespace paylog
