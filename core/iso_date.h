#pragma once
// Dates in the form files exchanged with other programs use: "2024-10-01"
// written, and "2024-10-01" or "2024/10/1" (the form spreadsheets write) read.

#include <optional>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace paylog {

// "YYYY-MM-DD" of the day (the time of day is left out).
std::string isoDateText(DateTime day);

// The day at 00:00; nothing unless the text is a real day of a four-digit
// year from 1000, with "-" or "/" between its parts.
std::optional<DateTime> readIsoDate(std::string_view text);

}  // namespace paylog
