#pragma once
// The real calls without the syncs, for tests that never cut the power,
// where a sync only costs time.

#include <filesystem>

#include "tests/support/failing_file_layer.h"

namespace paylog {

class UnsyncedFileLayer : public FailingFileLayer {
  public:
    int fsync(int) override { return 0; }
    int fsyncDirectory(const std::filesystem::path&) override { return 0; }
};

}  // namespace paylog
