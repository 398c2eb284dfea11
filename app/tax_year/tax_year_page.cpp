#include "app/tax_year/tax_year_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <algorithm>

#include "app/kit/fitting_label.h"
#include "app/kit/number_edit.h"
#include "app/kit/qt_text.h"
#include "app/tax_year/tax_year_model.h"
#include "core/number_text.h"
#include "pay/tax_year_texts.h"
#include "pay/year_end_bonus.h"

namespace paylog {
namespace {

constexpr int kColumnWidth = 120;
constexpr int kRowHeight = 24;

QTableView* newMonthsTable(const PagePlacer& placer, TaxYearModel* rows) {
    auto* table = new QTableView(placer.page());
    table->setObjectName(formName("表格个税年度"));
    table->setAccessibleName(formName("个税年度各月"));
    table->setGeometry(placer.onPage({8, 56, 876, 360}));
    table->setModel(rows);
    table->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next control rather than going from cell
    // to cell of a table that cannot be edited.
    table->setTabKeyNavigation(false);
    return table;
}

QGroupBox* newGroup(QWidget* page, std::string_view name, std::string_view caption, QRect rect) {
    auto* group = new QGroupBox(formName(caption), page);
    group->setObjectName(formName(name));
    group->setGeometry(rect);
    return group;
}

// Lines from the top, shrunk to fit as every text the program writes.
QLabel* newLines(QWidget* parent, std::string_view name, QRect rect) {
    auto* label = newLabel<FittingLabel>(parent, name, "", rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

TaxYearPage buildTaxYearPage(const PagePlacer& placer) {
    TaxYearPage page;
    QWidget* parent = placer.page();
    page.page = parent;
    page.year = newYearBox(parent, "透明标签个税年份", placer.onPage({16, 31, 40, 17}),
                           "组合框个税年份", placer.onPage({56, 28, 88, 22}));
    newLabel(parent, "透明标签个税年度提示", "在“工资计算”页按“保存本月工资”，该月即列在这里。",
             placer.onPage({160, 31, 420, 17}));
    // Kept in the log at once; it changes the withholding of the pay page.
    QLabel* firstMonthCaption =
        newLabel(parent, "透明标签入职月份", "本年入职月份：", placer.onPage({608, 31, 96, 17}));
    page.firstMonth = new QComboBox(parent);
    page.firstMonth->setObjectName(formName("组合框入职月份"));
    page.firstMonth->setGeometry(placer.onPage({704, 28, 72, 22}));
    for (int32_t month = 1; month <= 12; ++month)
        page.firstMonth->addItem(toQString(joinTexts({intToText(month), "月"_gbk})), month);
    page.firstMonth->setToolTip(
        formName("本年在本单位开始工作的月份：累计预扣只计这个月起的月份。年初已在职请选1月。"));
    firstMonthCaption->setBuddy(page.firstMonth);

    page.rows = new TaxYearModel(parent);
    page.months = newMonthsTable(placer, page.rows);

    QGroupBox* settlement =
        newGroup(parent, "分组框年度汇算", "年度汇算", placer.onPage({8, 424, 436, 240}));
    page.reconciliation = newLines(settlement, "标签年度汇算", {8, 22, 420, 140});
    page.caveat = newLines(settlement, "标签年度汇算说明", {8, 168, 420, 64});
    setText(*page.caveat, otherIncomeCaveat());

    QGroupBox* bonus =
        newGroup(parent, "分组框年终奖", "年终奖", placer.onPage({452, 424, 432, 240}));
    QLabel* bonusCaption = newLabel(bonus, "透明标签年终奖", "年终奖(元)：", {8, 26, 96, 17});
    page.bonus = new NumberEdit(formName("0"), EntrySelection::WholeText, bonus);
    page.bonus->setObjectName(formName("编辑框年终奖"));
    page.bonus->setGeometry(104, 24, 96, 20);
    page.bonus->setAlignment(Qt::AlignCenter);
    bonusCaption->setBuddy(page.bonus);
    page.bonusComparison = newLines(bonus, "标签年终奖计税", {8, 56, 416, 100});
    newLines(bonus, "标签年终奖说明", {8, 168, 416, 64})
        ->setText(formName("年终奖可单独计税（2027年底前可选），也可并入全年综合所得计税；"
                           "两种结果都按本页所列各月的工资计算。"));
    return page;
}

int32_t chosenTaxYear(const TaxYearPage& page) { return page.year->currentData().toInt(); }

int32_t chosenFirstMonth(const TaxYearPage& page) { return page.firstMonth->currentData().toInt(); }

void chooseTaxYear(const TaxYearPage& page, int32_t year, const PayHistory& history) {
    std::vector<int32_t> years{year};
    for (const SavedMonth& m : history.months) years.push_back(m.year);
    for (const FirstMonth& f : history.firstMonths) years.push_back(f.year);
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    const QSignalBlocker quiet(page.year);
    page.year->clear();
    for (const int32_t offered : years)
        page.year->addItem(toQString(joinTexts({intToText(offered), "年"_gbk})), offered);
    page.year->setCurrentIndex(page.year->findData(year));
}

void showTaxYear(const TaxYearPage& page, const PayHistory& history) {
    const int32_t year = chosenTaxYear(page);
    {
        const QSignalBlocker quiet(page.firstMonth);
        page.firstMonth->setCurrentIndex(
            page.firstMonth->findData(firstMonthOfYear(year, history.firstMonths)));
    }
    TaxYear taxYear = taxYearOf(year, history.months);
    setText(*page.reconciliation, reconciliationText(taxYear));
    setText(*page.bonusComparison,
            bonusText(year, yearEndBonusTax(taxYear, textToNumber(textOf(*page.bonus)))));
    page.rows->showYear(std::move(taxYear));
}

}  // namespace paylog
