#include "log/log_record_rules.h"

#include <cmath>

#include "core/number_text.h"
#include "log/log_grid.h"
#include "log/overtime_log.h"

namespace paylog {
namespace {

constexpr int32_t kFirstYear = 1000;
constexpr int32_t kLastYear = 9999;

const Text& titleOf(LogField field) { return logGridTitles()[fieldIndex(field)]; }

Text quotedNumber(int32_t value) { return joinTexts({"“"_gbk, intToText(value), "”"_gbk}); }

bool isWholeDayInRange(DateTime date) {
    return std::isfinite(date) && date == std::floor(date) &&
           date >= makeDateTime(kFirstYear, 1, 1) && date <= makeDateTime(kLastYear, 12, 31);
}

std::optional<Text> remarkProblem(const Text& remark) {
    const Text& kRemark = "备注"_gbk;
    const Text& kNoGbk = "含有GBK编码中没有的字符，无法保存"_gbk;
    const Text& kNul = "含有空字符（NUL），无法保存"_gbk;
    const Text& kTooLong = "超过"_gbk;
    const Text& kBytes = "字节（"_gbk;
    const Text& kCharacters = "个汉字）"_gbk;
    // Every character must come back as the same bytes, so that an export
    // reads back to the remark stored.
    const Text where = joinTexts({kRemark, quotedExcerpt(utf8(remark))});
    const std::optional<std::string> readable = utf8Exactly(remark);
    if (!readable || gbkExactly(*readable) != remark) return joinTexts({where, kNoGbk});
    if (remark.find('\0') != Text::npos) return joinTexts({where, kNul});
    const int32_t maxBytes = logFields()[fieldIndex(LogField::Remark)].maxLength;
    if (textLength(remark) > maxBytes)
        return joinTexts({where, kTooLong, intToText(maxBytes), kBytes, intToText(maxBytes / 2),
                          kCharacters});
    return std::nullopt;
}

}  // namespace

std::optional<Text> logRecordProblem(const LogRecord& record) {
    const Text& kNotADay = "日期不是1000年到9999年之间的某一天"_gbk;
    const Text& kBeyond = "超出一天的范围（-24到24小时）"_gbk;
    const Text& kZeroOrOne = "应为0或1"_gbk;
    const Text& kNotTheDays = "与日期不符（那天是"_gbk;
    const Text& kClose = "）"_gbk;
    const Text& kOneEntry = "一天只能有一种记录（一种小时数或一条备注），这一行有多种"_gbk;

    if (!isWholeDayInRange(record.date)) return kNotADay;
    int32_t entries = record.remark.empty() ? 0 : 1;
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind) {
        const int32_t hours = record.hoursOf(EntryKind(kind));
        if (hours < -kMaxDayHours || hours > kMaxDayHours)
            return joinTexts({titleOf(hoursField(EntryKind(kind))), quotedNumber(hours), kBeyond});
        entries += hours != 0 ? 1 : 0;
    }
    if (record.nightShift != 0 && record.nightShift != 1)
        return joinTexts(
            {titleOf(LogField::NightShift), quotedNumber(record.nightShift), kZeroOrOne});
    if (std::optional<Text> problem = remarkProblem(record.remark)) return problem;
    const Text weekday = weekdayName(weekdayOf(record.date));
    if (record.weekday != weekday)
        return joinTexts({titleOf(LogField::Weekday), quotedExcerpt(utf8(record.weekday)),
                          kNotTheDays, weekday, kClose});
    if (entries > 1) return kOneEntry;
    return std::nullopt;
}

std::optional<Text> firstRefusedRecord(const std::vector<LogRecord>& records) {
    const Text& kWrong = "的记录有误："_gbk;
    const Text& kMore = "（另有"_gbk;
    const Text& kMoreEnd = "条记录也有误）"_gbk;
    std::optional<Text> first;
    int32_t more = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::optional<Text> problem = logRecordProblem(records[i]);
        if (!problem) continue;
        if (first) {
            ++more;
            continue;
        }
        const Text name =
            isWholeDayInRange(records[i].date)
                ? dateTimeToText(records[i].date)
                : joinTexts({"第"_gbk, intToText(static_cast<int32_t>(i + 1)), "条记录"_gbk});
        first = joinTexts({name, kWrong, *problem});
    }
    if (first && more > 0) *first = joinTexts({*first, kMore, intToText(more), kMoreEnd});
    return first;
}

}  // namespace paylog
