// Seeds of texts users type and the rules' examples, awkward doubles,
// settings files as the program saves them, and arrangement files.
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "core/ini_file.h"
#include "core/number_text.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "fuzz/seed_corpus.h"
#include "settings/settings_file.h"

namespace paylog::seeds {

namespace fs = std::filesystem;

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

namespace {

std::string numberInput(double v, int32_t places, int32_t n) {
    std::string bytes(16, '\0');
    const auto bits = std::bit_cast<uint64_t>(v);
    std::memcpy(bytes.data(), &bits, 8);
    std::memcpy(bytes.data() + 8, &places, 4);
    std::memcpy(bytes.data() + 12, &n, 4);
    return bytes;
}

}  // namespace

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

}  // namespace paylog::seeds
