/*
 * Ties the pay page's save and import buttons to the log and the settings file, and remembers the
 * month whose totals were read last. The constructor wires both buttons and seeds totalsMonth_
 * from the date box, so the overtime line has a month to name before any load. loadMonthTotals is
 * called from outside. It reads the date box's month from the log into the hour boxes and the
 * reached-date label, telling the user when the read fails.
 */
#include "app/pay_page/pay_handlers.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "app/kit/qt_date.h"
#include "app/kit/qt_text.h"
#include "log/pay_history.h"

namespace paylog {

PayHandlers::PayHandlers(QObject* parent, const PayPage& page, const WageBoxes& wages,
                         const QDateEdit& dateBox, QLabel& reachedDate, Dialogs& dialogs,
                         LogSession& log, std::filesystem::path dataDirectory,
                         std::function<PayResult()> computePay)
    : QObject(parent),
      wages_(wages),
      dateBox_(dateBox),
      reachedDate_(reachedDate),
      dialogs_(dialogs),
      log_(log),
      dataDirectory_(std::move(dataDirectory)),
      computePay_(std::move(computePay)),
      totalsMonth_(monthOf(toDateTime(dateBox.date()))) {
    // The import goes straight to importWageItems, which changes only the kept boxes and touches
    // no figure labels.
    connect(page.saveMonth, &QPushButton::clicked, this, &PayHandlers::saveMonth);
    connect(page.importLast, &QPushButton::clicked, this,
            [this] { importWageItems(wages_, dataDirectory_); });
}

void PayHandlers::loadMonthTotals() {
    const DateTime day = toDateTime(dateBox_.date());
    const MonthTotals totals = paylog::loadMonthTotals(log_.store(), log_.password(), day);
    // totalsMonth_ moves to the month tried even when the read fails, while the boxes are emptied
    // below.
    totalsMonth_ = monthOf(day);
    // A null pointer makes showMonthTotals empty the log-filled boxes instead of leaving the
    // previous month's numbers in them.
    showMonthTotals(wages_, totals.report.ok() ? &totals.sums : nullptr);
    setText(reachedDate_, totals.reachedLabel);
    if (!totals.report.ok()) tell(dialogs_, totals.report.message, MessageIcon::Error);
}

// The figures saved are those the pay page shows once they are computed
// afresh from the boxes as they stand.
void PayHandlers::saveMonth() {
    const SavedMonth month = computePay_().month;
    SaveMonthResult saved = savePayMonth(log_.store(), log_.password(), month);
    // Only an existing month leads to a question, and Cancel is its default. Any answer but OK
    // keeps the saved month and says nothing more.
    if (saved.status == SaveMonthStatus::Exists) {
        if (confirmWithCancelDefault(dialogs_, saved.report.message, MessageIcon::Question) !=
            kAnswerOk)
            return;
        // The second save's status and message replace the first's, so the report below describes
        // the replace.
        saved = savePayMonth(log_.store(), log_.password(), month, ExistingMonth::Replace);
    }
    // The result of every save that goes ahead is shown, with the icon chosen from its status.
    tell(dialogs_, saved.report.message, severityOf(saved.status));
}

}  // namespace paylog
