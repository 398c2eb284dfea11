#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "core/text.h"
#include "pay/pay.h"
#include "tests/pay/saved_month_rows.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

using Overrides = std::vector<std::pair<PayInput, std::string_view>>;  // UTF-8 box texts

// The edit boxes as the form first shows them.
PayInputs formDefaults() {
    PayInputs in;
    const std::array<std::string_view, kPayInputCount> defaults{
        "1820", "200", "0",   "0",   "21.75", "0",     "0",   "0", "0", "0", "0.7",
        "0",    "0",   "200", "300", "0",     "175.6", "400", "0", "0", "0"};
    for (int i = 0; i < kPayInputCount; ++i) in[i] = gbk(defaults[i]);
    return in;
}

PayInputs defaultsWith(const Overrides& overrides) {
    PayInputs in = formDefaults();
    for (const auto& [box, text] : overrides) in[box] = gbk(text);
    return in;
}

// A figure as the pay page shows it, in UTF-8.
std::string shown(const PayResult& r, PayFigure figure) {
    return utf8(numberToText(r.figures[figure]));
}

struct WorkedExample {
    std::string name;
    Overrides overrides;
    std::array<std::string_view, kPayFigureCount> figures;  // as shown, in PayFigure order
};

class PayWorkedExamples : public testing::TestWithParam<WorkedExample> {};

TEST_P(PayWorkedExamples, ShowEveryFigureToTheByte) {
    const WorkedExample& c = GetParam();
    const PayResult r = computePayFigures(defaultsWith(c.overrides));
    for (int i = 0; i < kPayFigureCount; ++i) EXPECT_EQ(shown(r, PayFigure(i)), c.figures[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Calculator, PayWorkedExamples,
    testing::Values(
        // Base 2020; 2020 / 21.75 / 8 = 11.6091... rounds to 11.61, G1 rate 17.415.
        WorkedExample{"FormDefaults",
                      {},
                      {"0",     "0",      "0",        "0",       "0",       "0",      "0",
                       "0",     "11.61",  "92.88",    "127.71",  "2520",    "1944.4", "17.42",
                       "23.22", "34.83",  "185.76",   "232.2",   "278.64",  "348.3",  "0.1935",
                       "0.387", "0.5805", "0.003225", "0.00645", "0.009675"}},
        // Base 3200; hourly 18.39, G1 27.585, G2 36.78, G3 55.17; taxable 1317.616 at 3%.
        WorkedExample{"OvertimeLeaveAndHousingFund",
                      {{kNormalWage, "3000"},
                       {kG1Hours, "20"},
                       {kG2Hours, "16"},
                       {kG3Hours, "8"},
                       {kPersonalLeaveHours, "4"},
                       {kSickLeaveHours, "8"},
                       {kAbsenceHours, "2"},
                       {kNightAllowance, "45"},
                       {kHousingFund, "120"}},
                      {"39.53",
                       "551.7",
                       "588.48",
                       "441.36",
                       "1581.54",
                       "73.56",
                       "102.984",
                       "36.78",
                       "18.39",
                       "147.12",
                       "202.29",
                       "5113.216",
                       "4378.086",
                       "27.59",
                       "36.78",
                       "55.17",
                       "294.24",
                       "367.8",
                       "441.36",
                       "551.7",
                       "0.3065",
                       "0.613",
                       "0.9195",
                       "0.005108333333333",
                       "0.01021666666667",
                       "0.015325"}}),
    CaseName());

TEST(PayModuleValues, HoldTheRunsFigures) {
    const PayResult r = computePayFigures(defaultsWith({{kG1Hours, "10"}, {kG3Hours, "2"}}));
    EXPECT_EQ(r.values.baseWage, 2020);
    EXPECT_EQ(r.values.hourlyRate, 11.61);
    EXPECT_DOUBLE_EQ(r.values.g1Pay, 174.15);
    EXPECT_EQ(r.values.g2Pay, 0);
    EXPECT_DOUBLE_EQ(r.values.g3Pay, 69.66);
    EXPECT_DOUBLE_EQ(r.values.overtimePayTotal, 243.81);
    EXPECT_DOUBLE_EQ(r.values.grossPay, 2763.81);
}

struct UnreadableDaysCase {
    std::string name;
    Overrides overrides;
    std::vector<std::pair<PayFigure, std::string_view>> figures;  // as shown
};

class PayWithoutWorkingDays : public testing::TestWithParam<UnreadableDaysCase> {};

// An hour count of 0 times an infinite rate is undefined, and an undefined
// gross pays no tax.
TEST_P(PayWithoutWorkingDays, ShowsInfiniteRatesAndUndefinedAmounts) {
    const UnreadableDaysCase& c = GetParam();
    const PayResult r = computePayFigures(defaultsWith(c.overrides));
    for (const auto& [figure, text] : c.figures) EXPECT_EQ(shown(r, figure), text) << figure;
}

const std::vector<std::pair<PayFigure, std::string_view>> kInfiniteRateFigures{
    {kHourlyRate, "1.#INF"}, {kG1Pay, "-1.#IND"},
    {kGrossPay, "-1.#IND"},  {kIncomeTax, "0"},
    {kNetPay, "-1.#IND"},    {kG1HourlyRate, "1.#INF"},
    {kTenHourPay, "1.#INF"}, {kHolidaySecondRate, "1.#INF"},
};

INSTANTIATE_TEST_SUITE_P(
    Calculator, PayWithoutWorkingDays,
    testing::Values(
        UnreadableDaysCase{"ZeroDays", {{kWorkingDays, "0"}}, kInfiniteRateFigures},
        UnreadableDaysCase{"EmptyDaysBox", {{kWorkingDays, ""}}, kInfiniteRateFigures},
        UnreadableDaysCase{"DaysNotANumber", {{kWorkingDays, "天"}}, kInfiniteRateFigures},
        // 0 / 0: the rate itself is undefined.
        UnreadableDaysCase{"ZeroDaysAndZeroBase",
                           {{kWorkingDays, "0"}, {kNormalWage, "0"}, {kPostAllowance, "0"}},
                           {{kHourlyRate, "-1.#IND"}, {kGrossPay, "-1.#IND"}, {kIncomeTax, "0"}}}),
    CaseName());

struct NetOnlyCase {
    std::string name;
    PayInput box;
    std::string_view text;
    std::string_view netPay;
};

class PayItemsOutsideTheTax : public testing::TestWithParam<NetOnlyCase> {};

TEST_P(PayItemsOutsideTheTax, ChangeOnlyTheNetPay) {
    const NetOnlyCase& c = GetParam();
    const PayResult before = computePayFigures(formDefaults());
    const PayResult after = computePayFigures(defaultsWith({{c.box, c.text}}));
    for (int i = 0; i < kPayFigureCount; ++i) {
        const auto figure = PayFigure(i);
        EXPECT_EQ(shown(after, figure), figure == kNetPay ? c.netPay : shown(before, figure)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calculator, PayItemsOutsideTheTax,
    testing::Values(NetOnlyCase{"Meals", kMeals, "500", "1844.4"},
                    NetOnlyCase{"Lodging", kLodging, "50", "1894.4"},
                    NetOnlyCase{"OtherDeductions", kOtherDeductions, "44.4", "1900"},
                    NetOnlyCase{"OtherAdditions", kOtherAdditions, "55.6", "2000"},
                    NetOnlyCase{"EmptyOtherAdditions", kOtherAdditions, "", "1944.4"},
                    NetOnlyCase{"NegativeOtherAdditions", kOtherAdditions, "-44.4", "1900"}),
    CaseName());

TEST(PayInputTexts, ReadLikeTypedNumbers) {
    // Full-width digits read like ASCII ones; an allowance that is not a
    // number counts as 0 (base 1820: 1820 / 21.75 / 8 = 10.4597...).
    const PayResult fullWidth = computePayFigures(defaultsWith({{kNormalWage, "１８２０"}}));
    EXPECT_EQ(shown(fullWidth, kHourlyRate), "11.61");
    const PayResult mistyped = computePayFigures(defaultsWith({{kPostAllowance, "两百"}}));
    EXPECT_EQ(shown(mistyped, kHourlyRate), "10.46");
    EXPECT_EQ(shown(mistyped, kGrossPay), "2320");
}

// Gross 19,500 + 200 + 300 = 20,000 with 1,000 social insurance.
class CumulativeWithholdingInThePay : public testing::Test {
  protected:
    const PayInputs inputs = defaultsWith({{kNormalWage, "19300"}, {kSocialInsurance, "1000"}});
    static TaxChoice cumulative(std::string_view specialDeduction, int32_t month) {
        return {TaxMethodChoice::CumulativeWithholding2019, gbk(specialDeduction), month};
    }
};

TEST_F(CumulativeWithholdingInThePay, ReplacesOnlyTheTaxAndTheNetPay) {
    const PayResult table2011 = computePayFigures(inputs);
    const PayResult august = computePayFigures(inputs, cumulative("", 8));
    // 2011 table: taxable 15,500 at 25% less 1,005.
    EXPECT_EQ(shown(table2011, kIncomeTax), "2870");
    EXPECT_EQ(shown(table2011, kNetPay), "15730");
    EXPECT_EQ(shown(august, kIncomeTax), "1400");
    EXPECT_EQ(shown(august, kNetPay), "17200");
    for (int i = 0; i < kPayFigureCount; ++i) {
        if (i == kIncomeTax || i == kNetPay) continue;
        EXPECT_EQ(shown(august, PayFigure(i)), shown(table2011, PayFigure(i))) << i;
    }
}

TEST_F(CumulativeWithholdingInThePay, ReadsTheSpecialDeductionText) {
    // 13,000 a month: 104,000 to August (7,880), 91,000 to July (6,580).
    const PayResult r = computePayFigures(inputs, cumulative("１０００", 8));
    EXPECT_EQ(shown(r, kIncomeTax), "1300");
    EXPECT_EQ(shown(r, kNetPay), "17300");
}

TEST_F(CumulativeWithholdingInThePay, RoundsTheMonthsTaxToTheCent) {
    // Gross 5,250.5 - 5,000 - 175.6 leaves 74.9 a month: 3% of it is 2.247.
    const PayResult r =
        computePayFigures(defaultsWith({{kNormalWage, "4550.5"}}), cumulative("0", 5));
    EXPECT_EQ(shown(r, kIncomeTax), "2.25");
}

TEST_F(CumulativeWithholdingInThePay, UndefinedGrossPaysNoTax) {
    const PayResult r = computePayFigures(defaultsWith({{kWorkingDays, "0"}}), cumulative("0", 8));
    EXPECT_EQ(shown(r, kIncomeTax), "0");
    EXPECT_EQ(shown(r, kGrossPay), "-1.#IND");
}

TEST_F(CumulativeWithholdingInThePay, TakesEarlierMonthsFromTheSavedOnes) {
    // January to July paid 8,000 (2,000 taxable, 60 withheld each); August's
    // 14,000 taxable brings the year to 28,000: 840 less 420.
    const std::vector<SavedMonth> saved = monthsLike(1, 7, savedMonth(1, 8000, 0, 1000, 0, 60));
    TaxChoice choice = cumulative("", 8);
    choice.year = kTestYear;
    choice.savedMonths = saved;
    const PayResult r = computePayFigures(inputs, choice);
    EXPECT_EQ(shown(r, kIncomeTax), "420");
    EXPECT_EQ(shown(r, kNetPay), "18180");
    EXPECT_EQ(r.assumedMonthsNote, Text());
}

TEST_F(CumulativeWithholdingInThePay, NamesTheMonthsAssumedLikeThisOne) {
    const std::vector<SavedMonth> saved = monthsLike(1, 3, savedMonth(1, 8000, 0, 1000, 0, 60));
    TaxChoice choice = cumulative("", 8);
    choice.savedMonths = saved;
    // Rows of another year: every earlier month is like August.
    choice.year = kTestYear + 1;
    EXPECT_EQ(utf8(computePayFigures(inputs, choice).assumedMonthsNote), "1–7月按本月数额估算");
    choice.year = kTestYear;
    EXPECT_EQ(utf8(computePayFigures(inputs, choice).assumedMonthsNote), "4–7月按本月数额估算");
}

TEST_F(CumulativeWithholdingInThePay, ExplicitTable2011ChangesNothing) {
    const PayResult byDefault = computePayFigures(inputs);
    const PayResult explicitTable =
        computePayFigures(inputs, {TaxMethodChoice::Table2011, "1000"_gbk, 8});
    for (int i = 0; i < kPayFigureCount; ++i)
        EXPECT_EQ(shown(explicitTable, PayFigure(i)), shown(byDefault, PayFigure(i))) << i;
}

TEST_F(CumulativeWithholdingInThePay, JobBegunInTheYearCountsFromItsFirstMonth) {
    // Hired in July: August counts July (assumed) and itself, 28,000 owes
    // 840, less July's 420.
    TaxChoice choice = cumulative("", 8);
    choice.year = kTestYear;
    choice.firstMonth = 7;
    const PayResult r = computePayFigures(inputs, choice);
    EXPECT_EQ(shown(r, kIncomeTax), "420");
    EXPECT_EQ(utf8(r.assumedMonthsNote), "7月按本月数额估算");
}

// The law in force for the month paid: its rule works out the tax and is
// the one saved with the month. Gross 20,000 with 1,000 social insurance and
// 1,000 special deduction.
struct LawInForceCase {
    std::string name;
    int32_t year, month;
    TaxMethod rule;
    const char* tax;
};

class TaxByTheLawInForce : public testing::TestWithParam<LawInForceCase> {};

TEST_P(TaxByTheLawInForce, ChoosesTheRuleOfTheMonth) {
    const LawInForceCase& c = GetParam();
    const PayResult r =
        computePayFigures(defaultsWith({{kNormalWage, "19300"}, {kSocialInsurance, "1000"}}),
                          {TaxMethodChoice::LawInForce, "1000"_gbk, c.month, c.year});
    EXPECT_EQ(shown(r, kIncomeTax), c.tax);
    EXPECT_EQ(r.month.taxMethod, c.rule);
    EXPECT_EQ(r.assumedMonthsNote, Text());
}

INSTANTIATE_TEST_SUITE_P(
    Calculator, TaxByTheLawInForce,
    testing::Values(
        // 15,500 above 3,500 at 25% less 1,005; the special deduction did
        // not exist.
        LawInForceCase{"September2018By2011Table", 2018, 9, TaxMethod::Table2011, "2870"},
        LawInForceCase{"Year2013By2011Table", 2013, 6, TaxMethod::Table2011, "2870"},
        // 14,000 above 5,000 at 20% less 1,410.
        LawInForceCase{"October2018ByTheNewMonthlyTable", 2018, 10, TaxMethod::Table2018, "1390"},
        LawInForceCase{"December2018ByTheNewMonthlyTable", 2018, 12, TaxMethod::Table2018, "1390"},
        // 13,000 at 3%, as a January.
        LawInForceCase{"January2019Cumulative", 2019, 1, TaxMethod::CumulativeWithholding2019,
                       "390"}),
    CaseName());

struct MonthToSaveCase {
    std::string name;
    TaxChoice tax;
    Overrides overrides;
    SavedMonth month;
};

class PayMonthToSave : public testing::TestWithParam<MonthToSaveCase> {};

// The row saved for the month holds the figures as shown, the rounded tax
// among them.
TEST_P(PayMonthToSave, HoldsTheFiguresAsShown) {
    const MonthToSaveCase& c = GetParam();
    const SavedMonth m = computePayFigures(defaultsWith(c.overrides), c.tax).month;
    EXPECT_EQ(m.year, c.month.year);
    EXPECT_EQ(m.month, c.month.month);
    EXPECT_DOUBLE_EQ(m.grossPay, c.month.grossPay);
    EXPECT_DOUBLE_EQ(m.housingFund, c.month.housingFund);
    EXPECT_DOUBLE_EQ(m.socialInsurance, c.month.socialInsurance);
    EXPECT_DOUBLE_EQ(m.specialDeduction, c.month.specialDeduction);
    EXPECT_DOUBLE_EQ(m.taxWithheld, c.month.taxWithheld);
    EXPECT_EQ(m.taxMethod, c.month.taxMethod);
    EXPECT_DOUBLE_EQ(m.netPay, c.month.netPay);
}

INSTANTIATE_TEST_SUITE_P(Calculator, PayMonthToSave,
                         testing::Values(
                             // The worked example above: tax 39.53 on 1,317.616; the special
                             // deduction is kept though the 2011 table ignores it.
                             MonthToSaveCase{"Table2011",
                                             {TaxMethodChoice::Table2011, "1000"_gbk, 6, 2013},
                                             {{kNormalWage, "3000"},
                                              {kG1Hours, "20"},
                                              {kG2Hours, "16"},
                                              {kG3Hours, "8"},
                                              {kPersonalLeaveHours, "4"},
                                              {kSickLeaveHours, "8"},
                                              {kAbsenceHours, "2"},
                                              {kNightAllowance, "45"},
                                              {kHousingFund, "120"}},
                                             {.year = 2013,
                                              .month = 6,
                                              .grossPay = 5113.216,
                                              .housingFund = 120,
                                              .socialInsurance = 175.6,
                                              .specialDeduction = 1000,
                                              .taxWithheld = 39.53,
                                              .taxMethod = TaxMethod::Table2011,
                                              .netPay = 4378.086}},
                             // 3% of 74.9 is 2.247, withheld as 2.25.
                             MonthToSaveCase{
                                 "CumulativeRoundedTax",
                                 {TaxMethodChoice::CumulativeWithholding2019, "0"_gbk, 5, 2024},
                                 {{kNormalWage, "4550.5"}},
                                 {.year = 2024,
                                  .month = 5,
                                  .grossPay = 5250.5,
                                  .housingFund = 0,
                                  .socialInsurance = 175.6,
                                  .specialDeduction = 0,
                                  .taxWithheld = 2.25,
                                  .taxMethod = TaxMethod::CumulativeWithholding2019,
                                  .netPay = 4672.65}}),
                         CaseName());

}  // namespace
}  // namespace paylog
