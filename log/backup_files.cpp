#include "log/backup_files.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "core/file_names.h"
#include "log/log_backup.h"
#include "log/overtime_log.h"

namespace paylog {
namespace {

constexpr size_t kDailyCopies = 7;
constexpr size_t kMonthlyCopies = 12;

constexpr std::string_view kDatedStart = "加班备份-";
constexpr std::string_view kKeptStart = "加班备份-保留-";
constexpr std::string_view kBeforeRestoreStart = "加班-恢复前-";
constexpr std::string_view kEnd = ".edb";

std::string digits(DateTime moment, bool withTime) {
    const DateTimeParts p = splitDateTime(moment);
    char text[32];
    if (withTime) {
        std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", p.year, p.month, p.day,
                      p.hour, p.minute, p.second);
    } else {
        std::snprintf(text, sizeof text, "%04d%02d%02d", p.year, p.month, p.day);
    }
    return text;
}

// "yyyymmdd" or "yyyymmdd-hhmmss" back into a moment; nothing for anything
// else, so that a file the user named alike is not taken for a backup.
std::optional<DateTime> parseDigits(std::string_view text, bool withTime) {
    const size_t length = withTime ? 15 : 8;
    if (text.size() != length || (withTime && text[8] != '-')) return std::nullopt;
    int parts[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    size_t at = 0;
    for (int i = 0; i < (withTime ? 6 : 3); ++i) {
        if (i == 3) ++at;  // the dash
        for (int w = 0; w < widths[i]; ++w, ++at) {
            if (text[at] < '0' || text[at] > '9') return std::nullopt;
            parts[i] = parts[i] * 10 + (text[at] - '0');
        }
    }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 ||
        parts[2] > daysInMonth(parts[0], parts[1]) || parts[3] > 23 || parts[4] > 59 ||
        parts[5] > 59)
        return std::nullopt;
    return makeDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

bool endsWithExtension(std::string_view name) {
    return name.size() > kEnd.size() &&
           sameNameIgnoringCase(name.substr(name.size() - kEnd.size()), kEnd);
}

// The kind and moment a file name stands for, if it is one of the copies.
std::optional<BackupFile> parseCopyName(std::string_view name) {
    if (!endsWithExtension(name)) return std::nullopt;
    const std::string_view stem = name.substr(0, name.size() - kEnd.size());
    const struct {
        std::string_view start;
        BackupKind kind;
        bool withTime;
    } kForms[] = {{kKeptStart, BackupKind::Kept, true},
                  {kBeforeRestoreStart, BackupKind::BeforeRestore, true},
                  {kDatedStart, BackupKind::Dated, false}};
    for (const auto& form : kForms) {
        if (!stem.starts_with(form.start)) continue;
        std::string_view rest = stem.substr(form.start.size());
        // A copy kept beside another of the same moment: "-2", "-3" …
        if (form.withTime && rest.size() > 15 && rest[15] == '-') rest = rest.substr(0, 15);
        const std::optional<DateTime> moment = parseDigits(rest, form.withTime);
        if (!moment) return std::nullopt;
        BackupFile file;
        file.kind = form.kind;
        file.taken = *moment;
        return file;
    }
    return std::nullopt;
}

int32_t monthNumber(DateTime moment) { return yearOf(moment) * 100 + monthOf(moment); }

}  // namespace

std::filesystem::path backupFolderPath(const RecordStore& store) {
    return backupFilePath(store).parent_path();
}

std::string datedBackupName(DateTime day) {
    return std::string(kDatedStart) + digits(day, false) + std::string(kEnd);
}

std::string keptBackupName(DateTime taken) {
    return std::string(kKeptStart) + digits(taken, true) + std::string(kEnd);
}

std::string beforeRestoreName(DateTime now) {
    return std::string(kBeforeRestoreStart) + digits(now, true) + std::string(kEnd);
}

std::filesystem::path freePath(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path wanted = pathFromUtf8(name);
    std::filesystem::path candidate = folder / wanted;
    for (int number = 2;; ++number) {
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored)))
            return candidate;
        candidate = folder / pathFromUtf8(utf8Path(wanted.stem()) + "-" + std::to_string(number) +
                                           utf8Path(wanted.extension()));
    }
}

std::vector<BackupFile> listBackups(const RecordStore& store) {
    std::vector<BackupFile> found;
    const std::filesystem::path newest = backupFilePath(store);
    std::error_code error;
    for (std::filesystem::directory_iterator it(newest.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        const std::string name = utf8Path(it->path().filename());
        std::optional<BackupFile> file;
        if (it->path() == newest) {
            file = BackupFile{it->path(), BackupKind::Newest, fileWriteTime(it->path())};
        } else {
            file = parseCopyName(name);
        }
        if (!file) continue;
        if (file->kind == BackupKind::Dated) {
            const DateTime written = fileWriteTime(it->path());
            file->timeOfDayKnown = backupDayNumber(written) == backupDayNumber(file->taken);
            if (file->timeOfDayKnown) file->taken = written;
        }
        file->file = it->path();
        file->bytes = it->file_size(ignored);
        found.push_back(*file);
    }
    std::sort(found.begin(), found.end(), [](const BackupFile& a, const BackupFile& b) {
        if (a.taken != b.taken) return a.taken > b.taken;
        return a.file.filename() > b.file.filename();
    });
    return found;
}

std::vector<std::filesystem::path> expiredDatedCopies(const std::vector<BackupFile>& backups) {
    std::vector<const BackupFile*> dated;
    for (const BackupFile& file : backups)
        if (file.kind == BackupKind::Dated) dated.push_back(&file);
    std::sort(dated.begin(), dated.end(),
              [](const BackupFile* a, const BackupFile* b) { return a->taken > b->taken; });

    std::set<const BackupFile*> kept;
    std::set<int32_t> days;
    std::set<int32_t> months;
    for (const BackupFile* file : dated) {
        const int32_t day = backupDayNumber(file->taken);
        if (days.size() < kDailyCopies || days.contains(day)) {
            if (days.insert(day).second) kept.insert(file);
        }
        const int32_t month = monthNumber(file->taken);
        if (months.size() < kMonthlyCopies && months.insert(month).second) kept.insert(file);
    }
    std::vector<std::filesystem::path> expired;
    for (const BackupFile* file : dated)
        if (!kept.contains(file)) expired.push_back(file->file);
    return expired;
}

}  // namespace paylog
