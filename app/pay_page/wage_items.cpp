#include "app/pay_page/wage_items.h"

#include "core/number_text.h"

namespace paylog {
namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// Pay page rows: the caption at x 19, 15 high (several are wider than first
// planned, so that the whole caption shows in the interface font); the box at
// x 152, 80 × 16, wide enough for the ten characters it takes (56 at first).
QRect captionAt(int y, int width) { return {19, y, width, 15}; }
QRect boxAt(int x, int y) { return {x, y, 80, 16}; }

constexpr FromLog kNotFromLog{};
constexpr FromLog hoursOf(EntryKind kind) { return {FromLog::Hours, kind}; }
constexpr FromLog kNightAllowanceFromLog{FromLog::NightAllowance};

}  // namespace

const std::array<WageItem, kWageItemCount>& wageItems() {
    using enum WageBoxKind;
    // Four import defaults ("0") differ from the form's: 技能津贴, 特殊岗位津贴,
    // 社保代扣 and 伙食费代扣.
    // clang-format off
    static const std::array<WageItem, kWageItemCount> kItems{{
        {kNormalWage, WagePage::Pay, "透明标签1", "正常工作时间工资(元)：", captionAt(40, 133),
         "编辑框正常工作时间工资", boxAt(153, 39), "1820", kRed, Number, EntrySelection::WholeText,
         "正常工作时间工资", "1820", kNotFromLog},
        {kPostAllowance, WagePage::Pay, "透明标签12", "考核岗位津贴(元)：", captionAt(72, 106),
         "编辑框考核岗位津贴", boxAt(152, 72), "200", kRed, Number, EntrySelection::WholeText,
         "考核岗位津贴", "200", kNotFromLog},
        {kPositionAllowance, WagePage::Pay, "透明标签13", "职务津贴(元)：", captionAt(104, 106),
         "编辑框职务津贴", boxAt(152, 104), "0", kRed, Number, EntrySelection::WholeText,
         "职务津贴", "0", kNotFromLog},
        {kRegionalAllowance, WagePage::Pay, "透明标签29", "地区津贴(元)：", captionAt(136, 106),
         "编辑框地区津贴", boxAt(152, 136), "0", kRed, Number, EntrySelection::WholeText,
         "地区津贴", "0", kNotFromLog},
        {kPersonalLeaveHours, WagePage::Pay, "透明标签30", "事假小时数(小时)：", captionAt(360, 106),
         "编辑框事假时数", boxAt(152, 360), "0", kBlack, Number, EntrySelection::WholeText,
         "事假小时数", "0", hoursOf(EntryKind::PersonalLeave)},
        {kSickLeaveHours, WagePage::Pay, "透明标签31", "病假小时数(小时)：", captionAt(392, 106),
         "编辑框病假时数", boxAt(152, 392), "0", kBlack, Number, EntrySelection::WholeText,
         "病假小时数", "0", hoursOf(EntryKind::SickLeave)},
        {kAbsenceHours, WagePage::Pay, "透明标签32", "旷工小时数(小时)：", captionAt(424, 106),
         "编辑框旷工时数", boxAt(152, 424), "0", kBlack, Number, EntrySelection::AsUsual,
         "旷工小时数", "0", hoursOf(EntryKind::Absence)},
        {kSocialInsurance, WagePage::Pay, "透明标签33", "社保代扣(元)：", captionAt(456, 106),
         "编辑框社保代扣", boxAt(152, 456), "175.6", kBlack, Number, EntrySelection::AsUsual,
         "社保代扣", "0", kNotFromLog},
        {kHousingFund, WagePage::Pay, "透明标签34", "住房公积金代扣(元)：", captionAt(488, 133),
         "编辑框住房公积金代扣", boxAt(152, 488), "0", kBlack, Number, EntrySelection::WholeText,
         "住房公积金代扣", "0", kNotFromLog},
        {kMeals, WagePage::Pay, "透明标签35", "伙食费代扣(元)：", captionAt(520, 106),
         "编辑框伙食费代扣", boxAt(152, 520), "400", kBlack, Number, EntrySelection::WholeText,
         "伙食费代扣", "0", kNotFromLog},
        {kLodging, WagePage::Pay, "透明标签36", "住宿费代扣(元)：", captionAt(552, 106),
         "编辑框住宿费代扣", boxAt(152, 552), "0", kBlack, Number, EntrySelection::WholeText,
         "住宿费代扣", "0", kNotFromLog},
        {kSkillAllowance, WagePage::Pay, "透明标签37", "技能津贴(元)：", captionAt(168, 106),
         "编辑框技能津贴", boxAt(152, 168), "300", kRed, Number, EntrySelection::WholeText,
         "技能津贴", "0", kNotFromLog},
        {kSpecialPostAllowance, WagePage::Pay, "透明标签39", "特殊岗位津贴(元)：", captionAt(232, 106),
         "编辑框特殊岗位津贴", boxAt(152, 232), "200", kBlack, Number, EntrySelection::WholeText,
         "特殊岗位津贴", "0", kNotFromLog},
        {kG1Hours, WagePage::Pay, "透明标签40", "G1加班小时数(小时)：", captionAt(264, 133),
         "编辑框1加班小时数", boxAt(152, 264), "0", kBlack, Number, EntrySelection::WholeText,
         "G1加班小时数", "0", hoursOf(EntryKind::G1)},
        {kG2Hours, WagePage::Pay, "透明标签41", "G2加班小时数(小时)：", captionAt(296, 133),
         "编辑框2加班小时数", boxAt(152, 296), "0", kBlack, Number, EntrySelection::WholeText,
         "G2加班小时数", "0", hoursOf(EntryKind::G2)},
        {kG3Hours, WagePage::Pay, "透明标签42", "G3加班小时数(小时)：", captionAt(328, 133),
         "编辑框3加班小时数", boxAt(152, 328), "0", kBlack, Number, EntrySelection::WholeText,
         "G3加班小时数", "0", hoursOf(EntryKind::G3)},
        {kOtherDeductions, WagePage::Pay, "透明标签5", "其它减项：", captionAt(584, 115),
         "编辑框其它减项", boxAt(152, 583), "0", kBlack, AnyText, EntrySelection::AsUsual,
         "其它减项", "0", kNotFromLog},
        {kOtherAdditions, WagePage::Pay, "透明标签6", "其它加项：", captionAt(616, 115),
         "编辑框其它加项", boxAt(152, 615), "0", kBlack, AnyText, EntrySelection::AsUsual,
         "其它加项", "0", kNotFromLog},
        // Not kept: the month totals fill the night-shift allowance, and the
        // two settings stay as the form gives them.
        {kNightAllowance, WagePage::Pay, "透明标签38", "夜班津贴(元)：", captionAt(200, 106),
         "编辑框夜班津贴", boxAt(152, 200), "0", kBlack, Number, EntrySelection::WholeText,
         nullptr, nullptr, kNightAllowanceFromLog},
        {kWorkingDays, WagePage::Settings, "透明标签3", "正常工作天数：", settingsCaptionAt(56),
         "编辑框正常工作天数", settingsBoxAt(56, 76), "21.75", kBlack, Setting, EntrySelection::AsUsual,
         nullptr, nullptr, kNotFromLog},
        {kSickLeaveFactor, WagePage::Settings, "透明标签4", "病假工资比例：", settingsCaptionAt(88),
         "编辑框病假工资比例", settingsBoxAt(88, 76), "0.7", kBlack, Setting, EntrySelection::AsUsual,
         nullptr, nullptr, kNotFromLog},
    }};
    // clang-format on
    return kItems;
}

Text logTotalText(const FromLog& figure, const EntrySums& sums) {
    if (figure.kind == FromLog::NightAllowance) return numberToText(nightShiftAllowance(sums));
    return hoursText(sums.hours[static_cast<std::size_t>(figure.hours)]);
}

}  // namespace paylog
