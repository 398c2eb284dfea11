#include "log/store/image_database.h"

#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace paylog {
namespace {

// Kinds as numbers of the file format, independent of the enum's order.
constexpr int kDateTimeKind = 1;
constexpr int kIntegerKind = 2;
constexpr int kTextKind = 3;
constexpr int kRealKind = 4;

int kindNumber(FieldKind kind) {
    switch (kind) {
        case FieldKind::Date:
            return kDateTimeKind;
        case FieldKind::Integer:
            return kIntegerKind;
        case FieldKind::Real:
            return kRealKind;
        case FieldKind::GbkText:
            break;
    }
    return kTextKind;
}

std::optional<FieldKind> kindFromNumber(sqlite3_int64 number) {
    switch (number) {
        case kDateTimeKind:
            return FieldKind::Date;
        case kIntegerKind:
            return FieldKind::Integer;
        case kTextKind:
            return FieldKind::GbkText;
        case kRealKind:
            return FieldKind::Real;
        default:
            return std::nullopt;
    }
}

const char* columnType(FieldKind kind) {
    switch (kind) {
        case FieldKind::Date:
        case FieldKind::Real:
            return "REAL";
        case FieldKind::Integer:
            return "INTEGER";
        case FieldKind::GbkText:
            break;
    }
    return "BLOB";
}

std::string columnList(size_t count) {
    std::string list;
    for (size_t i = 1; i <= count; ++i) list += (i > 1 ? ", f" : "f") + std::to_string(i);
    return list;
}

// The text must outlive the statement's next step.
void bindText(sqlite3_stmt* insert, int index, TextView text) {
    // A zero-length blob must still be a blob, not NULL.
    const std::string_view bytes = text.bytes();
    sqlite3_bind_blob(insert, index, bytes.empty() ? "" : bytes.data(),
                      static_cast<int>(bytes.size()), SQLITE_STATIC);
}

Text blobText(sqlite3_stmt* statement, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return data ? Text::ofBytes(std::string(data, static_cast<size_t>(size))) : Text();
}

// The value of a record's column, or nothing when it does not fit the field.
std::optional<FieldValue> readValue(sqlite3_stmt* statement, int column, const FieldInfo& field) {
    FieldValue value;
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_FLOAT:
            if (field.kind == FieldKind::Real) {
                value = Real{sqlite3_column_double(statement, column)};
            } else {
                value = DateTime{sqlite3_column_double(statement, column)};
            }
            break;
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(statement, column);
            if (number < std::numeric_limits<int32_t>::min() ||
                number > std::numeric_limits<int32_t>::max()) {
                return std::nullopt;
            }
            value = static_cast<int32_t>(number);
            break;
        }
        case SQLITE_BLOB:
            value = blobText(statement, column);
            break;
        default:
            return std::nullopt;
    }
    if (!fitsField(value, field)) return std::nullopt;
    return value;
}

}  // namespace

Connection openMemoryDatabase(std::string& problem) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK) {
        problem = raw ? sqlite3_errmsg(raw) : "out of memory";
        return nullptr;
    }
    // A connection lives from one read of the file to the next; the
    // lookaside pool it would set up first costs more than it saves.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 0, 0);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    return db;
}

bool holdImage(sqlite3* db, std::string_view image, std::string& problem) {
    unsigned char* copy = nullptr;
    if (!image.empty()) {
        copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
        if (copy == nullptr) {
            problem = "out of memory";
            return false;
        }
        std::memcpy(copy, image.data(), image.size());
    }
    const auto size = static_cast<sqlite3_int64>(image.size());
    // SQLite frees the copy from here on, even when this call fails.
    if (sqlite3_deserialize(db, "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) !=
        SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

Statement prepare(sqlite3* db, const std::string& sql, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
    }
    return Statement(raw);
}

bool execute(sqlite3* db, const std::string& sql, std::string& problem) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    problem = sqlite3_errmsg(db);
    return false;
}

std::string createTablesSql(ImageTableNames names, const std::vector<FieldInfo>& fields) {
    std::string sql = std::string("CREATE TABLE ") + names.fields +
                      "(position INTEGER PRIMARY KEY, name BLOB NOT NULL, kind INTEGER NOT NULL, "
                      "max_length INTEGER NOT NULL) STRICT; CREATE TABLE " +
                      names.records + "(position INTEGER PRIMARY KEY";
    for (size_t i = 0; i < fields.size(); ++i) {
        sql += ", f" + std::to_string(i + 1) + " " + columnType(fields[i].kind) + " NOT NULL";
    }
    return sql + ") STRICT";
}

std::string insertRecordSql(ImageTableNames names, size_t fieldCount) {
    std::string sql = std::string("INSERT INTO ") + names.records + " VALUES(?";
    for (size_t i = 0; i < fieldCount; ++i) sql += ", ?";
    return sql + ")";
}

void bindValue(sqlite3_stmt* insert, int index, const FieldValue& value) {
    if (const auto* date = std::get_if<DateTime>(&value)) {
        sqlite3_bind_double(insert, index, *date);
    } else if (const auto* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(insert, index, *number);
    } else if (const auto* real = std::get_if<Real>(&value)) {
        sqlite3_bind_double(insert, index, real->value);
    } else {
        bindText(insert, index, std::get<Text>(value));
    }
}

bool stepDone(sqlite3* db, sqlite3_stmt* statement, std::string& problem) {
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    problem = sqlite3_errmsg(db);
    return false;
}

bool quickCheckPasses(sqlite3* db, std::string& problem) {
    Statement check = prepare(db, "PRAGMA quick_check", problem);
    if (!check) return false;
    int rows = 0;
    bool ok = false;
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        ok = ++rows == 1 && text != nullptr && std::strcmp(text, "ok") == 0;
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    if (!ok) problem = "the database image fails its integrity check";
    return ok;
}

bool schemaIsOurs(sqlite3* db, bool withSecondTable, std::string& problem) {
    Statement schema = prepare(db, "SELECT type, name FROM sqlite_schema ORDER BY name", problem);
    if (!schema) return false;
    const char* expected[] = {kFirstTable.fields, kFirstTable.records, kSecondTable.fields,
                              kSecondTable.records};
    const int tables = withSecondTable ? 4 : 2;
    int rows = 0;
    bool ok = true;
    while (sqlite3_step(schema.get()) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 1));
        ok = ok && rows < tables && type && name && std::strcmp(type, "table") == 0 &&
             std::strcmp(name, expected[rows]) == 0;
        ++rows;
    }
    if (!ok || rows != tables) problem = "the database image holds other tables";
    return ok && rows == tables;
}

bool readFields(sqlite3* db, ImageTableNames names, std::vector<FieldInfo>& fields,
                std::string& problem) {
    Statement select = prepare(db,
                               std::string("SELECT position, name, kind, max_length FROM ") +
                                   names.fields + " ORDER BY position",
                               problem);
    if (!select) return false;
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        const bool typed = sqlite3_column_type(row, 1) == SQLITE_BLOB &&
                           sqlite3_column_type(row, 2) == SQLITE_INTEGER &&
                           sqlite3_column_type(row, 3) == SQLITE_INTEGER;
        const auto kind = kindFromNumber(sqlite3_column_int64(row, 2));
        const sqlite3_int64 maxLength = sqlite3_column_int64(row, 3);
        if (!typed || !kind ||
            sqlite3_column_int64(row, 0) != static_cast<sqlite3_int64>(fields.size() + 1) ||
            maxLength < std::numeric_limits<int32_t>::min() ||
            maxLength > std::numeric_limits<int32_t>::max() || fields.size() == kMaxFields) {
            problem = "the field list is not valid";
            return false;
        }
        fields.push_back({blobText(row, 1), *kind, static_cast<int32_t>(maxLength)});
    }
    problem = fieldListProblem(fields);
    return problem.empty();
}

bool readRecords(sqlite3* db, ImageTableNames names, const std::vector<FieldInfo>& fields,
                 std::vector<Record>& records, std::vector<int64_t>& positions,
                 std::string& problem) {
    Statement all =
        prepare(db, std::string("SELECT * FROM ") + names.records + " LIMIT 0", problem);
    if (!all) return false;
    if (sqlite3_column_count(all.get()) != static_cast<int>(fields.size()) + 1) {
        problem = "the records do not match the field list";
        return false;
    }
    Statement select = prepare(db,
                               "SELECT position, " + columnList(fields.size()) + " FROM " +
                                   names.records + " ORDER BY position",
                               problem);
    if (!select) return false;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        Record record;
        record.reserve(fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            auto value = readValue(select.get(), static_cast<int>(i + 1), fields[i]);
            if (!value) {
                problem =
                    "record " + std::to_string(records.size() + 1) + " does not fit its fields";
                return false;
            }
            record.push_back(std::move(*value));
        }
        positions.push_back(sqlite3_column_int64(select.get(), 0));
        records.push_back(std::move(record));
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

bool insertFields(sqlite3* db, ImageTableNames names, const std::vector<FieldInfo>& fields,
                  std::string& problem) {
    Statement insert =
        prepare(db, std::string("INSERT INTO ") + names.fields + " VALUES(?, ?, ?, ?)", problem);
    if (!insert) return false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& field = fields[i];
        sqlite3_reset(insert.get());
        sqlite3_bind_int64(insert.get(), 1, static_cast<sqlite3_int64>(i + 1));
        bindText(insert.get(), 2, field.name);
        sqlite3_bind_int(insert.get(), 3, kindNumber(field.kind));
        sqlite3_bind_int(insert.get(), 4, field.maxLength);
        if (!stepDone(db, insert.get(), problem)) return false;
    }
    return true;
}

bool writeSecondTable(sqlite3* db, const TableData& second, std::string& problem) {
    if (!execute(db, createTablesSql(kSecondTable, second.fields), problem) ||
        !insertFields(db, kSecondTable, second.fields, problem))
        return false;
    Statement insert = prepare(db, insertRecordSql(kSecondTable, second.fields.size()), problem);
    if (!insert) return false;
    for (size_t r = 0; r < second.records.size(); ++r) {
        const Record& record = second.records[r];
        if (record.size() != second.fields.size()) {
            problem = "a record of the second table does not match its fields";
            return false;
        }
        sqlite3_reset(insert.get());
        sqlite3_bind_int64(insert.get(), 1, static_cast<sqlite3_int64>(r + 1));
        for (size_t i = 0; i < record.size(); ++i)
            bindValue(insert.get(), static_cast<int>(i + 2), record[i]);
        if (!stepDone(db, insert.get(), problem)) return false;
    }
    return true;
}

}  // namespace paylog
