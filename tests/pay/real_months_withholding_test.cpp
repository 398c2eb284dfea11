#include "pay/real_months_withholding.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/text.h"
#include "pay/income_tax.h"
#include "tests/pay/exact_tax_reference.h"
#include "tests/pay/saved_month_rows.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

// References are the decimal results of the rules; binary amounts move only
// the last bits, far below this.
constexpr double kCentFraction = 1e-9;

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
        EXPECT_DOUBLE_EQ(roundNumber(w.tax, 2), months[i].taxWithheld)
            << "month " << months[i].month << ", unrounded " << w.tax;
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
    double tax;  // unrounded
    std::vector<int32_t> assumedMonths;
    std::string note;  // UTF-8
};

class MonthWithSavedMonths : public testing::TestWithParam<MonthCase> {};

TEST_P(MonthWithSavedMonths, TakesTheRestToBeLikeThisMonth) {
    const MonthCase& c = GetParam();
    const RealMonthsWithholding w =
        withholdingFromRealMonths(kTestYear, c.month, c.thisMonth, c.saved);
    EXPECT_NEAR(w.tax, c.tax, kCentFraction);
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

// Without saved months every earlier month is like this one, which is the
// year of equal months the cumulative withholding has always assumed: the
// two must agree to the last bit. Rows of another year change nothing.
class EqualMonthsCrossCheck : public testing::Test {
  protected:
    void expectSame(double gross, double housingFund, double socialInsurance, double special,
                    int32_t month) {
        const double equalMonths =
            cumulativeWithholdingFor(gross, housingFund, socialInsurance, special, month);
        const double realMonths =
            withholdingFromRealMonths(kTestYear, month,
                                      {gross, housingFund, socialInsurance, special}, otherYear_)
                .tax;
        if (std::bit_cast<uint64_t>(realMonths) != std::bit_cast<uint64_t>(equalMonths)) {
            ADD_FAILURE() << "gross " << gross << ", housing fund " << housingFund
                          << ", social insurance " << socialInsurance << ", special " << special
                          << ", month " << month << ": " << realMonths << " instead of "
                          << equalMonths;
        }
    }

    std::mt19937_64 random_{20190101};
    const std::vector<SavedMonth> otherYear_ =
        monthsLike(1, 12, {.year = kTestYear + 1, .grossPay = 50000, .taxWithheld = 3000});
};

TEST_F(EqualMonthsCrossCheck, RandomMonths) {
    std::uniform_real_distribution<double> gross(-5000, 400000), housingFund(0, 6000),
        socialInsurance(0, 4000), special(0, 8000);
    std::uniform_int_distribution<int32_t> month(0, 13);
    for (int i = 0; i < 100'000; ++i) {
        expectSame(gross(random_), housingFund(random_), socialInsurance(random_), special(random_),
                   month(random_));
    }
}

// Amounts typed to the cent, which put many a month on a bracket bound.
TEST_F(EqualMonthsCrossCheck, RandomMonthsToTheCent) {
    std::uniform_int_distribution<int64_t> grossCents(0, 10'000'000), insuranceCents(0, 300'000),
        specialThousands(0, 5);
    std::uniform_int_distribution<int32_t> month(1, 12);
    for (int i = 0; i < 100'000; ++i) {
        expectSame(exact::yuan(grossCents(random_)), exact::yuan(insuranceCents(random_)),
                   exact::yuan(insuranceCents(random_)), 1000.0 * specialThousands(random_),
                   month(random_));
    }
}

TEST_F(EqualMonthsCrossCheck, OnBracketBounds) {
    // 3,000, 12,000, 25,000 … taxable a month reach a bound of the annual
    // table in December, or in an earlier month for a multiple of it.
    for (double monthly :
         {3000.0, 12000.0, 25000.0, 35000.0, 55000.0, 80000.0, 36000.0, 144000.0}) {
        for (int32_t month = 1; month <= 12; ++month) expectSame(monthly + 5000, 0, 0, 0, month);
    }
}

TEST_F(EqualMonthsCrossCheck, AmountsThatAreNotNumbers) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (double gross : {undefinedNumber(), std::nan(""), kInfinity, -kInfinity, 1e308, 1.7e308}) {
        for (int32_t month : {1, 2, 12}) expectSame(gross, 0, 175.6, 0, month);
    }
}

// A year of random pay, paid month by month; some months are saved as they
// are paid, some are not and are later assumed like the month being paid.
// Each month's tax is held against the rules worked out again in integers.
class RealMonthsCrossCheck : public testing::Test {
  protected:
    struct Month {
        exact::Cents gross, housingFund, socialInsurance, special;
    };
    struct SavedRow {
        Month pay;
        exact::Cents withheld;
    };
    using SavedRows = std::array<std::optional<SavedRow>, 13>;  // by month number

    Month randomMonth() {
        // Pay from below the threshold to the top bracket.
        static constexpr exact::Cents kScales[] = {500'000, 1'500'000, 4'000'000, 15'000'000,
                                                   60'000'000};
        const exact::Cents scale = kScales[random_() % std::size(kScales)];
        return {static_cast<exact::Cents>(random_() % scale),
                static_cast<exact::Cents>(random_() % 300'000),
                static_cast<exact::Cents>(random_() % 200'000),
                static_cast<exact::Cents>(random_() % 5) * 100'000};
    }

    static MonthTaxFigures figures(const Month& m) {
        return {exact::yuan(m.gross), exact::yuan(m.housingFund), exact::yuan(m.socialInsurance),
                exact::yuan(m.special)};
    }

    static exact::Cents taxable(const Month& m) {
        return exact::monthTaxable(m.gross, m.housingFund, m.socialInsurance, m.special);
    }

    // The cumulative method, month by month: a month not saved counts with
    // this month's pay and withholds what the method would have on it.
    static exact::TaxUnits reference(int32_t month, const Month& thisMonth,
                                     const SavedRows& saved) {
        exact::Cents cumulative = 0;
        exact::TaxUnits withheld = 0;
        for (int32_t m = 1; m < month; ++m) {
            if (saved[m]) {
                cumulative += taxable(saved[m]->pay);
                withheld += saved[m]->withheld * 100;
            } else {
                cumulative += taxable(thisMonth);
                const exact::TaxUnits due = exact::annualTax(cumulative) - withheld;
                if (due > 0) withheld += due;
            }
        }
        cumulative += taxable(thisMonth);
        const exact::TaxUnits due = exact::annualTax(cumulative) - withheld;
        return due > 0 ? due : 0;
    }

    std::mt19937_64 random_{20240101};
};

TEST_F(RealMonthsCrossCheck, RandomYears) {
    for (int year = 0; year < 4000; ++year) {
        SavedRows savedRows;
        std::vector<SavedMonth> savedMonths;
        const uint64_t savedInTen = random_() % 11;  // how often a month is saved
        for (int32_t month = 1; month <= 12; ++month) {
            const Month pay = randomMonth();
            const double tax =
                withholdingFromRealMonths(kTestYear, month, figures(pay), savedMonths).tax;
            const exact::Cents withheld = std::llround(roundNumber(tax, 2) * 100);
            const exact::RoundedCents expected =
                exact::roundToCents(reference(month, pay, savedRows));
            // A half cent may round down in binary.
            const bool agrees =
                withheld == expected.cents || (expected.tie && withheld == expected.cents - 1);
            if (!agrees) {
                ADD_FAILURE() << "year " << year << ", month " << month << ": withheld "
                              << exact::yuan(withheld) << " instead of "
                              << exact::yuan(expected.cents) << " (unrounded " << tax << ")";
                return;
            }
            if (random_() % 10 < savedInTen) {
                savedRows[month] = SavedRow{pay, withheld};
                const MonthTaxFigures f = figures(pay);
                savedMonths.push_back(savedMonth(month, f.grossPay, f.housingFund,
                                                 f.socialInsurance, f.specialDeduction,
                                                 exact::yuan(withheld)));
            }
        }
    }
}

}  // namespace
}  // namespace paylog
