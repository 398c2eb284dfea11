// Writes the seed corpora of the fuzz targets: settings files and logs as the
// program's own writers make them, texts that users type and the examples the
// number and date rules are known by, and the bit patterns of awkward
// doubles. Run from the fuzz build:
//     build-fuzz/fuzz/make_seed_corpus fuzz/corpus
// Each target's folder is emptied and written afresh. Logs carry a fresh salt
// and nonce, so their bytes differ from run to run.

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/date_time.h"
#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "fuzz/log_fuzz_input.h"
#include "log/log_csv.h"
#include "log/log_record.h"
#include "log/overtime_log.h"
#include "log/pay_history.h"
#include "log/record_day.h"
#include "log/store/log_file.h"
#include "log/store/record_store.h"
#include "settings/settings_file.h"

namespace paylog {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "make_seed_corpus: %s\n", what.c_str());
    std::exit(1);
}

void check(bool ok, const std::string& what) {
    if (!ok) fail(what);
}

void check(const StoreResult& r, const std::string& what) {
    if (!r) fail(what + ": " + r.detail);
}

std::string readBytes(const fs::path& file) {
    const ReadResult read = readFile(file, kMaxLogFileBytes);
    check(read.ok(), "cannot read " + file.string());
    return read.bytes;
}

class Corpus {
  public:
    Corpus(const fs::path& root, std::string_view target) : folder_(root / target) {
        std::error_code error;
        fs::remove_all(folder_, error);
        fs::create_directories(folder_, error);
        check(!error, "cannot make " + folder_.string());
    }
    void add(std::string_view name, std::string_view bytes) const {
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        check(out.good(), "cannot write " + (folder_ / name).string());
    }

  private:
    fs::path folder_;
};

// A folder that goes away with the generator.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "paylog-seeds-XXXXXX").string();
        check(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

struct NamedText {
    const char* name;
    const char* utf8;  // written as GBK
};

void addTexts(const Corpus& corpus, std::initializer_list<NamedText> texts) {
    for (const NamedText& t : texts) corpus.add(t.name, gbk(t.utf8).bytes());
}

void writeNumberTexts(const fs::path& root) {
    // Typed amounts, the reading rules' examples and the range's edges.
    addTexts(Corpus(root, "text_to_number_fuzz"),
             {{"amount", "1820"},
              {"leading-blank", " 175.6"},
              {"unit-after-number", "21.75天"},
              {"full-width-digits", "１８２０"},
              {"full-width-sign-and-point", "－１２．５"},
              {"empty", ""},
              {"letters", "abc"},
              {"thousands-comma", "1,820"},
              {"point-first", ".5"},
              {"point-last", "5."},
              {"negative", "-3"},
              {"exponent-e", "1e3"},
              {"exponent-d", "1D-3"},
              {"exponent-without-digits", "1e"},
              {"white-space-kinds", "\t\n\v\f\r 8"},
              {"largest-double", "1.7976931348623157e308"},
              {"overflow", "-1e400"},
              {"underflow", "1e-400"},
              {"smallest-subnormal", "4.9406564584124654e-324"},
              {"long-digits", "123456789012345678901234567890.123456789012345678901"},
              {"shown-non-finite", "-1.#IND"},
              {"hex-is-not-read", "0x1p3"},
              {"trailing-lead-byte", "12\x81"}});
    addTexts(Corpus(root, "text_to_int_fuzz"), {{"ten", "10"},
                                                {"remark", "早班"},
                                                {"fraction", "2.5"},
                                                {"leading-blank", " 8"},
                                                {"plus", "+7"},
                                                {"minus", "-3"},
                                                {"full-width-digit", "８"},
                                                {"largest", "2147483647"},
                                                {"wraps", "2147483648"},
                                                {"wraps-negative", "-4294967297"},
                                                {"many-digits", "99999999999999999999999"},
                                                {"exponent-not-read", "1e3"},
                                                {"empty", ""}});
}

void writeDateTexts(const fs::path& root) {
    addTexts(Corpus(root, "text_to_date_time_fuzz"),
             {{"slashes", "2013/6/23"},
              {"chinese-separators", "2013年6月23日"},
              {"full-width-digits", "２０１３年６月２３日"},
              {"full-width-hyphens", "２０１３－０６－２３"},
              {"leap-day", "2012/2/29"},
              {"no-leap-day", "2013/2/29"},
              {"digits-only", "20130623"},
              {"date-and-time", "2013-06-23 08:30"},
              {"chinese-time", "2013年6月23日8时30分"},
              {"seconds", "2013/6/23 8:30:15"},
              {"text-after-second-mark", "2013年6月23日8时30分15秒左右"},
              {"earliest", "100/1/1"},
              {"latest", "9999/12/31 23:59:59"},
              {"missing-day", "2013/6"},
              {"two-digit-year", "13/6/23"},
              {"hour-24", "2013/6/23 24:00"},
              {"text-after-day", "2013/6/23abc"},
              {"time-only", "14时5分9秒"},
              {"empty", ""}});
}

std::string numberInput(double v, int32_t places, int32_t n) {
    std::string bytes(16, '\0');
    const auto bits = std::bit_cast<uint64_t>(v);
    std::memcpy(bytes.data(), &bits, 8);
    std::memcpy(bytes.data() + 8, &places, 4);
    std::memcpy(bytes.data() + 12, &n, 4);
    return bytes;
}

void writeNumbers(const fs::path& root) {
    using L = std::numeric_limits<double>;
    const Corpus corpus(root, "number_to_text_fuzz");
    struct Seed {
        const char* name;
        double v;
        int32_t places;
        int32_t n;
    };
    const Seed seeds[] = {
        {"wage", 2520, 2, 2520},
        {"rate-third", static_cast<double>(1.0L / 3), 2, -3},
        {"rounds-up-at-half", 2.675, 2, 0},
        {"negative-half", -2.5, 0, -1},
        {"tens-place", 1234.5, -1, 10},
        {"thirteen-nines", 9.99999999999999, 13, 99},
        {"exponent-form", 1e15, -15, 1000000000},
        {"small", 0.00001234, 8, 1},
        {"negative-zero", -0.0, 0, 0},
        {"smallest-subnormal", L::denorm_min(), 400, std::numeric_limits<int32_t>::min()},
        {"largest", L::max(), -308, std::numeric_limits<int32_t>::max()},
        {"infinity", L::infinity(), 2, 0},
        {"minus-infinity", -L::infinity(), 2, 0},
        {"undefined", undefinedNumber(), 0, 0},
        {"quiet-nan", L::quiet_NaN(), 0, 0},
        {"signalling-nan", L::signaling_NaN(), 0, 0},
        {"int-edge", 2147483647.5, 0, -2147483647},
        {"huge-places", 1.5, 2147483647, 0},
    };
    for (const Seed& s : seeds) corpus.add(s.name, numberInput(s.v, s.places, s.n));
}

void writeSettingsFiles(const fs::path& root) {
    const Corpus corpus(root, "ini_file_fuzz");
    const TemporaryFolder dir;
    const fs::path file = settingsFilePath(dir.path());

    // The form's values on a first shutdown, under the keys the window keeps.
    const std::pair<const char*, const char*> items[] = {
        {"正常工作时间工资", "1820"},
        {"考核岗位津贴", "200"},
        {"职务津贴", "0"},
        {"地区津贴", "0"},
        {"事假小时数", "0"},
        {"病假小时数", "0"},
        {"旷工小时数", "0"},
        {"社保代扣", "175.6"},
        {"住房公积金代扣", "0"},
        {"伙食费代扣", "400"},
        {"住宿费代扣", "0"},
        {"技能津贴", "300"},
        {"特殊岗位津贴", "200"},
        {"G1加班小时数", "0"},
        {"G2加班小时数", "0"},
        {"G3加班小时数", "0"},
        {"其它减项", "0"},
        {"其它加项", "0"},
    };
    SettingsToSave form;
    for (const auto& [key, value] : items) form.wageItems.push_back({gbk(key), gbk(value)});
    check(saveSettings(dir.path(), form).ok(), "cannot save the settings");
    corpus.add("settings-first-shutdown.ini", readBytes(file));

    // A month's figures, the night shift, the 2019 tax and values that need
    // quotes or hold GBK text.
    SettingsToSave month = form;
    month.wageItems[0].value = Text("3000");
    month.wageItems[4].value = Text();
    month.wageItems[13].value = Text("36.5");
    month.wageItems[16].value = Text(" 12 ");
    month.wageItems[17].value = "五十"_gbk;
    month.nightShift = true;
    month.tax = {TaxMethodChoice::CumulativeWithholding2019, Text("1500")};
    check(saveSettings(dir.path(), month).ok(), "cannot save the settings");
    corpus.add("settings-night-shift-2019.ini", readBytes(file));

    // A hand-edited file with CRLF endings, comments, a second section and a
    // duplicate key, after the program has written into it.
    std::error_code ignored;
    fs::remove(file, ignored);
    check(saveFile(file,
                   "; 手工编辑\r\n[其它]\r\na=1\r\n[工资总项目]\r\n 职务津贴 = 50 \r\n"
                   "职务津贴=60\r\n# 注释\r\n[其它]\r\nb=\"2\"\r\nno equals here\r\n"
                   "[未闭合\r\n最后一行=没有换行"_gbk.bytes())
              .ok,
          "cannot write the hand-edited settings");
    check(saveSettings(dir.path(), month).ok(), "cannot save the settings");
    corpus.add("settings-hand-edited-crlf.ini", readBytes(file));

    // Requests that set one key of their own: "section\0key\0value\0file".
    const auto request = [](std::string_view section, std::string_view key, std::string_view value,
                            std::string_view file) {
        const std::string_view nul("\0", 1);
        return std::string(section).append(nul).append(key).append(nul).append(value).append(nul).append(
            file);
    };
    corpus.add("request-new-section", request("S", "k", "v", "[T]\nk=1\n"));
    corpus.add("request-replace-quoted", request("s", "K", " a ", "[S]\nk=\"x\"\nj=2"));
    corpus.add("request-gbk-names", request("工资总项目"_gbk.bytes(), "夜班"_gbk.bytes(),
                                            "白班"_gbk.bytes(),
                                            "[工资总项目]\r\n夜班=夜班\r\n"_gbk.bytes()));
    corpus.add("request-gbk-second-bytes",
               request("\x81]", "\x81\x41", "\x81\x61", "[\x81]]\n\x81\x61=1\n"));
    corpus.add("request-refused-key", request("S", "[k", "v", "[S]\n"));
    corpus.add("request-refused-value", request("S", "k", "a\nb", "[S]\nk=1\n"));
    corpus.add("request-missing-file", request("S", "k", "\"q\"", ""));
}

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

// Arrangement files as users write them: good ones, with a byte order mark
// and CR LF, and one with each kind of bad line.
void writeArrangementFiles(const fs::path& root) {
    const Corpus corpus(root, "arrangement_file_fuzz");
    corpus.add("good-2027", "date,kind,holiday\n2027-02-05,休息,春节\n2027-02-20,上班,春节\n");
    corpus.add("good-bom-crlf-slashes",
               "\xEF\xBB\xBF日期,类别,节日\r\n\r\n2027/10/1,休息,国庆节\r\n2027/9/26,上班,国庆节");
    corpus.add("bad-every-rule",
               "2027-02-30,休息,春节\n2027-02-06,放假,春节\n2027-02-07,休息\n"
               "2027-02-08,休息,\n2027-02-09,休息,春节\n2027-02-09,上班,春节\n"
               "2027-02-10,\xD0\xDD\xCF\xA2,\xB4\xBA\xBD\xDA\n");
}

}  // namespace
}  // namespace paylog

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER (fuzz/corpus)\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    paylog::writeNumberTexts(root);
    paylog::writeDateTexts(root);
    paylog::writeNumbers(root);
    paylog::writeSettingsFiles(root);
    paylog::writeLogs(root);
    paylog::writeArrangementFiles(root);
    paylog::writeLogCsvFiles(root);
    return 0;
}
