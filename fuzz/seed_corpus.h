#pragma once
// What the seed corpus generator's parts share (make_seed_corpus.cpp): a
// target's corpus folder, a temporary folder, and a way out on any failure.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "log/store/store_types.h"

namespace paylog::seeds {

// Ends the generator with `what` on standard error.
[[noreturn]] void fail(const std::string& what);
void check(bool ok, const std::string& what);
void check(const StoreResult& r, const std::string& what);

std::string readBytes(const std::filesystem::path& file);

// A fuzz target's corpus folder, emptied when made.
class Corpus {
  public:
    Corpus(const std::filesystem::path& root, std::string_view target);
    void add(std::string_view name, std::string_view bytes) const;

  private:
    std::filesystem::path folder_;
};

// A folder that goes away with the generator.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct NamedText {
    const char* name;
    const char* utf8;  // written as GBK
};
void addTexts(const Corpus& corpus, std::initializer_list<NamedText> texts);

// Texts users type, numbers, settings files and arrangement files
// (seed_texts.cpp).
void writeNumberTexts(const std::filesystem::path& root);
void writeDateTexts(const std::filesystem::path& root);
void writeNumbers(const std::filesystem::path& root);
void writeSettingsFiles(const std::filesystem::path& root);
void writeArrangementFiles(const std::filesystem::path& root);

// Logs, other logs to merge and CSV files of the log (seed_logs.cpp).
void writeLogs(const std::filesystem::path& root);
void writeLogCsvFiles(const std::filesystem::path& root);

}  // namespace paylog::seeds
