// Opening and locking: a RecordStore made for its data folder, its tables
// created, opened, held and closed, and whole files checked and copied.
#include "log/store/record_store.h"

#include <sodium.h>

#include <system_error>
#include <utility>

#include "core/file_names.h"
#include "core/safe_file.h"
#include "log/store/record_store_impl.h"

namespace paylog {

KdfLimits KdfLimits::moderate() {
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

KdfLimits KdfLimits::forTests() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

StoreResult checkTableName(TextView name) {
    if (name.empty()) return {StoreStatus::BadArgument, "a table needs a name"};
    if (!sodiumReady()) return {StoreStatus::IoError, "the crypto library could not start"};
    return {};
}

StoreResult checkCopyTarget(const std::filesystem::path& target) {
    const ReadResult start = readFileStart(target, kMagicBytes);
    if (start.ok() && isForeignFileStart(start.bytes))
        return {StoreStatus::NotALog,
                "\"" + utf8Path(target) + "\" is not a log and is left alone"};
    if (!start.ok() && start.status != ReadStatus::Missing)
        return fileError(start.error, FileAction::Read, start.detail);
    return {};
}

namespace {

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

}  // namespace paylog
