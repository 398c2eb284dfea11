#include "app/export/export_handlers.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <set>
#include <utility>

#include "app/export/month_sheet_painter.h"
#include "app/kit/documents_folder.h"
#include "app/kit/qt_text.h"
#include "core/file_error_words.h"
#include "core/file_names.h"
#include "core/number_text.h"
#include "core/safe_file.h"
#include "exchange/log_export_table.h"
#include "exchange/pay_history_export_table.h"
#include "log/month_pay.h"
#include "log/pay_history.h"

namespace paylog {
namespace {

const Text& noPasswordNote() {
    return "请注意：导出的文件没有密码保护，也不加密，任何拿到文件的人都能打开。"_gbk;
}

// A CSV file holds one table, so the pay history goes beside the log's file:
// "六月.csv" gets "六月-工资.csv".
std::filesystem::path payHistoryFileBeside(const std::filesystem::path& target,
                                           const ExportTable& payTable) {
    return target.parent_path() / pathFromUtf8(utf8Path(target.stem()) + "-" + utf8(payTable.name) +
                                               utf8Path(target.extension()));
}

// The months a period prints: the one chosen, or those holding records.
std::vector<std::pair<int32_t, int32_t>> monthsToPrint(const LogPeriod& period,
                                                       const LogGrid& grid) {
    if (period.year && period.month) return {{*period.year, *period.month}};
    std::set<std::pair<int32_t, int32_t>> months;
    for (const LogRecord& day : grid.rows) months.insert({yearOf(day.date), monthOf(day.date)});
    return {months.begin(), months.end()};
}

}  // namespace

Text periodFileName(const Text& what, const LogPeriod& period) {
    if (!period.year) return joinTexts({what, "-全部"_gbk});
    Text name = joinTexts({what, "-", intToText(*period.year), "年"_gbk});
    if (period.month) name = joinTexts({name, intToText(*period.month), "月"_gbk});
    return name;
}

ExportHandlers::ExportHandlers(QObject* parent, const ExportButtons& buttons, Dialogs& dialogs,
                               LogSession& session, std::shared_ptr<FileLayer> files,
                               PeriodOf periodOf, PayOf payOf)
    : QObject(parent),
      buttons_(buttons),
      dialogs_(dialogs),
      session_(session),
      files_(std::move(files)),
      periodOf_(std::move(periodOf)),
      payOf_(std::move(payOf)) {
    connect(buttons.csv, &QPushButton::clicked, this, [this] { exportLog(ExportFormat::Csv); });
    connect(buttons.xlsx, &QPushButton::clicked, this, [this] { exportLog(ExportFormat::Xlsx); });
    connect(buttons.printPreview, &QPushButton::clicked, this, &ExportHandlers::printPreview);
    connect(buttons.savePdf, &QPushButton::clicked, this, &ExportHandlers::savePdf);
}

std::optional<LogGrid> ExportHandlers::loadPeriod(const LogPeriod& period) {
    LogGrid grid = loadLogGrid(session_.store(), session_.password(), period);
    if (grid.report.ok()) return grid;
    tell(dialogs_, grid.report.message, MessageIcon::Error);
    return std::nullopt;
}

void ExportHandlers::exportLog(ExportFormat format) {
    const bool csv = format == ExportFormat::Csv;
    const LogPeriod period = periodOf_();
    const std::string extension = csv ? "csv" : "xlsx";
    const std::optional<std::filesystem::path> target =
        askTarget(csv ? "导出为CSV文件"_gbk : "导出为Excel文件"_gbk,
                  utf8(periodFileName("加班记录"_gbk, period)) + "." + extension,
                  csv ? "CSV文件 (*.csv)"_gbk : "Excel文件 (*.xlsx)"_gbk, extension);
    if (!target) return;
    // Read after the dialog, so that the files hold the log as it is now.
    const std::optional<LogGrid> grid = loadPeriod(period);
    if (!grid) return;
    const PayHistory history = loadPayHistory(session_.store(), session_.password());
    if (!history.report.ok()) {
        tell(dialogs_, history.report.message, MessageIcon::Error);
        return;
    }
    const bool withTotals = buttons_.withTotals->isChecked();
    const ExportTable days = logExportTable(grid->rows, withTotals);
    const ExportTable pay = payHistoryExportTable(history.months, period, withTotals);
    const Text daysExported =
        joinTexts({"已导出"_gbk, intToText(int32_t(grid->rows.size())), "天的记录"_gbk});
    const Text monthsExported = joinTexts({intToText(int32_t(pay.rows.size())), "个月的工资"_gbk});
    if (csv && !pay.rows.empty()) {
        exportCsvPair(*target, days, pay, daysExported, monthsExported);
        return;
    }
    // A period without saved months gets no sheet "工资": an empty one would
    // only look like months lost.
    std::vector<ExportTable> tables{days};
    if (!pay.rows.empty()) tables.push_back(pay);
    const SaveResult saved = saveExport(*target, format, tables, files_);
    const Text what =
        pay.rows.empty() ? daysExported : joinTexts({daysExported, "和"_gbk, monthsExported});
    reportSave(saved, *target,
               joinTexts({what, "到"_gbk, quotedPath(*target), "。\n"_gbk, noPasswordNote()}));
}

void ExportHandlers::exportCsvPair(const std::filesystem::path& target, const ExportTable& days,
                                   const ExportTable& pay, const Text& daysExported,
                                   const Text& monthsExported) {
    const std::filesystem::path payTarget = payHistoryFileBeside(target, pay);
    // The two files go together or not at all.
    const Replace replace = mayReplace(payTarget);
    if (replace == Replace::Declined)
        tell(dialogs_,
             joinTexts({"没有导出：文件"_gbk, quotedPath(payTarget), "没有替换，所以"_gbk,
                        quotedPath(target), "也没有写入，两个文件都保持原样。"_gbk}),
             MessageIcon::Information);
    if (replace != Replace::Yes) return;
    const SaveResult daysSaved = saveExport(target, ExportFormat::Csv, {days}, files_);
    if (!daysSaved.ok) {
        reportSave(daysSaved, target, {});
        return;
    }
    const SaveResult paySaved = saveExport(payTarget, ExportFormat::Csv, {pay}, files_);
    reportSave(paySaved, payTarget,
               joinTexts({daysExported, "到"_gbk, quotedPath(target), "，"_gbk, monthsExported,
                          "到"_gbk, quotedPath(payTarget), "。\n"_gbk, noPasswordNote()}),
               joinTexts({daysExported, "到"_gbk, quotedPath(target), "，但工资没有导出。\n"_gbk}));
}

std::vector<MonthSheet> ExportHandlers::monthSheets() {
    const LogPeriod period = periodOf_();
    const std::optional<LogGrid> grid = loadPeriod(period);
    if (!grid) return {};
    const std::vector<std::pair<int32_t, int32_t>> months = monthsToPrint(period, *grid);
    if (months.empty()) {
        tell(dialogs_, "表格所选的范围内没有记录，没有可打印的月份。"_gbk,
             MessageIcon::Information);
        return {};
    }
    std::vector<MonthSheet> sheets;
    for (const auto& [year, month] : months) {
        std::vector<LogRecord> days;
        for (const LogRecord& day : grid->rows)
            if (yearOf(day.date) == year && monthOf(day.date) == month) days.push_back(day);
        // By date, as the grid lists a month, whatever order the log keeps.
        std::stable_sort(days.begin(), days.end(),
                         [](const LogRecord& a, const LogRecord& b) { return a.date < b.date; });
        // As the pay page computes the month once it is read from the log.
        const EntrySums sums = sumsOf(days);
        sheets.push_back(monthSheet(year, month, days, sums, payOf_(year, month, sums)));
    }
    return sheets;
}

void ExportHandlers::printPreview() {
    const std::vector<MonthSheet> sheets = monthSheets();
    if (sheets.empty()) return;
    dialogs_.previewPrint(
        {periodFileName("工资与加班记录"_gbk, periodOf_()),
         [&sheets](QPagedPaintDevice& device) { paintMonthSheets(device, sheets); }});
}

void ExportHandlers::savePdf() {
    const LogPeriod period = periodOf_();
    const Text title = periodFileName("工资与加班记录"_gbk, period);
    const std::optional<std::filesystem::path> target =
        askTarget("存为PDF文件"_gbk, utf8(title) + ".pdf", "PDF文件 (*.pdf)"_gbk, "pdf");
    if (!target) return;
    const std::vector<MonthSheet> sheets = monthSheets();
    if (sheets.empty()) return;
    const QByteArray pdf = monthSheetsPdf(sheets, title);
    const SaveResult saved =
        saveFile(*target, std::string_view(pdf.constData(), pdf.size()), files_);
    reportSave(saved, *target,
               joinTexts({"已存为PDF文件"_gbk, quotedPath(*target), "，共"_gbk,
                          intToText(int32_t(sheets.size())), "页。\n"_gbk, noPasswordNote()}));
}

std::optional<std::filesystem::path> ExportHandlers::askTarget(const Text& title,
                                                               const std::string& fileName,
                                                               const Text& fileKind,
                                                               const std::string& extension) {
    const std::optional<std::filesystem::path> target = dialogs_.askSaveFile(
        {title, documentsFolder(), fileName, fileKind, extension, noPasswordNote()});
    if (!target || mayReplace(*target) != Replace::Yes) return std::nullopt;
    return target;
}

// Only a regular file is replaced, after a question; anything else under the
// name (a folder, a pipe, a device, a link to nothing) is named and left.
ExportHandlers::Replace ExportHandlers::mayReplace(const std::filesystem::path& target) {
    const FileKindCheck kind = checkFileKind(target);
    if (kind.kind == FileKind::Nothing) return Replace::Yes;
    if (const int odd = notAFileError(kind); odd != 0) {
        SaveResult refused;
        refused.error = odd;
        reportSave(refused, target, {});
        return Replace::Refused;
    }
    const Text question =
        joinTexts({"文件"_gbk, quotedPath(target), "已经存在。\n要用导出的内容替换它吗？"_gbk});
    return confirmWithCancelDefault(dialogs_, question, MessageIcon::Question) == kAnswerOk
               ? Replace::Yes
               : Replace::Declined;
}

void ExportHandlers::reportSave(const SaveResult& saved, const std::filesystem::path& target,
                                const Text& done, const Text& savedBefore) {
    if (saved.ok) {
        tell(dialogs_, done, MessageIcon::Information);
        return;
    }
    const std::filesystem::path folder = target.parent_path();
    if (saved.replaced) {
        tell(dialogs_,
             joinTexts({savedBefore, "文件"_gbk, quotedPath(target),
                        "已写好，但系统没有确认它已存到磁盘上：断电可能使它丢失。"_gbk}),
             MessageIcon::Warning);
        return;
    }
    tell(dialogs_,
         joinTexts({savedBefore, "文件没有保存："_gbk, quotedPath(target), "\n"_gbk,
                    fileErrorReason(saved.error, FileAction::Write), "。"_gbk,
                    fileErrorAdvice(saved.error, FileAction::Write, folder)}),
         MessageIcon::Error);
}

}  // namespace paylog
