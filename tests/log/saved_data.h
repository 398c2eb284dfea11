#pragma once
// What the program's data folder holds, read the way the program reads it:
// the log and every backup, each as opened with each of some passwords
// (records and pay history; numbers to the last bit), and the settings
// file's bytes. Two folders whose descriptions are equal
// hold the same data, whatever bytes their files differ in (salt, nonce).

#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"

namespace paylog {

// The settings file's name in the data folder.
inline constexpr const char* kSettingsFileName = "配置项目.ini";

// Readable text; the passwords are tried in the order given.
std::string describeSavedData(const std::filesystem::path& dataDir,
                              const std::vector<Text>& passwords);

}  // namespace paylog
