#pragma once
// A fresh temporary folder for each test, a small disk of its own for the
// tests that fill it or make it read-only, and byte-level file helpers.

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/mount.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/file_names.h"

// Symbolic links, POSIX modes and owners, FIFOs and small disks of their
// own are not there to make on Windows: a test of them is skipped there.
#ifdef _WIN32
#define PAYLOG_POSIX_ONLY(what) GTEST_SKIP() << "POSIX only: " << what
#else
#define PAYLOG_POSIX_ONLY(what) (void)0
#endif

namespace paylog::testing {

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A new file each time: ext4 flushes a file that is truncated and written
// again, which would make the loops over damaged files crawl.
inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::error_code ignored;
    fs::remove(file, ignored);
    std::ofstream(file, std::ios::binary) << bytes;
}

// Names in a directory, to see that no temporary file was left behind.
inline std::vector<std::string> entriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(utf8Path(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// A new, empty folder in the temporary folder, named "<prefix>-…"; empty
// when none could be made.
inline fs::path newTempFolder(const std::string& prefix) {
#ifdef _WIN32
    // Windows has no mkdtemp: a random name, made only when it is new.
    std::random_device random;
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / (prefix + "-" + std::to_string(random()));
        if (fs::create_directory(candidate, error)) return candidate;
    }
    return {};
#else
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
#endif
}

// A fresh, empty folder for each test, removed afterwards.
class TempDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = newTempFolder("paylog-test");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    const fs::path& dir() const { return dir_; }

  private:
    fs::path dir_;
};

// A small tmpfs of its own, so a test can fill it up or make it read-only.
// Mounting needs root (CAP_SYS_ADMIN); where it is refused the test is
// skipped with a message saying so.
class SmallDiskTest : public TempDirTest {
  protected:
    void SetUp() override {
        TempDirTest::SetUp();
#ifdef _WIN32
        GTEST_SKIP() << "no small disk of its own on Windows";
#else
        if (::mount("tmpfs", dir().c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); run the tests as root to check full and read-only disks";
        }
        mounted_ = true;
#endif
    }
    void TearDown() override {
#ifndef _WIN32
        if (mounted_) ::umount2(dir().c_str(), MNT_DETACH);
#endif
        TempDirTest::TearDown();
    }

    // Takes every free byte of the disk.
    void fillDisk() {
        std::ofstream filler(dir() / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    void freeDisk() { fs::remove(dir() / "filler"); }

    // The same disk, now refusing every write.
    void makeReadOnly() {
#ifndef _WIN32
        ASSERT_EQ(::mount(nullptr, dir().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
#endif
    }

  private:
    bool mounted_ = false;
};

}  // namespace paylog::testing
