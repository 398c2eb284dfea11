#pragma once
// A single-user store of typed records: one table per file, an optional
// password, one table open at a time with a cursor. Files resolve against
// one data directory and their names ignore letter case.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/date_time.h"
#include "core/text.h"
#include "log/store/store_types.h"
#include "log/store/table_data.h"

namespace paylog {

class FileLayer;  // the file system seam (core/safe_file.h)

// Every operation that changes the open table saves it before returning,
// through one save helper (a new file renamed over the old one). When the
// save fails the result says so and the table in memory stays as it was, so
// memory and file agree. A change that would make the file larger than any
// open reads (kMaxLogFileBytes) is refused with TooLarge before anything is
// written, so that no save leaves a file the program cannot open again. (The one exception: the file was replaced but the
// folder could not be synced; the change then stands and the result is
// still IoError.)
//
// A table is held under an advisory lock for the whole open ... close: a
// writable open excludes every other open of the same file, in this process
// or another; read-only opens may overlap one another. An open (and a
// create, sort or copy) waits a little for another holder to let go before
// it gives Busy, so that two running copies, each opening the log around one
// short operation, take turns instead of failing.
//
// A password's key is derived once per run (for the whole process, not per
// store) and kept in guarded memory, so only the first open of a protected
// table pays for Argon2id.
//
// The table of the file last opened is kept between opens, decoded, with its
// database image. Every open first looks at the file (FileIdentity: where it
// lies, size, time and its checksum, without reading the rest): while that
// is unchanged the kept table is used as it is; once another running copy,
// or anything else, has written the file, it is read and decoded again. So
// an open of an unchanged log costs a few system calls however long the log,
// and a change of one record saves without building the whole image anew.
class RecordStore {
  public:
    explicit RecordStore(std::filesystem::path dataDir, KdfLimits limits = KdfLimits::moderate(),
                         std::shared_ptr<FileLayer> files = nullptr);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // The file a table name (GBK) stands for: ".EDB" added when the name has
    // no extension, resolved against the data directory (an absolute name
    // stays), and an existing file whose name differs only in letter case
    // reused.
    std::filesystem::path tablePath(TextView name) const;

    // Writes an empty table, replacing any file of that name (even one that
    // is not a log); does not open it. Protected by `password` from the
    // start, in the one save (unprotected when it is empty). AlreadyOpen for
    // the file of the open table, Busy when another store holds it.
    StoreResult createTable(TextView name, const std::vector<FieldInfo>& fields,
                            TextView password = {});
    // The empty password opens only an unprotected table, and an unprotected
    // table opens only with the empty password. Cursor on the first record.
    StoreResult openTable(TextView name, TextView password, bool readOnly = false);
    // The same for a file named by its path, as it stands (a file the user
    // chose, whatever its name).
    StoreResult openTableFile(const std::filesystem::path& file, TextView password,
                              bool readOnly = false);
    // Read-only, and without the lock: for a file of elsewhere that this
    // program only reads (another computer's log, a sync folder's copy on a
    // stick). Every save replaces a file whole by a rename, so the read sees
    // one whole version of it; and no lock file is made in a folder that a
    // kill would leave it in, where no start of the program looks.
    StoreResult openOtherFile(const std::filesystem::path& file, TextView password);
    void closeTable();  // drops deletion marks that were not purged; keeps the table
    bool isOpen() const;

    int32_t recordCount() const;     // 0 when nothing is open
    void skipRecord();               // stops past the end
    void goToLastRecord();           // past the end when the table is empty
    void goToRecord(int32_t index);  // 0-based; past the end beyond the last
    int32_t recordIndex() const;     // the cursor's, 0-based; recordCount() past the end
    bool atEnd() const;

    // Names ignore ASCII letter case. Past the end: the zero value of the
    // field's kind. Nothing open, or an unknown name or number, is a
    // caller's error and gives std::nullopt.
    std::optional<FieldValue> readField(TextView name) const;
    std::optional<FieldValue> readField(int32_t number) const;  // 1-based
    DateTime readDate(TextView name) const;                     // 0 when not a date
    int32_t readInt(TextView name) const;                       // 0 when not an integer
    Text readText(TextView name) const;                         // "" when not a text

    // Values by field position; omitted (nullopt or missing) fields get zero
    // values, texts are cut to their field's maximum (in bytes, never inside
    // a two-byte character). BadArgument
    // for more values than fields, a value of another kind, or a date-time
    // that is not finite. A date-time of -0 is kept as 0, the same instant.
    // The new record becomes current.
    StoreResult addRecord(const std::vector<std::optional<FieldValue>>& values);
    // As addRecord, but in front of the current record (at the end when the
    // cursor stands past it), so that a record can go back where it was.
    StoreResult insertRecord(const std::vector<std::optional<FieldValue>>& values);
    // The current record takes the values, as addRecord takes them, and the
    // table is saved; it keeps its place. BadArgument past the end.
    StoreResult replaceRecord(const std::vector<std::optional<FieldValue>>& values);
    // Marks the current record (nothing past the end or when read-only);
    // purgeDeletedRecords removes the marked ones and saves (with nothing
    // marked there is nothing to save). The cursor then stays on its
    // record, or moves to the one after it when it was removed.
    void deleteCurrentRecord();
    StoreResult purgeDeletedRecords();

    // Many records replaced and inserted in one save, all or none. Indices
    // are 0-based places in the table as it stands before the change: a
    // replaced record takes the values (as addRecord takes them) in its
    // place; an inserted one goes in front of the record at its index (at
    // the end for recordCount()), those of one index in the order given.
    // A second table given replaces the file's in the same save (as
    // setSecondTable checks it). BadArgument, the table untouched, for an
    // index out of range, a record replaced twice or values that do not
    // fit. The cursor then stands on the first record.
    using RecordValues = std::vector<std::optional<FieldValue>>;
    struct RecordChanges {
        std::vector<std::pair<int32_t, RecordValues>> replaced = {};
        std::vector<std::pair<int32_t, RecordValues>> inserted = {};
        std::optional<TableData> second = std::nullopt;
    };
    StoreResult changeRecords(const RecordChanges& changes);
    StoreResult clearTable();  // fields and password stay
    // Writes the records, stable-sorted ascending by the field (texts
    // byte-wise), to the target table (created or replaced) with the same
    // fields and password; the open table is unchanged. BadArgument when the
    // target is the open table's own file, NotALog when the target exists
    // but is not a log of this program (it is left alone), Busy when another
    // store holds it.
    StoreResult sortTableInto(TextView target, TextView fieldName);
    StoreResult copyRecordsInto(TextView target);  // as sortTableInto, stored order
    // The empty text removes the protection; any other protects the file at
    // once. A new salt only when the password changes.
    StoreResult setTablePassword(TextView password);

    // A table's file may hold a second table beside it, with fields of its
    // own, read and written whole (a few hundred rows at most). Every change,
    // sort, copy and password change of the open table carries it along as
    // it is; clearTable leaves it. A file without one stays in the format
    // that programs without second tables read, until one is set.
    // The open table's second table; null when its file has none or nothing
    // is open.
    const TableData* secondTable() const;
    // Replaces the second table (or adds one) and saves. BadArgument for a
    // field list that is not sound or a record that does not fit it, with
    // nothing changed.
    StoreResult setSecondTable(TableData table);

    // Takes the table's lock (exclusive) without reading its file, for work
    // on the file as a whole: putting a backup in its place, clearing up what
    // a killed run left beside it. The file need not exist or be readable.
    // AlreadyOpen while a table is open or held; closeTable() lets go.
    StoreResult holdTable(TextView name);

    // Whether `file` is a whole log file of a format this program reads,
    // whatever its password: Ok, or why not (Missing, NotALog, NewerFormat,
    // Damaged, IoError). Costs no key derivation.
    StoreResult checkTableFile(const std::filesystem::path& file) const;

    struct CopyRules {
        // The source must be a whole log file of a format this program reads
        // (its password is not needed): else NotALog, NewerFormat or Damaged.
        // Without it any regular file is copied as it is.
        bool soundSource = true;
        // A target that exists and is something other than a log of this
        // program is left alone (NotALog).
        bool keepForeignTarget = true;
    };
    // Copies the file `source` byte for byte over `target` (made or replaced)
    // through the save helper, a link under the target's name saved through.
    // Each file is locked for the copy, the source shared and the target
    // exclusive, unless this store holds it already. BadArgument when the
    // target is the open table's file (memory would no longer match it).
    StoreResult copyTableFile(const std::filesystem::path& source,
                              const std::filesystem::path& target, CopyRules rules);

    // addRecord, insertRecord, replaceRecord, purgeDeletedRecords,
    // changeRecords, clearTable, sortTableInto, copyRecordsInto,
    // setTablePassword and setSecondTable fail with NothingOpen when no table
    // is open and with ReadOnly on a table opened read-only (the sort and the
    // copy too: a read-only open writes nothing at all).

    const std::vector<FieldInfo>& fields() const;  // empty when nothing is open

    // The file system seam of every save of this store. Operations on the
    // store's files made beside it (a folder, a swap of files) go through it
    // too, so that one layer sees every call.
    const std::shared_ptr<FileLayer>& fileLayer() const;

    static constexpr std::chrono::milliseconds kDefaultLockWait{2000};
    void setLockWait(std::chrono::milliseconds wait);

  private:
    StoreResult openFile(const std::filesystem::path& file, TextView password, bool readOnly,
                         bool locked);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace paylog
