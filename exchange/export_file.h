#pragma once
// An export saved as a file: CSV or an Excel workbook, written whole beside
// the target and renamed over it only when complete, so that a full disk or
// a refusal leaves nothing half-written, and an existing file either as it
// was or replaced whole.

#include <filesystem>
#include <memory>
#include <vector>

#include "core/safe_file.h"
#include "exchange/export_table.h"

namespace paylog {

enum class ExportFormat { Csv, Xlsx };

// CSV holds one table, the first; a workbook a sheet for each. `files` null
// means the real file system.
SaveResult saveExport(const std::filesystem::path& target, ExportFormat format,
                      const std::vector<ExportTable>& tables,
                      const std::shared_ptr<FileLayer>& files = nullptr);

}  // namespace paylog
