#include "calendar/arrangements.h"

#include <algorithm>

#include "calendar/arrangement_table.h"
#include "core/date_time.h"

namespace paylog {
namespace {

bool earlier(const ArrangedDay& a, const ArrangedDay& b) { return a.day < b.day; }

Arrangements& installed() {
    static Arrangements arrangements = Arrangements::shipped();
    return arrangements;
}

}  // namespace

Arrangements Arrangements::shipped() {
    Arrangements a;
    for (const ArrangementRow& row : shippedArrangementRows()) {
        a.days_.push_back({row.day, row.kind, gbk(row.holiday)});
        const int32_t year = yearOf(row.day);
        if (a.years_.empty() || a.years_.back() != year) a.years_.push_back(year);
    }
    return a;
}

Arrangements Arrangements::withYears(const ArrangementYears& years) const {
    Arrangements a;
    for (const ArrangedDay& d : days_)
        if (!years.contains(yearOf(d.day))) a.days_.push_back(d);
    for (const auto& [year, days] : years) a.days_.insert(a.days_.end(), days.begin(), days.end());
    std::sort(a.days_.begin(), a.days_.end(), earlier);
    a.years_ = years_;
    for (const auto& entry : years) a.years_.push_back(entry.first);
    std::sort(a.years_.begin(), a.years_.end());
    a.years_.erase(std::unique(a.years_.begin(), a.years_.end()), a.years_.end());
    return a;
}

bool Arrangements::coversYear(int32_t year) const {
    return std::binary_search(years_.begin(), years_.end(), year);
}

const ArrangedDay* Arrangements::find(int32_t day) const {
    const std::span<const ArrangedDay> found = between(day, day);
    return found.empty() ? nullptr : found.data();
}

std::span<const ArrangedDay> Arrangements::between(int32_t first, int32_t last) const {
    const auto begin =
        std::lower_bound(days_.begin(), days_.end(), first,
                         [](const ArrangedDay& d, int32_t day) { return d.day < day; });
    const auto end = std::upper_bound(
        begin, days_.end(), last, [](int32_t day, const ArrangedDay& d) { return day < d.day; });
    return {begin, end};
}

const Arrangements& installedArrangements() { return installed(); }

void installArrangements(Arrangements arrangements) { installed() = std::move(arrangements); }

}  // namespace paylog
