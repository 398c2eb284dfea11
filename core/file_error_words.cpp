#include "core/file_error_words.h"

#include <cerrno>
#include <string>

#include "core/number_text.h"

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
        case EDQUOT:
            return Cause::QuotaExceeded;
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
    static const Text kOpen = gbk("“");
    static const Text kClose = gbk("”");
    return joinTexts({kOpen, gbk(path.string()), kClose});
}

Text fileErrorReason(int error, FileAction action) {
    switch (causeOf(error, action)) {
        case Cause::DiskFull:
            return gbk("磁盘已满");
        case Cause::QuotaExceeded:
            return gbk("超出了磁盘配额");
        case Cause::NoReadPermission:
            return gbk("没有读取权限");
        case Cause::FolderNotWritable:
            return gbk("文件夹不能写入");
        case Cause::ReadOnlyDisk:
            return gbk("磁盘是只读的");
        case Cause::IsAFolder:
            return gbk("是一个文件夹");
        case Cause::FileMissing:
            return gbk("文件不存在");
        case Cause::FolderMissing:
            return gbk("文件夹不存在");
        case Cause::PathNotAFolder:
            return gbk("路径中有一部分不是文件夹");
        case Cause::NameTaken:
            return gbk("已有同名的文件占用了这个名字");
        case Cause::LinkLoop:
            return gbk("符号链接绕成了一个圈");
        case Cause::NotAFile:
            return gbk("不是普通文件");
        case Cause::DiskError:
            return gbk("读写磁盘时出错");
        case Cause::TooManyFiles:
            return gbk("同时打开的文件太多");
        case Cause::OutOfMemory:
            return gbk("内存不足");
        case Cause::NameTooLong:
            return gbk("文件名或路径太长");
        case Cause::TooLarge:
            return gbk("文件太大");
        case Cause::InUse:
            return gbk("文件正被占用");
        case Cause::Other:
            break;
    }
    return joinTexts({gbk("系统错误（错误号 "), intToText(error), gbk("）")});
}

Text fileErrorAdvice(int error, FileAction action, const std::filesystem::path& folder) {
    const Text named = quotedPath(folder);
    switch (causeOf(error, action)) {
        case Cause::DiskFull:
            return gbk("请在磁盘上腾出空间，然后再试。");
        case Cause::QuotaExceeded:
            return gbk("请删除一些不用的文件，或请管理员提高配额，然后再试。");
        case Cause::NoReadPermission:
            return gbk("请确认该文件属于你并且可以读取（例如在终端中执行 chmod u+r 加文件名）。");
        case Cause::FolderNotWritable:
            return joinTexts({gbk("请确认文件夹"), named, gbk("属于你并且可以写入。")});
        case Cause::ReadOnlyDisk:
            return gbk("请把数据放到可以写入的磁盘上，或重新以可写方式挂载该磁盘。");
        case Cause::IsAFolder:
        case Cause::NameTaken:
        case Cause::NotAFile:
            return gbk("请把它移走或改名，然后再试。");
        case Cause::FileMissing:
            return gbk("请确认文件还在原处。");
        case Cause::FolderMissing:
        case Cause::PathNotAFolder:
            return joinTexts({gbk("请确认文件夹"), named, gbk("存在。")});
        case Cause::LinkLoop:
            return gbk("请修正或删除这个符号链接。");
        case Cause::DiskError:
            return gbk("磁盘可能有故障，请检查磁盘，并尽快把数据复制到别处。");
        case Cause::TooManyFiles:
        case Cause::OutOfMemory:
            return gbk("请关闭一些程序，然后再试。");
        case Cause::NameTooLong:
            return gbk("请把数据放到路径较短的文件夹中。");
        case Cause::TooLarge:
            return gbk("请确认这是正确的文件。");
        case Cause::InUse:
            return gbk("请关闭正在使用该文件的程序，然后再试。");
        case Cause::Other:
            break;
    }
    return joinTexts({gbk("请确认文件夹"), named, gbk("可以写入、磁盘没有写满，然后再试。")});
}

}  // namespace paylog
