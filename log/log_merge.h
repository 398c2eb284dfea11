#pragma once
// Bringing days from elsewhere into the log (a CSV file, another log file):
// days the log lacks are added, days it holds with the same entry are
// skipped, and days it holds with another entry are the user's to decide,
// day by day. The whole import is one save of the log, or none.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"
#include "log/log_record.h"
#include "log/log_report.h"
#include "log/pay_history.h"
#include "log/store/record_store.h"

namespace paylog {

// Whether two records of one day hold the same entry: the hours of each
// kind, the remark and the night flag. The weekday follows from the date.
bool sameEntry(const LogRecord& a, const LogRecord& b);

// Pairs of places in `days` that hold one day: the first place and each
// later one, by the later place.
std::vector<std::pair<std::size_t, std::size_t>> repeatedDays(const std::vector<LogRecord>& days);

struct DayConflict {
    LogRecord ours;    // as the log holds it
    LogRecord theirs;  // as the import brings it
    bool operator==(const DayConflict&) const = default;
};

// What an import would do to the log as it stands.
struct MergePlan {
    LogReport report;                    // not ok: the log could not be read, nothing planned
    std::vector<LogRecord> added;        // days the log lacks, in the import's order
    int32_t same = 0;                    // days the log holds with the same entry
    std::vector<DayConflict> conflicts;  // days the log holds with another entry, by date
    PayMonthsPlan months;                // another log's saved months of pay against the log's
    // Months were brought in, but the log's own pay history is of a kind
    // this program does not know: they are left out, and the result says so.
    bool monthsLeftOut = false;

    // Conflicts to decide: the days', then the months'.
    std::size_t choices() const { return conflicts.size() + months.conflicts.size(); }
    bool sameAs(const MergePlan& other) const {
        return added == other.added && same == other.same && conflicts == other.conflicts &&
               months.sameAs(other.months) && monthsLeftOut == other.monthsLeftOut;
    }
};

// Reads the log and sets `incoming` (each day at most once) and the saved
// months `incomingMonths` against it.
MergePlan planMerge(RecordStore& store, TextView password, const std::vector<LogRecord>& incoming,
                    const std::vector<SavedMonth>& incomingMonths = {});

struct MergeCounts {
    int32_t added = 0;
    int32_t skipped = 0;   // the same entry in the log already
    int32_t replaced = 0;  // a conflict decided for the imported entry
    int32_t kept = 0;      // a conflict decided for the log's own entry
    // The same for saved months of pay.
    int32_t monthsAdded = 0;
    int32_t monthsSkipped = 0;
    int32_t monthsReplaced = 0;
    int32_t monthsKept = 0;
};

// "新增 3 天，跳过 2 天（记录相同），替换 1 天，保留原有记录 1 天。", and
// where months came too, "工资：新增 2 个月，跳过 1 个月（数额相同）……。"
Text mergeCountsText(const MergeCounts& counts);

enum class MergeStatus {
    Done,            // saved; the message counts what was done
    NothingNew,      // nothing to add or replace: nothing saved
    ChangedSince,    // the log changed after the plan was made: nothing saved
    SaveFailed,      // the log stays as it was
    LogUnavailable,  // the log could not be opened
};

ReportSeverity severityOf(MergeStatus status);

struct MergeResult {
    MergeStatus status = MergeStatus::NothingNew;
    LogReport report;
    MergeCounts counts;
};

// Carries out `plan`, made by planMerge from the same `incoming` and
// `incomingMonths`; `takeTheirs` holds one choice per conflict (the days',
// then the months'), true where the imported entry is to replace the log's
// (a conflict without one keeps the log's). Added days go in after the last
// record dated before them, so that a log in date order stays in date
// order; added months in year and month order. The log is checked to be as
// planned while it is held (another running copy may have changed it while
// the user chose), and then saved once, days and months together.
MergeResult applyMerge(RecordStore& store, TextView password,
                       const std::vector<LogRecord>& incoming, const MergePlan& plan,
                       const std::vector<bool>& takeTheirs,
                       const std::vector<SavedMonth>& incomingMonths = {});

}  // namespace paylog
