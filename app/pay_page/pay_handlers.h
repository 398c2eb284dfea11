#pragma once
// The pay page's handlers that reach the log and the settings file: the
// month's totals read into the hour boxes, the month's pay saved into the
// pay history (asking before a saved month is replaced), and the last
// input imported from the settings file.

#include <QObject>
#include <filesystem>
#include <functional>

#include "app/kit/dialogs.h"
#include "app/pay_page/pay_page.h"
#include "app/pay_page/wage_boxes.h"
#include "core/date_time.h"
#include "log/log_session.h"

class QDateEdit;
class QLabel;

namespace paylog {

class PayHandlers : public QObject {
    Q_OBJECT
  public:
    // `dateBox` holds the day whose month is read; `reachedDate` shows the date the log reaches;
    // `computePay` is the window's pay handler, whose figures are the ones saved.
    PayHandlers(QObject* parent, const PayPage& page, const WageBoxes& wages,
                const QDateEdit& dateBox, QLabel& reachedDate, Dialogs& dialogs, LogSession& log,
                std::filesystem::path dataDirectory, std::function<PayResult()> computePay);

    // The date box's month from the log into the hour boxes; when the log
    // cannot be read the user is told why.
    void loadMonthTotals();
    // The month whose totals were read last; at first the date box's.
    int32_t totalsMonth() const { return totalsMonth_; }

  private:
    void saveMonth();

    const WageBoxes& wages_;
    const QDateEdit& dateBox_;
    QLabel& reachedDate_;
    Dialogs& dialogs_;
    LogSession& log_;
    std::filesystem::path dataDirectory_;
    std::function<PayResult()> computePay_;
    int32_t totalsMonth_;
};

}  // namespace paylog
