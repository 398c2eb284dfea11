#pragma once
// What the window benchmarks share: logs of years of daily entries under a
// password, and dialogs that answer the password prompt with it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "app/kit/dialogs.h"
#include "app/window/program_look.h"
#include "bench/years_of_log.h"
#include "core/date_time.h"
#include "core/text.h"

namespace paylog::bench {

inline constexpr int kTenYears = 3650;  // records

// Answers every box with OK and every input dialog with the log's password.
class AnsweringDialogs final : public Dialogs {
  public:
    MessageAnswer showMessage(const MessageRequest&) override { return kAnswerOk; }
    bool askPassword(const InputRequest&, PasswordEntry& entry) override {
        entry.unheld.clear();
        entry.password = SecretText::fromUtf8(utf8(logPassword()), entry.unheld);
        return true;
    }
    bool askDayEntry(const DayEntryRequest&, DayEntry&) override { return false; }
    // The way out of a question; no list line taken.
    std::size_t askChoice(const ChoiceRequest& request) override {
        return request.choices.empty() ? 0 : request.choices.size() - 1;
    }
    std::optional<std::size_t> chooseFromList(const ListRequest&) override { return std::nullopt; }
    std::optional<std::filesystem::path> chooseFileToOpen(const OpenFileRequest&) override {
        return std::nullopt;
    }
    std::optional<std::vector<bool>> chooseMergeSides(const MergeChoiceRequest&) override {
        return std::nullopt;
    }
    bool openAddress(const std::string&) override { return true; }
    std::optional<std::filesystem::path> askSaveFile(const SaveFileRequest&) override {
        return std::nullopt;
    }
    void previewPrint(const PrintRequest&) override {}
};

// `records` days from 2004-01-01 on, a worker's usual weeks.
inline void writeLog(const std::filesystem::path& dir, int records) {
    std::vector<LogRecord> days;
    for (int i = 0; i < records; ++i) days.push_back(dayOfLog(makeDateTime(2004, 1, 1), i));
    if (!writeWholeLog(dir, days, logPassword(), KdfLimits::forTests()).empty()) std::abort();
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
