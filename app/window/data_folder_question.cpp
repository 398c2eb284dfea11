/*
 * Deals with a log found in the program's folder when the program keeps its data elsewhere. The
 * check runs only for verdicts other than Usable and Missing, and only when the program folder
 * holds a log and the data folder in use holds none. The user can copy the log over, start a new
 * one, or quit. A failed copy is reported and the same question is asked again.
 */
#include "app/window/data_folder_question.h"

#include "core/file_error_words.h"
#include "log/log_problem.h"
#include "log/overtime_log.h"
#include "log/store/record_store.h"

namespace paylog {
namespace {

// Gives the reason phrase placed after "but this folder" in the question. Usable and Missing are
// turned away before the question is built, so they, and any other value, fall through to the
// general phrase.
Text whyNotUsed(ProgramFolder verdict) {
    switch (verdict) {
        case ProgramFolder::SystemFolder:
            return "是系统的文件夹（安装的程序不在自己的文件夹里保存数据）"_gbk;
        case ProgramFolder::OtherOwner:
            return "属于其他用户"_gbk;
        case ProgramFolder::NotWritable:
            return "不能写入"_gbk;
        case ProgramFolder::Usable:
        case ProgramFolder::Missing:
            break;
    }
    return "不能使用"_gbk;
}

}  // namespace

bool settleLogBesideTheProgram(Dialogs& dialogs, const std::filesystem::path& programFolder,
                               const DataDirectoryChoice& choice,
                               const std::shared_ptr<FileLayer>& files) {
    const Text& kFound = "在程序所在的文件夹中找到了加班记录文件"_gbk;
    const Text& kBut = "，但这个文件夹"_gbk;
    const Text& kUsed = "，本程序现在把数据保存在文件夹"_gbk;
    const Text& kAsk =
        "中。\n\n是否把找到的加班记录复制过去继续使用？原来的文件保持不变。"
        "如果不复制，本程序会在新的文件夹中新建一个空的加班记录。"_gbk;
    const Text& kCopy = "复制过去继续使用"_gbk;
    const Text& kNew = "不复制，新建加班记录"_gbk;
    const Text& kQuit = "退出"_gbk;
    const Text& kNotCopied = "无法复制加班记录文件"_gbk;
    const Text& kUnsound = "找到的加班记录文件无法使用，没有复制："_gbk;

    // With a usable or absent program folder there is no second folder to compare, so there is
    // nothing to ask.
    if (choice.programFolder == ProgramFolder::Usable ||
        choice.programFolder == ProgramFolder::Missing)
        return true;
    // Both stores share one FileLayer. The store on the program folder is only read: it is checked
    // for a log, names the found file and describes its faults.
    const RecordStore beside(programFolder, KdfLimits::moderate(), files);
    RecordStore used(choice.directory, KdfLimits::moderate(), files);
    // A log already in the data folder is never replaced along this path.
    if (!logExists(beside) || logExists(used)) return true;

    const std::filesystem::path found = beside.tablePath(logTableName());
    for (;;) {
        ChoiceRequest question;
        question.text =
            joinTexts({kFound, quotedPath(found), kBut, whyNotUsed(choice.programFolder), kUsed,
                       quotedPath(choice.directory), kAsk});
        question.choices = {kCopy, kNew, kQuit};
        // Index 0 is copy and 1 is new. Quit and any other answer, such as a dismissed dialog, end
        // the program.
        switch (dialogs.askChoice(question)) {
            case 0:
                break;
            case 1:
                return true;
            default:
                return false;
        }
        const StoreResult copied =
            used.copyTableFile(found, used.tablePath(logTableName()),
                               {.soundSource = true, .keepForeignTarget = true});
        if (copied) return true;
        // Only an I/O failure is put down to the file system. Every other failed status is taken
        // to be a fault of the found log and is described against the program-folder store.
        const Text why = copied.status == StoreStatus::IoError
                             ? withCause(used, kNotCopied, copied)
                             : joinTexts({kUnsound, statementOfLogProblem(beside, copied)});
        dialogs.showMessage({.text = why, .icon = MessageIcon::Error});
    }
}

}  // namespace paylog
