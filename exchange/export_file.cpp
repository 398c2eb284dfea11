#include "exchange/export_file.h"

#include "exchange/csv_text.h"
#include "exchange/xlsx_workbook.h"

namespace paylog {

SaveResult saveExport(const std::filesystem::path& target, ExportFormat format,
                      const std::vector<ExportTable>& tables,
                      const std::shared_ptr<FileLayer>& files) {
    if (format == ExportFormat::Csv)
        return saveFile(target, tables.empty() ? std::string() : csvText(tables.front()), files);
    const XlsxResult workbook = xlsxWorkbook(tables);
    if (!workbook.ok()) {
        SaveResult failed;
        failed.error = workbook.error;
        failed.detail = workbook.detail;
        return failed;
    }
    return saveFile(target, workbook.bytes, files);
}

}  // namespace paylog
