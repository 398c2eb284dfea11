#include "log/log_place.h"

#include <cerrno>
#include <system_error>

#include "core/file_error_words.h"
#include "core/file_names.h"
#include "core/platform.h"
#include "core/safe_file.h"
#include "log/overtime_log.h"

namespace paylog {
namespace {

// The entry under the log's name: the file the store resolves to, else any
// entry whose name matches ignoring letter case (the store's resolution
// looks at files only).
std::filesystem::path occupant(const RecordStore& store) {
    const std::filesystem::path log = store.tablePath(logTableName());
    std::error_code ec;
    // Where names ignore letter case anyway, the folder is read for the
    // entry's own spelling.
    if (!platform::kNamesIgnoreCase && std::filesystem::exists(std::filesystem::symlink_status(log, ec)))
        return log;
    const std::string name = utf8Path(log.filename());
    for (std::filesystem::directory_iterator it(log.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (sameNameIgnoringCase(utf8Path(it->path().filename()), name)) return it->path();
    }
    return log;
}

LogPlace placeOfError(int error) {
    switch (error) {
        case ELOOP:
            return LogPlace::LinkLoop;
        case EACCES:
        case EPERM:
            return LogPlace::NoReadPermission;
        default:
            break;
    }
    return LogPlace::Unreachable;
}

}  // namespace

LogPlaceCheck checkLogPlace(const RecordStore& store) {
    LogPlaceCheck check;
    check.path = occupant(store);
    const FileKindCheck kind = checkFileKind(check.path);
    switch (kind.kind) {
        case FileKind::Nothing:
            check.place = LogPlace::Missing;
            return check;
        case FileKind::Folder:
            check.place = LogPlace::Folder;
            return check;
        case FileKind::Special:
            check.place = LogPlace::NotAFile;
            return check;
        case FileKind::DanglingLink:
            check.place = LogPlace::DanglingLink;
            return check;
        case FileKind::Unreachable:
            // A folder on the way that may not be read hides everything in it.
            check.error = kind.error;
            check.place = placeOfError(kind.error);
            return check;
        case FileKind::Regular:
            break;
    }
    // Opened to see whether it may be read: permission bits alone do not
    // tell (root, access lists).
    int fd = -1;
    if (const int error = platform::openFile(check.path, platform::OpenFor::Reading, fd)) {
        check.error = error;
        check.place = check.error == ENOENT ? LogPlace::Missing : placeOfError(check.error);
        return check;
    }
    platform::closeFile(fd);
    check.place = LogPlace::File;
    return check;
}

Text describeLogPlace(const LogPlaceCheck& check) {
    const Text& kRestart = "然后重新启动本程序。"_gbk;
    const Text file = quotedPath(check.path);
    switch (check.place) {
        case LogPlace::File:
        case LogPlace::Missing:
            return {};
        case LogPlace::Folder:
            return joinTexts({"加班记录文件"_gbk, file,
                              "是一个文件夹，不是文件，无法读取。请把这个文件夹移走或改名，"_gbk,
                              kRestart});
        case LogPlace::DanglingLink: {
            int ignored = 0;
            return joinTexts({"加班记录文件"_gbk, file, "是一个符号链接，它指向的"_gbk,
                              quotedPath(followLinks(check.path, ignored)),
                              "不存在。请让链接指向加班记录文件，或删除这个链接，"_gbk, kRestart});
        }
        case LogPlace::LinkLoop:
            return joinTexts({"加班记录文件"_gbk, file,
                              "是一个绕成了圈的符号链接，找不到真正的文件。"
                              "请修正或删除这个链接，"_gbk,
                              kRestart});
        case LogPlace::NotAFile:
            return joinTexts({"加班记录文件"_gbk, file,
                              "不是普通文件（可能是管道或设备），无法读取。请把它移走或改名，"_gbk,
                              kRestart});
        case LogPlace::NoReadPermission:
            return joinTexts({"没有读取加班记录文件"_gbk, file,
                              "的权限。请确认该文件和它所在的文件夹属于你并且可以读取"
                              "（例如在终端中执行 chmod u+rw 加文件名），"_gbk,
                              kRestart});
        case LogPlace::Unreachable:
            break;
    }
    const std::filesystem::path folder = check.path.parent_path();
    return joinTexts({"无法读取加班记录文件"_gbk, file, "："_gbk,
                      fileErrorReason(check.error, FileAction::Read), "。"_gbk,
                      fileErrorAdvice(check.error, FileAction::Read, folder)});
}

}  // namespace paylog
