#pragma once
// The system's reason for a refused file operation, in words a user of the
// program understands, with advice that fits that reason. Messages name the
// cause ("磁盘已满", "没有读取权限", "是一个文件夹" …) rather than repeat the
// system's English text.

#include <filesystem>

#include "core/text.h"

namespace paylog {

// What the program was doing when the file system refused: the same errno
// means different things when reading a file and when writing into a folder.
// Lock: opening a lock file beside a table, which makes it when it is missing.
enum class FileAction { Read, Write, MakeFolder, Lock };

// The cause (GBK), such as "磁盘已满"; never empty.
Text fileErrorReason(int error, FileAction action);

// What to do about the cause (GBK), one or two sentences; `folder` is the
// folder the program was working in, named in full where it matters.
Text fileErrorAdvice(int error, FileAction action, const std::filesystem::path& folder);

// "“" + the path (GBK) + "”", the way every message names a file or folder.
Text quotedPath(const std::filesystem::path& path);

}  // namespace paylog
