#include "tests/log/saved_data.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <variant>

#include "core/text.h"
#include "log/overtime_log.h"
#include "log/store/record_store.h"
#include "core/file_names.h"

namespace paylog {
namespace {

namespace fs = std::filesystem;

// Bytes that may be damaged, printable whatever they hold.
std::string escaped(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

void describeValue(const FieldValue& value, std::ostringstream& out) {
    if (const auto* date = std::get_if<DateTime>(&value)) {
        out << *date;
    } else if (const auto* number = std::get_if<int32_t>(&value)) {
        out << *number;
    } else if (const auto* real = std::get_if<Real>(&value)) {
        out << real->value;
    } else {
        out << '"' << utf8(std::get<Text>(value)) << '"';
    }
}

void describeFields(const std::vector<FieldInfo>& fields, std::ostringstream& out) {
    for (const FieldInfo& field : fields) {
        out << ' ' << utf8(field.name) << '/' << static_cast<int>(field.kind) << '/'
            << field.maxLength;
    }
}

// The open table: its fields, then its records in stored order; then its
// file's second table (the pay history), if it has one.
void describeOpenTable(RecordStore& store, std::ostringstream& out) {
    out << "\n  fields:";
    describeFields(store.fields(), out);
    const auto count = static_cast<int32_t>(store.fields().size());
    for (; !store.atEnd(); store.skipRecord()) {
        out << "\n  record:";
        for (int32_t n = 1; n <= count; ++n) {
            out << ' ';
            describeValue(*store.readField(n), out);
        }
    }
    const TableData* second = store.secondTable();
    if (!second) return;
    out << "\n  second fields:";
    describeFields(second->fields, out);
    for (const Record& record : second->records) {
        out << "\n  second record:";
        for (const FieldValue& value : record) {
            out << ' ';
            describeValue(value, out);
        }
    }
}

void describeTable(RecordStore& store, const Text& name, const std::vector<Text>& passwords,
                   std::ostringstream& out) {
    for (const Text& password : passwords) {
        const StoreResult opened = store.openTable(name, password, /*readOnly=*/true);
        out << '\n'
            << utf8(name) << " with \"" << utf8(password) << "\": status "
            << static_cast<int>(opened.status);
        if (!opened) continue;
        describeOpenTable(store, out);
        store.closeTable();
    }
}

bool hasLogExtension(const fs::path& file) {
    std::string extension = utf8Path(file.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".edb";
}

}  // namespace

std::string describeSavedData(const fs::path& dataDir, const std::vector<Text>& passwords) {
    std::ostringstream out;
    out.precision(17);
    RecordStore store(dataDir, KdfLimits::forTests());
    describeTable(store, logTableName(), passwords, out);

    // Every backup in the backup folder; temporary and lock files are no
    // backups, and a folder without backups holds as little as none.
    const fs::path backups = dataDir / pathFromUtf8(utf8(backupFolderName()));
    std::error_code error;
    if (fs::is_directory(backups, error)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(backups)) {
            if (hasLogExtension(entry.path())) files.push_back(entry.path().filename());
        }
        std::sort(files.begin(), files.end());
        RecordStore backupStore(backups, KdfLimits::forTests());
        for (const fs::path& file : files)
            describeTable(backupStore, gbk(utf8Path(file)), passwords, out);
    } else if (fs::exists(backups, error)) {
        out << "\nbackup folder: not a folder";
    }

    const fs::path settings = dataDir / pathFromUtf8(kSettingsFileName);
    if (fs::exists(settings, error)) {
        std::ifstream in(settings, std::ios::binary);
        out << "\nsettings: "
            << escaped({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    } else {
        out << "\nsettings: none";
    }
    return out.str();
}

}  // namespace paylog
