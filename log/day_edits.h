#pragma once
// Correcting the log one day at a time: the day's record for the edit
// dialog, the edit itself, deleting a day after a question that names it,
// and taking the last change back. Each change is one save of the log.

#include <optional>
#include <string_view>

#include "core/date_time.h"
#include "log/day_change.h"
#include "log/log_record.h"
#include "log/log_report.h"
#include "log/record_day.h"
#include "log/store/record_store.h"

namespace paylog {

enum class DayStatus {
    Done,            // as asked; the message, if any, is information
    NothingThere,    // the day has no record to edit or delete (information)
    ChangedSince,    // the day is no longer as the change left it: not undone (warning)
    NothingTicked,   // hours typed but no kind chosen: nothing changed, nothing shown
    TextRefused,     // entryRefusal's reason: nothing changed (warning)
    SaveFailed,      // the log stays as it was (warning)
    LogUnavailable,  // the log could not be opened (error)
};

ReportSeverity severityOf(DayStatus status);

// The day's record, and the text to show: on Done, the question before a
// deletion ("确认要删除…的加班记录！"); otherwise why there is nothing to do.
struct DayLookup {
    DayStatus status = DayStatus::NothingThere;
    LogReport report;
    std::optional<LogRecord> record;
};

// Reading only: the record to put into the edit dialog.
DayLookup findDayToEdit(RecordStore& store, TextView password, DateTime day);
// Reading only: the question naming the day, or that there is nothing to
// delete (on that day, or in the whole log).
DayLookup askToDeleteDay(RecordStore& store, TextView password, DateTime day);

struct DayResult {
    DayStatus status = DayStatus::NothingThere;
    LogReport report;
    std::optional<DayChange> change;  // what the log saved, when it changed
};

// The entry replaces the record of its date, in its place; a record that
// stays the same is not saved again.
DayResult editDay(RecordStore& store, TextView password, const DayEntry& entry);

// No message when done: the window shows the log without the day.
DayResult deleteDay(RecordStore& store, TextView password, DateTime day);

// Puts the day back as it was before `change`: a deleted record in its old
// place, an edited one in its earlier form, an added one removed; refused
// when the day is no longer as the change left it (another running copy,
// say, changed it since).
DayResult undoDayChange(RecordStore& store, TextView password, const DayChange& change);

}  // namespace paylog
