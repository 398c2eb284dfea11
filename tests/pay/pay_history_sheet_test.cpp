#include "pay/pay_history_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/text.h"

namespace paylog {
namespace {

std::vector<std::string> texts(const std::vector<Text>& row) {
    std::vector<std::string> out;
    for (const Text& t : row) out.push_back(utf8(t));
    return out;
}

std::vector<std::string> cellTexts(const std::vector<SheetCell>& row) {
    std::vector<std::string> out;
    for (const SheetCell& cell : row) {
        if (const auto* whole = std::get_if<int32_t>(&cell))
            out.push_back(utf8(intToText(*whole)));
        else if (const auto* amount = std::get_if<double>(&cell))
            out.push_back(utf8(numberToText(*amount)));
        else
            out.push_back(utf8(std::get<Text>(cell)));
    }
    return out;
}

TEST(PayHistorySheet, OneRowPerMonthUnderItsTitles) {
    const std::vector<SavedMonth> months = {
        {.year = 2013,
         .month = 6,
         .grossPay = 5113.216,
         .housingFund = 120,
         .socialInsurance = 175.6,
         .taxWithheld = 39.53,
         .taxMethod = TaxMethod::Table2011,
         .netPay = 4378.086},
        {.year = 2024,
         .month = 12,
         .grossPay = 9261.148,
         .socialInsurance = 462,
         .specialDeduction = 1000,
         .taxWithheld = 75.15,
         .taxMethod = TaxMethod::CumulativeWithholding2019,
         .netPay = 8139.998},
    };
    const Sheet sheet = payHistorySheet(months);
    EXPECT_EQ(utf8(sheet.name), "工资");
    EXPECT_EQ(texts(sheet.columnTitles),
              (std::vector<std::string>{"年份", "月份", "应发工资", "住房公积金", "社保",
                                        "专项附加扣除", "个人所得税", "计税方法", "实发工资"}));
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(cellTexts(sheet.rows[0]),
              (std::vector<std::string>{"2013", "6", "5113.216", "120", "175.6", "0", "39.53",
                                        "2011年版", "4378.086"}));
    EXPECT_EQ(cellTexts(sheet.rows[1]),
              (std::vector<std::string>{"2024", "12", "9261.148", "0", "462", "1000", "75.15",
                                        "2019年起累计预扣法", "8139.998"}));
    // Numbers stay numbers for a spreadsheet, the amounts to the last bit.
    EXPECT_EQ(std::get<int32_t>(sheet.rows[1][0]), 2024);
    EXPECT_EQ(std::get<double>(sheet.rows[0][2]), 5113.216);
}

TEST(PayHistorySheet, NoMonthsIsTitlesAlone) {
    const Sheet sheet = payHistorySheet({});
    EXPECT_EQ(sheet.columnTitles.size(), 9u);
    EXPECT_TRUE(sheet.rows.empty());
}

}  // namespace
}  // namespace paylog
