#pragma once
// What the window does when the date box's day changes: the entry defaults
// for that day and the month's limit and holiday labels.

#include <string_view>

#include "app/window/window_controls.h"
#include "core/date_time.h"

namespace paylog {

// The day in the date box, at 00:00.
DateTime dateBoxDay(const LogGroup& log);

// Presets the entry (kind, hours, on Sunday the night box) for the date box's
// day and rewrites the month's labels, its swapped working days included.
// `selectedMonthText` names the month of the last totals load in the
// "月已加班" line, which adds up the three overtime boxes.
void updateDateDependents(const LogGroup& log, const MonthLabels& month, const WageBoxes& wages,
                          TextView selectedMonthText);

// Ticks the G1 entry and unticks the five other kinds.
void chooseG1Entry(const LogGroup& log);

// The date box's month's holidays into their label.
void writeHolidayLabel(const LogGroup& log, const MonthLabels& month);

}  // namespace paylog
