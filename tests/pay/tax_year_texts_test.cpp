#include "pay/tax_year_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "tests/pay/saved_month_rows.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

// 20,000 a month with 2,000 insurance, taxed every month as if it were
// January: 156,000 taxable owes 14,280 of which 4,680 was withheld.
TEST(ReconciliationText, NamesEveryStepToTheResult) {
    const TaxYear year =
        taxYearOf(kTestYear, monthsLike(1, 12, savedMonth(1, 20000, 1000, 1000, 0, 390)));
    EXPECT_EQ(utf8(reconciliationText(year)),
              "全年工资收入：240000.00元\n"
              "减除费用60000.00元，社保公积金24000.00元，专项附加扣除0.00元\n"
              "应纳税所得额：156000.00元\n"
              "全年应纳税额：14280.00元，已预扣：4680.00元\n"
              "应补税款：9600.00元");
}

// 35,000.10 at 3% is 1,050.003, shown to the cent, two decimals as a tax
// office shows money; the balance is the tax shown less the withheld. The one month saved is
// named, as the whole year's deduction meets it alone.
TEST(ReconciliationText, AmountsToTheCent) {
    const std::vector<SavedMonth> may = {savedMonth(5, 95000.1, 0, 0, 0, 1100)};
    const TaxYear year = taxYearOf(kTestYear, may);
    EXPECT_EQ(utf8(reconciliationText(year)),
              "工资收入（仅已保存的1个月）：95000.10元\n"
              "减除费用60000.00元，社保公积金0.00元，专项附加扣除0.00元\n"
              "应纳税所得额：35000.10元\n"
              "全年应纳税额：1050.00元，已预扣：1100.00元\n"
              "应退税款：50.00元");
}

TEST(ReconciliationText, NoneBefore2019) {
    std::vector<SavedMonth> months = monthsLike(1, 12, savedMonth(1, 8000, 0, 500, 0, 295));
    for (SavedMonth& m : months) m.year = 2018;
    EXPECT_EQ(utf8(reconciliationText(taxYearOf(2018, months))),
              "2018年没有年度汇算（2019年起才办理）。");
}

struct BonusTextCase {
    std::string name;
    int32_t year;
    double bonus;
    std::string text;  // UTF-8
};

class BonusTextOnTopOf108000 : public testing::TestWithParam<BonusTextCase> {};

// 15,000 a month with 1,000 insurance: 108,000 taxable, 8,280 tax.
TEST_P(BonusTextOnTopOf108000, ShowsBothWaysAndTheLower) {
    const BonusTextCase& c = GetParam();
    std::vector<SavedMonth> months = monthsLike(1, 12, savedMonth(1, 15000, 0, 1000, 0, 690));
    for (SavedMonth& m : months) m.year = c.year;
    const TaxYear year = taxYearOf(c.year, months);
    EXPECT_EQ(utf8(bonusText(c.year, yearEndBonusTax(year, c.bonus))), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    TaxYearTexts, BonusTextOnTopOf108000,
    testing::Values(
        // One yuan above 36,000 moves the whole bonus to the 10% row.
        BonusTextCase{"SeparateLower", 2024, 36001,
                      "单独计税：年终奖个税3390.10元，全年个税11670.10元\n"
                      "并入综合所得：全年个税11880.20元\n"
                      "单独计税较低，少缴210.10元"},
        BonusTextCase{"CombinedLower", 2024, 144001,
                      "单独计税：年终奖个税27390.20元，全年个税35670.20元\n"
                      "并入综合所得：全年个税33480.20元\n"
                      "并入综合所得较低，少缴2190.00元"},
        BonusTextCase{"Either", 2024, 0,
                      "单独计税：年终奖个税0.00元，全年个税8280.00元\n"
                      "并入综合所得：全年个税8280.00元\n"
                      "两种方式税额相同"},
        BonusTextCase{"CombinedOnlyAfter2027", 2028, 36000,
                      "2027年以后年终奖不再单独计税。\n并入综合所得：全年个税11880.00元"},
        BonusTextCase{"NotBefore2019", 2018, 36000, "这里按2019年起的规定计算，不适用于2018年。"}),
    CaseName());

}  // namespace
}  // namespace paylog
