#pragma once
// A month on paper, composed before it is drawn: the pay figures as the pay
// page writes them with the tax rule named, the month's days as the grid
// shows them with a totals line, and the month's holidays and limits.

#include <array>
#include <cstdint>
#include <vector>

#include "core/text.h"
#include "log/log_grid.h"
#include "log/log_record.h"
#include "log/month_totals.h"
#include "pay/pay.h"

namespace paylog {

// The figures in the pay page's three columns: the pay, the hourly and day
// rates, the per-minute and per-second rates.
inline constexpr std::size_t kSheetFigureColumns = 3;

using SheetLine = std::array<Text, kGridColumnCount>;

struct MonthSheet {
    int32_t year = 0, month = 0;
    Text heading;  // "2024年10月 工资与加班记录"
    Text taxRule;  // "个人所得税：2011年版（起征点3500元）"
    Text taxNote;  // which months the cumulative method assumed, or empty
    std::array<std::vector<Text>, kSheetFigureColumns> figures;  // top to bottom
    SheetLine titles;                                            // the grid's
    std::vector<SheetLine> lines;  // the month's days in the order given
    SheetLine totals;              // "合计" and the sums
    std::vector<Text> calendar;    // holidays, swapped working days, limits
    Text basis;                    // where the figures come from
};

// A month's pay as the pay page computes and shows it: the result, and its
// figures' texts column by column, each from the top down.
struct SheetPay {
    PayResult result;
    std::array<std::vector<Text>, kSheetFigureColumns> figures;
};

// The sums of a month's records, as the grid's totals row and the pay page
// add them up.
EntrySums sumsOf(const std::vector<LogRecord>& days);

// The month's sheet: `days` are the month's records, `sums` their sums and
// `pay` the month's pay from those sums.
MonthSheet monthSheet(int32_t year, int32_t month, const std::vector<LogRecord>& days,
                      const EntrySums& sums, const SheetPay& pay);

}  // namespace paylog
