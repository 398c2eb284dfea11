#pragma once
// What a RecordStore keeps, shared by the files it is made of: opening and
// locking (record_store.cpp), the table kept between opens with its image,
// its save and its reads (record_store_kept_table.cpp), and the changes
// (record_store_changes.cpp). Only those files include it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "log/store/file_identity.h"
#include "log/store/key_cache.h"
#include "log/store/log_file.h"
#include "log/store/record_store.h"
#include "log/store/table_data.h"
#include "log/store/table_image.h"
#include "log/store/table_lock.h"

namespace paylog {

struct WriteOutcome {
    StoreResult result;
    bool replaced = false;  // the file now holds the table written
};

// `sealed` is a whole log file, image sealed and checksummed. A file that no
// open would read again is never written: the change it holds is refused.
WriteOutcome writeSealedFile(const std::filesystem::path& file, const std::string& sealed,
                             const std::shared_ptr<FileLayer>& files);

StoreResult noImage();  // SQLite could not make the image

// The identity of a file just written, if it holds the bytes written
// (nothing else wrote it in between).
std::optional<FileIdentity> identityOfWritten(const std::filesystem::path& file,
                                              const std::string& sealed);

// Whether the two paths name one file.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Every operation that names a table also needs the crypto library, which
// seals and checksums the file.
StoreResult checkTableName(TextView name);

// A copy may replace a log of this program or make a new file; anything else
// under the name may be the user's and is left alone.
StoreResult checkCopyTarget(const std::filesystem::path& target);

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
    std::string_view imageBytes();

    const TableData* secondTable() const { return second ? &*second : nullptr; }

    WriteOutcome save();

    // Brings the sorted copy in as the kept table, if `found` is its file.
    bool takeSortedCopy(const std::filesystem::path& at, const std::optional<FileIdentity>& found);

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
    std::optional<int64_t> freePositionAt(size_t index) const;

    // Values by field position, as addRecord takes them.
    StoreResult makeRecord(const std::vector<std::optional<FieldValue>>& values,
                           Record& record) const;

    // The record goes in front of the one at `index` and becomes current.
    StoreResult putRecordAt(size_t index, Record record);

    std::optional<FieldValue> valueAt(size_t position) const {
        if (cursor >= table.records.size()) return zeroValue(table.fields[position].kind);
        return table.records[cursor][position];
    }

    // A log is mostly in date order already: its sorted image is the image
    // as it stands with the few records that move rewritten in their new
    // places. False when most records move, or the image is not at hand;
    // the sorted image is then built anew.
    bool sortedInPlace(const std::vector<size_t>& order, TableImage& sorted,
                       std::vector<int64_t>& sortedPositions);

    // `written`, when given, gets the identity the copy's file has now.
    StoreResult writeCopy(const std::filesystem::path& target, std::string_view copy,
                          std::optional<FileIdentity>* written = nullptr) const;
};

}  // namespace paylog
