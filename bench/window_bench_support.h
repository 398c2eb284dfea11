#pragma once
// What the window benchmarks share: a log of ten years of daily entries under
// a password, and dialogs that answer the password prompt with it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "app/dialogs.h"
#include "app/program_look.h"
#include "core/date_time.h"
#include "core/text.h"
#include "log/log_password.h"
#include "log/log_record.h"
#include "log/overtime_log.h"
#include "log/store/record_store.h"

namespace paylog::bench {

inline constexpr int kTenYears = 3650;  // records

inline const Text& password() {
    static const Text kPassword = gbk("十年的密码");
    return kPassword;
}

// Answers every box with OK and every input dialog with the log's password.
class AnsweringDialogs final : public Dialogs {
  public:
    MessageAnswer showMessage(const MessageRequest&) override { return kAnswerOk; }
    bool askText(const InputRequest&, Text& entry) override {
        entry = password();
        return true;
    }
    // The way out of a question; no list line taken.
    std::size_t askChoice(const ChoiceRequest& request) override {
        return request.choices.empty() ? 0 : request.choices.size() - 1;
    }
    std::optional<std::size_t> chooseFromList(const ListRequest&) override { return std::nullopt; }
    bool openAddress(const Text&) override { return true; }
};

// `records` days from 2004-01-01 on, a mix of hours, remarks and night shifts.
inline void writeLog(const std::filesystem::path& dir, int records) {
    RecordStore store(dir, KdfLimits::forTests());
    if (!createLog(store) || !store.openTable(logTableName(), "")) std::abort();
    static const Text kRemark = gbk("休息");
    const DateTime first = makeDateTime(2004, 1, 1);
    for (int i = 0; i < records; ++i) {
        LogRecord record;
        record.date = first + i;
        if (i % 7 == 0) {
            record.remark = kRemark;
        } else {
            record.hoursOf(i % 3 == 0 ? EntryKind::G2 : EntryKind::G1) = 2 + i % 9;
        }
        record.weekday = weekdayName(weekdayOf(record.date));
        record.nightShift = i % 2;
        if (!store.addRecord(logRecordValues(record))) std::abort();
    }
    store.closeTable();
    if (!setLogPassword(store, "", password()).ok()) std::abort();
}

// The window needs a QApplication with the program's look, without a display.
inline int runWindowBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyProgramLook(application);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace paylog::bench
