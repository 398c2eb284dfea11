#pragma once
// Page "个税年度": a year of the pay history, month by month, with its
// totals, the annual reconciliation and the year-end bonus.

#include <cstdint>
#include <vector>

#include "app/kit/page_placer.h"
#include "log/pay_history.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QWidget;

namespace paylog {

class TaxYearModel;

// A year of saved months, its annual reconciliation and the year-end bonus.
struct TaxYearPage {
    QWidget* page = nullptr;
    QComboBox* year = nullptr;          // a year (the item's data)
    QComboBox* firstMonth = nullptr;    // first month with the employer (the item's data)
    QTableView* months = nullptr;       // a row per saved month, and the totals
    TaxYearModel* rows = nullptr;       // the table's model
    QLabel* reconciliation = nullptr;   // 年度汇算: lines of the year's sums and the result
    QLabel* caveat = nullptr;           // what the reconciliation leaves out
    QLineEdit* bonus = nullptr;         // 年终奖
    QLabel* bonusComparison = nullptr;  // both ways of taxing it
};

TaxYearPage buildTaxYearPage(const PagePlacer& placer);

// The year chosen; 0 before any is offered.
int32_t chosenTaxYear(const TaxYearPage& page);

// The first month with the employer chosen for the year (1..12).
int32_t chosenFirstMonth(const TaxYearPage& page);

// Offers the years of `history` and `year`, and chooses `year`; no signal.
void chooseTaxYear(const TaxYearPage& page, int32_t year, const PayHistory& history);

// The chosen year of `history`: its first month, table, reconciliation and
// bonus; no signal.
void showTaxYear(const TaxYearPage& page, const PayHistory& history);

}  // namespace paylog
