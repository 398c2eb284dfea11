#pragma once
// Bringing days into the log from page "加班明细": "导入…" reads a CSV file
// (the program's export, or that file saved again by a spreadsheet),
// "合并加班记录…" another log file (a backup, a copy from another computer,
// a sync folder's conflict copy) opened with its own password, with its
// saved months of pay. Days (and months) the log lacks are added, the same
// ones skipped, and for those with another entry the user chooses one by
// one, or cancels the whole import. One save of the
// log, or none; then a summary. The undo of single days does not reach an
// import: after one, there is nothing to take back.

#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/import/import_buttons.h"
#include "app/kit/dialogs.h"
#include "core/text.h"
#include "log/log_merge.h"
#include "log/log_session.h"
#include "log/other_log.h"

namespace paylog {

class ImportHandlers : public QObject {
    Q_OBJECT
  public:
    // `showImport` shows the log anew after an import changed it, given the
    // days the import added or replaced; a log to merge is looked for first
    // among the backups, else in `dataDirectory`.
    using ShowImport = std::function<void(const std::vector<DateTime>& days)>;
    ImportHandlers(QObject* parent, const ImportButtons& buttons, Dialogs& dialogs,
                   LogSession& session, std::filesystem::path dataDirectory, ShowImport showImport);

  private:
    void importCsv();
    void mergeLog();

    // The days of the file, tried with the run's password, then with none,
    // then with what the user types until it opens or the user gives up.
    std::optional<OtherLog> openOtherLog(const std::filesystem::path& file);
    // Sets the days (and another log's saved months) against the log, asks
    // about those that differ, and carries the import out. `afterwards` is
    // said after the summary.
    void merge(const std::filesystem::path& source, const std::vector<LogRecord>& incoming,
               const std::vector<SavedMonth>& incomingMonths = {}, const Text& afterwards = {});
    // A choice per differing day, then per differing month; nothing when the
    // user cancels.
    std::optional<std::vector<bool>> chooseSides(const std::filesystem::path& source,
                                                 const MergePlan& plan);

    Dialogs& dialogs_;
    LogSession& session_;
    std::filesystem::path dataDirectory_;
    ShowImport showImport_;
};

}  // namespace paylog
