#pragma once
// Page "个税年度": a year of the pay history, month by month, with its
// totals, the annual reconciliation and the year-end bonus.

#include <cstdint>
#include <vector>

#include "app/page_placer.h"
#include "app/window_controls.h"
#include "pay/saved_month.h"

namespace paylog {

TaxYearPage buildTaxYearPage(const PagePlacer& placer);

// The year chosen; 0 before any is offered.
int32_t chosenTaxYear(const TaxYearPage& page);

// Offers the years of `months` and `year`, and chooses `year`; no signal.
void chooseTaxYear(const TaxYearPage& page, int32_t year, const std::vector<SavedMonth>& months);

// The chosen year of `months`: its table, reconciliation and bonus.
void showTaxYear(const TaxYearPage& page, const std::vector<SavedMonth>& months);

}  // namespace paylog
