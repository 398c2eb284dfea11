#pragma once
// The tax rules as the window names them: in the settings page's choice, on
// the printed month and, in short, beside the pay page's tax.

#include "core/text.h"
#include "pay/tax_method.h"

namespace paylog {

// A choice of tax rule as the settings page offers it: "按所选月份适用的税法".
const Text& taxChoiceName(TaxMethodChoice method);

// A tax rule as the month's sheet names it: "2011年版（起征点3500元）".
const Text& taxMethodName(TaxMethod method);

// A tax rule in short, as the pay page shows it beside the tax:
// "（2019累计预扣）".
const Text& taxMethodTag(TaxMethod method);

}  // namespace paylog
