#pragma once
// The 26 labels of the pay page that show the figures of a run: which figure,
// the label's form name, the text before the amount, and where it sits.

#include <QColor>
#include <QRect>
#include <array>

#include "core/text.h"
#include "pay/pay.h"

namespace paylog {

struct PayFigureLabel {
    PayFigure figure;
    const char* label;        // form name
    const char* prefix;       // UTF-8; "每分种" and "每秒种" are the labels' own wording
    QRect rect;               // on the page (tab control coordinates), or in 分组框2
    bool inRatesGroup;        // the six per-minute and per-second rates
    const char* initialText;  // until the first run; null: the label's own name
    QColor colour;
    bool wraps;  // two lines where one does not hold the value
};

// In PayFigure order.
const std::array<PayFigureLabel, kPayFigureCount>& payFigureLabels();

// The prefix, the amount as the program writes numbers, then "元".
Text payFigureText(const PayFigureLabel& label, double value);

}  // namespace paylog
