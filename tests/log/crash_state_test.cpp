// A power cut at any moment of any operation that writes the data folder
// leaves the data as it was before the operation or as the operation left
// it; once the operation has reported success, only as it left it. Each
// operation runs once with a file layer that records its calls; every state
// a cut between two calls (or in the middle of a write) could leave is built
// in a folder of its own and read back the way the program reads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/safe_file.h"
#include "core/text.h"
#include "log/store/record_store.h"
#include "tests/log/crash_state_cases.h"
#include "tests/log/saved_data.h"
#include "tests/support/crash_states.h"
#include "tests/support/recording_file_layer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unsynced_file_layer.h"

namespace paylog {
namespace {

namespace fs = std::filesystem;

// ----- Careless saves the check must catch ----------------------------------

enum class Carelessness { None, NoFileSync, NoFolderSync };

// Passes every call on, except one kind of sync, which it skips as a
// careless save would (and reports as done).
class CarelessLayer : public FileLayer {
  public:
    CarelessLayer(std::shared_ptr<FileLayer> inner, Carelessness skip)
        : inner_(std::move(inner)), skip_(skip) {}
    int createNew(const fs::path& path, mode_t mode, int& fd) override {
        return inner_->createNew(path, mode, fd);
    }
    int write(int fd, const char* data, size_t size, size_t& written) override {
        return inner_->write(fd, data, size, written);
    }
    int fsync(int fd) override { return skip_ == Carelessness::NoFileSync ? 0 : inner_->fsync(fd); }
    int close(int fd) override { return inner_->close(fd); }
    int rename(const fs::path& from, const fs::path& to) override {
        return inner_->rename(from, to);
    }
    int unlink(const fs::path& path) override { return inner_->unlink(path); }
    int fsyncDirectory(const fs::path& dir) override {
        return skip_ == Carelessness::NoFolderSync ? 0 : inner_->fsyncDirectory(dir);
    }
    int createDirectory(const fs::path& path, mode_t mode) override {
        return inner_->createDirectory(path, mode);
    }

  private:
    std::shared_ptr<FileLayer> inner_;
    Carelessness skip_;
};

// The folder as the operation leaves it each time it makes its changes
// durable: the steps a multi-file operation takes one after another, each
// of them a state a cut may rightly leave.
class SnapshotLayer : public FileLayer {
  public:
    SnapshotLayer(fs::path root, std::shared_ptr<FileLayer> inner)
        : root_(std::move(root)), inner_(std::move(inner)) {}
    const std::vector<FolderImage>& snapshots() const { return snapshots_; }

    int createNew(const fs::path& path, mode_t mode, int& fd) override {
        return inner_->createNew(path, mode, fd);
    }
    int write(int fd, const char* data, size_t size, size_t& written) override {
        return inner_->write(fd, data, size, written);
    }
    int fsync(int fd) override { return inner_->fsync(fd); }
    int close(int fd) override { return inner_->close(fd); }
    int rename(const fs::path& from, const fs::path& to) override {
        return inner_->rename(from, to);
    }
    int unlink(const fs::path& path) override { return inner_->unlink(path); }
    int fsyncDirectory(const fs::path& dir) override {
        const int error = inner_->fsyncDirectory(dir);
        if (error == 0) snapshots_.push_back(readFolderImage(root_));
        return error;
    }
    int createDirectory(const fs::path& path, mode_t mode) override {
        return inner_->createDirectory(path, mode);
    }

  private:
    fs::path root_;
    std::shared_ptr<FileLayer> inner_;
    std::vector<FolderImage> snapshots_;
};

// The records of a description, wherever they are.
std::set<std::string> recordsIn(const std::string& description) {
    std::set<std::string> records;
    std::istringstream lines(description);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  record:") || line.starts_with("  second record:"))
            records.insert(line);
    return records;
}

// ----- The check ------------------------------------------------------------

// A few thousand states at most per operation, so that the test stays
// within seconds even as operations grow.
const CrashStateLimits kLimits{3000, 22};

struct CrashCheck {
    size_t states = 0;
    uint64_t possible = 0;
    bool sampled = false;
    std::vector<std::string> bad;  // what is wrong with each bad state
};

class CrashStateCheck : public testing::TempDirTest {
  protected:
    // A folder image as the program would read it.
    std::string describeImage(const FolderImage& image, const std::string& name,
                              const std::vector<Text>& passwords, const char* dataFolder) const {
        const fs::path at = dir() / name;
        fs::create_directory(at);
        writeFolderImage(image, at);
        std::string found = describeSavedData(dataFolder ? at / dataFolder : at, passwords);
        fs::remove_all(at);
        return found;
    }

    // Runs the operation once on a fresh data folder and reads back every
    // state a power cut could leave.
    CrashCheck check(const CrashCase& c, Carelessness carelessness) {
        CrashCheck result;
        const fs::path data = dir() / "data";
        fs::create_directory(data);
        c.prepare(data, c.password);
        if (::testing::Test::HasFatalFailure()) return result;

        std::vector<Text> passwords = {Text(c.password)};
        if (c.newPassword != c.password) passwords.push_back(Text(c.newPassword));
        const FolderImage before = readFolderImage(data);
        const fs::path saved = c.dataFolder ? data / c.dataFolder : data;
        const std::string oldData = describeSavedData(saved, passwords);
        auto recording =
            std::make_shared<RecordingFileLayer>(data, std::make_shared<UnsyncedFileLayer>());
        auto snapshots = std::make_shared<SnapshotLayer>(
            data, carelessness == Carelessness::None
                      ? std::shared_ptr<FileLayer>(recording)
                      : std::make_shared<CarelessLayer>(recording, carelessness));
        bool succeeded = false;
        {
            RecordStore store(data, KdfLimits::forTests(), snapshots);
            succeeded = c.operation({store, data, c.password, c.newPassword});
        }
        EXPECT_TRUE(succeeded);
        const std::string newData = describeSavedData(saved, passwords);
        EXPECT_NE(newData, oldData) << "the operation changed nothing: no state could fail";
        std::set<std::string> steps = {oldData, newData};
        for (size_t i = 0; i < snapshots->snapshots().size(); ++i)
            steps.insert(
                describeImage(snapshots->snapshots()[i], "step-" + std::to_string(i), passwords,
                              c.dataFolder));
        const std::set<std::string> oldRecords = recordsIn(oldData);

        const CrashStates built = buildCrashStates(before, recording->calls(), kLimits);
        EXPECT_EQ(built.problem, "");
        result.states = built.states.size();
        result.possible = built.possible;
        result.sampled = built.sampled;
        for (size_t i = 0; i < built.states.size(); ++i) {
            const CrashState& state = built.states[i];
            const std::string found =
                describeImage(state.folder, "cut-" + std::to_string(i), passwords, c.dataFolder);
            const std::set<std::string> foundRecords = recordsIn(found);
            if (!steps.contains(found)) {
                result.bad.push_back("a cut after " + std::to_string(state.callsDone) +
                                     " calls leaves neither the old nor the new data:" + found);
            } else if (c.keepsEveryRecord &&
                       !std::includes(foundRecords.begin(), foundRecords.end(), oldRecords.begin(),
                                      oldRecords.end())) {
                result.bad.push_back("a cut after " + std::to_string(state.callsDone) +
                                     " calls loses records that were there before:" + found);
            } else if (succeeded && state.afterLastCall && found != newData) {
                result.bad.push_back(
                    "a cut after the last call, once success was reported, "
                    "leaves the old data");
            }
            // A careless save needs catching once; the rest only takes time.
            if (carelessness != Carelessness::None && !result.bad.empty()) break;
        }
        if (!result.bad.empty()) {
            std::string calls = "\nThe calls:";
            for (const FileCall& call : recording->calls()) calls += "\n  " + describeCall(call);
            result.bad.front() += calls;
        }
        return result;
    }
};

std::string caseName(const CrashCase& c) { return c.name; }

class CrashStateTest : public CrashStateCheck, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashStateTest, EveryCutLeavesTheOldOrTheNewData) {
    const CrashCheck checked = check(GetParam(), Carelessness::None);
    std::cout << "[ crash    ] " << GetParam().name << ": " << checked.states
              << " distinct states of " << checked.possible << " possible"
              << (checked.sampled ? ", sampled with the seed " + std::to_string(kLimits.seed)
                                  : std::string(", all enumerated"))
              << "\n";
    EXPECT_GT(checked.states, 2u);
    EXPECT_TRUE(checked.bad.empty()) << checked.bad.size() << " bad states, the first:\n"
                                     << checked.bad.front();
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashStateTest, ::testing::ValuesIn(crashCases()),
                         [](const auto& row) { return caseName(row.param); });

class CarelessSaveTest : public CrashStateCheck,
                         public ::testing::WithParamInterface<std::tuple<CrashCase, Carelessness>> {
};

// Without the sync of the written file a cut can keep the rename but not
// the bytes; without the folder's sync it can lose the rename after success.
TEST_P(CarelessSaveTest, IsCaught) {
    const auto& [operation, carelessness] = GetParam();
    EXPECT_FALSE(check(operation, carelessness).bad.empty());
}

INSTANTIATE_TEST_SUITE_P(Operations, CarelessSaveTest,
                         ::testing::Combine(::testing::ValuesIn(crashCases()),
                                            ::testing::Values(Carelessness::NoFileSync,
                                                              Carelessness::NoFolderSync)),
                         [](const auto& row) {
                             return caseName(std::get<0>(row.param)) +
                                    (std::get<1>(row.param) == Carelessness::NoFileSync
                                         ? "_without_file_sync"
                                         : "_without_folder_sync");
                         });

}  // namespace
}  // namespace paylog
