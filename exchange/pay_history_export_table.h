#pragma once
// The pay history as a table to export: the sheet "工资" of the saved months
// that fall in the period exported, its amounts to the cent and, when asked,
// a totals row adding them up. Year and month stay as they are in a totals
// row, since their sum means nothing.

#include <span>

#include "exchange/export_table.h"
#include "log/log_grid.h"
#include "pay/saved_month.h"

namespace paylog {

// The months of `period` among `months`, in the order given; a table without
// rows when none falls in it.
ExportTable payHistoryExportTable(std::span<const SavedMonth> months, const LogPeriod& period,
                                  bool withTotals);

}  // namespace paylog
