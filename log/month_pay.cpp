#include "log/month_pay.h"

#include "log/pay_history.h"

namespace paylog {

PayResult monthPay(RecordStore& store, TextView password, const PayInputs& inputs, TaxChoice tax) {
    PayHistory history;
    if (taxMethodFor(tax.method, tax.year, tax.month) == TaxMethod::CumulativeWithholding2019)
        history = loadPayHistory(store, password);
    tax.savedMonths = history.months;
    tax.firstMonth = firstMonthOfYear(tax.year, history.firstMonths);
    return computePayFigures(inputs, tax);
}

}  // namespace paylog
