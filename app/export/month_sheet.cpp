#include "app/export/month_sheet.h"

#include "app/kit/tax_method_names.h"
#include "calendar/date_selection.h"
#include "core/number_text.h"
#include "exchange/log_csv_columns.h"

namespace paylog {
namespace {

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

EntrySums sumsOf(const std::vector<LogRecord>& days) {
    EntrySums sums;
    for (const LogRecord& day : days) sums.add(day);
    return sums;
}

MonthSheet monthSheet(int32_t year, int32_t month, const std::vector<LogRecord>& days,
                      const EntrySums& sums, const SheetPay& pay) {
    MonthSheet sheet;
    sheet.year = year;
    sheet.month = month;
    sheet.heading =
        joinTexts({intToText(year), "年"_gbk, intToText(month), "月 工资与加班记录"_gbk});
    sheet.taxRule = joinTexts({"个人所得税："_gbk, taxMethodName(pay.result.month.taxMethod)});
    sheet.taxNote = pay.result.assumedMonthsNote;
    sheet.figures = pay.figures;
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
