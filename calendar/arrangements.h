#pragma once
// The yearly arrangements the program works by: the table shipped with it,
// with the years of the user's file "调休安排.csv" in place of shipped ones.

#include <cstdint>
#include <span>
#include <vector>

#include "calendar/arranged_day.h"

namespace paylog {

class Arrangements {
  public:
    // No year at all: every day is an ordinary one.
    Arrangements() = default;
    static Arrangements shipped();

    // A copy in which each year of `years` replaces that year entirely.
    Arrangements withYears(const ArrangementYears& years) const;

    // Whether the year's arrangement is known; an unknown year keeps the
    // plain weekend rules.
    bool coversYear(int32_t year) const;
    // Every year whose arrangement is known, in order.
    std::span<const int32_t> years() const { return years_; }
    // The listed day on a day number; null when the day is not listed.
    const ArrangedDay* find(int32_t day) const;
    // The listed days from `first` to `last` (day numbers, both included).
    std::span<const ArrangedDay> between(int32_t first, int32_t last) const;

  private:
    std::vector<ArrangedDay> days_;  // in date order
    std::vector<int32_t> years_;     // in order
};

// The arrangements the calendar functions use unless given others: the
// shipped table until the window installs its own once at start-up, before
// any calendar call (installing is not synchronised with readers).
const Arrangements& installedArrangements();
void installArrangements(Arrangements arrangements);

}  // namespace paylog
