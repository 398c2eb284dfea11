// Seeds of logs as the program leaves them (and their database images),
// other logs to merge, and CSV files of the log.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/text.h"
#include "exchange/log_csv.h"
#include "fuzz/log_fuzz_input.h"
#include "fuzz/seed_corpus.h"
#include "log/log_record.h"
#include "log/overtime_log.h"
#include "log/pay_history.h"
#include "log/record_day.h"
#include "log/store/log_file.h"
#include "log/store/record_store.h"

namespace paylog::seeds {

namespace fs = std::filesystem;

namespace {

void recordDays(RecordStore& store, TextView password) {
    struct Day {
        int32_t month, day;
        std::optional<EntryKind> kind;
        const char* comboText;  // UTF-8; a remark longer than 20 bytes is cut
        bool night;
    };
    const Day days[] = {
        {6, 3, EntryKind::G1, "2", true},
        {6, 8, EntryKind::G2, "10", false},
        {6, 12, EntryKind::G3, "8", false},
        {6, 13, EntryKind::PersonalLeave, "4", false},
        {6, 14, EntryKind::SickLeave, "8", false},
        {6, 17, EntryKind::Absence, "2", false},
        {6, 18, EntryKind::G1, "早班", true},
        {6, 23, std::nullopt, "休息", false},
        {6, 24, EntryKind::G1, "补班", false},
        {7, 1, EntryKind::G1, "a调休半天，加班费另算", true},
    };
    for (const Day& d : days) {
        const DayEntry entry{makeDateTime(2013, d.month, d.day), d.kind, gbk(d.comboText), d.night};
        check(recordDay(store, password, entry).status == RecordDayStatus::Added,
              "cannot record a day");
    }
}

// A log as the program leaves it, and its database image.
struct MadeLog {
    std::string file;
    std::string image;
};

// Two months of pay, one of each tax rule, with amounts to the cent.
void savePayMonths(RecordStore& store, TextView password) {
    const SavedMonth months[] = {
        {.year = 2013,
         .month = 5,
         .grossPay = 5113.216,
         .housingFund = 120,
         .socialInsurance = 175.6,
         .taxWithheld = 39.53,
         .netPay = 4378.086},
        {.year = 2024,
         .month = 12,
         .grossPay = 20000,
         .socialInsurance = 1000,
         .specialDeduction = 1500,
         .taxWithheld = 1100,
         .taxMethod = TaxMethod::CumulativeWithholding2019,
         .netPay = 17900},
    };
    for (const SavedMonth& month : months)
        check(savePayMonth(store, password, month).status == SaveMonthStatus::Saved,
              "cannot save a month of pay");
}

MadeLog makeLog(TextView password, bool withRecords, bool withPayHistory = false) {
    const TemporaryFolder dir;
    RecordStore store(dir.path(), KdfLimits::forTests());
    check(createLog(store), "cannot create the log");
    if (!password.empty()) {
        check(store.openTable(logTableName(), ""), "cannot open the log");
        check(store.setTablePassword(password), "cannot protect the log");
        store.closeTable();
    }
    if (withRecords) recordDays(store, password);
    if (withPayHistory) savePayMonths(store, password);
    MadeLog made;
    made.file = readBytes(store.tablePath(logTableName()));
    const DecodedLog decoded = decodeLogFile(made.file, password);
    check(decoded.result, "cannot read the log back");
    made.image = decoded.image;
    return made;
}

// A log with the log's fields whose days no entry could make: a date far
// beyond any calendar, hours beyond a day, a night flag of 7, three kinds of
// hours on a day and a weekday "星期八".
std::string makeCraftedLog() {
    const TemporaryFolder dir;
    RecordStore store(dir.path(), KdfLimits::forTests());
    check(createLog(store), "cannot create the crafted log");
    check(store.openTable(logTableName(), ""), "cannot open the crafted log");
    const auto day = [](DateTime date) {
        LogRecord r;
        r.date = date;
        r.weekday = weekdayName(weekdayOf(date));
        return r;
    };
    std::vector<LogRecord> crafted(5, day(makeDateTime(2013, 6, 10)));
    crafted[0].date = 1e15;
    crafted[1].g1 = std::numeric_limits<int32_t>::max();
    crafted[2].g2 = 2, crafted[2].nightShift = 7;
    crafted[3].g1 = 1, crafted[3].g2 = 2, crafted[3].g3 = 3;
    crafted[4].weekday = "星期八"_gbk;
    for (std::size_t i = 1; i < crafted.size(); ++i) crafted[i].date += static_cast<double>(i);
    for (const LogRecord& r : crafted)
        check(store.addRecord(logRecordValues(r)), "cannot add a crafted record");
    store.closeTable();
    return readBytes(store.tablePath(logTableName()));
}

// A table of every field kind at its limits, through the same store.
MadeLog makeOddTable() {
    const TemporaryFolder dir;
    RecordStore store(dir.path(), KdfLimits::forTests());
    const std::vector<FieldInfo> fields = {
        {Text("When"), FieldKind::Date},
        {Text("n"), FieldKind::Integer},
        {"长备注"_gbk, FieldKind::GbkText, 1024},
        {Text("Aa"), FieldKind::GbkText, 1},
    };
    check(store.createTable("odd", fields), "cannot create the odd table");
    check(store.openTable("odd", ""), "cannot open the odd table");
    const std::vector<std::vector<std::optional<FieldValue>>> records = {
        {kMinDateTime, std::numeric_limits<int32_t>::min(), Text::ofBytes(std::string(1024, '\xB0')), Text("x")},
        {kMaxDateTime + 0.999988, std::numeric_limits<int32_t>::max(), "备注"_gbk, Text()},
        {-1.25, int32_t{-1}},
        {},
    };
    for (const auto& r : records) check(store.addRecord(r), "cannot add a record");
    store.closeTable();
    MadeLog made;
    made.file = readBytes(store.tablePath("odd"));
    made.image = decodeLogFile(made.file, "").image;
    return made;
}

}  // namespace

void writeLogs(const fs::path& root) {
    const Corpus corpus(root, "log_file_fuzz");
    const auto asFile = [](const std::string& bytes) { return std::string(1, '\0') + bytes; };
    const auto asImage = [](const std::string& image, bool sealed, bool withSecondTable = false) {
        const char mode = static_cast<char>(kImageInputBit | (sealed ? kSealedInputBit : 0) |
                                            (withSecondTable ? kSecondTableInputBit : 0));
        return std::string(1, mode) + image;
    };
    const Text& password = fuzzLogPassword();
    const MadeLog empty = makeLog("", false);
    const MadeLog emptyProtected = makeLog(password, false);
    const MadeLog records = makeLog("", true);
    const MadeLog recordsProtected = makeLog(password, true);
    const MadeLog otherPassword = makeLog("别的密码"_gbk, true);
    const MadeLog odd = makeOddTable();
    const MadeLog payHistory = makeLog(password, true, /*withPayHistory=*/true);

    corpus.add("file-empty-log", asFile(empty.file));
    corpus.add("file-empty-protected-log", asFile(emptyProtected.file));
    corpus.add("file-log-with-records", asFile(records.file));
    corpus.add("file-protected-log-with-records", asFile(recordsProtected.file));
    corpus.add("file-log-of-another-password", asFile(otherPassword.file));
    corpus.add("file-odd-fields", asFile(odd.file));
    corpus.add("file-log-with-pay-history", asFile(payHistory.file));
    corpus.add("file-foreign", asFile("SQLite format 3"));
    corpus.add("file-cut-short", asFile(records.file.substr(0, 100)));

    corpus.add("image-empty-log", asImage(empty.image, false));
    corpus.add("image-log-with-records", asImage(records.image, false));
    corpus.add("image-log-with-records-sealed", asImage(records.image, true));
    corpus.add("image-odd-fields", asImage(odd.image, false));
    corpus.add("image-log-with-pay-history", asImage(payHistory.image, false, true));
    corpus.add("image-log-with-pay-history-sealed", asImage(payHistory.image, true, true));

    // Other logs to merge into log_merge_fuzz's own: days and months of it
    // the same and otherwise, either side taken (bit 3), and a crafted log.
    const Corpus merges(root, "log_merge_fuzz");
    const auto takingTheirs = [](std::string input) {
        input[0] = static_cast<char>(input[0] | 8);
        return input;
    };
    merges.add("file-log-with-records", asFile(records.file));
    merges.add("file-log-with-records-taking-theirs", takingTheirs(asFile(records.file)));
    merges.add("file-protected-log-with-pay-history", asFile(payHistory.file));
    merges.add("file-protected-log-with-pay-history-taking-theirs",
               takingTheirs(asFile(payHistory.file)));
    merges.add("file-foreign", asFile("SQLite format 3"));
    merges.add("file-crafted-records", asFile(makeCraftedLog()));
    merges.add("image-log-with-records-sealed", asImage(records.image, true));
    merges.add("image-log-with-pay-history-taking-theirs",
               takingTheirs(asImage(payHistory.image, false, true)));
    merges.add("image-odd-fields", asImage(odd.image, false));
}

// The log's days as the export writes them: every kind of entry, remarks a
// spreadsheet would take for formulas and remarks that need quoting; the
// same file as other programs save it; a bad file; and days to export.
void writeLogCsvFiles(const fs::path& root) {
    const Corpus corpus(root, "log_csv_fuzz");
    std::vector<LogRecord> days;
    const char* const remarks[] = {"=1+1", "+cmd|' /C calc'!A0", "@SUM(1)", "-", "'=x",
                                   "\t休息", "早班,\"调\"", "两行\r\n备注", "休息"};
    for (int i = 0; i < 9; ++i) {
        LogRecord day;
        day.date = makeDateTime(2024, 10, i + 1);
        day.weekday = weekdayName(weekdayOf(day.date));
        day.remark = gbk(remarks[i]);
        days.push_back(day);
    }
    for (int kind = 0; kind < 6; ++kind) {
        LogRecord day;
        day.date = makeDateTime(2024, 11, kind + 1);
        day.weekday = weekdayName(weekdayOf(day.date));
        day.hoursOf(EntryKind(kind)) = kind == 5 ? -2 : 8;
        day.nightShift = kind < 3 ? 1 : 0;
        days.push_back(day);
    }
    const auto asFile = [](std::string_view bytes) { return std::string(1, '\0') + std::string(bytes); };
    const std::string exported = logCsvText(days, true);
    corpus.add("file-exported-with-totals", asFile(exported));
    std::string crOnly;
    for (const char c : exported)
        if (c != '\n') crOnly += c;
    corpus.add("file-cr-line-ends", asFile(crOnly));
    corpus.add("file-saved-as-gbk", asFile(gbk(exported.substr(3)).bytes()));
    corpus.add("file-bad-rows",
               asFile("日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\n"
                      "2024-02-30,2,0,0,0,0,,,0,0\n2024-10-05,30,0,0,0,0,,,7,0\n"
                      "2024-10-06,0,0,0,0,0,\"未闭合\n"));
    // Days as log_csv_fuzz takes them: offset, kind, hours, night, remark.
    std::string records(1, '\1');
    const auto addDay = [&records](uint16_t offset, uint8_t kind, int8_t hours, std::string_view remark) {
        records += static_cast<char>(offset & 0xFF);
        records += static_cast<char>(offset >> 8);
        records += static_cast<char>(kind);
        records += static_cast<char>(hours);
        records += '\1';
        records += static_cast<char>(remark.size());
        records += remark;
    };
    addDay(9000, 0, 2, "");
    addDay(9001, 6, 0, "=HYPERLINK(\"//e.x\")");
    addDay(9002, 6, 0, gbk("'+休息").bytes());
    addDay(9003, 5, -3, "");
    corpus.add("days-with-formula-remarks", records);
}

}  // namespace paylog::seeds
