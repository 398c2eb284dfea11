#include "log/store/record_store.h"

#include <sodium.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <system_error>
#include <utility>

#include "core/file_names.h"
#include "core/safe_file.h"
#include "log/store/file_identity.h"
#include "log/store/key_cache.h"
#include "log/store/log_file.h"
#include "log/store/table_data.h"
#include "log/store/table_image.h"
#include "log/store/table_lock.h"

namespace paylog {

KdfLimits KdfLimits::moderate() {
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

KdfLimits KdfLimits::forTests() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

namespace {

struct WriteOutcome {
    StoreResult result;
    bool replaced = false;  // the file now holds the table written
};

// `sealed` is a whole log file, image sealed and checksummed. A file that no
// open would read again is never written: the change it holds is refused.
WriteOutcome writeSealedFile(const std::filesystem::path& file, const std::string& sealed,
                             const std::shared_ptr<FileLayer>& files) {
    if (sealed.size() > kMaxLogFileBytes)
        return {{StoreStatus::TooLarge, "\"" + utf8Path(file) + "\" would be larger than any log"}};
    const SaveResult saved = saveFile(file, sealed, files);
    if (saved.ok) return {{}, true};
    return {fileError(saved.error, FileAction::Write, saved.detail), saved.replaced};
}

StoreResult noImage() {
    return {StoreStatus::IoError, "the database image could not be made (out of memory)"};
}

std::vector<const Record*> inStoredOrder(const std::vector<Record>& records) {
    std::vector<const Record*> order;
    order.reserve(records.size());
    for (const Record& record : records) order.push_back(&record);
    return order;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

// Every operation that names a table also needs the crypto library, which
// seals and checksums the file.
StoreResult checkTableName(TextView name) {
    if (name.empty()) return {StoreStatus::BadArgument, "a table needs a name"};
    if (!sodiumReady()) return {StoreStatus::IoError, "the crypto library could not start"};
    return {};
}

// Why a table file could not be read, if it could not.
StoreResult readProblem(const ReadResult& read, const std::filesystem::path& file) {
    switch (read.status) {
        case ReadStatus::Ok:
            break;
        case ReadStatus::Missing:
            return {StoreStatus::Missing, read.detail};
        case ReadStatus::TooLarge:
            return {StoreStatus::Damaged, "\"" + utf8Path(file) + "\" is larger than any log"};
        case ReadStatus::IoError:
            return fileError(read.error, FileAction::Read, read.detail);
    }
    return {};
}

// A copy may replace a log of this program or make a new file; anything else
// under the name may be the user's and is left alone.
StoreResult checkCopyTarget(const std::filesystem::path& target) {
    const ReadResult start = readFileStart(target, kMagicBytes);
    if (start.ok() && isForeignFileStart(start.bytes))
        return {StoreStatus::NotALog, "\"" + utf8Path(target) + "\" is not a log and is left alone"};
    if (!start.ok() && start.status != ReadStatus::Missing)
        return fileError(start.error, FileAction::Read, start.detail);
    return {};
}

// SQLite keeps no negative zero; holding the same number as +0 in memory
// keeps memory and file alike.
void keepZeroPositive(FieldValue& value) {
    if (auto* date = std::get_if<DateTime>(&value); date && *date == 0) *date = 0;
    if (auto* real = std::get_if<Real>(&value); real && real->value == 0) real->value = 0;
}

// A second table as it is to be written: a sound field list, and records of
// one value per field, each fitting it (negative zeros made positive).
StoreResult checkSecondTable(TableData& table) {
    if (std::string problem = fieldListProblem(table.fields); !problem.empty())
        return {StoreStatus::BadArgument, std::move(problem)};
    for (Record& record : table.records) {
        if (record.size() != table.fields.size())
            return {StoreStatus::BadArgument, "a record does not have a value for each field"};
        for (size_t i = 0; i < record.size(); ++i) {
            if (!fitsField(record[i], table.fields[i]))
                return {StoreStatus::BadArgument,
                        "value " + std::to_string(i + 1) + " does not fit its field"};
            keepZeroPositive(record[i]);
        }
    }
    return {};
}

// Ascending; equal keys keep their order because the sort is stable.
bool valueLess(const FieldValue& a, const FieldValue& b) {
    if (const auto* text = std::get_if<Text>(&a)) return compareText(*text, std::get<Text>(b)) < 0;
    return a < b;  // same alternative: plain comparison of finite numbers
}

// The identity of a file just written, if it holds the bytes written
// (nothing else wrote it in between).
std::optional<FileIdentity> identityOfWritten(const std::filesystem::path& file,
                                              const std::string& sealed) {
    std::optional<FileIdentity> found = identifyFile(file);
    if (found && !endsWithChecksumOf(sealed, *found)) found.reset();
    return found;
}

// What reading the file with `password` would answer, for a table kept from
// an earlier open: it was sealed with `protection` and opened with its own
// password then, so a password of another digest is the wrong one.
StoreResult passwordOpens(const Protection& protection, TextView password) {
    if (!protection.encrypted) {
        if (!password.empty()) return {StoreStatus::WrongPassword, "the table has no password"};
        return {};
    }
    if (password.empty()) return {StoreStatus::WrongPassword, "the table needs a password"};
    if (passwordDigest(password) != protection.password)
        return {StoreStatus::WrongPassword, "the password does not open the table"};
    return {};
}

}  // namespace

struct RecordStore::Impl {
    std::filesystem::path dataDir;
    KdfLimits limits;
    std::shared_ptr<FileLayer> files;
    std::chrono::milliseconds lockWait = kDefaultLockWait;

    // The table of `file` as this store last read or wrote it, kept between
    // opens while the file keeps `identity`.
    std::filesystem::path file;
    std::optional<FileIdentity> identity;  // none: read the file again at the next open
    TableData table;
    std::vector<int64_t> positions;   // each record's place in the image
    std::optional<TableData> second;  // the file's second table, if it has one
    Protection protection;
    TableImage image;  // closed: built anew from `table` at the next save

    // The sorted copy last written, with the order of the kept records it
    // holds. Should its file take the place of the kept one (as the log's
    // sort does, by a rename), it becomes the kept table at the next open
    // without being read: the records are the kept ones in that order.
    struct SortedCopy {
        FileIdentity source;  // the kept table's file when the copy was made
        FileIdentity written;
        std::vector<size_t> order;
        TableImage image;
        std::vector<int64_t> positions;  // of the records in `order` in the image
    };
    std::optional<SortedCopy> sortedCopy;

    // The open table (the one kept).
    bool open = false;
    bool held = false;
    std::filesystem::path heldFile;  // the table holdTable holds
    bool readOnly = false;
    TableLock lock;
    size_t cursor = 0;
    std::vector<char> marked;  // deletion marks, one per record

    // Whether the table's key was derived at this store's cost. Setting its
    // password again otherwise derives it anew at this cost: the way a log
    // made by an older version gets the stronger key.
    bool derivedAtItsCost() const {
        return protection.kdf.opsLimit == allowedOpsLimit(limits.opsLimit) &&
               protection.kdf.memLimit == allowedMemLimit(limits.memLimit);
    }

    StoreResult writable() const {
        if (!open) return {StoreStatus::NothingOpen, "no table is open"};
        if (readOnly) return {StoreStatus::ReadOnly, "the table was opened read-only"};
        return {};
    }

    // The image as the table now stands; built anew, its records at
    // positions 1..n, when a change could not be made in it. Empty when
    // SQLite cannot make it.
    std::string_view imageBytes() {
        if (!image.isOpen()) {
            if (!image.build(table.fields, inStoredOrder(table.records), secondTable()).empty())
                return {};
            positions.resize(table.records.size());
            std::iota(positions.begin(), positions.end(), int64_t{1});
        }
        return image.bytes();
    }

    const TableData* secondTable() const { return second ? &*second : nullptr; }

    WriteOutcome save() {
        const std::string_view bytes = imageBytes();
        if (bytes.empty()) return {noImage()};
        const std::string sealed = encodeLogFile(bytes, protection, second.has_value());
        WriteOutcome outcome = writeSealedFile(file, sealed, files);
        if (outcome.replaced) identity = identityOfWritten(file, sealed);
        return outcome;
    }

    // Brings the sorted copy in as the kept table, if `found` is its file.
    bool takeSortedCopy(const std::filesystem::path& at, const std::optional<FileIdentity>& found) {
        if (!found || !sortedCopy || !identity || sortedCopy->written != *found ||
            sortedCopy->source != *identity)
            return false;
        std::vector<Record> sorted;
        sorted.reserve(table.records.size());
        for (const size_t i : sortedCopy->order) sorted.push_back(std::move(table.records[i]));
        table.records = std::move(sorted);
        positions = std::move(sortedCopy->positions);
        image = std::move(sortedCopy->image);
        file = at;
        identity = found;
        sortedCopy.reset();
        return true;
    }

    // Saves the table as it now stands; when the file was not replaced,
    // `undo` puts the records back as they were, and the image, which holds
    // the change, is built anew at the next save.
    template <class Undo>
    StoreResult saveOrUndo(Undo undo) {
        WriteOutcome outcome = save();
        if (!outcome.replaced) {
            undo();
            image.close();
        }
        return std::move(outcome.result);
    }

    // A position between those of the records before and at `index`; none
    // when they follow one another, and the image is then built anew.
    std::optional<int64_t> freePositionAt(size_t index) const {
        const int64_t before = index > 0 ? positions[index - 1] : 0;
        if (before == std::numeric_limits<int64_t>::max()) return std::nullopt;
        if (index == positions.size() || before + 1 < positions[index]) return before + 1;
        return std::nullopt;
    }

    // Values by field position, as addRecord takes them.
    StoreResult makeRecord(const std::vector<std::optional<FieldValue>>& values,
                           Record& record) const {
        const std::vector<FieldInfo>& fields = table.fields;
        if (values.size() > fields.size()) {
            return {StoreStatus::BadArgument, "more values than the table has fields"};
        }
        record.clear();
        record.reserve(fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i >= values.size() || !values[i]) {
                record.push_back(zeroValue(fields[i].kind));
                continue;
            }
            FieldValue value = *values[i];
            if (auto* text = std::get_if<Text>(&value);
                text && fields[i].kind == FieldKind::GbkText) {
                *text = textLeft(*text, fields[i].maxLength);
            }
            if (!fitsField(value, fields[i])) {
                return {StoreStatus::BadArgument,
                        "value " + std::to_string(i + 1) + " does not fit its field"};
            }
            keepZeroPositive(value);
            record.push_back(std::move(value));
        }
        return {};
    }

    // The record goes in front of the one at `index` and becomes current.
    StoreResult putRecordAt(size_t index, Record record) {
        const std::optional<int64_t> position = freePositionAt(index);
        if (!position) {
            image.close();
        } else {
            image.insert(*position, record);
        }
        const auto at = static_cast<std::ptrdiff_t>(index);
        table.records.insert(table.records.begin() + at, std::move(record));
        positions.insert(positions.begin() + at, position.value_or(0));
        marked.insert(marked.begin() + at, 0);
        const size_t oldCursor = std::exchange(cursor, index);
        return saveOrUndo([this, at, oldCursor] {
            table.records.erase(table.records.begin() + at);
            positions.erase(positions.begin() + at);
            marked.erase(marked.begin() + at);
            cursor = oldCursor;
        });
    }

    std::optional<FieldValue> valueAt(size_t position) const {
        if (cursor >= table.records.size()) return zeroValue(table.fields[position].kind);
        return table.records[cursor][position];
    }

    // A log is mostly in date order already: its sorted image is the image
    // as it stands with the few records that move rewritten in their new
    // places. False when most records move, or the image is not at hand;
    // the sorted image is then built anew.
    bool sortedInPlace(const std::vector<size_t>& order, TableImage& sorted,
                       std::vector<int64_t>& sortedPositions) {
        size_t moving = 0;
        for (size_t i = 0; i < order.size(); ++i) moving += order[i] != i;
        if (moving > order.size() / 4 || imageBytes().empty() || !sorted.copy(image)) return false;
        std::vector<std::pair<int64_t, const Record*>> moved;
        moved.reserve(moving);
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] != i) moved.emplace_back(positions[i], &table.records[order[i]]);
        if (!sorted.update(moved)) return false;
        sortedPositions = positions;
        return true;
    }

    // `written`, when given, gets the identity the copy's file has now.
    StoreResult writeCopy(const std::filesystem::path& target, std::string_view copy,
                          std::optional<FileIdentity>* written = nullptr) const {
        if (sameFile(target, file))
            return {StoreStatus::BadArgument, "the target is the open table itself"};
        if (copy.empty()) return noImage();
        TableLock targetLock;
        if (StoreResult locked =
                TableLock::acquire(target, TableLock::Mode::Exclusive, targetLock, lockWait);
            !locked) {
            return locked;
        }
        if (StoreResult free = checkCopyTarget(target); !free) return free;
        const std::string sealed = encodeLogFile(copy, protection, second.has_value());
        WriteOutcome outcome = writeSealedFile(target, sealed, files);
        if (written && outcome.replaced) *written = identityOfWritten(target, sealed);
        return std::move(outcome.result);
    }
};

RecordStore::RecordStore(std::filesystem::path dataDir, KdfLimits limits,
                         std::shared_ptr<FileLayer> files)
    : impl_(std::make_unique<Impl>()) {
    impl_->dataDir = std::move(dataDir);
    impl_->limits = limits;
    impl_->files = files ? std::move(files) : systemFileLayer();
}

RecordStore::~RecordStore() = default;

const std::shared_ptr<FileLayer>& RecordStore::fileLayer() const { return impl_->files; }

void RecordStore::setLockWait(std::chrono::milliseconds wait) { impl_->lockWait = wait; }

std::filesystem::path RecordStore::tablePath(TextView name) const {
    std::string fileName = utf8(name);
    if (!pathFromUtf8(fileName).has_extension()) fileName += ".EDB";
    return resolveIgnoringCase(impl_->dataDir, fileName);
}

StoreResult RecordStore::createTable(TextView name, const std::vector<FieldInfo>& fields,
                                     TextView password) {
    if (StoreResult named = checkTableName(name); !named) return named;
    if (std::string problem = fieldListProblem(fields); !problem.empty()) {
        return {StoreStatus::BadArgument, std::move(problem)};
    }
    const std::filesystem::path file = tablePath(name);
    if (impl_->open && sameFile(file, impl_->file)) {
        return {StoreStatus::AlreadyOpen, "the table is open"};
    }
    TableLock lock;
    if (StoreResult locked =
            TableLock::acquire(file, TableLock::Mode::Exclusive, lock, impl_->lockWait);
        !locked)
        return locked;
    Protection protection;
    if (StoreResult made = protectionFor(password, impl_->limits, protection); !made) return made;
    TableImage empty;
    if (!empty.build(fields, {}).empty()) return noImage();
    return writeSealedFile(file, encodeLogFile(empty.bytes(), protection, false), impl_->files)
        .result;
}

StoreResult RecordStore::openTable(TextView name, TextView password, bool readOnly) {
    if (StoreResult named = checkTableName(name); !named) return named;
    return openTableFile(tablePath(name), password, readOnly);
}

StoreResult RecordStore::openTableFile(const std::filesystem::path& file, TextView password,
                                       bool readOnly) {
    return openFile(file, password, readOnly, /*locked=*/true);
}

StoreResult RecordStore::openOtherFile(const std::filesystem::path& file, TextView password) {
    return openFile(file, password, /*readOnly=*/true, /*locked=*/false);
}

StoreResult RecordStore::openFile(const std::filesystem::path& file, TextView password,
                                  bool readOnly, bool locked) {
    Impl& s = *impl_;
    if (s.open || s.held) return {StoreStatus::AlreadyOpen, "a table is open already"};
    if (!sodiumReady()) return {StoreStatus::IoError, "the crypto library could not start"};
    // Looked at before locking so that a missing table leaves no lock file.
    // Anything else under the name (a link to nothing, a pipe) is read and
    // refused for what it is.
    const FileKindCheck kind = checkFileKind(file);
    if (kind.kind == FileKind::Nothing)
        return {StoreStatus::Missing, "\"" + utf8Path(file) + "\" does not exist"};
    TableLock lock;
    const auto mode = readOnly ? TableLock::Mode::Shared : TableLock::Mode::Exclusive;
    if (locked) {
        if (StoreResult taken = TableLock::acquire(file, mode, lock, s.lockWait); !taken)
            return taken;
    }

    // Looked at under the lock: no other copy of the program writes it now.
    const std::optional<FileIdentity> found = identifyFile(file);
    if ((found && s.identity && *found == *s.identity && file == s.file) ||
        s.takeSortedCopy(file, found)) {
        if (StoreResult opens = passwordOpens(s.protection, password); !opens) return opens;
    } else {
        const ReadResult read = readFile(file, kMaxLogFileBytes);
        if (StoreResult readable = readProblem(read, file); !readable) return readable;
        DecodedLog decoded = decodeLogFile(read.bytes, password);
        if (!decoded.result) return std::move(decoded.result);
        ImageTables tables;
        TableImage loaded;
        if (std::string problem = loaded.load(decoded.image, decoded.withSecondTable, tables);
            !problem.empty())
            return {StoreStatus::Damaged, std::move(problem)};
        s.file = file;
        s.identity = found && endsWithChecksumOf(read.bytes, *found) ? found : std::nullopt;
        s.table = std::move(tables.table);
        s.positions = std::move(tables.positions);
        s.second = std::move(tables.second);
        s.protection = std::move(decoded.protection);
        s.image = std::move(loaded);
    }
    s.open = true;
    s.readOnly = readOnly;
    s.lock = std::move(lock);
    s.cursor = 0;
    s.marked.assign(s.table.records.size(), 0);
    return {};
}

// The table stays kept for the next open.
void RecordStore::closeTable() {
    Impl& s = *impl_;
    s.open = false;
    s.held = false;
    s.heldFile.clear();
    s.readOnly = false;
    s.cursor = 0;
    s.marked.clear();
    s.lock.release();
}

bool RecordStore::isOpen() const { return impl_->open; }

int32_t RecordStore::recordCount() const {
    return impl_->open ? static_cast<int32_t>(impl_->table.records.size()) : 0;
}

void RecordStore::skipRecord() {
    if (impl_->open && impl_->cursor < impl_->table.records.size()) ++impl_->cursor;
}

void RecordStore::goToLastRecord() {
    if (!impl_->open) return;
    const size_t count = impl_->table.records.size();
    impl_->cursor = count == 0 ? 0 : count - 1;
}

void RecordStore::goToRecord(int32_t index) {
    if (!impl_->open) return;
    impl_->cursor = std::min(static_cast<size_t>(std::max(index, 0)), impl_->table.records.size());
}

int32_t RecordStore::recordIndex() const {
    return impl_->open ? static_cast<int32_t>(impl_->cursor) : 0;
}

bool RecordStore::atEnd() const {
    return !impl_->open || impl_->cursor >= impl_->table.records.size();
}

std::optional<FieldValue> RecordStore::readField(TextView name) const {
    if (!impl_->open) return std::nullopt;
    const auto position = fieldPosition(impl_->table.fields, name);
    if (!position) return std::nullopt;
    return impl_->valueAt(*position);
}

std::optional<FieldValue> RecordStore::readField(int32_t number) const {
    if (!impl_->open || number < 1 || static_cast<size_t>(number) > impl_->table.fields.size()) {
        return std::nullopt;
    }
    return impl_->valueAt(static_cast<size_t>(number - 1));
}

DateTime RecordStore::readDate(TextView name) const {
    const auto value = readField(name);
    return value && std::holds_alternative<DateTime>(*value) ? std::get<DateTime>(*value)
                                                             : DateTime{0};
}

int32_t RecordStore::readInt(TextView name) const {
    const auto value = readField(name);
    return value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : 0;
}

Text RecordStore::readText(TextView name) const {
    auto value = readField(name);
    return value && std::holds_alternative<Text>(*value) ? std::get<Text>(std::move(*value))
                                                         : Text();
}

StoreResult RecordStore::addRecord(const std::vector<std::optional<FieldValue>>& values) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    Record record;
    if (StoreResult made = s.makeRecord(values, record); !made) return made;
    return s.putRecordAt(s.table.records.size(), std::move(record));
}

StoreResult RecordStore::insertRecord(const std::vector<std::optional<FieldValue>>& values) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    Record record;
    if (StoreResult made = s.makeRecord(values, record); !made) return made;
    return s.putRecordAt(std::min(s.cursor, s.table.records.size()), std::move(record));
}

StoreResult RecordStore::replaceRecord(const std::vector<std::optional<FieldValue>>& values) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    if (s.cursor >= s.table.records.size())
        return {StoreStatus::BadArgument, "no record is current"};
    Record record;
    if (StoreResult made = s.makeRecord(values, record); !made) return made;
    s.image.update(s.positions[s.cursor], record);
    Record old = std::exchange(s.table.records[s.cursor], std::move(record));
    return s.saveOrUndo([&s, &old] { s.table.records[s.cursor] = std::move(old); });
}

void RecordStore::deleteCurrentRecord() {
    Impl& s = *impl_;
    if (s.open && !s.readOnly && s.cursor < s.table.records.size()) s.marked[s.cursor] = 1;
}

StoreResult RecordStore::purgeDeletedRecords() {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    if (std::find(s.marked.begin(), s.marked.end(), 1) == s.marked.end()) return {};

    struct Removed {
        size_t index;
        Record record;
        int64_t position;
    };
    std::vector<Removed> removed;
    std::vector<Record>& records = s.table.records;
    size_t kept = 0;
    size_t newCursor = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (s.marked[i]) {
            s.image.remove(s.positions[i]);
            removed.push_back({i, std::move(records[i]), s.positions[i]});
            continue;
        }
        if (i < s.cursor) ++newCursor;
        if (kept != i) {
            records[kept] = std::move(records[i]);
            s.positions[kept] = s.positions[i];
        }
        ++kept;
    }
    records.resize(kept);
    s.positions.resize(kept);
    s.marked.assign(kept, 0);
    const size_t oldCursor = std::exchange(s.cursor, newCursor);
    return s.saveOrUndo([&] {
        // Back in their places, from the first, marks and all.
        for (Removed& r : removed) {
            const auto at = static_cast<std::ptrdiff_t>(r.index);
            records.insert(records.begin() + at, std::move(r.record));
            s.positions.insert(s.positions.begin() + at, r.position);
        }
        s.marked.assign(records.size(), 0);
        for (const Removed& r : removed) s.marked[r.index] = 1;
        s.cursor = oldCursor;
    });
}

StoreResult RecordStore::changeRecords(const RecordChanges& changes) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    std::vector<Record>& records = s.table.records;
    const size_t count = records.size();
    // Everything is checked before anything changes.
    std::vector<char> replacedAt(count, 0);
    std::vector<std::pair<size_t, Record>> replaced, inserted;
    for (const auto& [index, values] : changes.replaced) {
        if (index < 0 || static_cast<size_t>(index) >= count || replacedAt[index])
            return {StoreStatus::BadArgument, "no record to replace at " + std::to_string(index)};
        replacedAt[index] = 1;
        Record record;
        if (StoreResult made = s.makeRecord(values, record); !made) return made;
        replaced.emplace_back(index, std::move(record));
    }
    for (const auto& [index, values] : changes.inserted) {
        if (index < 0 || static_cast<size_t>(index) > count)
            return {StoreStatus::BadArgument, "no place to insert at " + std::to_string(index)};
        Record record;
        if (StoreResult made = s.makeRecord(values, record); !made) return made;
        inserted.emplace_back(index, std::move(record));
    }
    std::optional<TableData> second = changes.second;
    if (second) {
        if (StoreResult sound = checkSecondTable(*second); !sound) return sound;
    }
    if (replaced.empty() && inserted.empty() && !second) return {};
    const auto byIndex = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(replaced.begin(), replaced.end(), byIndex);
    std::stable_sort(inserted.begin(), inserted.end(), byIndex);

    // The table as it will be, the old one kept until the save is done.
    std::vector<Record> changed;
    changed.reserve(count + inserted.size());
    auto insertion = inserted.begin();
    auto replacement = replaced.begin();
    for (size_t i = 0; i <= count; ++i) {
        for (; insertion != inserted.end() && insertion->first == i; ++insertion)
            changed.push_back(std::move(insertion->second));
        if (i == count) break;
        if (replacement != replaced.end() && replacement->first == i) {
            changed.push_back(std::move(replacement->second));
            ++replacement;
        } else {
            changed.push_back(records[i]);
        }
    }
    // Records move to new places throughout: the image is built anew.
    s.image.close();
    std::vector<Record> old = std::exchange(records, std::move(changed));
    std::vector<int64_t> oldPositions = std::exchange(s.positions, {});
    s.positions.resize(records.size());
    std::vector<char> oldMarks = std::exchange(s.marked, std::vector<char>(records.size(), 0));
    const size_t oldCursor = std::exchange(s.cursor, 0);
    const bool secondChanged = second.has_value();
    std::optional<TableData> oldSecond;
    if (secondChanged) oldSecond = std::exchange(s.second, std::move(second));
    return s.saveOrUndo([&] {
        records = std::move(old);
        s.positions = std::move(oldPositions);
        s.marked = std::move(oldMarks);
        s.cursor = oldCursor;
        if (secondChanged) s.second = std::move(oldSecond);
    });
}

StoreResult RecordStore::clearTable() {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    s.image.removeAll();
    std::vector<Record> old = std::exchange(s.table.records, {});
    std::vector<int64_t> oldPositions = std::exchange(s.positions, {});
    std::vector<char> oldMarks = std::exchange(s.marked, {});
    const size_t oldCursor = std::exchange(s.cursor, 0);
    return s.saveOrUndo([&] {
        s.table.records = std::move(old);
        s.positions = std::move(oldPositions);
        s.marked = std::move(oldMarks);
        s.cursor = oldCursor;
    });
}

StoreResult RecordStore::sortTableInto(TextView target, TextView fieldName) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    if (StoreResult named = checkTableName(target); !named) return named;
    const auto position = fieldPosition(s.table.fields, fieldName);
    if (!position) return {StoreStatus::BadArgument, "the table has no such field"};
    std::vector<size_t> order(s.table.records.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const std::vector<Record>& records = s.table.records;
    std::stable_sort(order.begin(), order.end(), [&records, p = *position](size_t a, size_t b) {
        return valueLess(records[a][p], records[b][p]);
    });
    TableImage sortedImage;
    std::vector<int64_t> sortedPositions;
    if (!s.sortedInPlace(order, sortedImage, sortedPositions)) {
        std::vector<const Record*> sorted;
        sorted.reserve(order.size());
        for (const size_t i : order) sorted.push_back(&records[i]);
        if (!sortedImage.build(s.table.fields, sorted, s.secondTable()).empty()) return noImage();
        sortedPositions.resize(order.size());
        std::iota(sortedPositions.begin(), sortedPositions.end(), int64_t{1});
    }
    std::optional<FileIdentity> written;
    StoreResult result = s.writeCopy(tablePath(target), sortedImage.bytes(), &written);
    s.sortedCopy.reset();
    if (written && s.identity) {
        s.sortedCopy = {*s.identity, *written, std::move(order), std::move(sortedImage),
                        std::move(sortedPositions)};
    }
    return result;
}

StoreResult RecordStore::copyRecordsInto(TextView target) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    if (StoreResult named = checkTableName(target); !named) return named;
    return s.writeCopy(tablePath(target), s.imageBytes());
}

StoreResult RecordStore::setTablePassword(TextView password) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    Protection next;
    if (!password.empty() && s.protection.encrypted &&
        passwordDigest(password) == s.protection.password && s.derivedAtItsCost()) {
        next = s.protection;  // the same password keeps its salt
    } else if (StoreResult made = protectionFor(password, s.limits, next); !made) {
        return made;
    }
    Protection old = std::exchange(s.protection, next);
    WriteOutcome outcome = s.save();
    const bool newSalt = next.encrypted && (!old.encrypted || next.kdf.salt != old.kdf.salt);
    if (!outcome.replaced) {
        s.protection = std::move(old);
        if (newSalt) forgetKeys(next.kdf.salt);
    } else if (old.encrypted && old.kdf.salt != next.kdf.salt) {
        forgetKeys(old.kdf.salt);  // the old password's key has no more use
    }
    return std::move(outcome.result);
}

const TableData* RecordStore::secondTable() const {
    return impl_->open ? impl_->secondTable() : nullptr;
}

StoreResult RecordStore::setSecondTable(TableData table) {
    Impl& s = *impl_;
    if (StoreResult ok = s.writable(); !ok) return ok;
    if (StoreResult sound = checkSecondTable(table); !sound) return sound;
    s.image.setSecondTable(table);  // closed when refused: built anew at the save
    std::optional<TableData> old = std::exchange(s.second, std::move(table));
    return s.saveOrUndo([&s, &old] { s.second = std::move(old); });
}

StoreResult RecordStore::holdTable(TextView name) {
    Impl& s = *impl_;
    if (s.open || s.held) return {StoreStatus::AlreadyOpen, "a table is open already"};
    if (StoreResult named = checkTableName(name); !named) return named;
    const std::filesystem::path file = tablePath(name);
    TableLock lock;
    if (StoreResult locked = TableLock::acquire(file, TableLock::Mode::Exclusive, lock, s.lockWait);
        !locked)
        return locked;
    s.held = true;
    s.heldFile = file;
    s.lock = std::move(lock);
    return {};
}

StoreResult RecordStore::checkTableFile(const std::filesystem::path& file) const {
    const ReadResult read = readFile(file, kMaxLogFileBytes);
    if (StoreResult readable = readProblem(read, file); !readable) return readable;
    return checkLogFile(read.bytes);
}

StoreResult RecordStore::copyTableFile(const std::filesystem::path& source,
                                       const std::filesystem::path& target, CopyRules rules) {
    Impl& s = *impl_;
    if (s.open && sameFile(target, s.file))
        return {StoreStatus::BadArgument, "the target is the open table itself"};
    const auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
        return a == b || sameFile(a, b);
    };
    const auto holds = [&](const std::filesystem::path& file) {
        return (s.open && same(file, s.file)) || (s.held && same(file, s.heldFile));
    };
    TableLock sourceLock;
    TableLock targetLock;
    if (!holds(source)) {
        if (StoreResult locked =
                TableLock::acquire(source, TableLock::Mode::Shared, sourceLock, s.lockWait);
            !locked)
            return locked;
    }
    if (!holds(target)) {
        if (StoreResult locked =
                TableLock::acquire(target, TableLock::Mode::Exclusive, targetLock, s.lockWait);
            !locked)
            return locked;
    }

    const ReadResult read = readFile(source, kMaxLogFileBytes);
    if (StoreResult readable = readProblem(read, source); !readable) return readable;
    if (rules.soundSource) {
        if (StoreResult sound = checkLogFile(read.bytes); !sound) return sound;
    }
    if (rules.keepForeignTarget) {
        if (StoreResult free = checkCopyTarget(target); !free) return free;
    }
    const SaveResult saved = saveFile(target, read.bytes, s.files);
    // The kept table no longer stands for a file that was replaced.
    if (saved.replaced && same(target, s.file)) s.identity.reset();
    if (!saved) return fileError(saved.error, FileAction::Write, saved.detail);
    return {};
}

const std::vector<FieldInfo>& RecordStore::fields() const {
    static const std::vector<FieldInfo> kNone;
    return impl_->open ? impl_->table.fields : kNone;
}

}  // namespace paylog
