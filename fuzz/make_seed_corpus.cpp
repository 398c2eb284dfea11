// Writes the seed corpora of the fuzz targets: settings files and logs as the
// program's own writers make them, texts that users type and the examples the
// number and date rules are known by, and the bit patterns of awkward
// doubles. Run from the fuzz build:
//     build-fuzz/fuzz/make_seed_corpus fuzz/corpus
// Each target's folder is emptied and written afresh. Logs carry a fresh salt
// and nonce, so their bytes differ from run to run.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "core/safe_file.h"
#include "core/text.h"
#include "fuzz/seed_corpus.h"
#include "log/store/log_file.h"

namespace paylog::seeds {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "make_seed_corpus: %s\n", what.c_str());
    std::exit(1);
}

void check(bool ok, const std::string& what) {
    if (!ok) fail(what);
}

void check(const StoreResult& r, const std::string& what) {
    if (!r) fail(what + ": " + r.detail);
}

std::string readBytes(const fs::path& file) {
    const ReadResult read = readFile(file, kMaxLogFileBytes);
    check(read.ok(), "cannot read " + file.string());
    return read.bytes;
}

Corpus::Corpus(const fs::path& root, std::string_view target) : folder_(root / target) {
    std::error_code error;
    fs::remove_all(folder_, error);
    fs::create_directories(folder_, error);
    check(!error, "cannot make " + folder_.string());
}

void Corpus::add(std::string_view name, std::string_view bytes) const {
    std::ofstream out(folder_ / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    check(out.good(), "cannot write " + (folder_ / name).string());
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "paylog-seeds-XXXXXX").string();
    check(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void addTexts(const Corpus& corpus, std::initializer_list<NamedText> texts) {
    for (const NamedText& t : texts) corpus.add(t.name, gbk(t.utf8).bytes());
}

}  // namespace paylog::seeds

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER (fuzz/corpus)\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    paylog::seeds::writeNumberTexts(root);
    paylog::seeds::writeDateTexts(root);
    paylog::seeds::writeNumbers(root);
    paylog::seeds::writeSettingsFiles(root);
    paylog::seeds::writeLogs(root);
    paylog::seeds::writeArrangementFiles(root);
    paylog::seeds::writeLogCsvFiles(root);
    return 0;
}
