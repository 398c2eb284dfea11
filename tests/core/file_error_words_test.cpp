// The system's reasons in words a user understands, with advice that fits.

#include "core/file_error_words.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/case_name.h"

namespace paylog {
namespace {

struct WordsCase {
    const char* name;
    int error;
    FileAction action;
    const char* reason;
    const char* advice;
};

class FileErrorWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(FileErrorWordsTest, NameTheCauseAndWhatToDo) {
    const WordsCase& c = GetParam();
    EXPECT_EQ(utf8(fileErrorReason(c.error, c.action)), c.reason);
    EXPECT_EQ(utf8(fileErrorAdvice(c.error, c.action, u8"/home/小王/工资")), c.advice);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FileErrorWordsTest,
    ::testing::Values(
        WordsCase{"disk_full", ENOSPC, FileAction::Write, "磁盘已满",
                  "请在磁盘上腾出空间，然后再试。"},
        WordsCase{"no_read_permission", EACCES, FileAction::Read, "没有读取权限",
                  "请确认该文件属于你并且可以读取（例如在终端中执行 chmod u+r 加文件名）。"},
        // The same errno while saving: the folder refuses the new file.
        WordsCase{"folder_not_writable", EACCES, FileAction::Write, "文件夹不能写入",
                  "请确认文件夹“/home/小王/工资”属于你并且可以写入。"},
        WordsCase{"folder_not_made", EPERM, FileAction::MakeFolder, "文件夹不能写入",
                  "请确认文件夹“/home/小王/工资”属于你并且可以写入。"},
        WordsCase{"read_only_disk", EROFS, FileAction::Write, "磁盘是只读的",
                  "请把数据放到可以写入的磁盘上，或重新以可写方式挂载该磁盘。"},
        // A folder of the file's name: no use checking whether the folder
        // can be written.
        WordsCase{"is_a_folder", EISDIR, FileAction::Read, "是一个文件夹",
                  "请把它移走或改名，然后再试。"},
        WordsCase{"file_in_the_folders_place", EEXIST, FileAction::MakeFolder,
                  "已有同名的文件占用了这个名字", "请把它移走或改名，然后再试。"},
        WordsCase{"not_a_file", EINVAL, FileAction::Read, "不是普通文件",
                  "请把它移走或改名，然后再试。"},
        WordsCase{"file_gone", ENOENT, FileAction::Read, "文件不存在", "请确认文件还在原处。"},
        WordsCase{"folder_gone", ENOENT, FileAction::Write, "文件夹不存在",
                  "请确认文件夹“/home/小王/工资”存在。"},
        WordsCase{"link_loop", ELOOP, FileAction::Read, "符号链接绕成了一个圈",
                  "请修正或删除这个符号链接。"},
        // The file layer's word for a link that leads to nothing.
        WordsCase{"dangling_link", ENOLINK, FileAction::Read, "符号链接指向的文件不存在",
                  "请修正或删除这个符号链接。"},
        WordsCase{"disk_error", EIO, FileAction::Write, "读写磁盘时出错",
                  "磁盘可能有故障，请检查磁盘，并尽快把数据复制到别处。"},
        WordsCase{"anything_else_by_its_number", EXDEV, FileAction::Write, "系统错误（错误号 18）",
                  "请确认文件夹“/home/小王/工资”可以写入、磁盘没有写满，然后再试。"}),
    CaseName());

}  // namespace
}  // namespace paylog
