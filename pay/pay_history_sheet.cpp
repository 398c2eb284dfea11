#include "pay/pay_history_sheet.h"


namespace paylog {
namespace {

Text ruleName(TaxMethod method) {
    switch (method) {
        case TaxMethod::CumulativeWithholding2019:
            return "2019年起累计预扣法"_gbk;
        case TaxMethod::Table2018:
            return "2018年10月起月度税率表"_gbk;
        case TaxMethod::Table2011:
            break;
    }
    return "2011年版"_gbk;
}

}  // namespace

Sheet payHistorySheet(std::span<const SavedMonth> months) {
    Sheet sheet{"工资"_gbk,
                {"年份"_gbk, "月份"_gbk, "应发工资"_gbk, "住房公积金"_gbk, "社保"_gbk,
                 "专项附加扣除"_gbk, "个人所得税"_gbk, "计税方法"_gbk, "实发工资"_gbk},
                {}};
    sheet.rows.reserve(months.size());
    for (const SavedMonth& m : months) {
        sheet.rows.push_back({m.year, m.month, m.grossPay, m.housingFund, m.socialInsurance,
                              m.specialDeduction, m.taxWithheld, ruleName(m.taxMethod), m.netPay});
    }
    return sheet;
}

}  // namespace paylog
