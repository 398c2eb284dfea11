#include "log/log_csv.h"

#include <charconv>
#include <optional>

#include "core/iso_date.h"
#include "core/number_text.h"
#include "log/csv_text.h"
#include "log/log_csv_columns.h"
#include "log/log_export_table.h"

namespace paylog {
namespace {

// As the log's fields hold them.
constexpr std::size_t kRemarkBytes = 20;

// “text” in GBK; the text is UTF-8 from the file.
Text quotedField(std::string_view utf8Text) { return joinTexts({"“"_gbk, gbk(utf8Text), "”"_gbk}); }

// An empty field counts as 0, as a spreadsheet may leave zeros out.
std::optional<int32_t> wholeNumber(std::string_view field) {
    if (field.empty()) return 0;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

bool isWeekdayName(TextView text) {
    for (int32_t weekday = 1; weekday <= 7; ++weekday)
        if (weekdayName(weekday) == text) return true;
    return false;
}

class LineReader {
  public:
    // The day of a line, or why not.
    std::optional<LogRecord> read(const std::vector<std::string>& fields) {
        if (fields.size() != kLogCsvColumns.size()) {
            return fail(
                joinTexts({"应有"_gbk, intToText(int32_t(kLogCsvColumns.size())),
                           "栏，这一行有"_gbk, intToText(int32_t(fields.size())), "栏"_gbk}));
        }
        LogRecord day;
        for (std::size_t column = 0; column < fields.size(); ++column)
            if (!take(day, kLogCsvColumns[column], fields[column])) return std::nullopt;
        return day;
    }

    const Text& problem() const { return problem_; }

  private:
    bool take(LogRecord& day, LogField field, const std::string& value) {
        switch (field) {
            case LogField::Date: {
                const std::optional<DateTime> date = readIsoDate(value);
                if (!date)
                    return failed(joinTexts({"日期"_gbk, quotedField(value), "不是有效日期"_gbk}));
                day.date = *date;
                return true;
            }
            case LogField::Remark:
                return words(value, kRemarkBytes, day.remark);
            case LogField::Weekday:
                if (!words(value, kRemarkBytes, day.weekday)) return false;
                if (!isWeekdayName(day.weekday))
                    return failed(
                        joinTexts({"星期"_gbk, quotedField(value), "不是星期日到星期六"_gbk}));
                return true;
            default:
                break;
        }
        const std::optional<int32_t> number = wholeNumber(value);
        if (!number) {
            return failed(joinTexts({logCsvTitle(field), quotedField(value), "不是整数"_gbk}));
        }
        switch (field) {
            case LogField::G1:
                day.g1 = *number;
                break;
            case LogField::G2:
                day.g2 = *number;
                break;
            case LogField::G3:
                day.g3 = *number;
                break;
            case LogField::PersonalLeave:
                day.personalLeave = *number;
                break;
            case LogField::SickLeave:
                day.sickLeave = *number;
                break;
            case LogField::NightShift:
                day.nightShift = *number;
                break;
            default:
                day.absence = *number;
                break;
        }
        return true;
    }

    // The log keeps GBK: a character GBK lacks would come back as '?'.
    bool words(const std::string& value, std::size_t maxBytes, Text& into) {
        into = gbk(value);
        if (utf8(into) != value)
            return failed(joinTexts({quotedField(value), "含有GBK编码中没有的字"_gbk}));
        if (into.size() > maxBytes) {
            return failed(joinTexts({quotedField(value), "超过"_gbk, intToText(int32_t(maxBytes)),
                                     "字节（一个汉字占两个字节）"_gbk}));
        }
        return true;
    }

    std::optional<LogRecord> fail(const Text& problem) {
        problem_ = problem;
        return std::nullopt;
    }
    bool failed(const Text& problem) {
        problem_ = problem;
        return false;
    }

    Text problem_;
};

bool isTitleLine(const std::vector<std::string>& fields) {
    if (fields.size() != kLogCsvColumns.size()) return false;
    for (std::size_t column = 0; column < fields.size(); ++column)
        if (fields[column] != utf8(logCsvTitle(kLogCsvColumns[column]))) return false;
    return true;
}

Text titleLine() {
    Text line;
    for (const LogField field : kLogCsvColumns) {
        if (!line.empty()) line += ",";
        line += logCsvTitle(field);
    }
    return line;
}

}  // namespace

std::string logCsvText(const std::vector<LogRecord>& days, bool withTotals) {
    return csvText(logExportTable(days, withTotals));
}

LogCsvReading readLogCsv(std::string_view bytes) {
    LogCsvReading reading;
    CsvReading csv = readCsv(bytes);
    if (!csv.ok()) {
        reading.line = csv.line;
        reading.problem = std::move(csv.problem);
        return reading;
    }
    if (csv.lines.empty() || !isTitleLine(csv.lines.front())) {
        reading.line = csv.lines.empty() ? 1 : csv.lineNumbers.front();
        reading.problem = joinTexts({"第一行应是标题："_gbk, titleLine()});
        return reading;
    }
    LineReader reader;
    for (std::size_t i = 1; i < csv.lines.size(); ++i) {
        const std::vector<std::string>& fields = csv.lines[i];
        if (!fields.empty() && fields.front() == utf8(logCsvTotalsLabel())) continue;
        std::optional<LogRecord> day = reader.read(fields);
        if (!day) {
            reading.days.clear();
            reading.line = csv.lineNumbers[i];
            reading.problem = reader.problem();
            return reading;
        }
        reading.days.push_back(std::move(*day));
    }
    return reading;
}

}  // namespace paylog
