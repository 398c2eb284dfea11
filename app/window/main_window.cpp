#include "app/window/main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

#include "app/export/export_handlers.h"
#include "app/import/import_handlers.h"
#include "app/kit/qt_text.h"
#include "app/log_entry/log_edit_handlers.h"
#include "app/log_entry/log_maintenance_handlers.h"
#include "app/log_grid/log_grid_handlers.h"
#include "app/pay_page/pay_figure_labels.h"
#include "app/pay_page/pay_handlers.h"
#include "app/restore/restore_handlers.h"
#include "app/stats/stats_handlers.h"
#include "app/tax_year/tax_year_handlers.h"
#include "app/window/caption_clock.h"
#include "app/window/log_gate.h"
#include "app/window/pages.h"
#include "app/window/shortcuts.h"
#include "app/window/tab_control.h"
#include "calendar/user_arrangements.h"
#include "core/file_error_words.h"
#include "core/file_names.h"
#include "log/log_backup.h"
#include "log/month_pay.h"

namespace paylog {
namespace {

// The tab control fills the window, which keeps this size.
constexpr QSize kClientSize(893, 720);
constexpr QPoint kWindowPlace(50, 50);
constexpr int kClockPeriodMs = 1000;
// Room for the title bar and borders a desktop adds around the window.
constexpr QSize kFrameAllowance(16, 48);
// Smaller than this the window would show too little of a page to be used.
constexpr QSize kSmallestClientSize(480, 320);

}  // namespace

MainWindow::MainWindow(WindowServices services)
    : services_(std::move(services)), controls_(buildControls()) {
    move(kWindowPlace);
    setFixedSize(kClientSize);
    // The tab control follows the window when a small screen makes it smaller.
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(controls_.tabs);
    onCreated();
}

MainWindow::~MainWindow() { shutDown(); }

WindowControls MainWindow::buildControls() {
    WindowControls controls;
    controls.tabs = new TabControl(this);
    controls.tabs->setObjectName(formName("高级选择夹1"));
    controls.tabs->setAccessibleName(formName("页面"));
    controls.tabs->setGeometry({QPoint(0, 0), kClientSize});
    std::array<QWidget*, kPageCount> pages{};
    for (const PageKind& kind : pageKinds()) {
        QWidget*& page = pages[static_cast<std::size_t>(kind.page)];
        page = new QWidget;
        controls.tabs->addScrollingPage(page, formName(kind.title));
    }
    // Known only now that the tab strip has its tabs.
    const QRect pageArea = controls.tabs->pageArea();
    for (QWidget* page : pages) page->setFixedSize(pageArea.size());
    for (const PageKind& kind : pageKinds()) {
        const PagePlacer placer(pages[static_cast<std::size_t>(kind.page)], pageArea);
        kind.build({placer, controls, services_.clock(), controls.tabs->count()});
    }

    controls.clock = new QTimer(this);
    controls.clock->setObjectName(formName("时钟1"));
    controls.clock->setInterval(kClockPeriodMs);
    return controls;
}

// Every handler borrows the log session; what one does that another's
// page shows is carried over here.
void MainWindow::createHandlers() {
    Dialogs& dialogs = services_.dialogs;
    LogSession& session = *session_;
    const QDateEdit& dateBox = *controls_.log.date;
    pay_ =
        new PayHandlers(this, controls_.pay, controls_.wages, dateBox, *controls_.log.reachedDate,
                        dialogs, session, services_.dataDirectory, [this] { return computePay(); });
    edits_ = new LogEditHandlers(this, controls_.log,
                                 {controls_.grid.grid->parentWidget(), controls_.grid.undo},
                                 dialogs, session, [this] {
                                     refresh();
                                     grid_->fillLogGrid();
                                 });
    new LogMaintenanceHandlers(this, controls_.log, dialogs, session, *edits_);
    grid_ = new LogGridHandlers(this, controls_.grid, dateBox, dialogs, session);
    // The undo of single days reaches neither an import nor a restore.
    new ImportHandlers(this, controls_.imports, dialogs, session, services_.dataDirectory,
                       [this](const std::vector<DateTime>& days) {
                           edits_->forgetChange();
                           refresh();
                           grid_->showImported(days);
                       });
    new RestoreHandlers(this, *controls_.settings.restoreBackup, dialogs, session, services_.clock,
                        [this] {
                            edits_->forgetChange();
                            refresh();
                            grid_->fillLogGrid();
                        });
    new ExportHandlers(
        this, controls_.exports, dialogs, session, services_.files,
        [this] { return chosenPeriod(controls_.grid); },
        [this](int32_t year, int32_t month, const EntrySums& sums) {
            return sheetPay(year, month, sums);
        });
    stats_ = new StatsHandlers(this, controls_.stats, dateBox, dialogs, session);
    taxYear_ = new TaxYearHandlers(this, controls_.taxYear, dateBox, dialogs, session,
                                   [this] { computePay(); });
}

void MainWindow::connectControls() {
    const LogGroup& log = controls_.log;
    connect(controls_.pay.compute, &QPushButton::clicked, this, &MainWindow::computePay);
    // The figures beside the boxes follow the month read, as after 刷新.
    connect(log.loadTotals, &QPushButton::clicked, this, &MainWindow::refresh);
    connect(log.refresh, &QPushButton::clicked, this, &MainWindow::refresh);
    connect(log.date, &QDateEdit::dateChanged, this, &MainWindow::updateDateDependents);
    const GridPage& grid = controls_.grid;
    connect(grid.edit, &QPushButton::clicked, this,
            [this] { edits_->editDay(selectedDay(controls_.grid)); });
    connect(grid.remove, &QPushButton::clicked, this,
            [this] { edits_->deleteDay(selectedDay(controls_.grid)); });
    connect(controls_.tabs, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
    connectFeedbackButton(*controls_.usage.feedback, services_.dialogs);
    addShortcuts(controls_, [this] { computePay(); });
}

// Runs once, before the user can act, so that the first view already shows
// the month's figures. The program's flat look is applied to the whole
// application before any window exists.
void MainWindow::onCreated() {
    const LogGroup& log = controls_.log;
    sessionStartTime_ = services_.clock();
    session_ = openLogSession(services_);
    if (!session_) {
        close();
        return;
    }
    startedUp_ = true;
    createHandlers();
    connectControls();

    const std::filesystem::path& dataDir = services_.dataDirectory;
    installUserArrangements();
    warnOfUnreadableSettings();
    log.nightShift->setChecked(isNightShift(readShiftSetting(dataDir)));
    showTaxSettings(controls_.settings, readTaxSettings(dataDir));
    updateDateDependents();
    refresh();

    // The date handling above chose by weekday; a fresh session always
    // starts on a G1 entry of 2 hours.
    chooseG1Entry(log);
    log.entryText->setCurrentIndex(0);
    setUpMonthProgress();
    keepProgressAtToday(*controls_.pay.monthProgress, services_.clock);
    startCaptionClock(*this, *controls_.clock, sessionStartTime_, services_.clock);
    showHolidays(controls_.pay.month, dateBoxDay(log));
}

// The usage drawing handles events for about a minute and may outlive the
// window, so nothing may follow it.
void MainWindow::onPageChanged() {
    const int index = controls_.tabs->currentIndex();
    if (index < 0) return;
    switch (Page(index)) {
        case Page::Grid:
            grid_->fillLogGrid();
            break;
        case Page::Stats:
            stats_->fillStatistics();
            break;
        case Page::TaxYear:
            taxYear_->fillTaxYear();
            break;
        case Page::Usage:
            drawUsagePage(*controls_.usage.canvas, services_.wait);
            break;
        case Page::Pay:
        case Page::Settings:
            break;
    }
}

// Every calendar call from here on goes by these, so they are in place
// before the first date handling. A file with a wrong line is not used.
void MainWindow::installUserArrangements() {
    UserArrangements read = readUserArrangements(services_.dataDirectory);
    installArrangements(std::move(read.arrangements));
    if (!read.problem.empty())
        services_.dialogs.showMessage({.text = read.problem, .icon = MessageIcon::Warning});
}

void MainWindow::fitInto(QRect available) {
    const QSize room = available.size() - kFrameAllowance;
    if (room.width() >= kClientSize.width() && room.height() >= kClientSize.height()) {
        const QRect placed(kWindowPlace, kClientSize + kFrameAllowance);
        if (!available.contains(placed)) move(available.topLeft());
        return;
    }
    // A page that scrolls one way needs its scroll bar's room the other way.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize whole = kClientSize;
    if (room.height() < kClientSize.height()) whole.rwidth() += bar;
    if (room.width() < kClientSize.width()) whole.rheight() += bar;
    setMinimumSize(kSmallestClientSize);
    setMaximumSize(whole);
    resize(whole.boundedTo(room));
    move(available.topLeft());
}

void MainWindow::setUpMonthProgress() {
    QScrollBar& progress = *controls_.pay.monthProgress;
    const DateTimeParts start = splitDateTime(sessionStartTime_);
    // The whole range first, so that the day is not clamped to the old one.
    progress.setRange(1, daysInMonth(start.year, start.month));
    progress.setValue(start.day);
}

// Every input is read afresh, and every figure rewritten with the rule it
// used beside the tax. The cumulative withholding takes the year's earlier
// months from the pay history, as the log holds it now.
PayResult MainWindow::computePay() {
    updateDateDependents();
    const PayResult result = payOf(payInputsOf(controls_.wages), dateBoxDay(controls_.log));
    showPay(controls_.pay, result);
    return result;
}

PayResult MainWindow::payOf(const PayInputs& inputs, DateTime day) {
    return monthPay(session_->store(), session_->password(), inputs,
                    taxChoiceOf(controls_.settings, day));
}

// A printed month: the pay page's inputs with that month's sums of the log
// in place of the hours, computed as the pay page computes.
SheetPay MainWindow::sheetPay(int32_t year, int32_t month, const EntrySums& sums) {
    const PayResult result =
        payOf(withMonthTotals(payInputsOf(controls_.wages), sums), makeDateTime(year, month, 1));
    return {result, payFigureColumns(result)};
}

void MainWindow::updateDateDependents() {
    presetEntry(controls_.log);
    showMonthLabels(controls_.pay.month, dateBoxDay(controls_.log), pay_->totalsMonth(),
                    payInputsOf(controls_.wages));
}

void MainWindow::refresh() {
    pay_->loadMonthTotals();
    computePay();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    shutDown();
    event->accept();
}

// Runs once, however the window goes away.
void MainWindow::shutDown() {
    if (shutDown_) return;
    shutDown_ = true;
    // A start-up stopped at the gate filled nothing: the boxes hold the form's
    // defaults, which must not replace the user's saved values. Nor was the
    // log opened, so there is nothing of this run to back up.
    if (!startedUp_) return;
    saveSettingsOrWarn();
    backUpLog();
}

// Once a day, at the shutdown.
void MainWindow::backUpLog() {
    const BackupResult backup =
        backupLog(session_->store(), session_->password(), services_.clock());
    switch (backup.status) {
        case BackupStatus::NotDue:
            break;
        case BackupStatus::BackedUp:
            tell(services_.dialogs, backup.report.message, MessageIcon::Information);
            break;
        case BackupStatus::Failed:
            tell(services_.dialogs, backup.report.message, MessageIcon::Error);
            break;
    }
}

// Said at once, so that figures from the fallbacks are not taken for the
// user's own; the file stays as it is.
void MainWindow::warnOfUnreadableSettings() {
    const IniResult read = checkSettingsFile(services_.dataDirectory);
    if (read.status != IniStatus::Unreadable) return;
    services_.dialogs.showMessage(
        {.text = joinTexts({"无法读取设置文件"_gbk,
                            quotedPath(settingsFilePath(services_.dataDirectory)), "："_gbk,
                            fileErrorReason(read.error, FileAction::Read), "。"_gbk,
                            fileErrorAdvice(read.error, FileAction::Read, services_.dataDirectory),
                            "本次使用默认的数值，这个文件保持原样。"_gbk}),
         .icon = MessageIcon::Warning});
}

void MainWindow::saveSettingsOrWarn() {
    const SettingsToSave settings{keptWageItems(payInputsOf(controls_.wages)),
                                  controls_.log.nightShift->isChecked(),
                                  taxSettingsOf(controls_.settings)};
    const IniResult saved = saveSettings(services_.dataDirectory, settings, services_.files);
    if (saved) return;
    const Text& kCannotSave = "设置未能保存，本次输入的数据将会丢失："_gbk;
    const FileAction action =
        saved.status == IniStatus::SaveFailed ? FileAction::Write : FileAction::Read;
    // A refusal of the system is named; a value the file cannot hold has no errno.
    const Text cause =
        saved.error != 0 ? joinTexts({fileErrorReason(saved.error, action), "。"_gbk}) : Text();
    services_.dialogs.showMessage(
        {.text =
             joinTexts({kCannotSave, gbk(utf8Path(settingsFilePath(services_.dataDirectory))), "\n",
                        cause, fileErrorAdvice(saved.error, action, services_.dataDirectory)}),
         .icon = MessageIcon::Warning});
}

}  // namespace paylog
