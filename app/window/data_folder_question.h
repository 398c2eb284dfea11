#pragma once
// The log of a portable copy found where the program may no longer write
// (its folder made read-only, someone else's, or a system folder after an
// install): the program names it and the folder it uses instead, and offers
// to copy it over, so that no second, empty log takes its place unnoticed.

#include <filesystem>
#include <memory>

#include "app/kit/dialogs.h"
#include "core/data_directory.h"

namespace paylog {

class FileLayer;

// Asks when the program's folder, not used, holds a log and the data folder
// in use has none; copies the found log there when the user wants it. False
// when the user chose to end the program. `files` null: the real file system.
bool settleLogBesideTheProgram(Dialogs& dialogs, const std::filesystem::path& programFolder,
                               const DataDirectoryChoice& choice,
                               const std::shared_ptr<FileLayer>& files = nullptr);

}  // namespace paylog
