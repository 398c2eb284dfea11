#include "app/window/main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

#include "app/window/caption_clock.h"
#include "app/pay_page/date_handling.h"
#include "app/export/export_buttons.h"
#include "app/log_grid/log_grid_page.h"
#include "app/pay_page/pay_figure_labels.h"
#include "app/tax_year/pay_history_handlers.h"
#include "app/pay_page/pay_page.h"
#include "app/kit/qt_text.h"
#include "app/settings_page/settings_controls.h"
#include "app/window/shortcuts.h"
#include "app/settings_page/side_pages.h"
#include "app/stats/stats_page.h"
#include "app/window/tab_control.h"
#include "app/tax_year/tax_year_page.h"
#include "app/usage/usage_canvas.h"
#include "app/usage/usage_page.h"
#include "calendar/user_arrangements.h"
#include "core/file_error_words.h"
#include "core/number_text.h"
#include "pay/pay.h"
#include "core/file_names.h"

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
    logHandlers_ = new LogHandlers(this, controls_, services_, selectedMonthText_,
                                   [this] { return computePay(); });
    connectControls();
    onCreated();
}

MainWindow::~MainWindow() { shutDown(); }

WindowControls MainWindow::buildControls() {
    WindowControls controls;
    controls.tabs = new TabControl(this);
    controls.tabs->setObjectName(formName("高级选择夹1"));
    controls.tabs->setAccessibleName(formName("页面"));
    controls.tabs->setGeometry({QPoint(0, 0), kClientSize});
    const std::array<const char*, 6> titles{"工资计算", "加班明细", "设置",
                                            "使用说明", "统计",     "个税年度"};
    const std::array<QWidget*, 6> pages{new QWidget, new QWidget, new QWidget,
                                        new QWidget, new QWidget, new QWidget};
    for (size_t i = 0; i < pages.size(); ++i)
        controls.tabs->addScrollingPage(pages[i], formName(titles[i]));
    // Known only now that the tab strip has its tabs.
    const QRect pageArea = controls.tabs->pageArea();
    for (QWidget* page : pages) page->setFixedSize(pageArea.size());
    controls.pay = buildPayPage({pages[0], pageArea}, services_.clock(), controls.wages);
    controls.grid = buildLogGridPage({pages[1], pageArea});
    controls.exports = buildExportButtons({pages[1], pageArea});
    // The export row stands left of the import buttons on the grid's last line.
    QWidget::setTabOrder(controls.exports.savePdf, controls.grid.importCsv);
    QWidget::setTabOrder(controls.grid.importCsv, controls.grid.mergeLog);
    controls.settings = buildSettingsPage({pages[2], pageArea}, controls.wages);
    controls.usage = buildUsagePage({pages[3], pageArea}, controls.tabs->count());
    controls.stats = buildStatsPage({pages[4], pageArea});
    controls.taxYear = buildTaxYearPage({pages[5], pageArea});

    controls.clock = new QTimer(this);
    controls.clock->setObjectName(formName("时钟1"));
    controls.clock->setInterval(kClockPeriodMs);
    return controls;
}

void MainWindow::connectControls() {
    const PayPage& pay = controls_.pay;
    connect(pay.compute, &QPushButton::clicked, this, &MainWindow::computePay);
    connect(pay.importLast, &QPushButton::clicked, this, &MainWindow::importSettings);
    connect(pay.log.date, &QDateEdit::dateChanged, this, &MainWindow::updateDateDependents);
    connect(controls_.tabs, &QTabWidget::currentChanged, this, &MainWindow::onPageChanged);
    connectFeedbackButton(*controls_.usage.feedback, services_.dialogs);
    addShortcuts(controls_, [this] { computePay(); });
}

// Runs once, before the user can act, so that the first view already shows
// the month's figures. The program's flat look is applied to the whole
// application before any window exists.
void MainWindow::onCreated() {
    const LogGroup& log = controls_.pay.log;
    sessionStartTime_ = services_.clock();
    selectedMonthText_ = intToText(monthOf(dateBoxDay(log)));
    if (!logHandlers_->unlockLog()) return;
    startedUp_ = true;

    const std::filesystem::path& dataDir = services_.dataDirectory;
    installUserArrangements();
    warnOfUnreadableSettings();
    log.nightShift->setChecked(isNightShift(readShiftSetting(dataDir)));
    showTaxSettings(controls_.settings, readTaxSettings(dataDir));
    updateDateDependents();
    logHandlers_->loadMonthTotals();
    computePay();

    // The date handling above chose by weekday; a fresh session always
    // starts on a G1 entry of 2 hours.
    chooseG1Entry(log);
    log.entryText->setCurrentIndex(0);
    setUpMonthProgress();
    keepProgressAtToday(*controls_.pay.monthProgress, services_.clock);
    startCaptionClock(*this, *controls_.clock, sessionStartTime_, services_.clock);
    writeHolidayLabel(log, controls_.pay.month);
}

// The usage drawing handles events for about a minute and may outlive the
// window, so nothing may follow it.
void MainWindow::onPageChanged() {
    const int page = controls_.tabs->currentIndex();
    if (page == 1) logHandlers_->fillLogGrid();
    if (controls_.tabs->page(page) == controls_.taxYear.page)
        logHandlers_->payHistory().fillTaxYear();
    if (page == 3) drawUsagePage(*controls_.usage.canvas, services_.wait);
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

// Reads every input afresh and rewrites every figure, with the rule it used
// beside the tax. The cumulative withholding takes the year's earlier months
// from the pay history, as the log holds it now.
PayResult MainWindow::computePay() {
    updateDateDependents();
    PayResult result = logHandlers_->payHistory().monthPay(
        payInputsOf(controls_.wages),
        taxChoiceOf(controls_.settings, dateBoxDay(controls_.pay.log)));
    for (const PayFigureLabel& label : payFigureLabels())
        setText(*controls_.pay.figures[label.figure],
                payFigureText(label, result.figures[label.figure]));
    setText(*controls_.pay.taxRule, taxMethodTag(result.month.taxMethod));
    setText(*controls_.pay.assumedMonths, result.assumedMonthsNote);
    return result;
}

void MainWindow::updateDateDependents() {
    paylog::updateDateDependents(controls_.pay.log, controls_.pay.month, controls_.wages,
                                 selectedMonthText_);
}

void MainWindow::importSettings() { importWageItems(controls_.wages, services_.dataDirectory); }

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
    logHandlers_->backupLog();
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
    const IniResult saved = saveSettings(
        services_.dataDirectory,
        settingsOfWindow(controls_.wages, controls_.pay.log, controls_.settings), services_.files);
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
