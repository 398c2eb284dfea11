#include "exchange/log_export_table.h"

#include "exchange/log_csv_columns.h"

namespace paylog {
namespace {

ColumnKind kindOf(LogField field) {
    switch (field) {
        case LogField::Date:
            return ColumnKind::Date;
        case LogField::Remark:
        case LogField::Weekday:
            return ColumnKind::Words;
        default:
            return ColumnKind::Whole;
    }
}

ExportCell cellOf(const LogRecord& day, LogField field) {
    switch (field) {
        case LogField::Date:
            return day.date;
        case LogField::G1:
            return double(day.g1);
        case LogField::G2:
            return double(day.g2);
        case LogField::G3:
            return double(day.g3);
        case LogField::PersonalLeave:
            return double(day.personalLeave);
        case LogField::SickLeave:
            return double(day.sickLeave);
        case LogField::Remark:
            return day.remark;
        case LogField::Weekday:
            return day.weekday;
        case LogField::NightShift:
            return double(day.nightShift);
        case LogField::Absence:
            break;
    }
    return double(day.absence);
}

}  // namespace

const Text& logSheetName() { return "加班明细"_gbk; }

ExportTable logExportTable(const std::vector<LogRecord>& days, bool withTotals) {
    ExportTable table{
        .name = logSheetName(), .withTotals = withTotals, .totalsLabel = logCsvTotalsLabel()};
    for (const LogField field : kLogCsvColumns) {
        const ColumnKind kind = kindOf(field);
        table.columns.push_back({logCsvTitle(field), kind, kind == ColumnKind::Whole});
    }
    table.rows.reserve(days.size());
    for (const LogRecord& day : days) {
        std::vector<ExportCell>& row = table.rows.emplace_back();
        row.reserve(kLogCsvColumns.size());
        for (const LogField field : kLogCsvColumns) row.push_back(cellOf(day, field));
    }
    return table;
}

}  // namespace paylog
