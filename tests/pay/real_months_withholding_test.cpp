#include "pay/real_months_withholding.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/text.h"
#include "tests/pay/exact_tax_reference.h"
#include "tests/pay/saved_month_rows.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

MonthTaxFigures figuresOf(const SavedMonth& month) {
    return {month.grossPay, month.housingFund, month.socialInsurance, month.specialDeduction};
}

// A year walked month by month: each month is paid with the months before it
// saved, holding what was withheld in them (worked out by hand).
struct RealYearCase {
    std::string name;
    std::vector<SavedMonth> months;  // from January, with the tax each withholds
};

class RealYear : public testing::TestWithParam<RealYearCase> {};

TEST_P(RealYear, EachMonthWithholdsTheGrowthOfTheCumulativeTax) {
    const std::vector<SavedMonth>& months = GetParam().months;
    for (size_t i = 0; i < months.size(); ++i) {
        const std::vector<SavedMonth> before(months.begin(), months.begin() + i);
        const RealMonthsWithholding w =
            withholdingFromRealMonths(kTestYear, months[i].month, figuresOf(months[i]), before);
        EXPECT_EQ(w.tax, months[i].taxWithheld) << "month " << months[i].month;
        EXPECT_TRUE(w.assumedMonths.empty()) << months[i].month;
        EXPECT_EQ(w.assumedMonthsNote, Text()) << months[i].month;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Withholding, RealYear,
    testing::Values(
        // 5,000 taxable a month at 3% to June (30,000); from July 13,000 a
        // month: 43,000 to July is 1,780 less the 900 withheld, then 1,300
        // a month in the 10% row.
        RealYearCase{"RaiseInJuly",
                     joined({monthsLike(1, 6, savedMonth(1, 12000, 0, 1000, 1000, 150)),
                             {savedMonth(7, 20000, 0, 1000, 1000, 880)},
                             monthsLike(8, 12, savedMonth(8, 20000, 0, 1000, 1000, 1300))})},
        // 13,000 a month: 13,000 (390), 26,000 (780), 39,000 (1,380),
        // 52,000 (2,680) and on at 1,300 a month to 143,000 (11,780) in
        // November. December's 5,000 pay is 2,000 below the threshold:
        // 141,000 owes 11,580, less than withheld, and nothing is refunded.
        RealYearCase{"LowDecemberWithholdsNothing",
                     joined({{savedMonth(1, 20000, 0, 1000, 1000, 390),
                              savedMonth(2, 20000, 0, 1000, 1000, 390),
                              savedMonth(3, 20000, 0, 1000, 1000, 600)},
                             monthsLike(4, 11, savedMonth(4, 20000, 0, 1000, 1000, 1300)),
                             {savedMonth(12, 5000, 0, 1000, 1000, 0)}})},
        // 10,000 (300); -3,000 leaves 7,000 (210 < 300: nothing); 10,000
        // more gives 17,000 (510, less 300); -1,000 leaves 16,000 (480:
        // nothing); 25,000 more gives 41,000 (4,100 - 2,520 = 1,580, less 510).
        RealYearCase{"BelowThresholdThenCatchesUp",
                     {savedMonth(1, 15000, 0, 0, 0, 300), savedMonth(2, 2000, 0, 0, 0, 0),
                      savedMonth(3, 15000, 0, 0, 0, 210), savedMonth(4, 4000, 0, 0, 0, 0),
                      savedMonth(5, 30000, 0, 0, 0, 1070)}},
        // Overtime moves the pay to the cent: taxable 511.15 (15.3345),
        // 2,775.39 to date (83.2617 - 15.33), 2,663.09 (79.8927 < 83.26:
        // nothing), 7,396.46 (221.8938 - 83.26 = 138.6338).
        RealYearCase{"PayToTheCent",
                     {savedMonth(1, 8123.45, 500, 612.3, 1500, 15.33),
                      savedMonth(2, 9876.54, 500, 612.3, 1500, 67.93),
                      savedMonth(3, 7500, 500, 612.3, 1500, 0),
                      savedMonth(4, 12345.67, 500, 612.3, 1500, 138.63)}}),
    CaseName());

// One month paid with some of the months before it saved.
struct MonthCase {
    std::string name;
    int32_t month;
    MonthTaxFigures thisMonth;
    std::vector<SavedMonth> saved;
    double tax;
    std::vector<int32_t> assumedMonths;
    std::string note;  // UTF-8
};

class MonthWithSavedMonths : public testing::TestWithParam<MonthCase> {};

TEST_P(MonthWithSavedMonths, TakesTheRestToBeLikeThisMonth) {
    const MonthCase& c = GetParam();
    const RealMonthsWithholding w =
        withholdingFromRealMonths(kTestYear, c.month, c.thisMonth, c.saved);
    EXPECT_EQ(w.tax, c.tax);
    EXPECT_EQ(w.assumedMonths, c.assumedMonths);
    EXPECT_EQ(utf8(w.assumedMonthsNote), c.note);
}

INSTANTIATE_TEST_SUITE_P(
    Withholding, MonthWithSavedMonths,
    testing::Values(
        // 14,000 taxable at 3%; nothing before January.
        MonthCase{"January", 1, {20000, 0, 1000, 0}, {}, 420, {}, ""},
        // This month 9,000 taxable. January (9,000: 270) and February
        // (18,000: 540) are assumed; March adds 4,000 and 120 withheld,
        // April 24,000 and 1,000 (46,000, 1,660 withheld); May is assumed:
        // 55,000 owes 2,980, which it brings the withheld up to; June:
        // 64,000 owes 3,880.
        MonthCase{"GapsAreFilledWithThisMonth",
                  6,
                  {15000, 0, 1000, 0},
                  {savedMonth(3, 10000, 0, 1000, 0, 120), savedMonth(4, 30000, 0, 1000, 0, 1000)},
                  900,
                  {1, 2, 5},
                  "1–2、5月按本月数额估算"},
        // January was taxed by the 2011 table (295); 2,500 taxable in each
        // month is 150 to date, less than withheld.
        MonthCase{"Table2011MonthCountsWithItsTax",
                  2,
                  {8000, 0, 500, 0},
                  {savedMonth(1, 8000, 0, 500, 0, 295, TaxMethod::Table2011)},
                  0,
                  {},
                  ""},
        // Only rows of this year before this month count: 5,000 a month,
        // 15,000 (450) less 10,000 (300).
        MonthCase{"RowsOfOtherYearsAndLaterMonthsDoNotCount",
                  3,
                  {10000, 0, 0, 0},
                  {{.year = kTestYear - 1, .month = 1, .grossPay = 90000, .taxWithheld = 9000},
                   savedMonth(3, 90000, 0, 0, 0, 9000),
                   savedMonth(5, 90000, 0, 0, 0, 9000),
                   savedMonth(13, 90000, 0, 0, 0, 9000)},
                  150,
                  {1, 2},
                  "1–2月按本月数额估算"},
        // The later of two rows for January counts: 5,000 + 5,000 taxable.
        MonthCase{"LaterRowOfAMonthCounts",
                  2,
                  {10000, 0, 0, 0},
                  {savedMonth(1, 90000, 0, 0, 0, 9000), savedMonth(1, 10000, 0, 0, 0, 150)},
                  150,
                  {},
                  ""},
        // Housing fund and special deduction lower the taxable like the
        // social insurance: 20,000 - 5,000 - 500 - 500 - 1,000 = 13,000 in
        // each month. January is assumed (390), February withheld 390:
        // 39,000 owes 3,900 - 2,520 = 1,380, less 780.
        MonthCase{"AllDeductionsCount",
                  3,
                  {20000, 500, 500, 1000},
                  {savedMonth(2, 20000, 500, 500, 1000, 390)},
                  600,
                  {1},
                  "1月按本月数额估算"},
        // Month 13 is December, with only June assumed: 5,000 taxable a
        // month; June brings the 750 withheld to 900 (30,000 to date), the
        // saved months add 750 more; 60,000 owes 3,480.
        MonthCase{"MonthAfterDecemberIsDecember",
                  13,
                  {10000, 0, 0, 0},
                  joined({monthsLike(1, 5, savedMonth(1, 10000, 0, 0, 0, 150)),
                          monthsLike(7, 11, savedMonth(7, 10000, 0, 0, 0, 150))}),
                  1830,
                  {6},
                  "6月按本月数额估算"}),
    CaseName());

struct NoteCase {
    std::string name;
    int32_t month;
    std::vector<int32_t> savedMonths;
    std::string note;  // UTF-8
};

class AssumedMonthsNote : public testing::TestWithParam<NoteCase> {};

TEST_P(AssumedMonthsNote, JoinsRunsOfMonths) {
    const NoteCase& c = GetParam();
    std::vector<SavedMonth> saved;
    for (int32_t month : c.savedMonths) saved.push_back(savedMonth(month, 8000, 0, 0, 0, 90));
    const RealMonthsWithholding w =
        withholdingFromRealMonths(kTestYear, c.month, {8000, 0, 0, 0}, saved);
    EXPECT_EQ(w.assumedMonthsNote, gbk(c.note)) << utf8(w.assumedMonthsNote);
}

INSTANTIATE_TEST_SUITE_P(
    Withholding, AssumedMonthsNote,
    testing::Values(NoteCase{"NothingSaved", 4, {}, "1–3月按本月数额估算"},
                    NoteCase{"OneMonthBefore", 2, {}, "1月按本月数额估算"},
                    NoteCase{"SeveralRuns", 8, {2, 3, 6}, "1、4–5、7月按本月数额估算"},
                    NoteCase{
                        "TwoMonthRun", 12, {1, 2, 3, 4, 5, 8, 9, 10, 11}, "6–7月按本月数额估算"},
                    NoteCase{"AllSaved", 4, {1, 2, 3}, ""},
                    NoteCase{"NothingBeforeJanuary", 1, {}, ""}),
    CaseName());

// A year of equal months, as the method first assumed one: each month
// withholds the growth of the year's tax to date.
struct EqualMonthsCase {
    std::string name;
    MonthTaxFigures pay;
    int32_t month;
    double tax;
};

class EqualMonths : public testing::TestWithParam<EqualMonthsCase> {};

TEST_P(EqualMonths, WithholdTheGrowthOfTheYearsTax) {
    const EqualMonthsCase& c = GetParam();
    const RealMonthsWithholding w = withholdingFromRealMonths(kTestYear, c.month, c.pay, {});
    EXPECT_EQ(w.tax, c.tax);
}

INSTANTIATE_TEST_SUITE_P(
    Withholding, EqualMonths,
    testing::Values(
        // 112,000 to date: 8,680; 98,000 to July: 7,280.
        EqualMonthsCase{"AugustInTheTenPercentRow", {20000, 0, 1000, 0}, 8, 1400},
        // 14,000 at 3%.
        EqualMonthsCase{"JanuaryIsTheFirstMonthsTax", {20000, 0, 1000, 0}, 1, 420},
        // 30,000 to March (900), 40,000 to April (1,480): 6,000 at 3% and 4,000 at 10%.
        EqualMonthsCase{"MonthCrossingABoundMixesRates", {15000, 0, 0, 0}, 4, 580},
        // 36,000 to December lies on the first bound and stays at 3%.
        EqualMonthsCase{"DecemberOnTheFirstBound", {8500, 500, 0, 0}, 12, 90},
        EqualMonthsCase{"HousingFundAndSpecialDeductionCount", {20000, 500, 500, 1000}, 8, 1300},
        EqualMonthsCase{"GrossBelowAllowanceAndInsurance", {5100, 0, 175.6, 0}, 6, 0},
        EqualMonthsCase{"GrossExactlyAllowanceAndInsurance", {5175.6, 0, 175.6, 0}, 6, 0},
        EqualMonthsCase{"NegativeGross", {-3000, 0, 0, 0}, 3, 0},
        // 385,000 to November (64,330), 420,000 to December (73,080).
        EqualMonthsCase{"HighPayInDecember", {45000, 0, 0, 5000}, 12, 8750},
        // Months outside the year count as the nearest month.
        EqualMonthsCase{"MonthZeroCountsAsJanuary", {20000, 0, 1000, 0}, 0, 420},
        // 154,000 to November (13,880), 168,000 to December (16,680).
        EqualMonthsCase{"MonthThirteenCountsAsDecember", {20000, 0, 1000, 0}, 13, 2800},
        // 6,020.50 at 3% is 180.615: half a cent, rounded away from zero.
        EqualMonthsCase{"HalfCentRoundsUp", {11020.5, 0, 0, 0}, 1, 180.62},
        // Each month withholds to the cent: 3% of 74.90 a month is 2.247
        // (2.25), 4.494 to February (2.24 more), 6.741 (2.25), 8.988 (2.25),
        // 11.235 to May: 2.245 more, a half cent, 2.25.
        EqualMonthsCase{"EachMonthWithheldToTheCent", {5074.9, 0, 0, 0}, 5, 2.25}),
    CaseName());

// Amounts taken as the decimals they show, halves of a cent rounded away
// from zero, however the binary double holds them.
TEST(ExactWithholding, HalfCentsOfAmountsHeldBelowTheirDecimals) {
    // Saved as 27400.45 (held as 27400.449999999997): 22,400.45 at 3% is
    // 672.0135, withheld 672.01. February's 12,600.05 brings the year to
    // 30,000.50: 900.015 to date, 228.005 more, withheld 228.01.
    const std::vector<SavedMonth> january = {savedMonth(1, 27400.45, 0, 0, 0, 672.01)};
    EXPECT_EQ(withholdingFromRealMonths(kTestYear, 1, {27400.45, 0, 0, 0}, {}).tax, 672.01);
    EXPECT_EQ(withholdingFromRealMonths(kTestYear, 2, {12600.05, 0, 0, 0}, january).tax, 228.01);
}

// An amount is the decimal the program shows for it (13 significant
// digits), also where the calculator's binary arithmetic left it a last bit
// above or below: 11,020.50 either way withholds 180.62.
TEST(ExactWithholding, AmountsAreTakenAsShown) {
    for (const double gross : {std::nextafter(11020.5, 0.0), std::nextafter(11020.5, 1e9)}) {
        EXPECT_EQ(utf8(numberToText(gross)), "11020.5");
        EXPECT_EQ(withholdingFromRealMonths(kTestYear, 1, {gross, 0, 0, 0}, {}).tax, 180.62);
    }
}

// Amounts no tax can be worked out exactly for: an undefined gross pays no
// tax, as under the 2011 table; others give an undefined tax, which cannot
// be saved, rather than a figure off by more than a cent.
TEST(ExactWithholding, AmountsThatAreNotAmounts) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(withholdingFromRealMonths(kTestYear, 8, {undefinedNumber(), 0, 175.6, 0}, {}).tax, 0);
    EXPECT_EQ(withholdingFromRealMonths(kTestYear, 8, {std::nan(""), 0, 175.6, 0}, {}).tax, 0);
    for (const double gross : {kInfinity, -kInfinity, 1e15, -1e300}) {
        EXPECT_TRUE(std::isnan(withholdingFromRealMonths(kTestYear, 3, {gross, 0, 0, 0}, {}).tax))
            << gross;
    }
    // Just below the limit of 10^15 yuan, still an amount.
    EXPECT_EQ(withholdingFromRealMonths(kTestYear, 1, {9e14, 0, 0, 0}, {}).tax,
              404'999'999'815'830);
    const std::vector<SavedMonth> huge = {savedMonth(1, 1e300, 0, 0, 0, 0)};
    EXPECT_TRUE(std::isnan(withholdingFromRealMonths(kTestYear, 2, {8000, 0, 0, 0}, huge).tax));
}

// A job begun in the middle of the year: the months before it are neither
// counted nor assumed, so the deduction counts only the months of the job.
struct FirstMonthCase {
    std::string name;
    int32_t month;
    int32_t firstMonth;
    std::vector<SavedMonth> saved;
    double tax;
    std::string note;  // UTF-8
};

class JobBegunInTheYear : public testing::TestWithParam<FirstMonthCase> {};

TEST_P(JobBegunInTheYear, CountsOnlyTheMonthsOfTheJob) {
    const FirstMonthCase& c = GetParam();
    const RealMonthsWithholding w =
        withholdingFromRealMonths(kTestYear, c.month, {20000, 0, 1000, 0}, c.saved, c.firstMonth);
    EXPECT_EQ(w.tax, c.tax);
    EXPECT_EQ(utf8(w.assumedMonthsNote), c.note);
}

// 14,000 taxable a month.
INSTANTIATE_TEST_SUITE_P(
    Withholding, JobBegunInTheYear,
    testing::Values(
        // Hired in July: July alone, 420, as a January.
        FirstMonthCase{"FirstMonthOfTheJob", 7, 7, {}, 420, ""},
        // September with July and August assumed: 42,000 owes 1,680, less
        // 420 and 420 (28,000 owes 840).
        FirstMonthCase{"LaterMonthsAssumeOnlyTheJobsMonths", 9, 7, {}, 840, "7–8月按本月数额估算"},
        // Saved months before the job do not count, nor their tax.
        FirstMonthCase{"SavedMonthsBeforeTheJobDoNotCount", 8, 7,
                       joined({monthsLike(1, 6, savedMonth(1, 90000, 0, 0, 0, 9000)),
                               {savedMonth(7, 20000, 0, 1000, 0, 420)}}),
                       420, ""},
        // January is the default: every month counts.
        FirstMonthCase{"January", 3, 1, {}, 840, "1–2月按本月数额估算"},
        // A first month after the month paid: the month paid stands alone.
        FirstMonthCase{"FirstMonthAfterTheMonthPaid", 3, 5, {}, 420, ""}),
    CaseName());

// A year of random pay, paid month by month from a random first month;
// some months are saved as they are paid, some are not and are later
// assumed like the month being paid. Each month's tax must equal the rules
// worked out again in exact fractions, to the cent, half cents included.
class RealMonthsCrossCheck : public testing::Test {
  protected:
    struct Month {
        exact::Fraction gross, housingFund, socialInsurance, special;
        MonthTaxFigures shown;  // as the pay page holds them
    };
    struct SavedRow {
        Month pay;
        exact::Cents withheld;
    };
    using SavedRows = std::array<std::optional<SavedRow>, 13>;  // by month number

    // Pay from below the threshold to the top bracket, in cents or (as
    // overtime at rates of half a cent makes it) in thousandths of a yuan;
    // the deductions in cents, the special deduction in whole thousands.
    Month randomMonth() {
        static constexpr int64_t kScales[] = {5'000'000, 15'000'000, 40'000'000, 150'000'000,
                                              600'000'000};
        const bool thousandths = random_() % 4 == 0;
        const int64_t grossUnits =
            static_cast<int64_t>(random_() % kScales[random_() % std::size(kScales)]);
        const int64_t perYuan = thousandths ? 1000 : 100;
        const exact::Cents housingFund = static_cast<exact::Cents>(random_() % 300'000);
        const exact::Cents socialInsurance = static_cast<exact::Cents>(random_() % 200'000);
        const int64_t special = static_cast<int64_t>(random_() % 5) * 1000;
        return {
            exact::fraction(grossUnits, perYuan),
            exact::ofCents(housingFund),
            exact::ofCents(socialInsurance),
            exact::ofYuan(special),
            {static_cast<double>(grossUnits) / static_cast<double>(perYuan),
             exact::yuan(housingFund), exact::yuan(socialInsurance), static_cast<double>(special)}};
    }

    static exact::Fraction taxable(const Month& m) {
        return exact::monthTaxable(m.gross, m.housingFund, m.socialInsurance, m.special);
    }

    // What a month withholds: the tax to date less what was withheld,
    // to the cent, never below 0.
    static exact::Cents due(exact::Fraction cumulative, exact::Cents withheld) {
        const exact::Cents cents =
            exact::roundToCents(exact::annualTax(cumulative) - exact::ofCents(withheld));
        return cents > 0 ? cents : 0;
    }

    // The cumulative method, month by month from the first month: a month
    // not saved counts with this month's pay and withholds what the method
    // would have on it.
    static exact::Cents reference(int32_t month, int32_t firstMonth, const Month& thisMonth,
                                  const SavedRows& saved, bool& halfCent) {
        exact::Fraction cumulative;
        exact::Cents withheld = 0;
        for (int32_t m = firstMonth; m < month; ++m) {
            if (saved[m]) {
                cumulative = cumulative + taxable(saved[m]->pay);
                withheld += saved[m]->withheld;
            } else {
                cumulative = cumulative + taxable(thisMonth);
                withheld += due(cumulative, withheld);
            }
        }
        cumulative = cumulative + taxable(thisMonth);
        halfCent = exact::isHalfCent(exact::annualTax(cumulative));
        return due(cumulative, withheld);
    }

    std::mt19937_64 random_{20240101};
};

TEST_F(RealMonthsCrossCheck, RandomYears) {
    int halfCents = 0;
    for (int year = 0; year < 4000; ++year) {
        SavedRows savedRows;
        std::vector<SavedMonth> savedMonths;
        const uint64_t savedInTen = random_() % 11;  // how often a month is saved
        // Half the years begin in January, the others with a hire.
        const int32_t firstMonth = random_() % 2 ? 1 : static_cast<int32_t>(1 + random_() % 12);
        for (int32_t month = firstMonth; month <= 12; ++month) {
            const Month pay = randomMonth();
            const double tax =
                withholdingFromRealMonths(kTestYear, month, pay.shown, savedMonths, firstMonth).tax;
            bool halfCent = false;
            const exact::Cents expected = reference(month, firstMonth, pay, savedRows, halfCent);
            halfCents += halfCent;
            if (tax != exact::yuan(expected)) {
                ADD_FAILURE() << "year " << year << " from month " << firstMonth << ", month "
                              << month << ": withheld " << tax << " instead of "
                              << exact::yuan(expected);
                return;
            }
            if (random_() % 10 < savedInTen) {
                savedRows[month] = SavedRow{pay, expected};
                savedMonths.push_back(savedMonth(month, pay.shown.grossPay, pay.shown.housingFund,
                                                 pay.shown.socialInsurance,
                                                 pay.shown.specialDeduction, tax));
            }
        }
    }
    // The years hold many a half cent, which binary arithmetic got wrong.
    EXPECT_GT(halfCents, 100);
}

}  // namespace
}  // namespace paylog
