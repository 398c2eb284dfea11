#pragma once
// A year of saved months and its annual reconciliation (年度汇算).

#include <cstdint>
#include <span>
#include <vector>

#include "core/text.h"
#include "pay/saved_month.h"

namespace paylog {

// One month's figures, or the year's sums.
struct TaxYearFigures {
    double grossPay = 0;
    double insurance = 0;  // housing fund + social insurance
    double specialDeduction = 0;
    // Gross less 5,000, the insurance and the special deduction, as the
    // cumulative withholding counts it: negative for a month below the
    // threshold, which lowers the year's taxable income.
    double taxable = 0;
    double taxWithheld = 0;
    double netPay = 0;
};

struct TaxYearMonth {
    int32_t month = 0;
    TaxYearFigures figures;
};

struct AnnualReconciliation {
    double income = 0;  // the saved months' gross pay: the comprehensive income they show
    // Income less the 60,000 basic deduction and the saved months' insurance
    // and special deductions, never below 0.
    double taxableIncome = 0;
    double annualTax = 0;  // by the annual table, not rounded
    double taxWithheld = 0;
    // Annual tax less the tax withheld, rounded to the cent: above 0 the
    // worker pays (应补), below 0 gets a refund (应退).
    double balance = 0;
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

// "应补税款：…元", "应退税款：…元" or "无需补退税款"; an undefined balance
// shows as a payment of that undefined amount.
Text settlementText(const AnnualReconciliation& reconciliation);

// The reconciliation knows only the saved pay; it says so beside the result.
Text otherIncomeCaveat();

}  // namespace paylog
