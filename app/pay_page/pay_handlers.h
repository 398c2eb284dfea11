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

class QLabel;

namespace paylog {

class PayHandlers : public QObject {
    Q_OBJECT
  public:
    // `reachedDate` shows the date the log reaches; `computePay` is the
    // window's pay handler, whose figures are the ones saved.
    PayHandlers(QObject* parent, const PayPage& page, const WageBoxes& wages, QLabel& reachedDate,
                Dialogs& dialogs, LogSession& log, std::filesystem::path dataDirectory,
                std::function<PayResult()> computePay);

    // The month of `day` from the log into the hour boxes; when the log
    // cannot be read the user is told why.
    void loadMonthTotals(DateTime day);
    // The totals last loaded, which the boxes show until the user types.
    const ShownMonthTotals& monthTotals() const { return shown_; }

  private:
    void saveMonth();

    const WageBoxes& wages_;
    QLabel& reachedDate_;
    Dialogs& dialogs_;
    LogSession& log_;
    std::filesystem::path dataDirectory_;
    std::function<PayResult()> computePay_;
    ShownMonthTotals shown_;
};

}  // namespace paylog
