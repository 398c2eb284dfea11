#pragma once
// The pay history as a sheet of a table: column titles and one row per saved
// month, for an export to write as CSV or as the .xlsx sheet "工资".

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "core/text.h"
#include "pay/saved_month.h"

namespace paylog {

// A whole number (year, month), an amount as the calculator computed it, or
// a text.
using SheetCell = std::variant<int32_t, double, Text>;

struct Sheet {
    Text name;
    std::vector<Text> columnTitles;
    std::vector<std::vector<SheetCell>> rows;  // each as long as the titles
};

// "工资": 年份, 月份, 应发工资, 住房公积金, 社保, 专项附加扣除, 个人所得税,
// 计税方法, 实发工资; a row per month in the order given (the history's
// year and month order).
Sheet payHistorySheet(std::span<const SavedMonth> months);

}  // namespace paylog
