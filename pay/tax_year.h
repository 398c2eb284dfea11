#pragma once
// A year of saved months and its annual reconciliation (年度汇算), worked out
// exactly on the amounts as the program shows them.

#include <cstdint>
#include <span>
#include <vector>

#include "core/text.h"
#include "pay/money.h"
#include "pay/saved_month.h"

namespace paylog {

// One month's figures, or the year's sums, exact.
struct TaxYearFigures {
    Money grossPay{};
    Money insurance{};  // housing fund + social insurance
    Money specialDeduction{};
    // Gross less 5,000, the insurance and the special deduction, as the
    // cumulative withholding counts it: negative for a month below the
    // threshold, which lowers the year's taxable income.
    Money taxable{};
    Money taxWithheld{};
    Money netPay{};
};

struct TaxYearMonth {
    int32_t month = 0;
    TaxYearFigures figures;
};

// Each line as the page shows it, to the cent: the balance is the annual tax
// shown less the tax withheld shown.
struct AnnualReconciliation {
    Money income{};  // the saved months' gross pay: the comprehensive income they show
    // Income less the 60,000 basic deduction and the saved months' insurance
    // and special deductions, never below 0; exact.
    Money taxableIncome{};
    Money annualTax{};    // by the annual table, rounded to the cent
    Money taxWithheld{};  // the saved months' withheld tax, to the cent
    // Annual tax less the tax withheld: above 0 the worker pays (应补),
    // below 0 gets a refund (应退).
    Money balance{};
};

struct TaxYear {
    int32_t year = 0;
    std::vector<TaxYearMonth> months;  // the saved months, in month order
    TaxYearFigures totals;
    AnnualReconciliation reconciliation;
};

// The year's saved months, picked as savedMonthsOfYear does. The basic
// deduction is the whole year's 60,000 however many months are saved.
TaxYear taxYearOf(int32_t year, std::span<const SavedMonth> savedMonths);

// "应补税款：….00元", "应退税款：….00元" or "无需补退税款"; a balance that
// is not an amount shows as a payment of the undefined number.
Text settlementText(const AnnualReconciliation& reconciliation);

// The reconciliation knows only the saved pay; it says so beside the result.
Text otherIncomeCaveat();

}  // namespace paylog
