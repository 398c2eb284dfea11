#include "log/log_grid.h"

#include "core/date_time.h"
#include "core/number_text.h"
#include "log/log_problem.h"
#include "log/log_record.h"
#include "log/opened_log.h"

namespace paylog {

namespace {

Text cellText(const LogRecord& record, LogField field) {
    switch (field) {
        case LogField::Date:
            return dateTimeToText(record.date);
        case LogField::G1:
            return intToText(record.g1);
        case LogField::G2:
            return intToText(record.g2);
        case LogField::G3:
            return intToText(record.g3);
        case LogField::PersonalLeave:
            return intToText(record.personalLeave);
        case LogField::SickLeave:
            return intToText(record.sickLeave);
        case LogField::Remark:
            return record.remark;
        case LogField::Weekday:
            return record.weekday;
        case LogField::NightShift:
            return intToText(record.nightShift);
        case LogField::Absence:
            break;
    }
    return intToText(record.absence);
}

}  // namespace

const std::array<Text, kGridColumnCount>& logGridTitles() {
    static const std::array<Text, kGridColumnCount> kTitles = {
        "日期"_gbk,     "G1时数"_gbk, "G2时数"_gbk, "G3时数"_gbk, "事假时数"_gbk,
        "病假时数"_gbk, "备注"_gbk,   "星期"_gbk,   "夜班"_gbk,   "旷工时数"_gbk,
    };
    return kTitles;
}

bool isShadedCell(std::size_t column, TextView text) {
    if (column >= fieldIndex(LogField::G1) && column <= fieldIndex(LogField::SickLeave)) {
        return textToInt(text) > 0;
    }
    if (column == fieldIndex(LogField::Remark)) return !text.empty();
    return false;
}

LogGrid loadLogGrid(RecordStore& store, TextView password) {
    LogGrid grid;
    const OpenedLog log(store, password, /*readOnly=*/true);
    if (!log.ok()) {
        grid.report = {log.result(), describeLogProblem(store, log.result())};
        return grid;
    }
    grid.rows.resize(static_cast<std::size_t>(store.recordCount()));
    for (GridRow& row : grid.rows) {
        const LogRecord record = readLogRecord(store);
        for (std::size_t c = 0; c < kGridColumnCount; ++c) {
            row[c].text = cellText(record, static_cast<LogField>(c));
            row[c].shaded = isShadedCell(c, row[c].text);
        }
        store.skipRecord();
    }
    return grid;
}

}  // namespace paylog
