#pragma once
// The overtime log as one run of the program holds it: the record store and
// the password that opened it, together. The start-up gate makes it and
// settles the password; every operation borrows the session rather than a
// store and a password of its own, so that a restore or a change of password
// sets the new one in the one place every holder reads it from.

#include <filesystem>
#include <memory>
#include <utility>

#include "core/secret_text.h"
#include "log/store/record_store.h"

namespace paylog {

class LogSession {
  public:
    LogSession(std::filesystem::path dataDir, KdfLimits limits, std::shared_ptr<FileLayer> files)
        : store_(std::move(dataDir), limits, std::move(files)) {}
    LogSession(const LogSession&) = delete;
    LogSession& operator=(const LogSession&) = delete;

    RecordStore& store() { return store_; }
    // The run's password: empty for an unprotected log, and until the gate
    // has settled it.
    const SecretText& password() const { return password_; }
    void setPassword(SecretText password) { password_ = std::move(password); }

  private:
    RecordStore store_;
    SecretText password_;  // the run's only copy
};

}  // namespace paylog
