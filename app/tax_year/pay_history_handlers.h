#pragma once
// The window's handlers of the pay history: saving the month of the date box
// (asking before a saved month is replaced), the saved months the pay
// calculation takes the year's earlier months from, and page "个税年度".

#include <QObject>
#include <functional>
#include <vector>

#include "app/window/window_controls.h"
#include "app/window/window_services.h"
#include "core/secret_text.h"
#include "core/text.h"
#include "log/pay_history.h"
#include "log/store/record_store.h"
#include "pay/pay.h"

namespace paylog {

class PayHistoryHandlers : public QObject {
    Q_OBJECT
  public:
    // `store` and `password` are the log handlers' own; `computePay` is the
    // window's pay handler, whose figures are the ones saved.
    PayHistoryHandlers(QObject* parent, const WindowControls& controls, WindowServices& services,
                       RecordStore& store, const SecretText& password,
                       std::function<PayResult()> computePay);

    // The month's pay as the pay page and the printed month show it, with
    // the log's pay history as it is now.
    PayResult monthPay(const PayInputs& inputs, const TaxChoice& tax);

    // Page "个税年度" from the log: the date box's year when that changed
    // since the page was last filled, else the year chosen.
    void fillTaxYear();

  private:
    void saveMonth();
    void showChosenYear();
    // Keeps the first month chosen for the page's year, and computes the pay
    // page's month afresh, whose withholding may count fewer months now.
    void saveFirstMonth();

    const TaxYearPage& page_;
    const LogGroup& log_;
    WindowServices& services_;
    RecordStore& store_;
    const SecretText& password_;
    std::function<PayResult()> computePay_;
    PayHistory shown_;               // the history the page shows
    int32_t followedYear_ = 0;       // the date box's year when the page was last filled
};

}  // namespace paylog
