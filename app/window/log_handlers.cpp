/*
 * Handles the window's overtime log. It owns the RecordStore and the run's only password copy, and
 * creates child handler objects that borrow both by reference. The children are QObject children
 * of this object, so Qt deletes them with it. Callbacks passed to the children come back here to
 * reload the month totals, recompute pay and refill the grid. Date-box and combo-box signals keep
 * the grid's period in step with the chosen month.
 */
#include "app/window/log_handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <string_view>

#include "app/pay_page/date_handling.h"
#include "app/export/export_handlers.h"
#include "app/import/import_handlers.h"
#include "app/log_entry/log_edit_handlers.h"
#include "app/log_grid/log_grid_page.h"
#include "app/tax_year/pay_history_handlers.h"
#include "app/kit/qt_date.h"
#include "app/kit/qt_text.h"
#include "app/restore/restore_handlers.h"
#include "app/stats/stats_handlers.h"
#include "app/pay_page/wage_items.h"
#include "core/number_text.h"
#include "log/log_grid.h"
#include "log/log_problem.h"
#include "log/month_totals.h"
#include "log/record_day.h"

namespace paylog {

// store_ and logPassword_ are declared before every child pointer, so they exist before any child
// takes a reference to them. The lambdas capture this and run only after construction has
// finished.
LogHandlers::LogHandlers(QObject* parent, const WindowControls& controls, WindowServices& services,
                         Text& selectedMonthText, std::function<PayResult()> computePay)
    : QObject(parent),
      log_(controls.pay.log),
      wages_(controls.wages),
      grid_(controls.grid),
      services_(services),
      selectedMonthText_(selectedMonthText),
      computePay_(std::move(computePay)),
      store_(services.dataDirectory, services.kdfLimits, services.files),
      edits_(new LogEditHandlers(this, controls, services, store_, logPassword_,
                                 [this] {
                                     // The totals and pay are refreshed first, then the grid, so
                                     // both pages show the log as it is after the edit.
                                     refresh();
                                     fillLogGrid();
                                 })),
      // A restored log is another log: no change of the one before can be
      // taken back in it.
      restore_(new RestoreHandlers(this, *controls.settings.restoreBackup, services, store_,
                                   logPassword_,
                                   [this] {
                                       // edits_ is declared and built before restore_, so this
                                       // callback can already reach it.
                                       edits_->forgetChange();
                                       refresh();
                                       fillLogGrid();
                                   })),
      payHistory_(new PayHistoryHandlers(this, controls, services, store_, logPassword_,
                                         [this] { return computePay_(); })),
      imports_(new ImportHandlers(this, controls.grid, services, store_, logPassword_,
                                  [this](const std::vector<DateTime>& days) {
                                      edits_->forgetChange();
                                      refresh();
                                      // After an import the grid moves to a period that holds the
                                      // imported days and is then refilled with them.
                                      choosePeriod(grid_, periodHolding(chosenPeriod(grid_), days));
                                      fillLogGrid();
                                  })) {
    // Neither handler is kept in a member. Each lives only as a QObject child of this object.
    new StatsHandlers(this, controls, services, store_, logPassword_);
    new ExportHandlers(this, controls, services, store_, logPassword_);
    connectControls();
    // Called once at the end of construction to set the grid's period from the date box before any
    // dateChanged signal.
    followDateBox();
}

LogHandlers::~LogHandlers() = default;

void LogHandlers::connectControls() {
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind) {
        // kind is captured by value, so each radio button reports its own index.
        connect(log_.entryKinds[kind], &QRadioButton::clicked, this,
                [this, kind] { chooseEntryKind(EntryKind(kind)); });
    }
    // Joins a button's clicked signal to a member function, so each button below needs only one
    // line.
    const auto onClick = [this](QPushButton* button, void (LogHandlers::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    // The figures beside the boxes follow the month read, as after 刷新.
    onClick(log_.loadTotals, &LogHandlers::refresh);
    onClick(log_.refresh, &LogHandlers::refresh);
    onClick(grid_.refresh, &LogHandlers::fillLogGrid);
    onClick(log_.sort, &LogHandlers::sortLog);
    onClick(log_.clear, &LogHandlers::clearLog);
    onClick(log_.changePassword, &LogHandlers::changePassword);
    connect(log_.date, &QDateEdit::dateChanged, this, &LogHandlers::followDateBox);
    // A change of the year or the month refills the grid at once.
    for (QComboBox* choice : {grid_.year, grid_.month})
        connect(choice, &QComboBox::currentIndexChanged, this, &LogHandlers::fillLogGrid);
}

// Closes the top-level window that holds the log group. It always returns false, which matches the
// "false: the window is being closed" rule of the gate's steps.
bool LogHandlers::closeWindow() {
    log_.group->window()->close();
    return false;
}

// The other kind buttons are cleared here by hand rather than left to the radio buttons.
void LogHandlers::chooseEntryKind(EntryKind kind) {
    log_.entryText->setEditText(toQString(usualHours(kind)));
    for (std::size_t other = 0; other < kEntryKindCount; ++other) {
        if (EntryKind(other) != kind) log_.entryKinds[other]->setChecked(false);
    }
}

// When the log cannot be read the boxes are emptied rather than left with
// figures that look like this month's, and the user is told why.
void LogHandlers::loadMonthTotals() {
    const DateTime day = dateBoxValue();
    const MonthTotals totals = paylog::loadMonthTotals(store_, logPassword_, day);
    // The month text is set even when the log could not be read.
    selectedMonthText_ = intToText(monthOf(day));
    for (const WageItem& item : wageItems()) {
        // Items with nothing to take from the log keep what the user typed.
        if (item.fromLog.kind == FromLog::Nothing) continue;
        setText(wages_[item.input],
                totals.report.ok() ? logTotalText(item.fromLog, totals.sums) : Text());
    }
    setText(*log_.reachedDate, totals.reachedLabel);
    // The message comes after the boxes are emptied, so the user never sees stale figures beside
    // it.
    if (!totals.report.ok()) tell(totals.report.message, MessageIcon::Error);
}

void LogHandlers::refresh() {
    // The totals are loaded first, so the pay is computed from the freshly filled boxes.
    loadMonthTotals();
    computePay_();
}

// The years offered are those of the log; the period chosen stays.
void LogHandlers::fillLogGrid() {
    // The period is read before loading. On success it is chosen again against the log's years. On
    // failure the year and month choices are left untouched and the error is shown after the grid.
    const LogPeriod period = chosenPeriod(grid_);
    LogGrid grid = loadLogGrid(store_, logPassword_, period);
    const LogReport report = grid.report;
    if (report.ok()) choosePeriod(grid_, period, grid.years);
    showLogGrid(grid_, period, std::move(grid));
    if (!report.ok()) tell(report.message, MessageIcon::Error);
}

void LogHandlers::followDateBox() {
    const LogPeriod month = monthPeriod(dateBoxValue());
    // A new day within the same month changes nothing, so the grid is not reloaded on each day
    // change.
    if (month == followedMonth_) return;
    followedMonth_ = month;
    choosePeriod(grid_, month);
    // A hidden grid is only given its new period and is not loaded.
    if (grid_.grid->isVisible()) fillLogGrid();
}

DateTime LogHandlers::dateBoxValue() const { return dateBoxDay(log_); }

MessageAnswer LogHandlers::tell(const Text& text, MessageIcon icon) {
    return paylog::tell(services_.dialogs, text, icon);
}

MessageAnswer LogHandlers::confirmIrreversible(const Text& text, MessageIcon icon) {
    return confirmWithCancelDefault(services_.dialogs, text, icon);
}

std::optional<PasswordEntry> LogHandlers::askPassword(const Text& title, const Text& prompt) {
    return askForPassword(services_.dialogs, title, prompt);
}

// Cancel gives an empty password, not nothing. Only characters that GBK cannot hold give nothing,
// after a message that names them.
std::optional<SecretText> LogHandlers::askNewPassword(const Text& title, const Text& prompt) {
    std::optional<PasswordEntry> entry = askPassword(title, prompt);
    if (!entry) return SecretText();
    if (!entry->unheld.empty()) {
        tell(unheldPasswordMessage(entry->unheld), MessageIcon::Error);
        return std::nullopt;
    }
    return std::move(entry->password);
}

}  // namespace paylog
