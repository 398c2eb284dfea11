#pragma once
// The handlers of the export and print buttons: the grid's period (the
// whole log, a year or a month) to a CSV file or a workbook, and its months
// to paper or a PDF file, a page each.

#include <QObject>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/export/month_sheet.h"
#include "app/window/window_controls.h"
#include "app/window/window_services.h"
#include "core/safe_file.h"
#include "core/secret_text.h"
#include "core/text.h"
#include "log/export_file.h"
#include "log/export_table.h"
#include "log/log_grid.h"
#include "log/store/record_store.h"

namespace paylog {

class ExportHandlers : public QObject {
    Q_OBJECT
  public:
    // `store` and `password` are the run's, held by the log handlers.
    ExportHandlers(QObject* parent, const WindowControls& controls, WindowServices& services,
                   RecordStore& store, const SecretText& password);

  private:
    void exportLog(ExportFormat format);
    // The log's days to `target` and the period's saved months to a second
    // file beside it, each file whole or not written; one message names both.
    void exportCsvPair(const std::filesystem::path& target, const ExportTable& days,
                       const ExportTable& pay, const Text& daysExported,
                       const Text& monthsExported);
    void printPreview();
    void savePdf();

    // The grid's period read from the log; nothing once the user has been
    // told why it could not be.
    std::optional<LogGrid> loadPeriod(const LogPeriod& period);
    // A page per month of the period: the month chosen, or each month of
    // the period that holds records. Empty once the user was told there is
    // nothing to print.
    std::vector<MonthSheet> monthSheets();
    // The file to write, asked in the save dialog; an existing one only once
    // the user agreed to replace it.
    std::optional<std::filesystem::path> askTarget(const Text& title, const std::string& fileName,
                                                   const Text& fileKind,
                                                   const std::string& extension);
    // Whether `target` may be written: it does not exist or the user agreed
    // to replace it; or the user declined; or it is no file to replace
    // (the user has been told).
    enum class Replace { Yes, Declined, Refused };
    Replace mayReplace(const std::filesystem::path& target);
    // Says how the save went: `done` on success, the cause and advice on
    // failure, after `savedBefore` (what an earlier file of the same export
    // holds) when there was one.
    void reportSave(const SaveResult& saved, const std::filesystem::path& target, const Text& done,
                    const Text& savedBefore = {});

    const WindowControls& controls_;
    WindowServices& services_;
    RecordStore& store_;
    const SecretText& password_;
};

// "加班记录-2024年10月", "加班记录-2024年", "加班记录-全部": the name a
// file of the period is offered under (without its extension).
Text periodFileName(const Text& what, const LogPeriod& period);

}  // namespace paylog
