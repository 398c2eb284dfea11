// The pay history as the export's table: only the saved months of the
// period exported, amounts as numbers to add up, year and month as whole
// numbers that a totals row leaves alone.

#include "exchange/pay_history_export_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exchange/csv_text.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

const std::vector<SavedMonth> kSavedMonths{
    {.year = 2023, .month = 12, .grossPay = 8000, .taxWithheld = 90, .netPay = 7000},
    {.year = 2024,
     .month = 5,
     .grossPay = 9261.148,
     .socialInsurance = 462,
     .specialDeduction = 1000,
     .taxWithheld = 75.15,
     .taxMethod = TaxMethod::CumulativeWithholding2019,
     .netPay = 8139.998},
    {.year = 2024, .month = 6, .grossPay = 10000, .taxWithheld = 120.5, .netPay = 8800},
};

struct PeriodCase {
    const char* name;
    LogPeriod period;
    std::vector<std::string> yearMonths;  // of the rows, "2024-5"
};

class PayHistoryExportPeriod : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PayHistoryExportPeriod, HoldsTheSavedMonthsOfThePeriodOnly) {
    const ExportTable table = payHistoryExportTable(kSavedMonths, GetParam().period, false);
    std::vector<std::string> yearMonths;
    for (const std::vector<ExportCell>& row : table.rows)
        yearMonths.push_back(csvCellText(row[0], ColumnKind::Whole) + "-" +
                             csvCellText(row[1], ColumnKind::Whole));
    EXPECT_EQ(yearMonths, GetParam().yearMonths);
    EXPECT_EQ(utf8(table.name), "工资");
    EXPECT_EQ(table.columns.size(), 9u) << "titles even without rows";
}

INSTANTIATE_TEST_SUITE_P(
    Periods, PayHistoryExportPeriod,
    ::testing::Values(PeriodCase{"Everything", {}, {"2023-12", "2024-5", "2024-6"}},
                      PeriodCase{"AYear", {2024, std::nullopt}, {"2024-5", "2024-6"}},
                      PeriodCase{"AMonth", {2024, 6}, {"2024-6"}},
                      PeriodCase{"AMonthNotSaved", {2024, 7}, {}},
                      PeriodCase{"AYearNotSaved", {2022, std::nullopt}, {}}),
    CaseName());

// A spreadsheet adds up money, never years: the CSV text of the totals row
// shows which columns the export sums.
TEST(PayHistoryExportTable, SumsTheAmountsAndNotTheYearOrMonth) {
    const ExportTable table = payHistoryExportTable(kSavedMonths, {2024, std::nullopt}, true);
    const std::string csv = csvText(table);
    EXPECT_NE(csv.find("\r\n2024,5,9261.148,0,462,1000,75.15,2019年起累计预扣法,8139.998\r\n"),
              std::string::npos)
        << csv;
    EXPECT_TRUE(csv.ends_with("\r\n合计,,19261.148,0,462,1000,195.65,,16939.998\r\n")) << csv;
    for (const ExportColumn& column : table.columns)
        EXPECT_EQ(column.summed, column.kind == ColumnKind::Amount) << utf8(column.title);
}

}  // namespace
}  // namespace paylog
