#pragma once
// The window's controls as the page builders make them, gathered: each page
// or feature defines its own part, and its handlers take only that part, so
// a control that does not exist cannot be named. Every control still carries
// its form name as objectName (tests and accessibility find it by that name).

#include "app/export/export_buttons.h"
#include "app/import/import_buttons.h"
#include "app/log_entry/log_group.h"
#include "app/log_grid/log_grid_page.h"
#include "app/pay_page/pay_page.h"
#include "app/pay_page/wage_boxes.h"
#include "app/settings_page/settings_page.h"
#include "app/stats/stats_page.h"
#include "app/tax_year/tax_year_page.h"
#include "app/usage/usage_page.h"

class QTimer;

namespace paylog {

class TabControl;

struct WindowControls {
    TabControl* tabs = nullptr;
    WageBoxes wages;  // on the pay page, two on the settings page
    PayPage pay;
    LogGroup log;  // on the pay page
    GridPage grid;
    ExportButtons exports;  // on the grid page
    ImportButtons imports;  // on the grid page
    SettingsPage settings;
    UsagePage usage;
    StatsPage stats;
    TaxYearPage taxYear;
    QTimer* clock = nullptr;  // 时钟1, the caption clock's tick
};

}  // namespace paylog
