#include "pay/tax_tables.h"

#include "core/extended_precision.h"
#include "core/number_text.h"

namespace paylog {

const TaxBracket& bracketFor(double amount, std::span<const TaxBracket> table) {
    for (const TaxBracket& bracket : table) {
        if (!exceeds(amount, bracket.upTo)) return bracket;
    }
    return table.back();
}

double taxAtBracket(double amount, const TaxBracket& bracket) {
    const double atRate = stored(Wide{amount} * bracket.rate);
    return stored(Wide{atRate} - bracket.quickDeduction);
}

double taxByTable(double taxable, std::span<const TaxBracket> table) {
    return taxAtBracket(taxable, bracketFor(taxable, table));
}

const ExactTaxBracket& bracketFor(Money amount, std::span<const ExactTaxBracket> table,
                                  int32_t boundScale) {
    for (const ExactTaxBracket& bracket : table.first(table.size() - 1)) {
        if (!(amount > Money::ofYuan(bracket.upToYuan).times(boundScale))) return bracket;
    }
    return table.back();
}

Money taxAtBracket(Money amount, const ExactTaxBracket& bracket) {
    return amount.atPercent(bracket.percent) - Money::ofYuan(bracket.quickDeductionYuan);
}

Money taxByTable(Money taxable, std::span<const ExactTaxBracket> table) {
    return taxAtBracket(taxable, bracketFor(taxable, table));
}

}  // namespace paylog
