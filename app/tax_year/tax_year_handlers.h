#pragma once
// Page "个税年度"'s handlers: a year of the pay history shown from the log,
// the bonus compared as it is typed, and the first month with the employer
// kept for the year.

#include <QObject>
#include <cstdint>
#include <functional>

#include "app/kit/dialogs.h"
#include "app/tax_year/tax_year_page.h"
#include "log/log_session.h"
#include "log/pay_history.h"

class QDateEdit;

namespace paylog {

class TaxYearHandlers : public QObject {
    Q_OBJECT
  public:
    // `dateBox` gives the year shown first; `firstMonthKept` computes the
    // pay page's month afresh, whose withholding may count fewer months now.
    TaxYearHandlers(QObject* parent, const TaxYearPage& page, const QDateEdit& dateBox,
                    Dialogs& dialogs, LogSession& session, std::function<void()> firstMonthKept);

    // The page from the log: the date box's year when that changed since
    // the page was last filled, else the year chosen.
    void fillTaxYear();

  private:
    void showChosenYear();
    // Keeps the first month chosen for the page's year.
    void saveFirstMonth();

    const TaxYearPage& page_;
    const QDateEdit& dateBox_;
    Dialogs& dialogs_;
    LogSession& session_;
    std::function<void()> firstMonthKept_;
    PayHistory shown_;          // the history the page shows
    int32_t followedYear_ = 0;  // the date box's year when the page was last filled
};

}  // namespace paylog
