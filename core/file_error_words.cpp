#include "core/file_error_words.h"

#include <cerrno>
#include <string>

#include "core/number_text.h"
#include "core/file_names.h"

namespace paylog {
namespace {

// The causes a user can act on; anything else is named by its number.
enum class Cause {
    DiskFull,
    QuotaExceeded,
    NoReadPermission,
    FolderNotWritable,
    ReadOnlyDisk,
    IsAFolder,
    FileMissing,
    FolderMissing,
    PathNotAFolder,
    NameTaken,
    LinkLoop,
    DanglingLink,
    NotAFile,
    DiskError,
    TooManyFiles,
    OutOfMemory,
    NameTooLong,
    TooLarge,
    InUse,
    Other,
};

Cause causeOf(int error, FileAction action) {
    switch (error) {
        case ENOSPC:
            return Cause::DiskFull;
#ifdef EDQUOT  // Windows has no disk quotas by errno
        case EDQUOT:
            return Cause::QuotaExceeded;
#endif
        case EACCES:
        case EPERM:
            return action == FileAction::Read ? Cause::NoReadPermission : Cause::FolderNotWritable;
        case EROFS:
            return Cause::ReadOnlyDisk;
        case EISDIR:
            return Cause::IsAFolder;
        case ENOENT:
            return action == FileAction::Read ? Cause::FileMissing : Cause::FolderMissing;
        case ENOTDIR:
            return Cause::PathNotAFolder;
        case EEXIST:
            return Cause::NameTaken;
        case ELOOP:
            return Cause::LinkLoop;
        case ENOLINK:  // what the file layer says of a link that leads to nothing
            return Cause::DanglingLink;
        case EINVAL:
        case ENXIO:
        case ENODEV:
            return Cause::NotAFile;
        case EIO:
            return Cause::DiskError;
        case EMFILE:
        case ENFILE:
            return Cause::TooManyFiles;
        case ENOMEM:
            return Cause::OutOfMemory;
        case ENAMETOOLONG:
            return Cause::NameTooLong;
        case EFBIG:
            return Cause::TooLarge;
        case EBUSY:
        case ETXTBSY:
            return Cause::InUse;
        default:
            break;
    }
    return Cause::Other;
}

}  // namespace

Text quotedPath(const std::filesystem::path& path) {
    const Text& kOpen = "“"_gbk;
    const Text& kClose = "”"_gbk;
    return joinTexts({kOpen, gbk(utf8Path(path)), kClose});
}

Text fileErrorReason(int error, FileAction action) {
    switch (causeOf(error, action)) {
        case Cause::DiskFull:
            return "磁盘已满"_gbk;
        case Cause::QuotaExceeded:
            return "超出了磁盘配额"_gbk;
        case Cause::NoReadPermission:
            return "没有读取权限"_gbk;
        case Cause::FolderNotWritable:
            return "文件夹不能写入"_gbk;
        case Cause::ReadOnlyDisk:
            return "磁盘是只读的"_gbk;
        case Cause::IsAFolder:
            return "是一个文件夹"_gbk;
        case Cause::FileMissing:
            return "文件不存在"_gbk;
        case Cause::FolderMissing:
            return "文件夹不存在"_gbk;
        case Cause::PathNotAFolder:
            return "路径中有一部分不是文件夹"_gbk;
        case Cause::NameTaken:
            return "已有同名的文件占用了这个名字"_gbk;
        case Cause::LinkLoop:
            return "符号链接绕成了一个圈"_gbk;
        case Cause::DanglingLink:
            return "符号链接指向的文件不存在"_gbk;
        case Cause::NotAFile:
            return "不是普通文件"_gbk;
        case Cause::DiskError:
            return "读写磁盘时出错"_gbk;
        case Cause::TooManyFiles:
            return "同时打开的文件太多"_gbk;
        case Cause::OutOfMemory:
            return "内存不足"_gbk;
        case Cause::NameTooLong:
            return "文件名或路径太长"_gbk;
        case Cause::TooLarge:
            return "文件太大"_gbk;
        case Cause::InUse:
            return "文件正被占用"_gbk;
        case Cause::Other:
            break;
    }
    return joinTexts({"系统错误（错误号 "_gbk, intToText(error), "）"_gbk});
}

Text fileErrorAdvice(int error, FileAction action, const std::filesystem::path& folder) {
    const Text named = quotedPath(folder);
    switch (causeOf(error, action)) {
        case Cause::DiskFull:
            return "请在磁盘上腾出空间，然后再试。"_gbk;
        case Cause::QuotaExceeded:
            return "请删除一些不用的文件，或请管理员提高配额，然后再试。"_gbk;
        case Cause::NoReadPermission:
            return "请确认该文件属于你并且可以读取（例如在终端中执行 chmod u+r 加文件名）。"_gbk;
        case Cause::FolderNotWritable:
            return joinTexts({"请确认文件夹"_gbk, named, "属于你并且可以写入。"_gbk});
        case Cause::ReadOnlyDisk:
            return "请把数据放到可以写入的磁盘上，或重新以可写方式挂载该磁盘。"_gbk;
        case Cause::IsAFolder:
        case Cause::NameTaken:
        case Cause::NotAFile:
            return "请把它移走或改名，然后再试。"_gbk;
        case Cause::FileMissing:
            return "请确认文件还在原处。"_gbk;
        case Cause::FolderMissing:
        case Cause::PathNotAFolder:
            return joinTexts({"请确认文件夹"_gbk, named, "存在。"_gbk});
        case Cause::LinkLoop:
        case Cause::DanglingLink:
            return "请修正或删除这个符号链接。"_gbk;
        case Cause::DiskError:
            return "磁盘可能有故障，请检查磁盘，并尽快把数据复制到别处。"_gbk;
        case Cause::TooManyFiles:
        case Cause::OutOfMemory:
            return "请关闭一些程序，然后再试。"_gbk;
        case Cause::NameTooLong:
            return "请把数据放到路径较短的文件夹中。"_gbk;
        case Cause::TooLarge:
            return "请确认这是正确的文件。"_gbk;
        case Cause::InUse:
            return "请关闭正在使用该文件的程序，然后再试。"_gbk;
        case Cause::Other:
            break;
    }
    return joinTexts({"请确认文件夹"_gbk, named, "可以写入、磁盘没有写满，然后再试。"_gbk});
}

}  // namespace paylog
