#include "app/tax_year/tax_year_handlers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "app/kit/qt_date.h"

namespace paylog {

TaxYearHandlers::TaxYearHandlers(QObject* parent, const TaxYearPage& page, const QDateEdit& dateBox,
                                 Dialogs& dialogs, LogSession& session,
                                 std::function<void()> firstMonthKept)
    : QObject(parent),
      page_(page),
      dateBox_(dateBox),
      dialogs_(dialogs),
      session_(session),
      firstMonthKept_(std::move(firstMonthKept)) {
    connect(page_.year, &QComboBox::currentIndexChanged, this, &TaxYearHandlers::showChosenYear);
    connect(page_.bonus, &QLineEdit::textChanged, this, &TaxYearHandlers::showChosenYear);
    connect(page_.firstMonth, &QComboBox::activated, this, &TaxYearHandlers::saveFirstMonth);
}

void TaxYearHandlers::fillTaxYear() {
    PayHistory history = loadPayHistory(session_.store(), session_.password());
    if (!history.report.ok()) tell(dialogs_, history.report.message, MessageIcon::Error);
    shown_ = std::move(history);
    const int32_t dateBoxYear = yearOf(toDateTime(dateBox_.date()));
    const int32_t chosen = chosenTaxYear(page_);
    const bool follow = dateBoxYear != followedYear_ || chosen == 0;
    followedYear_ = dateBoxYear;
    chooseTaxYear(page_, follow ? dateBoxYear : chosen, shown_);
    showTaxYear(page_, shown_);
}

void TaxYearHandlers::showChosenYear() { showTaxYear(page_, shown_); }

void TaxYearHandlers::saveFirstMonth() {
    const int32_t year = chosenTaxYear(page_);
    const LogReport saved = paylog::saveFirstMonth(session_.store(), session_.password(),
                                                   {year, chosenFirstMonth(page_)});
    if (!saved.ok()) {
        tell(dialogs_, saved.message, MessageIcon::Error);
    } else {
        shown_.firstMonths = loadPayHistory(session_.store(), session_.password()).firstMonths;
        firstMonthKept_();
    }
    // The month kept, whether the choice was kept or not.
    showTaxYear(page_, shown_);
}

}  // namespace paylog
