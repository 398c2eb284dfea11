#include "core/data_directory.h"

#include "core/platform.h"

namespace paylog {
namespace {

bool isWritableDirectory(const std::filesystem::path& directory) {
    std::error_code ignored;
    return std::filesystem::is_directory(directory, ignored) && platform::mayWriteInto(directory);
}

}  // namespace

ProgramFolder judgeProgramFolder(const std::filesystem::path& folder) {
    platform::FileStatus info;
    if (platform::statusOfName(folder, true, info) != 0 || info.type != platform::FileType::Folder)
        return ProgramFolder::Missing;
    if (platform::isSystemFolder(folder)) return ProgramFolder::SystemFolder;
    if (!info.ownedByUser) return ProgramFolder::OtherOwner;
    if (!info.ownerMayWrite || !isWritableDirectory(folder))
        return ProgramFolder::NotWritable;
    return ProgramFolder::Usable;
}

DataDirectoryChoice chooseDataDirectory(const std::filesystem::path& programDirectory,
                                        const std::filesystem::path& userDirectory,
                                        const std::shared_ptr<FileLayer>& files) {
    DataDirectoryChoice choice;
    choice.programFolder = judgeProgramFolder(programDirectory);
    if (choice.programFolder == ProgramFolder::Usable) {
        choice.directory = programDirectory;
        return choice;
    }
    if (const FolderResult made = ensureDirectories(userDirectory, files); !made)
        choice.error = std::error_code(made.error, std::generic_category());
    if (!choice.error && !isWritableDirectory(userDirectory))
        choice.error = std::make_error_code(std::errc::permission_denied);
    if (!choice.error) choice.directory = userDirectory;
    return choice;
}

}  // namespace paylog
