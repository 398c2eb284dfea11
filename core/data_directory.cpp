#include "core/data_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace paylog {
namespace {

// Folders of the system and of installed software; a folder in or below
// one of them is never a portable copy's own. (Not /var: some systems keep
// the users' homes there.)
bool isSystemFolder(const std::filesystem::path& folder) {
    static constexpr std::array<std::string_view, 13> kRoots = {
        "/usr",    "/opt", "/bin",  "/sbin", "/lib", "/lib32", "/lib64",
        "/libx32", "/etc", "/boot", "/snap", "/nix", "/app",
    };
    std::error_code ignored;
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, ignored);
    if (real == real.root_path()) return true;  // the root folder itself
    for (const std::string_view root : kRoots) {
        const std::filesystem::path system(root);
        const auto [rest, unmatched] =
            std::mismatch(real.begin(), real.end(), system.begin(), system.end());
        if (unmatched == system.end()) return true;
    }
    return false;
}

bool isWritableDirectory(const std::filesystem::path& directory) {
    std::error_code ignored;
    return std::filesystem::is_directory(directory, ignored) &&
           ::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

ProgramFolder judgeProgramFolder(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return ProgramFolder::Missing;
    if (isSystemFolder(folder)) return ProgramFolder::SystemFolder;
    if (info.st_uid != ::geteuid()) return ProgramFolder::OtherOwner;
    if ((info.st_mode & S_IWUSR) == 0 || !isWritableDirectory(folder))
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
