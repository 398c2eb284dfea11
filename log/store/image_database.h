#pragma once
// The SQLite side of a table image (table_image.h): a private database in
// memory, its statements, and a table's field list and records written into
// it and read back out of it. Every call that can fail gives false (or a
// null statement) and sets `problem`.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "log/store/table_data.h"

namespace paylog {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A private in-memory database, empty, that grows as it is written; only
// what the table image does to it can run.
Connection openMemoryDatabase(std::string& problem);

// `image` (copied) or nothing as the database, held in one block of memory
// so that its bytes can be had without a copy.
bool holdImage(sqlite3* db, std::string_view image, std::string& problem);

Statement prepare(sqlite3* db, const std::string& sql, std::string& problem);
bool execute(sqlite3* db, const std::string& sql, std::string& problem);
// Steps a statement that returns no rows.
bool stepDone(sqlite3* db, sqlite3_stmt* statement, std::string& problem);

// The two tables of the image that hold one table of the store: its field
// list and its records.
struct ImageTableNames {
    const char* fields;
    const char* records;
};
constexpr ImageTableNames kFirstTable{"fields", "records"};
constexpr ImageTableNames kSecondTable{"second_fields", "second_records"};

std::string createTablesSql(ImageTableNames names, const std::vector<FieldInfo>& fields);
std::string insertRecordSql(ImageTableNames names, size_t fieldCount);

// Binds a value as its field's column holds it; a text must outlive the
// statement's next step.
void bindValue(sqlite3_stmt* insert, int index, const FieldValue& value);

// The checks of an image read from a file: SQLite's own quick check, and
// exactly the tables this program writes, the second table's two only when
// the file's format has them: nothing else (views, triggers) may come along
// in a file.
bool quickCheckPasses(sqlite3* db, std::string& problem);
bool schemaIsOurs(sqlite3* db, bool withSecondTable, std::string& problem);

// A table's field list and records read back, each value checked against its
// field.
bool readFields(sqlite3* db, ImageTableNames names, std::vector<FieldInfo>& fields,
                std::string& problem);
bool readRecords(sqlite3* db, ImageTableNames names, const std::vector<FieldInfo>& fields,
                 std::vector<Record>& records, std::vector<int64_t>& positions,
                 std::string& problem);

bool insertFields(sqlite3* db, ImageTableNames names, const std::vector<FieldInfo>& fields,
                  std::string& problem);

// The second table's two tables, made and filled inside the caller's
// transaction; its records at positions 1..n.
bool writeSecondTable(sqlite3* db, const TableData& second, std::string& problem);

}  // namespace paylog
