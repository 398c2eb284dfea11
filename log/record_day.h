#pragma once
// Recording one day of the overtime log: hours of one kind, or a remark
// instead of hours, at most one record per date; a date that has one
// already is offered for replacing.

#include <array>
#include <optional>
#include <string_view>

#include "core/date_time.h"
#include "core/entry_kind.h"
#include "core/text.h"
#include "log/day_change.h"
#include "log/log_record.h"
#include "log/log_report.h"
#include "log/store/record_store.h"

namespace paylog {

// The first ticked kind in EntryKind order (the order the radio buttons are
// checked when recording), or none.
std::optional<EntryKind> firstTickedEntry(const std::array<bool, kEntryKindCount>& ticked);

// The hours a click on an entry kind's radio button suggests: "2" for G1,
// "10" for G2 and G3, "8" for leave and absence.
Text usualHours(EntryKind kind);

// The radio button's caption: "加班G1" .. "旷工".
const Text& entryKindCaption(EntryKind kind);

// A day's entry as the entry controls hold it.
struct DayEntry {
    DateTime date = 0;              // the date box value; its time of day plays no part
    std::optional<EntryKind> kind;  // the ticked radio button, if any
    Text comboText;                 // GBK: hours, or a remark (entry_hours.h tells which)
    bool nightShift = false;        // the night-shift box
    // Characters typed that GBK cannot hold, left out of comboText: such an
    // entry is refused rather than stored without them.
    LackingCharacters unheld{};
};

// The record an entry makes: the day at 00:00 with its weekday, the hours in
// the kind's field, or the remark, cut as the log keeps it; the night flag
// only on overtime and on the early shift. None when hours were typed
// without a kind, and for an entry that entryRefusal refuses.
std::optional<LogRecord> recordOfEntry(const DayEntry& entry);

// Why an entry cannot be stored, naming what was typed: characters GBK
// cannot hold, or hours that are not a whole number of a day's. None when
// it can.
std::optional<Text> entryRefusal(const DayEntry& entry);

// The entry that shows a record in the entry controls: the first kind with
// hours, or no kind and the remark.
DayEntry entryOfRecord(const LogRecord& record);

// What a record holds, in words: "加班G1 2小时", "备注“休息”", with
// "（夜班）" for a night shift.
Text describeEntry(const LogRecord& record);

enum class RecordDayStatus {
    Added,           // "加班记录添加成功！" (information)
    Replaced,        // the day's record replaced, as asked (information)
    AddFailed,       // "加班记录添加失败！…" (warning), reason in store
    Exists,          // the day has a record: the message asks whether to replace it
    NothingTicked,   // hours typed but no kind chosen: nothing added, nothing shown
    LogUnavailable,  // the log could not be opened: nothing added, reason shown
    TextRefused,     // entryRefusal's reason: nothing added (warning)
};

ReportSeverity severityOf(RecordDayStatus status);

// Asked: a date with a record is not touched (Exists); Replace: its record
// is replaced in its place.
enum class ExistingDay { Ask, Replace };

struct RecordDayResult {
    RecordDayStatus status = RecordDayStatus::NothingTicked;
    LogReport report;
    std::optional<DayChange> change;  // what the log saved, when it changed
};

RecordDayResult recordDay(RecordStore& store, TextView password, const DayEntry& entry,
                          ExistingDay existing = ExistingDay::Ask);

}  // namespace paylog
