/*
 * Lists the 21 wage items and turns the log's month sums into the text that log-filled boxes and
 * inputs take. Each entry holds, in order: input, page, row, caption name, caption text, caption
 * width, box name, box nudge, initial text, colour, box kind, entry selection, settings key,
 * import default and log source. withMonthTotals and showMonthTotals in wage_boxes.cpp both go
 * through logTotalText. The pay computed from log totals and the boxes that show those totals
 * therefore always carry the same text.
 */
#include "app/pay_page/wage_items.h"

#include "core/number_text.h"

namespace paylog {
namespace {

// The colour is applied to both the caption and the box. Red marks 正常工作时间工资, the three allowances
// below it and 技能津贴.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

constexpr FromLog kNotFromLog{};
// An hours source names the entry kind whose summed hours logTotalText reads.
constexpr FromLog hoursOf(EntryKind kind) { return {FromLog::Hours, kind}; }
// The night-shift allowance needs no entry kind, because it is worked out from the whole of the
// sums.
constexpr FromLog kNightAllowanceFromLog{FromLog::NightAllowance};

}  // namespace

// The order of this table, not the row numbers, sets the settings file's key order. 技能津贴 has row 4
// but comes after 住宿费代扣, so it is the twelfth of the 18 kept keys. A null settings key keeps an
// item out of the file entirely. The page and row fields alone decide where each box shows.
const std::array<WageItem, kWageItemCount>& wageItems() {
    using enum WageBoxKind;
    // Four import defaults ("0") differ from the form's: 技能津贴, 特殊岗位津贴,
    // 社保代扣 and 伙食费代扣.
    // clang-format off
    static const std::array<WageItem, kWageItemCount> kItems{{
        {kNormalWage, WagePage::Pay, 0, "透明标签1", "正常工作时间工资(元)：", 133,
         "编辑框正常工作时间工资", QPoint(1, -1), "1820", kRed, Number, EntrySelection::WholeText,
         "正常工作时间工资", "1820", kNotFromLog},
        {kPostAllowance, WagePage::Pay, 1, "透明标签12", "考核岗位津贴(元)：", 106,
         "编辑框考核岗位津贴", QPoint(), "200", kRed, Number, EntrySelection::WholeText,
         "考核岗位津贴", "200", kNotFromLog},
        {kPositionAllowance, WagePage::Pay, 2, "透明标签13", "职务津贴(元)：", 106,
         "编辑框职务津贴", QPoint(), "0", kRed, Number, EntrySelection::WholeText,
         "职务津贴", "0", kNotFromLog},
        {kRegionalAllowance, WagePage::Pay, 3, "透明标签29", "地区津贴(元)：", 106,
         "编辑框地区津贴", QPoint(), "0", kRed, Number, EntrySelection::WholeText,
         "地区津贴", "0", kNotFromLog},
        {kPersonalLeaveHours, WagePage::Pay, 10, "透明标签30", "事假小时数(小时)：", 106,
         "编辑框事假时数", QPoint(), "0", kBlack, Number, EntrySelection::WholeText,
         "事假小时数", "0", hoursOf(EntryKind::PersonalLeave)},
        {kSickLeaveHours, WagePage::Pay, 11, "透明标签31", "病假小时数(小时)：", 106,
         "编辑框病假时数", QPoint(), "0", kBlack, Number, EntrySelection::WholeText,
         "病假小时数", "0", hoursOf(EntryKind::SickLeave)},
        {kAbsenceHours, WagePage::Pay, 12, "透明标签32", "旷工小时数(小时)：", 106,
         "编辑框旷工时数", QPoint(), "0", kBlack, Number, EntrySelection::AsUsual,
         "旷工小时数", "0", hoursOf(EntryKind::Absence)},
        {kSocialInsurance, WagePage::Pay, 13, "透明标签33", "社保代扣(元)：", 106,
         "编辑框社保代扣", QPoint(), "175.6", kBlack, Number, EntrySelection::AsUsual,
         "社保代扣", "0", kNotFromLog},
        {kHousingFund, WagePage::Pay, 14, "透明标签34", "住房公积金代扣(元)：", 133,
         "编辑框住房公积金代扣", QPoint(), "0", kBlack, Number, EntrySelection::WholeText,
         "住房公积金代扣", "0", kNotFromLog},
        {kMeals, WagePage::Pay, 15, "透明标签35", "伙食费代扣(元)：", 106,
         "编辑框伙食费代扣", QPoint(), "400", kBlack, Number, EntrySelection::WholeText,
         "伙食费代扣", "0", kNotFromLog},
        {kLodging, WagePage::Pay, 16, "透明标签36", "住宿费代扣(元)：", 106,
         "编辑框住宿费代扣", QPoint(), "0", kBlack, Number, EntrySelection::WholeText,
         "住宿费代扣", "0", kNotFromLog},
        {kSkillAllowance, WagePage::Pay, 4, "透明标签37", "技能津贴(元)：", 106,
         "编辑框技能津贴", QPoint(), "300", kRed, Number, EntrySelection::WholeText,
         "技能津贴", "0", kNotFromLog},
        {kSpecialPostAllowance, WagePage::Pay, 6, "透明标签39", "特殊岗位津贴(元)：", 106,
         "编辑框特殊岗位津贴", QPoint(), "200", kBlack, Number, EntrySelection::WholeText,
         "特殊岗位津贴", "0", kNotFromLog},
        {kG1Hours, WagePage::Pay, 7, "透明标签40", "G1加班小时数(小时)：", 133,
         "编辑框1加班小时数", QPoint(), "0", kBlack, Number, EntrySelection::WholeText,
         "G1加班小时数", "0", hoursOf(EntryKind::G1)},
        {kG2Hours, WagePage::Pay, 8, "透明标签41", "G2加班小时数(小时)：", 133,
         "编辑框2加班小时数", QPoint(), "0", kBlack, Number, EntrySelection::WholeText,
         "G2加班小时数", "0", hoursOf(EntryKind::G2)},
        {kG3Hours, WagePage::Pay, 9, "透明标签42", "G3加班小时数(小时)：", 133,
         "编辑框3加班小时数", QPoint(), "0", kBlack, Number, EntrySelection::WholeText,
         "G3加班小时数", "0", hoursOf(EntryKind::G3)},
        {kOtherDeductions, WagePage::Pay, 17, "透明标签5", "其它减项：", 115,
         "编辑框其它减项", QPoint(0, -1), "0", kBlack, AnyText, EntrySelection::AsUsual,
         "其它减项", "0", kNotFromLog},
        {kOtherAdditions, WagePage::Pay, 18, "透明标签6", "其它加项：", 115,
         "编辑框其它加项", QPoint(0, -1), "0", kBlack, AnyText, EntrySelection::AsUsual,
         "其它加项", "0", kNotFromLog},
        // Not kept: the month totals fill the night-shift allowance, and the
        // two settings stay as the form gives them.
        {kNightAllowance, WagePage::Pay, 5, "透明标签38", "夜班津贴(元)：", 106,
         "编辑框夜班津贴", QPoint(), "0", kBlack, Number, EntrySelection::WholeText,
         nullptr, nullptr, kNightAllowanceFromLog},
        {kWorkingDays, WagePage::Settings, 0, "透明标签3", "正常工作天数：", 136,
         "编辑框正常工作天数", QPoint(), "21.75", kBlack, Setting, EntrySelection::AsUsual,
         nullptr, nullptr, kNotFromLog},
        {kSickLeaveFactor, WagePage::Settings, 1, "透明标签4", "病假工资比例：", 136,
         "编辑框病假工资比例", QPoint(), "0.7", kBlack, Setting, EntrySelection::AsUsual,
         nullptr, nullptr, kNotFromLog},
    }};
    // clang-format on
    return kItems;
}

// The inputs are copied, and only the seven log-filled items are overwritten: the three leave
// kinds, G1 to G3 hours and the night-shift allowance. Every other input keeps the text passed in.
PayInputs withMonthTotals(PayInputs inputs, const EntrySums& sums) {
    for (const WageItem& item : wageItems())
        if (item.fromLog.kind != FromLog::Nothing)
            inputs[item.input] = logTotalText(item.fromLog, sums);
    return inputs;
}

Text logTotalText(const FromLog& figure, const EntrySums& sums) {
    // The night-shift allowance is computed from the sums and written as a plain number, not as
    // hours.
    if (figure.kind == FromLog::NightAllowance) return numberToText(nightShiftAllowance(sums));
    // The entry kind is cast to an index into sums.hours, so EntryKind values must match that
    // array's positions.
    return hoursText(sums.hours[static_cast<std::size_t>(figure.hours)]);
}

}  // namespace paylog
