#pragma once
// The 26 labels of the pay page that show the figures of a run: which figure,
// the label's form name, the text before the amount, and its column and row.

#include <QColor>
#include <QRect>
#include <array>
#include <vector>

#include "core/text.h"
#include "pay/pay.h"

namespace paylog {

// The page's three columns of figures, left to right: the pay, the hourly
// and day rates, and in 分组框2 the per-minute and per-second rates.
enum class FigureColumn { Pay, HourAndDay, Rates };
inline constexpr std::size_t kFigureColumnCount = 3;

struct PayFigureLabel {
    PayFigure figure;
    const char* label;   // form name
    const char* prefix;  // UTF-8; "每分种" and "每秒种" are the labels' own wording
    FigureColumn column;
    int row;                  // from the top of its column
    const char* initialText;  // until the first run; null: the label's own name
    QColor colour;
};

// In PayFigure order: the row of figure f is at index f.
const std::array<PayFigureLabel, kPayFigureCount>& payFigureLabels();

// Where the label sits: on the page (tab control coordinates), or inside
// 分组框2 for the rates, which take two lines each where one does not hold
// the value.
QRect figureRect(const PayFigureLabel& label);
inline bool inRatesGroup(const PayFigureLabel& label) {
    return label.column == FigureColumn::Rates;
}

// The prefix, the amount as the program writes numbers, then "元".
Text payFigureText(const PayFigureLabel& label, double value);

// The figures' texts as the page shows them, column by column, each from the
// top down.
using FigureColumns = std::array<std::vector<Text>, kFigureColumnCount>;
FigureColumns payFigureColumns(const PayResult& result);

}  // namespace paylog
