#pragma once
// The export tests' window: a log of June and July 2013 on page "加班明细",
// a folder for the files, and the tools that read what was written.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>

#include "app/pay_page/pay_figure_labels.h"
#include "core/text.h"
#include "log/pay_history.h"
#include "log_window_fixture.h"

namespace paylog {

namespace fs = std::filesystem;

inline DateTime june2013(int day) { return makeDateTime(2013, 6, day); }

inline const std::vector<SeedDay> kJuneAndJuly{
    {june2013(3), LogField::G1, 2},
    {june2013(8), LogField::G2, 10, "", 1},
    {june2013(10), LogField::G1, 0, "早班,\"夜\"\n调休"},
    {makeDateTime(2013, 7, 1), LogField::G3, 8},
};

inline std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What a command prints; empty when it could not run.
inline std::string output(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        out.append(buffer, n);
    return out;
}

inline std::string withoutSpaces(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f' || c == '\r'; });
    return text;
}

// The pages of a PDF file, each an object of type /Page.
inline std::ptrdiff_t pageCount(const std::string& pdf) {
    const std::regex page(R"(/Type\s*/Page\b)");
    return std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page),
                         std::sregex_iterator());
}

// The PDF file's text as a reader copies it, without spaces or line ends.
inline std::string extractedText(const fs::path& pdf) {
    return withoutSpaces(output("pdftotext -enc UTF-8 '" + pdf.string() + "' -"));
}

inline bool havePdfTools() {
    return std::system("command -v pdftotext pdffonts >/dev/null 2>&1") == 0;
}

// The items of the tax rule's box on page 设置.
inline constexpr int kLawInForce = 0;
inline constexpr int kTable2011 = 1;
inline constexpr int kCumulative2019 = 2;

class ExportWindowTest : public LogWindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(outDir_.isValid());
        startUnlocked("pw", kJuneAndJuly);
        control<QTabWidget>("高级选择夹1").setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    fs::path out(const char* name) const { return fs::path(outDir_.path().toStdString()) / name; }
    std::vector<std::string> filesOut() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(outDir_.path().toStdString()))
            names.push_back(entry.path().filename().string());
        return names;
    }
    void choose(const char* box, const char* item) {
        QComboBox& combo = control<QComboBox>(box);
        const int index = combo.findText(QString::fromUtf8(item));
        ASSERT_GE(index, 0) << item;
        combo.setCurrentIndex(index);
        QCoreApplication::processEvents();
    }

    QTemporaryDir outDir_;
};

}  // namespace paylog
