#include "app/window/pages.h"

#include "app/export/export_buttons.h"
#include "app/import/import_buttons.h"
#include "app/log_entry/log_group.h"
#include "app/log_grid/log_grid_page.h"
#include "app/pay_page/pay_page.h"
#include "app/settings_page/settings_page.h"
#include "app/stats/stats_page.h"
#include "app/tax_year/tax_year_page.h"
#include "app/usage/usage_page.h"

namespace paylog {
namespace {

// The log's group sits in the room the pay page leaves for it.
void buildPay(const PageBuild& b) {
    WindowControls& c = b.controls;
    c.pay = buildPayPage(b.placer, c.wages, [&c, &b](QWidget* page, QRect rect) {
        c.log = buildLogGroup(page, rect, b.today);
    });
}

// Under the grid's totals the export buttons, then the import's: made in
// that order, Tab reaches them left to right. The grid starts on the date
// box's month.
void buildGrid(const PageBuild& b) {
    b.controls.grid = buildLogGridPage(b.placer);
    choosePeriod(b.controls.grid, monthPeriod(b.today));
    b.controls.exports = buildExportButtons(b.placer);
    b.controls.imports = buildImportButtons(b.placer);
}

void buildSettings(const PageBuild& b) {
    WindowControls& c = b.controls;
    c.settings = buildSettingsPage(b.placer, [&c, &b] {
        addWageItems(b.placer, WagePage::Settings, kSettingsColumn, c.wages);
    });
}

void buildUsage(const PageBuild& b) { b.controls.usage = buildUsagePage(b.placer, b.pageCount); }
void buildStats(const PageBuild& b) { b.controls.stats = buildStatsPage(b.placer); }
void buildTaxYear(const PageBuild& b) { b.controls.taxYear = buildTaxYearPage(b.placer); }

constexpr std::array<PageKind, kPageCount> kPages{{
    {Page::Pay, "工资计算", &buildPay},
    {Page::Grid, "加班明细", &buildGrid},
    {Page::Settings, "设置", &buildSettings},
    {Page::Usage, "使用说明", &buildUsage},
    {Page::Stats, "统计", &buildStats},
    {Page::TaxYear, "个税年度", &buildTaxYear},
}};

constexpr bool inPageOrder() {
    for (std::size_t i = 0; i < kPages.size(); ++i)
        if (kPages[i].page != Page(i)) return false;
    return true;
}
static_assert(inPageOrder());

}  // namespace

const std::array<PageKind, kPageCount>& pageKinds() { return kPages; }

}  // namespace paylog
