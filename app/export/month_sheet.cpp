#include "app/export/month_sheet.h"

#include <algorithm>

#include "app/pay_page/pay_figure_labels.h"
#include "app/settings_page/settings_controls.h"
#include "app/pay_page/wage_items.h"
#include "calendar/date_selection.h"
#include "core/number_text.h"
#include "log/log_csv_columns.h"

namespace paylog {
namespace {

// The pay page's columns: the label's place tells which, and its height
// the order within.
std::size_t columnOf(const PayFigureLabel& label) {
    if (label.inRatesGroup) return 2;
    return label.rect.x() < 400 ? 0 : 1;
}

std::array<std::vector<Text>, kSheetFigureColumns> figureColumns(const PayResult& result) {
    std::vector<const PayFigureLabel*> labels;
    for (const PayFigureLabel& label : payFigureLabels()) labels.push_back(&label);
    std::stable_sort(labels.begin(), labels.end(), [](const auto* a, const auto* b) {
        return std::pair(columnOf(*a), a->rect.y()) < std::pair(columnOf(*b), b->rect.y());
    });
    std::array<std::vector<Text>, kSheetFigureColumns> columns;
    for (const PayFigureLabel* label : labels)
        columns[columnOf(*label)].push_back(payFigureText(*label, result.figures[label->figure]));
    return columns;
}

EntrySums sumsOf(const std::vector<LogRecord>& days) {
    EntrySums sums;
    for (const LogRecord& day : days) sums.add(day);
    return sums;
}

SheetLine totalsLine(const EntrySums& sums) {
    SheetLine line;
    line[fieldIndex(LogField::Date)] = logCsvTotalsLabel();
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind)
        line[fieldIndex(hoursField(EntryKind(kind)))] = hoursText(sums.hours[kind]);
    line[fieldIndex(LogField::NightShift)] = hoursText(sums.nightShifts);
    return line;
}

std::vector<Text> calendarLines(DateTime firstDay, const EntrySums& sums) {
    const auto hours = [&](EntryKind kind) { return hoursText(sums.hours[std::size_t(kind)]); };
    const MonthLabelTexts texts =
        monthLabelTexts(firstDay, intToText(monthOf(firstDay)), hours(EntryKind::G1),
                        hours(EntryKind::G2), hours(EntryKind::G3));
    std::vector<Text> lines;
    lines.push_back(texts.holidays.empty() ? "本月没有法定节假日。"_gbk : texts.holidays);
    if (!texts.arrangement.empty()) lines.push_back(texts.arrangement);
    lines.push_back(joinTexts({texts.g1Limit, "；"_gbk, texts.g2Limit, "；"_gbk, texts.g3Limit,
                               "；"_gbk, texts.totalLimit}));
    lines.push_back(texts.overtimeSoFar);
    return lines;
}

}  // namespace

PayInputs withMonthTotals(PayInputs inputs, const std::vector<LogRecord>& days) {
    const EntrySums sums = sumsOf(days);
    for (const WageItem& item : wageItems())
        if (item.fromLog.kind != FromLog::Nothing)
            inputs[item.input] = logTotalText(item.fromLog, sums);
    return inputs;
}

MonthSheet monthSheet(int32_t year, int32_t month, const std::vector<LogRecord>& days,
                      const PayResult& pay) {
    const EntrySums sums = sumsOf(days);
    MonthSheet sheet;
    sheet.year = year;
    sheet.month = month;
    sheet.heading =
        joinTexts({intToText(year), "年"_gbk, intToText(month), "月 工资与加班记录"_gbk});
    sheet.taxRule = joinTexts({"个人所得税："_gbk, taxMethodName(pay.month.taxMethod)});
    sheet.taxNote = pay.assumedMonthsNote;
    sheet.figures = figureColumns(pay);
    for (std::size_t column = 0; column < kGridColumnCount; ++column)
        sheet.titles[column] = logGridTitles()[column];
    for (const LogRecord& day : days) {
        SheetLine& line = sheet.lines.emplace_back();
        for (std::size_t column = 0; column < kGridColumnCount; ++column)
            line[column] = gridCellText(day, column);
    }
    sheet.totals = totalsLine(sums);
    sheet.calendar = calendarLines(makeDateTime(year, month, 1), sums);
    sheet.basis =
        "工资按工资计算页现有的各项数额计算，加班、请假、旷工时数与夜班津贴取自本月的加班记录。"_gbk;
    return sheet;
}

}  // namespace paylog
