#pragma once
// The handlers of the export and print buttons: the grid's period (the
// whole log, a year or a month) to a CSV file or a workbook, and its months
// to paper or a PDF file, a page each.

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/export/export_buttons.h"
#include "app/export/month_sheet.h"
#include "app/kit/dialogs.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "exchange/export_file.h"
#include "exchange/export_table.h"
#include "log/log_grid.h"
#include "log/log_session.h"

namespace paylog {

class ExportHandlers : public QObject {
    Q_OBJECT
  public:
    // The period the grid shows, which is what is exported.
    using PeriodOf = std::function<LogPeriod()>;
    // A month's pay, as the pay page computes it from its boxes with the
    // month's sums of the log in place of the hours.
    using PayOf = std::function<SheetPay(int32_t year, int32_t month, const EntrySums& sums)>;
    // Every file goes through `files` (null: the real file system).
    ExportHandlers(QObject* parent, const ExportButtons& buttons, Dialogs& dialogs,
                   LogSession& session, std::shared_ptr<FileLayer> files, PeriodOf periodOf,
                   PayOf payOf);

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

    const ExportButtons& buttons_;
    Dialogs& dialogs_;
    LogSession& session_;
    std::shared_ptr<FileLayer> files_;
    PeriodOf periodOf_;
    PayOf payOf_;
};

// "加班记录-2024年10月", "加班记录-2024年", "加班记录-全部": the name a
// file of the period is offered under (without its extension).
Text periodFileName(const Text& what, const LogPeriod& period);

}  // namespace paylog
