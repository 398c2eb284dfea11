// Merging another log file into the log, on any file (see log_fuzz_input.h
// for the ways an input is taken; bit 3 says which side each differing day
// and month takes; the file is tried without a password, then with the
// fuzz password). Whatever the other file holds, it is either refused in
// words, the log untouched, or each of its days and months enters keeping
// the rules of the log: every day and month it brings is afterwards in the
// log as it was chosen, no day of the log is lost, and nothing is left
// beside the other file (no lock file, no temporary file).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/safe_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/log_fuzz_input.h"
#include "log/log_merge.h"
#include "log/log_record.h"
#include "log/log_record_rules.h"
#include "log/other_log.h"
#include "log/overtime_log.h"
#include "log/pay_history.h"
#include "log/store/record_store.h"

namespace paylog {
namespace {

namespace fs = std::filesystem;

const fs::path& logFolder() {
    static const fs::path kFolder = ScratchFolder::path() / "log";
    return kFolder;
}

// Where the other file lies: a stick or a sync folder, where nothing of the
// program's may stay.
const fs::path& stickFolder() {
    static const fs::path kFolder = ScratchFolder::path() / "stick";
    return kFolder;
}

// The same log for every input, made in one save.
void makeLog(RecordStore& store) {
    std::error_code ignored;
    fs::remove(store.tablePath(logTableName()), ignored);
    PAYLOG_FUZZ_CHECK(createLog(store).ok());
    PAYLOG_FUZZ_CHECK(store.openTable(logTableName(), "").ok());
    RecordStore::RecordChanges changes;
    for (const LogRecord& day : fuzzMergeLogDays())
        changes.inserted.emplace_back(store.recordCount(), logRecordValues(day));
    PayMonthsPlan months;
    months.added = fuzzMergeLogMonths();
    changes.second = mergedPayHistory(nullptr, months, {});
    PAYLOG_FUZZ_CHECK(store.changeRecords(changes).ok());
    store.closeTable();
}

std::vector<std::string> entriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

void checkMerged(RecordStore& store, const OtherLog& other, bool takeTheirs) {
    const MergePlan plan = planMerge(store, "", other.records, other.months);
    PAYLOG_FUZZ_CHECK(plan.report.ok());
    PAYLOG_FUZZ_CHECK(plan.added.size() + static_cast<std::size_t>(plan.same) +
                          plan.conflicts.size() ==
                      other.records.size());
    PAYLOG_FUZZ_CHECK(!plan.monthsLeftOut);
    const std::vector<bool> choices(plan.choices(), takeTheirs);
    const MergeResult merged =
        applyMerge(store, "", other.records, plan, choices, other.months);
    PAYLOG_FUZZ_CHECK(merged.status == MergeStatus::Done ||
                      merged.status == MergeStatus::NothingNew);
    PAYLOG_FUZZ_CHECK(!merged.report.message.empty());

    // Merged again, what was taken is the same and only what was kept differs.
    const MergePlan again = planMerge(store, "", other.records, other.months);
    PAYLOG_FUZZ_CHECK(again.added.empty() && again.months.added.empty());
    PAYLOG_FUZZ_CHECK(static_cast<int32_t>(again.conflicts.size()) == merged.counts.kept);
    PAYLOG_FUZZ_CHECK(static_cast<int32_t>(again.months.conflicts.size()) ==
                      merged.counts.monthsKept);

    PAYLOG_FUZZ_CHECK(store.openTable(logTableName(), "", /*readOnly=*/true).ok());
    PAYLOG_FUZZ_CHECK(static_cast<std::size_t>(store.recordCount()) ==
                      fuzzMergeLogDays().size() + plan.added.size());
    for (; !store.atEnd(); store.skipRecord()) PAYLOG_FUZZ_CHECK(!logRecordProblem(readLogRecord(store)));
    store.closeTable();
}

}  // namespace
}  // namespace paylog

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace paylog;
    if (size == 0) return 0;
    static const bool made =
        fs::create_directories(logFolder()) && fs::create_directories(stickFolder());
    PAYLOG_FUZZ_CHECK(made);
    RecordStore store(logFolder(), KdfLimits::forTests());
    makeLog(store);
    const std::string logBefore = readFile(store.tablePath(logTableName()), kMaxLogFileBytes).bytes;

    const fs::path file = stickFolder() / "加班 (冲突副本).edb";
    writeScratchFile(file, logFileOfInput(data[0], inputText(data + 1, size - 1)));
    OtherLog other = readOtherLog(file, "");
    if (other.status == OtherLogStatus::WrongPassword) other = readOtherLog(file, fuzzLogPassword());
    if (other.status == OtherLogStatus::Ok) {
        for (const LogRecord& day : other.records) PAYLOG_FUZZ_CHECK(!logRecordProblem(day));
        PAYLOG_FUZZ_CHECK(repeatedDays(other.records).empty());
        PAYLOG_FUZZ_CHECK(!firstRefusedMonth(other.months));
        checkMerged(store, other, (data[0] & 8) != 0);
    } else {
        PAYLOG_FUZZ_CHECK(other.status == OtherLogStatus::WrongPassword || !other.message.empty());
        PAYLOG_FUZZ_CHECK(readFile(store.tablePath(logTableName()), kMaxLogFileBytes).bytes ==
                          logBefore);
    }
    PAYLOG_FUZZ_CHECK(entriesOf(stickFolder()) ==
                      std::vector<std::string>{file.filename().string()});
    return 0;
}
