#include "log/leftovers.h"

#include <chrono>
#include <functional>
#include <system_error>

#include "core/file_names.h"
#include "core/safe_file.h"
#include "log/backup_files.h"
#include "log/overtime_log.h"
#include "log/store/log_file.h"
#include "log/store/table_lock.h"

namespace paylog {
namespace {

constexpr std::string_view kLockEnd = ".lock";

bool endsWithIgnoringCase(std::string_view name, std::string_view end) {
    return name.size() >= end.size() &&
           sameNameIgnoringCase(name.substr(name.size() - end.size()), end);
}

bool oneOf(std::string_view name, const std::vector<std::string>& names) {
    for (const std::string& known : names)
        if (sameNameIgnoringCase(name, known)) return true;
    return false;
}

// Whether a file of this name is saved only with the log held.
using HeldTarget = std::function<bool(std::string_view target)>;

class Sweeper {
  public:
    Sweeper(FileLayer& files, const std::vector<std::string>& unheldFiles,
            std::filesystem::path heldLock)
        : files_(files), unheldFiles_(unheldFiles), heldLock_(std::move(heldLock)) {}

    // The temporary files in `folder` of the held targets, and of the unheld
    // ones whose writer is gone; the lock files of the held targets that
    // nobody holds.
    void sweep(const std::filesystem::path& folder, const HeldTarget& held) {
        bool changed = false;
        std::error_code error;
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = utf8Path(it->path().filename());
            if (const auto temp = parseTemporaryFileName(name)) {
                const bool writerGone =
                    oneOf(temp->target, unheldFiles_) && !processIsRunning(temp->writer);
                if ((held(temp->target) || writerGone) && remove(it->path())) changed = true;
            } else if (endsWithIgnoringCase(name, kLockEnd) && it->path() != heldLock_) {
                const std::string table = name.substr(0, name.size() - kLockEnd.size());
                if (held(table)) removeUnusedLock(folder / pathFromUtf8(table));
            }
        }
        if (changed) files_.fsyncDirectory(folder);
    }

    bool remove(const std::filesystem::path& file) {
        if (files_.unlink(file) != 0) return false;  // stays for the next start
        removed_.push_back(file);
        return true;
    }

    std::vector<std::filesystem::path> takeRemoved() { return std::move(removed_); }

  private:
    // Taken without waiting and let go at once: the last holder removes it.
    static void removeUnusedLock(const std::filesystem::path& table) {
        TableLock lock;
        if (TableLock::acquire(table, TableLock::Mode::Exclusive, lock,
                               std::chrono::milliseconds(0)))
            lock.release();
    }

    FileLayer& files_;
    const std::vector<std::string>& unheldFiles_;
    std::filesystem::path heldLock_;
    std::vector<std::filesystem::path> removed_;
};

}  // namespace

Leftovers removeLeftovers(RecordStore& store, const std::vector<std::string>& unheldFiles) {
    Leftovers result;
    result.held = store.holdTable(logTableName());
    if (!result.held) return result;

    const std::filesystem::path log = store.tablePath(logTableName());
    const std::filesystem::path sortCopy = store.tablePath(sortTableName());
    Sweeper sweeper(*store.fileLayer(), unheldFiles, TableLock::lockFileOf(log));
    const std::vector<std::string> logFiles = {utf8Path(log.filename()),
                                               utf8Path(sortCopy.filename())};
    sweeper.sweep(log.parent_path(),
                  [&logFiles](std::string_view target) { return oneOf(target, logFiles); });
    // Everything in the backup folder is saved with the log held.
    sweeper.sweep(backupFolderPath(store),
                  [](std::string_view target) { return endsWithIgnoringCase(target, ".edb"); });
    // A log kept elsewhere through a link is saved beside the file it points to.
    int ignored = 0;
    const std::filesystem::path real = followLinks(log, ignored);
    if (real != log) {
        const std::string realName = utf8Path(real.filename());
        sweeper.sweep(real.parent_path(), [&realName](std::string_view target) {
            return sameNameIgnoringCase(target, realName);
        });
    }
    // A sort cut off before its copy took the log's place; the log holds the
    // same records. Only a copy of the program's own goes.
    const ReadResult start = readFileStart(sortCopy, kMagicBytes);
    if (start.ok() && !start.bytes.empty() && !isForeignFileStart(start.bytes) &&
        sweeper.remove(sortCopy))
        store.fileLayer()->fsyncDirectory(sortCopy.parent_path());

    store.closeTable();
    result.removed = sweeper.takeRemoved();
    return result;
}

}  // namespace paylog
