#pragma once
// The pay history: the months whose pay the user saved, one row per year and
// month, in the overtime log's own file as its second table. So it has the
// log's password and goes with the log into every save, backup and restore;
// a log without saved months keeps the file format earlier programs read.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/text.h"
#include "log/log_report.h"
#include "log/store/record_store.h"
#include "pay/saved_month.h"

namespace paylog {

// The fields of a row, in their stored order: 年, 月, 应发工资, 住房公积金,
// 社保, 专项附加扣除, 个税, 计税方法 (the year of the rule: 2011, 2018 or
// 2019), 实发工资. The same table keeps each year's first month with the
// employer, where it is not January, in rows of their own.
const std::vector<FieldInfo>& payHistoryFields();

// The saved months of the open log, in year and month order; none when its
// file has no pay history. Rows that are not a month of a known rule are
// left out (and left in the file). Nothing when the file's second table is
// not a pay history this program knows.
std::optional<std::vector<SavedMonth>> savedMonthsOf(const RecordStore& store);
// The first months kept in the open log, in the file's order; as
// savedMonthsOf, none without a history and nothing for an unknown one.
std::optional<std::vector<FirstMonth>> firstMonthsOf(const RecordStore& store);

struct PayHistory {
    LogReport report;  // why the history could not be read, when it could not
    std::vector<SavedMonth> months;
    std::vector<FirstMonth> firstMonths;
};

// Opens the log read-only for the saved months and first months.
PayHistory loadPayHistory(RecordStore& store, TextView password);

enum class SaveMonthStatus {
    Saved,           // a new row: "2024年5月的工资已保存。"
    Replaced,        // the month's row replaced, as asked
    Exists,          // the month has a row: the message asks whether to replace it
    NotAnAmount,     // a figure is no number (zero working days, say): nothing saved
    Failed,          // the log could not be saved or its pay history is unknown
    LogUnavailable,  // the log could not be opened
};

ReportSeverity severityOf(SaveMonthStatus status);

// Asked: a month with a row is not touched (Exists); Replace: its row is
// replaced.
enum class ExistingMonth { Ask, Replace };

struct SaveMonthResult {
    SaveMonthStatus status = SaveMonthStatus::Failed;
    LogReport report;  // the message to show, also for success
};

// Saves `month` (year and month 1..12 given) as a row of the pay history,
// made when the log has none yet; one save of the log's file.
SaveMonthResult savePayMonth(RecordStore& store, TextView password, const SavedMonth& month,
                             ExistingMonth existing = ExistingMonth::Ask);

// Keeps `first` as the first month of its year with this employer, in one
// save of the log's file, unless it is kept already. January, the default,
// takes the year's row away, so that a log that never sets another month
// keeps the file format earlier programs read. The report's message is
// empty on success.
LogReport saveFirstMonth(RecordStore& store, TextView password, FirstMonth first);

// "2024年5月".
Text yearMonthText(int32_t year, int32_t month);

// "应发工资8000元，个人所得税90元，实发工资7000元".
Text savedMonthFigures(const SavedMonth& month);

// ----- Another log's saved months, merged ----------------------------------

// The first month that no save could have made (a year outside 1000 to
// 9999, an amount that is no number), as "2024年5月的工资有误"; nothing when
// every month is sound.
std::optional<Text> firstRefusedMonth(const std::vector<SavedMonth>& months);

struct MonthConflict {
    SavedMonth ours;    // as the log holds it
    SavedMonth theirs;  // as the merge brings it
};

// Months brought in, set against the log's: months the log lacks are added,
// months with the same figures skipped, and months with other figures the
// user's to decide, month by month, as the days are.
struct PayMonthsPlan {
    std::vector<SavedMonth> added;         // in year and month order
    int32_t same = 0;
    std::vector<MonthConflict> conflicts;  // in year and month order
    bool sameAs(const PayMonthsPlan& other) const;
};

// Of two rows of one month in `theirs`, the later counts.
PayMonthsPlan planPayMonths(const std::vector<SavedMonth>& ours,
                            const std::vector<SavedMonth>& theirs);

// The pay history `kept` (null: the log has none yet) with the plan carried
// out: added months in year and month order, a conflict's row replaced
// where `takeTheirs` (one per conflict) says so.
TableData mergedPayHistory(const TableData* kept, const PayMonthsPlan& plan,
                           const std::vector<bool>& takeTheirs);

}  // namespace paylog
