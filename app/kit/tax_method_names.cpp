/*
 * Maps each tax-rule choice and each tax rule to a fixed GBK display text, either the long name or
 * the short tag; the 2019 and 2011 choices reuse the rule's own long name.
 */
#include "app/kit/tax_method_names.h"

namespace paylog {

const Text& taxChoiceName(TaxMethodChoice method) {
    switch (method) {
        case TaxMethodChoice::LawInForce:
            return "按所选月份适用的税法"_gbk;
        case TaxMethodChoice::CumulativeWithholding2019:
            return taxMethodName(TaxMethod::CumulativeWithholding2019);
        // Table2011 breaks out to the shared return below, which also answers any value that no
        // case lists.
        case TaxMethodChoice::Table2011:
            break;
    }
    return taxMethodName(TaxMethod::Table2011);
}

const Text& taxMethodName(TaxMethod method) {
    switch (method) {
        case TaxMethod::CumulativeWithholding2019:
            return "2019年起累计预扣法（起征点5000元）"_gbk;
        case TaxMethod::Table2018:
            return "2018年10月起月度税率表（起征点5000元）"_gbk;
        case TaxMethod::Table2011:
            break;
    }
    return "2011年版（起征点3500元）"_gbk;
}

const Text& taxMethodTag(TaxMethod method) {
    switch (method) {
        case TaxMethod::CumulativeWithholding2019:
            return "（2019累计预扣）"_gbk;
        case TaxMethod::Table2018:
            return "（2018税率表）"_gbk;
        case TaxMethod::Table2011:
            break;
    }
    return "（2011税率表）"_gbk;
}

}  // namespace paylog
