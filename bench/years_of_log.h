#pragma once
// Logs of one, three, ten and thirty years of daily records under a
// password, for the benchmarks of the log's actions, and a file layer
// without the syncs, so that an action's own cost is measured apart from the
// durable save's fsync floor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/date_time.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "log/log_password.h"
#include "log/log_record.h"
#include "log/store/record_store.h"
#include "tests/support/whole_log.h"

namespace paylog::bench {

inline constexpr int kDaysPerYear = 365;
inline const int kLogYears[] = {1, 3, 10, 30};

inline const Text& logPassword() {
    const Text& kPassword = "多年的密码"_gbk;
    return kPassword;
}

// The real calls, less every fsync: what is left of a save is its own work.
class NoSyncFileLayer final : public FileLayer {
  public:
    int createNew(const std::filesystem::path& path, mode_t mode, int& fd) override {
        return real_->createNew(path, mode, fd);
    }
    int write(int fd, const char* data, size_t size, size_t& written) override {
        return real_->write(fd, data, size, written);
    }
    int fsync(int) override { return 0; }
    int close(int fd) override { return real_->close(fd); }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return real_->rename(from, to);
    }
    int unlink(const std::filesystem::path& path) override { return real_->unlink(path); }
    int fsyncDirectory(const std::filesystem::path&) override { return 0; }
    int createDirectory(const std::filesystem::path& path, mode_t mode) override {
        return real_->createDirectory(path, mode);
    }

  private:
    std::shared_ptr<FileLayer> real_ = systemFileLayer();
};

// The day of record `i`: a worker's usual week, with a remark on Sundays,
// rest-day overtime on Saturdays, weekday overtime, now and then a night
// shift or a day of leave.
inline LogRecord dayOfLog(DateTime first, int i) {
    const Text& kRest = "休息"_gbk;
    LogRecord record;
    record.date = first + i;
    const int32_t weekday = weekdayOf(record.date);
    record.weekday = weekdayName(weekday);
    if (weekday == 1) {
        record.remark = kRest;
    } else if (weekday == 7) {
        record.g2 = 10;
    } else if (i % 29 == 0) {
        record.personalLeave = 8;
    } else {
        record.g1 = 2 + i % 2;
        record.nightShift = i % 3 == 0;
    }
    return record;
}

// A data folder holding a log of `years` years of daily records, ending
// before 2026, written once per run from the store's own parts (a save per
// record would take minutes). `restore` puts the log back as first written.
class YearsOfLog {
  public:
    static YearsOfLog& of(int years) {
        static std::map<int, std::unique_ptr<YearsOfLog>> logs;
        auto& log = logs[years];
        if (!log) log.reset(new YearsOfLog(years));
        return *log;
    }
    ~YearsOfLog() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    const std::filesystem::path& dir() const { return dir_; }
    int records() const { return years_ * kDaysPerYear; }
    DateTime first() const { return makeDateTime(2026 - years_, 1, 1); }
    DateTime middle() const { return first() + records() / 2; }
    // The log as first written, in date order.
    void restore() const { restoreFrom(pristine_); }
    // The same days stored as a worker records them: one day in twenty is
    // recorded three days late.
    void restoreWithLateDays() const { restoreFrom(lateDays_); }
    // The same days in reverse order: every record out of its place.
    void restoreBackwards() const { restoreFrom(backwards_); }
    // A store without syncs, its password's key already derived.
    std::unique_ptr<RecordStore> store() const {
        auto store = std::make_unique<RecordStore>(dir_, KdfLimits::forTests(),
                                                   std::make_shared<NoSyncFileLayer>());
        if (tryLogPassword(*store, logPassword()).access != LogAccess::Ok) std::abort();
        return store;
    }

  private:
    explicit YearsOfLog(int years) : years_(years) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "paylog-years-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        std::vector<LogRecord> days;
        for (int i = 0; i < records(); ++i) days.push_back(dayOfLog(first(), i));
        keep(days, pristine_ = dir_ / "pristine.bin");
        for (std::size_t i = 0; i + 3 < days.size(); i += 20)
            std::rotate(days.begin() + static_cast<std::ptrdiff_t>(i),
                        days.begin() + static_cast<std::ptrdiff_t>(i + 1),
                        days.begin() + static_cast<std::ptrdiff_t>(i + 4));
        keep(days, lateDays_ = dir_ / "late-days.bin");
        std::sort(days.begin(), days.end(),
                  [](const LogRecord& a, const LogRecord& b) { return a.date > b.date; });
        keep(days, backwards_ = dir_ / "backwards.bin");
        restore();
    }

    void keep(const std::vector<LogRecord>& days, const std::filesystem::path& as) const {
        if (!writeWholeLog(dir_, days, logPassword(), KdfLimits::forTests()).empty()) std::abort();
        std::filesystem::rename(dir_ / "加班.EDB", as);
    }
    void restoreFrom(const std::filesystem::path& kept) const {
        std::filesystem::copy_file(kept, dir_ / "加班.EDB",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    int years_;
    std::filesystem::path dir_;
    std::filesystem::path pristine_, lateDays_, backwards_;
};

// Benchmarks over the four logs, named by years.
inline void overYears(benchmark::internal::Benchmark* b) {
    for (const int years : kLogYears) b->Arg(years);
    b->ArgName("years")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

}  // namespace paylog::bench
