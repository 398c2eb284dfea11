#include "app/tax_year/pay_history_handlers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/pay_page/date_handling.h"
#include "app/kit/dialogs.h"
#include "app/tax_year/tax_year_page.h"
#include "log/month_pay.h"

namespace paylog {

namespace {

MessageIcon iconOf(SaveMonthStatus status) {
    switch (status) {
        case SaveMonthStatus::Saved:
        case SaveMonthStatus::Replaced:
        case SaveMonthStatus::Exists:
            return MessageIcon::Information;
        case SaveMonthStatus::NotAnAmount:
            return MessageIcon::Warning;
        case SaveMonthStatus::Failed:
        case SaveMonthStatus::LogUnavailable:
            break;
    }
    return MessageIcon::Error;
}

}  // namespace

PayHistoryHandlers::PayHistoryHandlers(QObject* parent, const WindowControls& controls,
                                       WindowServices& services, RecordStore& store,
                                       const SecretText& password, std::function<PayResult()> computePay)
    : QObject(parent),
      page_(controls.taxYear),
      log_(controls.pay.log),
      services_(services),
      store_(store),
      password_(password),
      computePay_(std::move(computePay)) {
    connect(controls.pay.saveMonth, &QPushButton::clicked, this, &PayHistoryHandlers::saveMonth);
    connect(page_.year, &QComboBox::currentIndexChanged, this, &PayHistoryHandlers::showChosenYear);
    connect(page_.bonus, &QLineEdit::textChanged, this, &PayHistoryHandlers::showChosenYear);
    connect(page_.firstMonth, &QComboBox::activated, this, &PayHistoryHandlers::saveFirstMonth);
}

PayResult PayHistoryHandlers::monthPay(const PayInputs& inputs, const TaxChoice& tax) {
    return paylog::monthPay(store_, password_, inputs, tax);
}

// The figures saved are those the pay page shows once they are computed
// afresh from the boxes as they stand.
void PayHistoryHandlers::saveMonth() {
    const SavedMonth month = computePay_().month;
    SaveMonthResult saved = savePayMonth(store_, password_, month);
    if (saved.status == SaveMonthStatus::Exists) {
        if (confirmWithCancelDefault(services_.dialogs, saved.report.message,
                                     MessageIcon::Question) != kAnswerOk)
            return;
        saved = savePayMonth(store_, password_, month, ExistingMonth::Replace);
    }
    tell(services_.dialogs, saved.report.message, iconOf(saved.status));
}

void PayHistoryHandlers::fillTaxYear() {
    PayHistory history = loadPayHistory(store_, password_);
    if (!history.report.ok()) tell(services_.dialogs, history.report.message, MessageIcon::Error);
    shown_ = std::move(history);
    const int32_t dateBoxYear = yearOf(dateBoxDay(log_));
    const int32_t chosen = chosenTaxYear(page_);
    const bool follow = dateBoxYear != followedYear_ || chosen == 0;
    followedYear_ = dateBoxYear;
    chooseTaxYear(page_, follow ? dateBoxYear : chosen, shown_);
    showTaxYear(page_, shown_);
}

void PayHistoryHandlers::showChosenYear() { showTaxYear(page_, shown_); }

void PayHistoryHandlers::saveFirstMonth() {
    const int32_t year = chosenTaxYear(page_);
    const LogReport saved =
        paylog::saveFirstMonth(store_, password_, {year, chosenFirstMonth(page_)});
    if (!saved.ok()) {
        tell(services_.dialogs, saved.message, MessageIcon::Error);
    } else {
        shown_.firstMonths = loadPayHistory(store_, password_).firstMonths;
        computePay_();
    }
    // The month kept, whether the choice was kept or not.
    showTaxYear(page_, shown_);
}

}  // namespace paylog
