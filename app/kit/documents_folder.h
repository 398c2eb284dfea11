#pragma once
// Where a file dialog starts: the user's documents folder when there is
// one, else the home folder. A desktop without XDG user folders names a
// "Documents" folder that was never made; the dialog must not start there.

#include <filesystem>

namespace paylog {

std::filesystem::path documentsFolder();

}  // namespace paylog
