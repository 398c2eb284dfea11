/*
 * Turns the entry controls' values into a LogRecord and back, describes records in words, and
 * records one day in the log. recordDay checks the entry with entryRefusal, opens the log and
 * looks the date up with goToDay. It then either asks before replacing, or builds the record with
 * recordOfEntry and writes it with writeDay, returning what changed. Hours and remarks are told
 * apart by readEntryHours, which recordOfEntry and entryRefusal both call on the same text.
 */
#include "log/record_day.h"

#include <vector>

#include "core/number_text.h"
#include "log/entry_hours.h"
#include "log/log_problem.h"
#include "log/opened_log.h"
#include "log/overtime_log.h"

namespace paylog {

namespace {

// Night shifts are paid only on overtime, so leave and absence never carry the flag.
bool carriesNightFlag(EntryKind kind) {
    return kind == EntryKind::G1 || kind == EntryKind::G2 || kind == EntryKind::G3;
}

// Scans kinds in EntryKind order and returns the first with non-zero hours, so a record holding
// hours of several kinds is shown and described by the earliest of them.
std::optional<EntryKind> firstKindWithHours(const LogRecord& record) {
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind)
        if (record.hoursOf(EntryKind(kind)) != 0) return EntryKind(kind);
    return std::nullopt;
}

}  // namespace

Text usualHours(EntryKind kind) {
    switch (kind) {
        case EntryKind::G1:
            return "2"_gbk;
        case EntryKind::G2:
        case EntryKind::G3:
            return "10"_gbk;
        case EntryKind::PersonalLeave:
        case EntryKind::SickLeave:
        case EntryKind::Absence:
            break;
    }
    return "8"_gbk;
}

const Text& entryKindCaption(EntryKind kind) {
    // Indexed by the enum's value, so the captions must stay in EntryKind order.
    static const std::array<Text, kEntryKindCount> kCaptions = {
        "加班G1"_gbk, "加班G2"_gbk, "加班G3"_gbk, "事假"_gbk, "病假"_gbk, "旷工"_gbk,
    };
    return kCaptions[static_cast<std::size_t>(kind)];
}

// Returns the lowest ticked index, so when several are ticked the earlier kind wins.
std::optional<EntryKind> firstTickedEntry(const std::array<bool, kEntryKindCount>& ticked) {
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        if (ticked[i]) return static_cast<EntryKind>(i);
    }
    return std::nullopt;
}

std::optional<LogRecord> recordOfEntry(const DayEntry& entry) {
    const Text& kEarlyShift = "早班"_gbk;
    const int32_t night = entry.nightShift ? 1 : 0;
    // Refused text gives no record, matching what entryRefusal reports for the same text.
    const EntryHours typed = readEntryHours(entry.comboText);
    if (typed.kind == EntryTextKind::Refused) return std::nullopt;
    LogRecord record;
    // The date is moved to the start of its day, and the weekday is taken from that.
    record.date = dayStart(entry.date);
    record.weekday = weekdayName(weekdayOf(record.date));
    if (typed.kind == EntryTextKind::Hours) {
        // Hours without a ticked kind give nothing; recordDay reports this as NothingTicked.
        if (!entry.kind) return std::nullopt;
        // Only the ticked kind's field gets the hours; the other kinds keep their defaults.
        record.hoursOf(*entry.kind) = typed.hours;
        if (carriesNightFlag(*entry.kind)) record.nightShift = night;
    } else {
        // A text without a leading number is a remark. Of the remarks only the
        // early shift is a worked shift, so only it keeps the night allowance.
        // Cut here as the store cuts it, so that the record compares equal
        // to the one saved.
        const auto& field = logFields()[fieldIndex(LogField::Remark)];
        record.remark = textLeft(entry.comboText, field.maxLength);
        // The early-shift test compares the full typed text, not the cut remark.
        if (compareText(entry.comboText, kEarlyShift) == 0) record.nightShift = night;
    }
    return record;
}

std::optional<Text> entryRefusal(const DayEntry& entry) {
    const Text& kCannot = "加班小时数或备注中有无法保存的字符："_gbk;
    const Text& kWhy = "（GBK 编码中没有这些字符，例如表情符号）。请去掉这些字符后再保存。"_gbk;
    // Characters GBK cannot hold are reported first, ahead of any problem with the hours text.
    if (!entry.unheld.empty()) return joinTexts({kCannot, characterNames(entry.unheld), kWhy});
    EntryHours typed = readEntryHours(entry.comboText);
    if (typed.kind == EntryTextKind::Refused) return std::move(typed.problem);
    return std::nullopt;
}

DayEntry entryOfRecord(const LogRecord& record) {
    const std::optional<EntryKind> kind = firstKindWithHours(record);
    // With no kind holding hours, the remark fills the combo text; unheld is left empty.
    return {record.date,
            kind,
            kind ? intToText(record.hoursOf(*kind)) : record.remark,
            record.nightShift != 0,
            {}};
}

Text describeEntry(const LogRecord& record) {
    const Text& kSpace = " "_gbk;
    const Text& kHours = "小时"_gbk;
    const Text& kRemark = "备注“"_gbk;
    const Text& kClose = "”"_gbk;
    const Text& kNothing = "空白记录"_gbk;
    const Text& kNight = "（夜班）"_gbk;
    const Text night = record.nightShift != 0 ? kNight : Text();
    if (const std::optional<EntryKind> kind = firstKindWithHours(record)) {
        return joinTexts(
            {entryKindCaption(*kind), kSpace, intToText(record.hoursOf(*kind)), kHours, night});
    }
    // A record with neither hours nor a remark is described as blank, still with the night mark if
    // it is set.
    if (record.remark.empty()) return joinTexts({kNothing, night});
    return joinTexts({kRemark, record.remark, kClose, night});
}

RecordDayResult recordDay(RecordStore& store, TextView password, const DayEntry& entry,
                          ExistingDay existing) {
    const Text& kAdded = "加班记录添加成功！"_gbk;
    const Text& kAddFailed = "加班记录添加失败！"_gbk;
    const Text& kHasRecord = "已经有记录："_gbk;
    const Text& kReplaceIt = "。\n要用这次的记录替换它吗？"_gbk;
    const Text& kReplaced = "的加班记录已替换。"_gbk;

    // The text is checked before the log is opened, so a refused entry never touches the file.
    if (std::optional<Text> refusal = entryRefusal(entry))
        return {RecordDayStatus::TextRefused, {{}, std::move(*refusal)}, std::nullopt};
    const OpenedLog log(store, password);
    if (!log.ok()) {
        return {RecordDayStatus::LogUnavailable,
                {log.result(), describeLogProblem(store, log.result())},
                std::nullopt};
    }
    const LogFieldNumbers fields(store);
    const DateTime day = dayStart(entry.date);
    const Text date = dateTimeToText(day);
    // goToDay's result says whether the date already has a record; readLogRecord reads that record
    // for the question below.
    const bool hasRecord = goToDay(store, fields, day);
    if (hasRecord && existing == ExistingDay::Ask) {
        const Text question =
            joinTexts({date, kHasRecord, describeEntry(readLogRecord(store, fields)), kReplaceIt});
        return {RecordDayStatus::Exists, {{}, question}, std::nullopt};
    }
    const std::optional<LogRecord> record = recordOfEntry(entry);
    // With refused text already returned above, a missing record here means hours without a kind;
    // this is checked only after the log is opened and the existing-day question is asked.
    if (!record) return {RecordDayStatus::NothingTicked, {}, std::nullopt};
    DayChange change;
    const StoreResult written = writeDay(store, fields, *record, change);
    if (!written) {
        return {RecordDayStatus::AddFailed,
                {written, joinTexts({kAddFailed, describeLogProblem(store, written)})},
                std::nullopt};
    }
    // The change is returned only after a successful write, for both Replaced and Added.
    if (hasRecord)
        return {RecordDayStatus::Replaced, {written, joinTexts({date, kReplaced})}, change};
    return {RecordDayStatus::Added, {written, kAdded}, change};
}

// Only LogUnavailable is an error; refused text and failed writes are warnings.
ReportSeverity severityOf(RecordDayStatus status) {
    switch (status) {
        case RecordDayStatus::Added:
        case RecordDayStatus::Replaced:
        case RecordDayStatus::Exists:
        case RecordDayStatus::NothingTicked:
            return ReportSeverity::Information;
        case RecordDayStatus::AddFailed:
        case RecordDayStatus::TextRefused:
            return ReportSeverity::Warning;
        case RecordDayStatus::LogUnavailable:
            break;
    }
    return ReportSeverity::Error;
}

}  // namespace paylog
