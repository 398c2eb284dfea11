#pragma once
// A month's pay as the program shows it everywhere: on the pay page, on the
// printed month and in its PDF. One computation, so that they agree.

#include "core/text.h"
#include "log/store/record_store.h"
#include "pay/pay.h"

namespace paylog {

// The pay of `tax`'s year and month from `inputs`, by the rule `tax` chooses
// for that month. The cumulative method takes the year's earlier months and
// its first month with the employer from the log's pay history as it is
// now; when the history cannot be read, every earlier month of the year is
// taken to be like this one (and the result's note names them).
PayResult monthPay(RecordStore& store, TextView password, const PayInputs& inputs, TaxChoice tax);

}  // namespace paylog
