#include "log/store/table_image.h"

#include <memory>

#include "log/store/image_database.h"

namespace paylog {
namespace {

// How every image is kept in memory: rolled back from a journal in memory
// should a statement fail half-way, and with the bytes of removed records
// overwritten, so that a deleted day does not linger in the file.
constexpr const char* kImageSettings = "PRAGMA journal_mode=MEMORY; PRAGMA secure_delete=ON";

}  // namespace

struct TableImage::Database {
    Connection db;
    size_t fieldCount = 0;
    Statement insert, update, remove;

    // Prepared on first use; null when SQLite refuses.
    sqlite3_stmt* statement(Statement& slot, const std::string& sql) {
        std::string ignored;
        if (!slot) slot = prepare(db.get(), sql, ignored);
        if (slot) sqlite3_reset(slot.get());
        return slot.get();
    }
};

TableImage::TableImage() = default;
TableImage::~TableImage() = default;
TableImage::TableImage(TableImage&&) noexcept = default;
TableImage& TableImage::operator=(TableImage&&) noexcept = default;

bool TableImage::isOpen() const { return db_ != nullptr; }

void TableImage::close() { db_.reset(); }

std::string TableImage::build(const std::vector<FieldInfo>& fields,
                              const std::vector<const Record*>& records, const TableData* second) {
    close();
    std::string problem;
    auto made = std::make_unique<Database>();
    made->db = openMemoryDatabase(problem);
    sqlite3* db = made->db.get();
    if (!db || !holdImage(db, {}, problem)) return problem;
    // Small pages: a few days' log stays a few kilobytes, and ten years of
    // records read no slower than with SQLite's default 4096.
    if (!execute(db,
                 std::string("PRAGMA page_size=1024; ") + kImageSettings + "; " +
                     createTablesSql(kFirstTable, fields) + "; BEGIN",
                 problem) ||
        !insertFields(db, kFirstTable, fields, problem)) {
        return problem;
    }
    made->fieldCount = fields.size();
    db_ = std::move(made);
    for (size_t r = 0; r < records.size(); ++r) {
        if (!insert(static_cast<int64_t>(r + 1), *records[r]))
            return "a record could not be stored";
    }
    if ((second && !writeSecondTable(db, *second, problem)) || !execute(db, "COMMIT", problem)) {
        close();
        return problem;
    }
    return {};
}

std::string TableImage::load(std::string_view image, bool withSecondTable, ImageTables& tables) {
    close();
    std::string problem;
    if (image.empty()) return "the database image is empty";
    auto made = std::make_unique<Database>();
    made->db = openMemoryDatabase(problem);
    sqlite3* db = made->db.get();
    ImageTables read;
    if (!db || !holdImage(db, image, problem) || !quickCheckPasses(db, problem) ||
        !schemaIsOurs(db, withSecondTable, problem) ||
        !readFields(db, kFirstTable, read.table.fields, problem) ||
        !readRecords(db, kFirstTable, read.table.fields, read.table.records, read.positions,
                     problem)) {
        return problem;
    }
    if (withSecondTable) {
        TableData& second = read.second.emplace();
        std::vector<int64_t> ignored;
        if (!readFields(db, kSecondTable, second.fields, problem) ||
            !readRecords(db, kSecondTable, second.fields, second.records, ignored, problem))
            return problem;
    }
    if (!execute(db, kImageSettings, problem)) return problem;
    made->fieldCount = read.table.fields.size();
    db_ = std::move(made);
    tables = std::move(read);
    return {};
}

bool TableImage::setSecondTable(const TableData& second) {
    std::string ignored;
    if (!db_) return false;
    sqlite3* db = db_->db.get();
    const std::string drop = std::string("BEGIN; DROP TABLE IF EXISTS ") + kSecondTable.fields +
                             "; DROP TABLE IF EXISTS " + kSecondTable.records;
    if (execute(db, drop, ignored) && writeSecondTable(db, second, ignored) &&
        execute(db, "COMMIT", ignored))
        return true;
    close();  // the half-made change goes with it
    return false;
}

bool TableImage::copy(TableImage& source) {
    close();
    const std::string_view image = source.bytes();
    std::string ignored;
    auto made = std::make_unique<Database>();
    made->db = openMemoryDatabase(ignored);
    sqlite3* db = made->db.get();
    if (image.empty() || !db || !holdImage(db, image, ignored) ||
        !execute(db, kImageSettings, ignored))
        return false;
    made->fieldCount = source.db_->fieldCount;
    db_ = std::move(made);
    return true;
}

bool TableImage::insert(int64_t position, const Record& record) {
    if (!db_) return false;
    sqlite3_stmt* statement =
        db_->statement(db_->insert, insertRecordSql(kFirstTable, db_->fieldCount));
    std::string ignored;
    if (statement && record.size() == db_->fieldCount) {
        sqlite3_bind_int64(statement, 1, position);
        for (size_t i = 0; i < record.size(); ++i)
            bindValue(statement, static_cast<int>(i + 2), record[i]);
        if (stepDone(db_->db.get(), statement, ignored)) return true;
    }
    close();
    return false;
}

bool TableImage::update(int64_t position, const Record& record) {
    if (!db_) return false;
    std::string sql = "UPDATE records SET ";
    for (size_t i = 1; i <= db_->fieldCount; ++i)
        sql += (i > 1 ? ", f" : "f") + std::to_string(i) + " = ?";
    sqlite3_stmt* statement = db_->statement(db_->update, sql + " WHERE position = ?");
    std::string ignored;
    if (statement && record.size() == db_->fieldCount) {
        for (size_t i = 0; i < record.size(); ++i)
            bindValue(statement, static_cast<int>(i + 1), record[i]);
        sqlite3_bind_int64(statement, static_cast<int>(record.size() + 1), position);
        if (stepDone(db_->db.get(), statement, ignored) && sqlite3_changes(db_->db.get()) == 1)
            return true;
    }
    close();
    return false;
}

bool TableImage::update(const std::vector<std::pair<int64_t, const Record*>>& changes) {
    std::string ignored;
    if (!db_ || !execute(db_->db.get(), "BEGIN", ignored)) return false;
    for (const auto& [position, record] : changes) {
        if (!update(position, *record)) return false;  // closed, the changes dropped with it
    }
    if (execute(db_->db.get(), "COMMIT", ignored)) return true;
    close();
    return false;
}

bool TableImage::remove(int64_t position) {
    if (!db_) return false;
    sqlite3_stmt* statement = db_->statement(db_->remove, "DELETE FROM records WHERE position = ?");
    std::string ignored;
    if (statement) {
        sqlite3_bind_int64(statement, 1, position);
        if (stepDone(db_->db.get(), statement, ignored) && sqlite3_changes(db_->db.get()) == 1)
            return true;
    }
    close();
    return false;
}

bool TableImage::removeAll() {
    std::string ignored;
    if (db_ && execute(db_->db.get(), "DELETE FROM records", ignored)) return true;
    close();
    return false;
}

std::string_view TableImage::bytes() {
    if (!db_) return {};
    sqlite3_int64 size = 0;
    const unsigned char* data =
        sqlite3_serialize(db_->db.get(), "main", &size, SQLITE_SERIALIZE_NOCOPY);
    if (data == nullptr) return {};
    return {reinterpret_cast<const char*>(data), static_cast<size_t>(size)};
}

ImageResult tableToImage(const TableData& table, const TableData* second) {
    std::vector<const Record*> records;
    records.reserve(table.records.size());
    for (const Record& record : table.records) records.push_back(&record);
    TableImage image;
    ImageResult result;
    result.problem = image.build(table.fields, records, second);
    if (result.problem.empty()) {
        result.image.assign(image.bytes());
        if (result.image.empty()) result.problem = "the database image could not be had";
    }
    return result;
}

TableResult tableFromImage(std::string_view image, bool withSecondTable) {
    TableResult result;
    TableImage loaded;
    ImageTables tables;
    result.problem = loaded.load(image, withSecondTable, tables);
    result.table = std::move(tables.table);
    result.second = std::move(tables.second);
    return result;
}

}  // namespace paylog
