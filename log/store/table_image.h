#pragma once
// A table as a SQLite database image: the payload of a log file. Two tables,
// "fields" (position, name, kind, max_length) and "records" (position and one
// column f1..fN per field, texts as BLOBs of GBK bytes), both STRICT. Records
// are in the order of their positions, which need not follow one another
// without gaps. An image may hold a second table of the store beside the
// first, with fields of its own, in "second_fields" and "second_records"
// laid out alike; the file's format version says whether it does.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "log/store/table_data.h"

namespace paylog {

// What an image holds.
struct ImageTables {
    TableData table;
    std::vector<int64_t> positions;  // of each record of `table` in the image
    std::optional<TableData> second;
};

// An image kept open in memory between saves, so that changing one record
// is one statement and the bytes for the file are there without building
// the whole image again. A change SQLite refuses closes the image; whoever
// holds it then builds a new one from its records.
class TableImage {
  public:
    TableImage();
    ~TableImage();
    TableImage(TableImage&&) noexcept;
    TableImage& operator=(TableImage&&) noexcept;

    bool isOpen() const;
    void close();

    // A new image of `records`, in that order at positions 1..n, and of the
    // second table when there is one. Empty problem on success; the image
    // stays closed otherwise.
    std::string build(const std::vector<FieldInfo>& fields,
                      const std::vector<const Record*>& records, const TableData* second = nullptr);

    // Reads an image as a table with the position of each record, and its
    // second table, which it must hold when `withSecondTable` and must not
    // hold otherwise. Runs PRAGMA quick_check and checks every value against
    // its field, so a damaged or crafted image never yields a wrong record.
    // Empty problem on success; the image stays closed otherwise.
    std::string load(std::string_view image, bool withSecondTable, ImageTables& tables);

    // A second image, the same as `source` as it stands now, to be changed
    // apart from it; false (and closed) when SQLite cannot make it.
    bool copy(TableImage& source);

    // One record changed at its position; false (and the image closed) when
    // SQLite refuses or there is no record at the position.
    bool insert(int64_t position, const Record& record);
    bool update(int64_t position, const Record& record);
    // Many records at their positions, in one transaction.
    bool update(const std::vector<std::pair<int64_t, const Record*>>& changes);
    bool remove(int64_t position);
    bool removeAll();  // the first table's records; the second table stays
    // The second table made anew (added when there was none), in one
    // transaction; the first is not touched. False (and closed) when SQLite
    // refuses.
    bool setSecondTable(const TableData& second);

    // The image as it stands, valid until the next change; empty when the
    // image is closed or SQLite cannot give it.
    std::string_view bytes();

  private:
    struct Database;
    std::unique_ptr<Database> db_;
};

struct ImageResult {
    std::string image;
    std::string problem;  // empty on success
};
ImageResult tableToImage(const TableData& table, const TableData* second = nullptr);

struct TableResult {
    TableData table;
    std::optional<TableData> second;
    std::string problem;  // empty when the image held a sound table
};
TableResult tableFromImage(std::string_view image, bool withSecondTable = false);

}  // namespace paylog
