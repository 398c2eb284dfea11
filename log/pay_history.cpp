/*
 * Keeps a log's saved pay months, and each year's first month with the employer, as rows of one
 * nine-field table that the record store holds as its second table, converting between SavedMonth
 * or FirstMonth and Record. Reads go through rowsOf, which treats an absent table as empty and a
 * table whose fields differ from payHistoryFields as unknown. Writes go through historyToChange:
 * they edit a copy of the rows, keep them in year and month order with insertInOrder, and give the
 * whole table back to setSecondTable in one save. planPayMonths and mergedPayHistory set another
 * log's months against these and build a merged table without touching the store.
 */
#include "log/pay_history.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "core/number_text.h"
#include "log/log_problem.h"
#include "log/opened_log.h"
#include "pay/money.h"

namespace paylog {
namespace {

// Positions of the fields in a row.
enum PayHistoryField : size_t {
    // Each enumerator is the index of its Record field, in the same order as payHistoryFields and
    // both rowOf overloads; kPayHistoryFieldCount is nine.
    kYear,
    kMonth,
    kGrossPay,
    kHousingFund,
    kSocialInsurance,
    kSpecialDeduction,
    kTaxWithheld,
    kTaxRule,
    kNetPay,
    kPayHistoryFieldCount
};

// The rule is stored as the year it came into force, so that a row keeps its
// meaning whatever the program's own numbering. Programs before the 2018
// rule leave its rows out.
constexpr int32_t kRule2011 = 2011;
constexpr int32_t kRule2018 = 2018;
constexpr int32_t kRule2019 = 2019;

// Only the 2019 and 2018 methods get their own codes; Table2011, reached through its case and on
// past the switch, is stored as 2011.
int32_t ruleCode(TaxMethod method) {
    switch (method) {
        case TaxMethod::CumulativeWithholding2019:
            return kRule2019;
        case TaxMethod::Table2018:
            return kRule2018;
        case TaxMethod::Table2011:
            break;
    }
    return kRule2011;
}

// The inverse of ruleCode; any other code, kNoRule among them, gives nothing, which is how
// monthOfRow skips first-month rows and rows of rules this program does not know.
std::optional<TaxMethod> ruleOfCode(int32_t code) {
    if (code == kRule2011) return TaxMethod::Table2011;
    if (code == kRule2018) return TaxMethod::Table2018;
    if (code == kRule2019) return TaxMethod::CumulativeWithholding2019;
    return std::nullopt;
}

// A year whose work began after January keeps that month in a row of its
// own: 月 holds minus the month and 计税方法 no rule, so that no program,
// this one or an earlier, takes the row for a month's pay or finds it when
// it looks for a month's row; every amount is 0.
constexpr int32_t kNoRule = 0;

// The month goes in negated: a first month of March 2024 becomes (2024, -3, zero amounts, rule 0),
// whose key sorts after (2023, 12) and before (2024, 1), so insertInOrder puts it ahead of that
// year's months.
Record rowOf(const FirstMonth& first) {
    return {first.year, -first.month, Real{}, Real{}, Real{}, Real{}, Real{}, kNoRule, Real{}};
}

// Accepts only rule 0 with a stored month from -12 to -1, so a pay row with its positive month is
// never read as a first month; a stored -5 gives month 5.
std::optional<FirstMonth> firstMonthOfRow(const Record& row) {
    const int32_t stored = std::get<int32_t>(row[kMonth]);
    if (std::get<int32_t>(row[kTaxRule]) != kNoRule || stored < -12 || stored > -1)
        return std::nullopt;
    return FirstMonth{std::get<int32_t>(row[kYear]), -stored};
}

// A table counts as a pay history only with the same number of fields, each matching in order by
// sameFieldName and by kind; the std::get reads in monthOfRow and firstMonthOfRow rely on the
// kinds this check confirms.
bool isPayHistory(const TableData& table) {
    const std::vector<FieldInfo>& expected = payHistoryFields();
    if (table.fields.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!sameFieldName(table.fields[i].name, expected[i].name) ||
            table.fields[i].kind != expected[i].kind)
            return false;
    }
    return true;
}

// The values must follow PayHistoryField order, and the method is stored as its rule year through
// ruleCode.
Record rowOf(const SavedMonth& m) {
    return {m.year,
            m.month,
            Real{m.grossPay},
            Real{m.housingFund},
            Real{m.socialInsurance},
            Real{m.specialDeduction},
            Real{m.taxWithheld},
            ruleCode(m.taxMethod),
            Real{m.netPay}};
}

// The row of a pay history table (its values fit its fields, as the store
// guarantees); nothing for a row of no month or of an unknown rule.
std::optional<SavedMonth> monthOfRow(const Record& row) {
    const auto whole = [&row](PayHistoryField f) { return std::get<int32_t>(row[f]); };
    const auto amount = [&row](PayHistoryField f) { return std::get<Real>(row[f]).value; };
    const std::optional<TaxMethod> rule = ruleOfCode(whole(kTaxRule));
    // Rows with a month outside 1..12, the negative months of first-month rows among them, are
    // skipped as well as rows of an unknown rule.
    if (!rule || whole(kMonth) < 1 || whole(kMonth) > 12) return std::nullopt;
    return SavedMonth{.year = whole(kYear),
                      .month = whole(kMonth),
                      .grossPay = amount(kGrossPay),
                      .housingFund = amount(kHousingFund),
                      .socialInsurance = amount(kSocialInsurance),
                      .specialDeduction = amount(kSpecialDeduction),
                      .taxWithheld = amount(kTaxWithheld),
                      .taxMethod = *rule,
                      .netPay = amount(kNetPay)};
}

// The (year, month) key for ordering and lookup; first-month rows carry a negative month, so they
// never share a key with a pay month.
std::tuple<int32_t, int32_t> keyOfRow(const Record& row) {
    return {std::get<int32_t>(row[kYear]), std::get<int32_t>(row[kMonth])};
}

// Every amount one the tax year can count exactly (which the file can hold
// too), of a month of the year.
bool isSavable(const SavedMonth& m) {
    // Each amount must pass Money::ofShown(...).isAmount(); the year is not checked here, and
    // firstRefusedMonth checks it separately.
    const auto isAmount = [](double v) { return Money::ofShown(v).isAmount(); };
    return m.month >= 1 && m.month <= 12 && isAmount(m.grossPay) && isAmount(m.housingFund) &&
           isAmount(m.socialInsurance) && isAmount(m.specialDeduction) && isAmount(m.taxWithheld) &&
           isAmount(m.netPay);
}

// The amount as numberToText writes it, followed by 元.
Text yuan(double amount) { return joinTexts({numberToText(amount), "元"_gbk}); }

// Every figure as the file holds it.
bool sameFigures(const SavedMonth& a, const SavedMonth& b) { return rowOf(a) == rowOf(b); }

// In year and month order, so that the file reads as the year does.
void insertInOrder(std::vector<Record>& rows, Record row) {
    // Inserts before the first row with a greater key, so a row whose key equals existing ones
    // goes after them; a new (2024, 4) among (2024, 3) and (2024, 5) lands between the two.
    const std::tuple<int32_t, int32_t> key = keyOfRow(row);
    const auto later = std::find_if(rows.begin(), rows.end(),
                                    [&key](const Record& r) { return keyOfRow(r) > key; });
    rows.insert(later, std::move(row));
}

// The rows of the open log's pay history that `read` makes something of:
// none when the file has no history, nothing when its second table is not a
// pay history this program knows.
template <class Row, class Read>
std::optional<std::vector<Row>> rowsOf(const RecordStore& store, Read read) {
    // A file without a second table gives an empty list, while an unknown table gives nothing, so
    // that callers can refuse to go on.
    const TableData* table = store.secondTable();
    if (!table) return std::vector<Row>{};
    if (!isPayHistory(*table)) return std::nullopt;
    std::vector<Row> rows;
    for (const Record& row : table->records)
        if (std::optional<Row> found = read(row)) rows.push_back(*found);
    return rows;
}

// The open log's pay history to change, or a new one; nothing when its
// second table is not a pay history this program knows, which stays as it
// is.
std::optional<TableData> historyToChange(const RecordStore& store) {
    // Returns a copy, so the store changes only when the caller hands the edited copy to
    // setSecondTable; a missing table starts as the pay history fields with no rows.
    const TableData* kept = store.secondTable();
    if (!kept) return TableData{payHistoryFields(), {}};
    if (!isPayHistory(*kept)) return std::nullopt;
    return *kept;
}

// Reported as NewerFormat by every path in this file that meets an unknown second table.
StoreResult unknownHistory() {
    return {StoreStatus::NewerFormat, "the pay history is of an unknown kind"};
}

const Text& unknownHistoryWords() {
    return "加班记录文件中的工资记录格式无法识别（可能由更新版本的程序写入）"_gbk;
}

SaveMonthResult notSaved(SaveMonthStatus status, const StoreResult& store, const Text& message) {
    return {status, {store, message}};
}

}  // namespace

// Used both for the month being saved and, in savePayMonth's question, for the month already
// stored.
Text savedMonthFigures(const SavedMonth& m) {
    return joinTexts({"应发工资"_gbk, yuan(m.grossPay), "，个人所得税"_gbk, yuan(m.taxWithheld),
                      "，实发工资"_gbk, yuan(m.netPay)});
}

// Built once on first use; its order must match PayHistoryField and rowOf.
const std::vector<FieldInfo>& payHistoryFields() {
    static const std::vector<FieldInfo> kFields = {
        {"年"_gbk, FieldKind::Integer},    {"月"_gbk, FieldKind::Integer},
        {"应发工资"_gbk, FieldKind::Real}, {"住房公积金"_gbk, FieldKind::Real},
        {"社保"_gbk, FieldKind::Real},     {"专项附加扣除"_gbk, FieldKind::Real},
        {"个税"_gbk, FieldKind::Real},     {"计税方法"_gbk, FieldKind::Integer},
        {"实发工资"_gbk, FieldKind::Real},
    };
    return kFields;
}

Text yearMonthText(int32_t year, int32_t month) {
    return joinTexts({intToText(year), "年"_gbk, intToText(month), "月"_gbk});
}


// Months are checked in the given order and only the first failing one is named; an empty list
// gives nothing.
std::optional<Text> firstRefusedMonth(const std::vector<SavedMonth>& months) {
    constexpr int32_t kFirstYear = 1000;
    constexpr int32_t kLastYear = 9999;
    for (const SavedMonth& m : months) {
        if (m.year >= kFirstYear && m.year <= kLastYear && isSavable(m)) continue;
        return joinTexts({yearMonthText(m.year, m.month), "的工资有误"_gbk});
    }
    return std::nullopt;
}

// Two plans match when their same counts agree and both lists have equal lengths and equal figures
// element by element, as sameFigures compares them through their rows.
bool PayMonthsPlan::sameAs(const PayMonthsPlan& other) const {
    const auto sameMonths = [](const std::vector<SavedMonth>& a, const std::vector<SavedMonth>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameFigures);
    };
    const auto sameConflict = [](const MonthConflict& a, const MonthConflict& b) {
        return sameFigures(a.ours, b.ours) && sameFigures(a.theirs, b.theirs);
    };
    return same == other.same && sameMonths(added, other.added) &&
           std::equal(conflicts.begin(), conflicts.end(), other.conflicts.begin(),
                      other.conflicts.end(), sameConflict);
}

// ourMonths keeps the first of duplicate months through try_emplace, while operator[] lets a later
// duplicate in theirs overwrite an earlier one. Walking theirMonths in map order gives added and
// conflicts in year and month order. Say ours has 2024/5 with figures A, and theirs has 2024/5
// with B plus 2024/6: then 2024/6 is added, 2024/5 becomes the conflict {A, B}, and same stays 0.
// Months found only in ours do not enter the plan.
PayMonthsPlan planPayMonths(const std::vector<SavedMonth>& ours,
                            const std::vector<SavedMonth>& theirs) {
    using Key = std::tuple<int32_t, int32_t>;
    const auto keyOf = [](const SavedMonth& m) { return Key{m.year, m.month}; };
    std::map<Key, const SavedMonth*> ourMonths, theirMonths;
    for (const SavedMonth& m : ours) ourMonths.try_emplace(keyOf(m), &m);
    for (const SavedMonth& m : theirs) theirMonths[keyOf(m)] = &m;
    PayMonthsPlan plan;
    for (const auto& [key, month] : theirMonths) {
        const auto found = ourMonths.find(key);
        if (found == ourMonths.end()) {
            plan.added.push_back(*month);
        } else if (sameFigures(*found->second, *month)) {
            ++plan.same;
        } else {
            plan.conflicts.push_back({*found->second, *month});
        }
    }
    return plan;
}

TableData mergedPayHistory(const TableData* kept, const PayMonthsPlan& plan,
                           const std::vector<bool>& takeTheirs) {
    // Starts from a copy of kept, or from an empty pay history when kept is null.
    TableData table = kept ? *kept : TableData{payHistoryFields(), {}};
    std::vector<Record>& rows = table.records;
    for (std::size_t i = 0; i < plan.conflicts.size(); ++i) {
        // Conflicts beyond the end of takeTheirs are treated as false and keep ours.
        if (i >= takeTheirs.size() || !takeTheirs[i]) continue;
        const SavedMonth& theirs = plan.conflicts[i].theirs;
        const std::tuple<int32_t, int32_t> key{theirs.year, theirs.month};
        // Every row with the conflict's key is overwritten, so all duplicate rows of that month
        // take the brought figures.
        for (Record& row : rows)
            if (keyOfRow(row) == key) row = rowOf(theirs);
    }
    // Added months are placed last, each in key order by insertInOrder.
    for (const SavedMonth& month : plan.added) insertInOrder(rows, rowOf(month));
    return table;
}

std::optional<std::vector<SavedMonth>> savedMonthsOf(const RecordStore& store) {
    std::optional<std::vector<SavedMonth>> months = rowsOf<SavedMonth>(store, monthOfRow);
    // Stable, so that of two rows of one month the later stays the later.
    if (months)
        std::stable_sort(months->begin(), months->end(),
                         [](const SavedMonth& a, const SavedMonth& b) {
                             return std::tie(a.year, a.month) < std::tie(b.year, b.month);
                         });
    return months;
}

std::optional<std::vector<FirstMonth>> firstMonthsOf(const RecordStore& store) {
    return rowsOf<FirstMonth>(store, firstMonthOfRow);
}

PayHistory loadPayHistory(RecordStore& store, TextView password) {
    // Opened read-only; a failed open is described by describeLogProblem and both lists come back
    // empty.
    const OpenedLog log(store, password, /*readOnly=*/true);
    if (!log.ok()) return {{log.result(), describeLogProblem(store, log.result())}, {}, {}};
    std::optional<std::vector<SavedMonth>> months = savedMonthsOf(store);
    std::optional<std::vector<FirstMonth>> firstMonths = firstMonthsOf(store);
    // If either read finds the second table unknown, neither list is returned.
    if (!months || !firstMonths)
        return {{unknownHistory(), joinTexts({unknownHistoryWords(), "。"_gbk})}, {}, {}};
    return {{}, std::move(*months), std::move(*firstMonths)};
}

SaveMonthResult savePayMonth(RecordStore& store, TextView password, const SavedMonth& month,
                             ExistingMonth existing) {
    const Text& kSaved = "的工资已保存。"_gbk;
    const Text& kReplaced = "的工资已替换为本次计算的结果。"_gbk;
    const Text& kExists = "的工资已经保存过"_gbk;
    const Text& kReplaceQuestion = "。是否替换为本次计算的结果（"_gbk;
    const Text& kQuestionEnd = "）？"_gbk;
    const Text& kNotSaved = "的工资未能保存。"_gbk;
    const Text& kNotAnAmount = "的工资中有无法计算的数额（请检查正常工作天数等输入），未保存。"_gbk;
    const Text& kLeftAlone = "，已保持原样。"_gbk;
    const Text named = yearMonthText(month.year, month.month);
    // Checked before the log is opened, so a month with a figure that is no amount, or a month
    // outside 1..12, never opens or writes the file.
    if (!isSavable(month))
        return notSaved(SaveMonthStatus::NotAnAmount, {StoreStatus::BadArgument, "not an amount"},
                        joinTexts({named, kNotAnAmount}));
    const OpenedLog log(store, password);
    if (!log.ok())
        return notSaved(SaveMonthStatus::LogUnavailable, log.result(),
                        joinTexts({named, kNotSaved, describeLogProblem(store, log.result())}));

    // An unknown second table is left as it is and the save fails.
    std::optional<TableData> table = historyToChange(store);
    if (!table)
        return notSaved(SaveMonthStatus::Failed, unknownHistory(),
                        joinTexts({named, kNotSaved, unknownHistoryWords(), kLeftAlone}));
    std::vector<Record>& rows = table->records;
    const std::tuple<int32_t, int32_t> key{month.year, month.month};
    // Only pay-month rows can match, since first-month rows carry negative months; the first
    // matching row is the one that is replaced.
    const auto same = std::find_if(rows.begin(), rows.end(),
                                   [&key](const Record& row) { return keyOfRow(row) == key; });
    const bool replacing = same != rows.end();
    // With Ask, an existing month returns a question and writes nothing; the stored figures appear
    // only when monthOfRow can read that row, and are left out otherwise.
    if (replacing && existing == ExistingMonth::Ask) {
        const std::optional<SavedMonth> saved = monthOfRow(*same);
        const Text savedFigures =
            saved ? joinTexts({"（"_gbk, savedMonthFigures(*saved), "）"_gbk}) : Text();
        return {SaveMonthStatus::Exists,
                {{},
                 joinTexts({named, kExists, savedFigures, kReplaceQuestion, savedMonthFigures(month),
                            kQuestionEnd})}};
    }
    if (replacing) {
        *same = rowOf(month);
    } else {
        insertInOrder(rows, rowOf(month));
    }
    // The whole edited table goes back in one setSecondTable call; a failure reports Failed with
    // the store's reason.
    if (const StoreResult saved = store.setSecondTable(std::move(*table)); !saved)
        return notSaved(SaveMonthStatus::Failed, saved,
                        joinTexts({named, kNotSaved, describeLogProblem(store, saved)}));
    if (replacing) return {SaveMonthStatus::Replaced, {{}, joinTexts({named, kReplaced})}};
    return {SaveMonthStatus::Saved, {{}, joinTexts({named, kSaved})}};
}

LogReport saveFirstMonth(RecordStore& store, TextView password, FirstMonth first) {
    // Every error path reports with this same prefix; success returns an empty report.
    const Text named = joinTexts({intToText(first.year), "年的入职月份未能保存。"_gbk});
    // A month outside 1..12 is refused before the log is opened.
    if (first.month < 1 || first.month > 12)
        return {{StoreStatus::BadArgument, "no month of the year"}, named};
    const OpenedLog log(store, password);
    if (!log.ok())
        return {log.result(), joinTexts({named, describeLogProblem(store, log.result())})};
    std::optional<TableData> table = historyToChange(store);
    if (!table)
        return {unknownHistory(), joinTexts({named, unknownHistoryWords(), "，已保持原样。"_gbk})};
    // Nothing is written when the year's first month, as firstMonthOfYear gives it from the kept
    // first-month rows, already equals the requested one.
    if (firstMonthOfYear(first.year, firstMonthsOf(store).value_or(std::vector<FirstMonth>{})) ==
        first.month)
        return {};  // as kept: nothing to write
    // Removes every first-month row of that year, duplicates included, so that at most one row for
    // the year remains after the insert.
    std::erase_if(table->records, [&first](const Record& row) {
        const std::optional<FirstMonth> kept = firstMonthOfRow(row);
        return kept && kept->year == first.year;
    });
    // January, the default, needs no row.
    if (first.month != 1) insertInOrder(table->records, rowOf(first));
    if (const StoreResult saved = store.setSecondTable(std::move(*table)); !saved)
        return {saved, joinTexts({named, describeLogProblem(store, saved)})};
    return {};
}

// Only failures to open or save the log are errors; NotAnAmount is a warning, and the other
// statuses are information.
ReportSeverity severityOf(SaveMonthStatus status) {
    switch (status) {
        case SaveMonthStatus::Saved:
        case SaveMonthStatus::Replaced:
        case SaveMonthStatus::Exists:
            return ReportSeverity::Information;
        case SaveMonthStatus::NotAnAmount:
            return ReportSeverity::Warning;
        case SaveMonthStatus::Failed:
        case SaveMonthStatus::LogUnavailable:
            break;
    }
    return ReportSeverity::Error;
}

}  // namespace paylog
