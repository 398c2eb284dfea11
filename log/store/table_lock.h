#pragma once
// A lock (flock; LockFileEx on Windows, see core/platform.h) on
// "<table file>.lock", held for a whole open ... close, so that two running
// copies never interleave their writes. The lock sits on a file of its own
// because the table file is replaced by a rename at every save, which would
// drop a lock held on it. The lock belongs to the open file, so two stores in
// one process exclude each other too.
//
// The lock file exists only while someone holds or waits for it: the last
// holder removes it as it lets go, so the data folder keeps no lock files
// between operations or after the program ends. Removing it is safe because
// a holder first checks, once it has the lock, that the file it locked is
// still the one under the name; one removed meanwhile excludes nobody, so
// it tries again with the file now there.

#include <chrono>
#include <filesystem>
#include <string>

#include "log/store/store_types.h"

namespace paylog {

class TableLock {
  public:
    // Shared for reading (readers may overlap), exclusive for writing.
    enum class Mode { Shared, Exclusive };

    TableLock() = default;
    TableLock(TableLock&& other) noexcept;
    TableLock& operator=(TableLock&& other) noexcept;
    ~TableLock();

    // Waits up to `wait` for another holder to let go, then gives Busy. Where
    // the lock file cannot be made (a read-only folder) no lock is taken,
    // since nothing can be saved there either.
    static StoreResult acquire(const std::filesystem::path& tableFile, Mode mode, TableLock& out,
                               std::chrono::milliseconds wait);
    // Lets go, removing the lock file when nobody else holds it.
    void release();

    // The lock file of a table file: "<table file>.lock", letter case ignored.
    static std::filesystem::path lockFileOf(const std::filesystem::path& tableFile);

  private:
    int fd_ = -1;
    Mode mode_ = Mode::Shared;
    std::filesystem::path file_;
};

}  // namespace paylog
