#pragma once
// Where the program keeps its files. A portable copy keeps them beside
// itself; an installed program never writes into its own folder, which
// belongs to the system and outlives (or is removed with) the package, so it
// uses the user's data directory (XDG; %APPDATA% on Windows), also when run
// as root or as an administrator.

#include <filesystem>
#include <memory>
#include <system_error>

#include "core/safe_file.h"

namespace paylog {

// Whether the program's own folder may hold its files, and why not.
enum class ProgramFolder {
    Usable,        // a folder the user owns and may write, outside the system's
    Missing,       // no such folder (or not a folder)
    SystemFolder,  // in or below /usr, /opt, /bin, /etc … (Program Files, Windows): installed programs
    OtherOwner,    // someone else's folder
    NotWritable,   // the user's own folder, but read-only (or on a read-only disk)
};

// The verdict on `folder`, judged for the user the program runs as: owner
// and write permission by that user's id, the write bit of the folder's mode
// included (root may write anywhere, but a folder made read-only means to
// be left alone), and the folder's real place after following links.
ProgramFolder judgeProgramFolder(const std::filesystem::path& folder);

struct DataDirectoryChoice {
    std::filesystem::path directory;  // empty when neither can be used
    ProgramFolder programFolder = ProgramFolder::Usable;
    std::error_code error;  // why the user directory could not be made
};

// `programDirectory` when it is usable; otherwise `userDirectory`, created
// if needed with each new folder synced into its parent, so that a log
// saved there on the first start cannot vanish with its folder in a power
// cut. `files` null means the real file system.
DataDirectoryChoice chooseDataDirectory(const std::filesystem::path& programDirectory,
                                        const std::filesystem::path& userDirectory,
                                        const std::shared_ptr<FileLayer>& files = nullptr);

}  // namespace paylog
