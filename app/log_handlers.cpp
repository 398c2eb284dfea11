#include "app/log_handlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <string_view>

#include "app/date_handling.h"
#include "app/frozen_column.h"
#include "app/log_grid_view.h"
#include "app/qt_date.h"
#include "app/qt_text.h"
#include "app/restore_handlers.h"
#include "app/wage_items.h"
#include "core/number_text.h"
#include "log/log_grid.h"
#include "log/log_problem.h"
#include "log/month_totals.h"
#include "log/record_day.h"

namespace paylog {

namespace {

// A month total as its wage box shows it.
Text monthTotalText(const MonthTotals& totals, const FromLog& figure) {
    if (figure.kind == FromLog::NightAllowance) return numberToText(nightShiftAllowance(totals));
    return hoursText(totals.hours[static_cast<std::size_t>(figure.hours)]);
}

}  // namespace

LogHandlers::LogHandlers(QObject* parent, const WindowControls& controls, WindowServices& services,
                         Text& selectedMonthText, std::function<void()> computePay)
    : QObject(parent),
      log_(controls.pay.log),
      wages_(controls.wages),
      grid_(controls.grid),
      services_(services),
      selectedMonthText_(selectedMonthText),
      computePay_(std::move(computePay)),
      store_(services.dataDirectory, services.kdfLimits, services.files),
      restore_(new RestoreHandlers(this, *controls.settings.restoreBackup, services, store_,
                                   logPassword_, [this] { refresh(); })) {
    connectControls();
}

LogHandlers::~LogHandlers() = default;

void LogHandlers::connectControls() {
    new FrozenColumn(*grid_.grid);
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind) {
        connect(log_.entryKinds[kind], &QRadioButton::clicked, this,
                [this, kind] { chooseEntryKind(EntryKind(kind)); });
    }
    const auto onClick = [this](QPushButton* button, void (LogHandlers::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    onClick(log_.record, &LogHandlers::recordDay);
    onClick(log_.loadTotals, &LogHandlers::loadMonthTotals);
    onClick(log_.refresh, &LogHandlers::refresh);
    onClick(grid_.refresh, &LogHandlers::fillLogGrid);
    onClick(log_.deleteLast, &LogHandlers::deleteLastRecord);
    onClick(log_.sort, &LogHandlers::sortLog);
    onClick(log_.clear, &LogHandlers::clearLog);
    onClick(log_.changePassword, &LogHandlers::changePassword);
}

bool LogHandlers::closeWindow() {
    log_.group->window()->close();
    return false;
}

void LogHandlers::chooseEntryKind(EntryKind kind) {
    log_.entryText->setEditText(toQString(usualHours(kind)));
    for (std::size_t other = 0; other < kEntryKindCount; ++other) {
        if (EntryKind(other) != kind) log_.entryKinds[other]->setChecked(false);
    }
}

void LogHandlers::recordDay() {
    std::array<bool, kEntryKindCount> ticked{};
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind)
        ticked[kind] = log_.entryKinds[kind]->isChecked();
    const DayEntry entry{dateBoxValue(), firstTickedEntry(ticked), textOf(*log_.entryText),
                         log_.nightShift->isChecked()};
    const RecordDayResult result = paylog::recordDay(store_, logPassword_, entry);
    switch (result.status) {
        case RecordDayStatus::Added:
        case RecordDayStatus::Duplicate:
            tell(result.report.message, MessageIcon::Information);
            break;
        case RecordDayStatus::AddFailed:
            tell(result.report.message, MessageIcon::Warning);
            break;
        case RecordDayStatus::LogUnavailable:
            tell(result.report.message, MessageIcon::Error);
            break;
        case RecordDayStatus::NothingTicked:
            break;
    }
}

// When the log cannot be read the boxes are emptied rather than left with
// figures that look like this month's, and the user is told why.
void LogHandlers::loadMonthTotals() {
    const DateTime day = dateBoxValue();
    const MonthTotals totals = paylog::loadMonthTotals(store_, logPassword_, day);
    selectedMonthText_ = intToText(monthOf(day));
    for (const WageItem& item : wageItems()) {
        if (item.fromLog.kind == FromLog::Nothing) continue;
        setText(wages_[item.input],
                totals.report.ok() ? monthTotalText(totals, item.fromLog) : Text());
    }
    setText(*log_.reachedDate, totals.reachedLabel);
    if (!totals.report.ok()) tell(totals.report.message, MessageIcon::Error);
}

void LogHandlers::refresh() {
    loadMonthTotals();
    computePay_();
}

void LogHandlers::fillLogGrid() {
    const LogGrid grid = loadLogGrid(store_, logPassword_);
    showLogGrid(*grid_.grid, grid);
    if (!grid.report.ok()) tell(grid.report.message, MessageIcon::Error);
}

DateTime LogHandlers::dateBoxValue() const { return dateBoxDay(log_); }

MessageAnswer LogHandlers::tell(const Text& text, MessageIcon icon, MessageButtons buttons) {
    MessageRequest request;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    return services_.dialogs.showMessage(request);
}

MessageAnswer LogHandlers::confirmIrreversible(const Text& text, MessageIcon icon) {
    MessageRequest request;
    request.text = text;
    request.icon = icon;
    request.buttons = MessageButtons::OkCancel;
    request.cancelIsDefault = true;
    return services_.dialogs.showMessage(request);
}

std::optional<Text> LogHandlers::askPassword(const Text& title, const Text& prompt) {
    return askForPassword(services_.dialogs, title, prompt);
}

}  // namespace paylog
