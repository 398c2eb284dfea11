#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/safe_file.h"
#include "tests/support/case_name.h"
#include "tests/support/failing_file_layer.h"
#include "tests/support/temp_dir.h"

namespace paylog {

namespace {

// The wage items' keys in the window's order, with their import defaults,
// as the program's users know them.
struct KeyRow {
    const char* key;
    const char* importDefault;
};
const KeyRow kKeys[] = {
    {"正常工作时间工资", "1820"},
    {"考核岗位津贴", "200"},
    {"职务津贴", "0"},
    {"地区津贴", "0"},
    {"事假小时数", "0"},
    {"病假小时数", "0"},
    {"旷工小时数", "0"},
    {"社保代扣", "0"},
    {"住房公积金代扣", "0"},
    {"伙食费代扣", "0"},
    {"住宿费代扣", "0"},
    {"技能津贴", "0"},
    {"特殊岗位津贴", "0"},
    {"G1加班小时数", "0"},
    {"G2加班小时数", "0"},
    {"G3加班小时数", "0"},
    {"其它减项", "0"},
    {"其它加项", "0"},
};
constexpr size_t kItemCount = std::size(kKeys);

const std::vector<IniKey>& itemKeys() {
    static const std::vector<IniKey> keys = [] {
        std::vector<IniKey> made;
        for (const KeyRow& row : kKeys) made.push_back({gbk(row.key), gbk(row.importDefault)});
        return made;
    }();
    return keys;
}

std::vector<Text> importValues(const std::filesystem::path& dir) {
    return readWageItems(dir, itemKeys());
}

// The values as an import gives them: the defaults, with some texts replaced.
std::vector<Text> boxes(const std::vector<std::pair<size_t, Text>>& changed = {}) {
    std::vector<Text> result;
    for (const KeyRow& row : kKeys) result.push_back(gbk(row.importDefault));
    for (const auto& [index, value] : changed) result[index] = value;
    return result;
}

// Boxes as the form fills them at start (where they differ from the import
// defaults) and a ticked night-shift box.
SettingsToSave formSettings() {
    SettingsToSave s;
    for (const KeyRow& row : kKeys) s.wageItems.push_back({gbk(row.key), gbk(row.importDefault)});
    s.wageItems[7].value = "175.6"_gbk;  // 社保代扣
    s.wageItems[9].value = "400"_gbk;    // 伙食费代扣
    s.wageItems[11].value = "300"_gbk;   // 技能津贴
    s.wageItems[12].value = "200"_gbk;   // 特殊岗位津贴
    s.nightShift = true;
    return s;
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing::newTempFolder("paylog-settings");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path file(const char* name = "配置项目.ini") const { return dir_ / pathFromUtf8(name); }
    // The file's content is GBK as it stands.
    void put(TextView content, const char* name = "配置项目.ini") const {
        std::ofstream(file(name), std::ios::binary) << content.bytes();
    }
    Text bytes(const char* name = "配置项目.ini") const {
        std::ifstream in(file(name), std::ios::binary);
        return Text::ofBytes(
            {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
    size_t entriesInDir() const {
        return std::distance(std::filesystem::directory_iterator(dir_),
                             std::filesystem::directory_iterator());
    }

    std::filesystem::path dir_;
};

TEST_F(SettingsFileTest, ImportWithoutFileGivesTheImportDefaults) {
    // "1820", "200" and sixteen "0", 社保代扣 and 伙食费代扣 included.
    EXPECT_EQ(importValues(dir_), boxes());
    EXPECT_EQ(readShiftSetting(dir_), "白班"_gbk);
    const TaxSettings tax = readTaxSettings(dir_);
    EXPECT_EQ(tax.method, TaxMethodChoice::LawInForce);
    EXPECT_EQ(tax.monthlySpecialDeduction, "0"_gbk);
}

TEST_F(SettingsFileTest, SaveWritesEveryKeyInOrderIntoANewFile) {
    SettingsToSave s = formSettings();
    s.tax = {TaxMethodChoice::CumulativeWithholding2019, "1500"_gbk};
    ASSERT_TRUE(saveSettings(dir_, s));
    EXPECT_EQ(bytes(),
              "[工资总项目]\n"
              "正常工作时间工资=1820\n考核岗位津贴=200\n职务津贴=0\n地区津贴=0\n"
              "事假小时数=0\n病假小时数=0\n旷工小时数=0\n社保代扣=175.6\n"
              "住房公积金代扣=0\n伙食费代扣=400\n住宿费代扣=0\n技能津贴=300\n"
              "特殊岗位津贴=200\nG1加班小时数=0\nG2加班小时数=0\nG3加班小时数=0\n"
              "其它减项=0\n其它加项=0\n夜班=夜班\n个税计算方法=2019\n"
              "每月专项附加扣除=1500\n"_gbk);
    EXPECT_EQ(entriesInDir(), 1u);
}

TEST_F(SettingsFileTest, SavedValuesComeBackAsTheyWere) {
    SettingsToSave s = formSettings();
    s.wageItems[0].value = ""_gbk;            // emptied by its focus handler
    s.wageItems[17].value = "奖金 300 "_gbk;  // any text, outer blank included
    s.wageItems[16].value = Text::ofBytes(std::string(20000, '9'));  // any length
    s.nightShift = false;
    s.tax.monthlySpecialDeduction = ""_gbk;
    ASSERT_TRUE(saveSettings(dir_, s));

    EXPECT_EQ(importValues(dir_), boxes({{0, ""_gbk},
                                         {7, "175.6"_gbk},
                                         {9, "400"_gbk},
                                         {11, "300"_gbk},
                                         {12, "200"_gbk},
                                         {16, Text::ofBytes(std::string(20000, '9'))},
                                         {17, "奖金 300 "_gbk}}));
    EXPECT_EQ(readShiftSetting(dir_), "白班"_gbk);
    EXPECT_EQ(readTaxSettings(dir_).monthlySpecialDeduction, ""_gbk);
}

TEST_F(SettingsFileTest, HandEditedValuesAreImportedUnchecked) {
    put("[工资总项目]\n考核岗位津贴=abc\n其它加项=\n"_gbk);
    EXPECT_EQ(importValues(dir_), boxes({{1, "abc"_gbk}, {17, ""_gbk}}));
}

TEST_F(SettingsFileTest, LineBreakInABoxBecomesABlankAndTheRestIsSaved) {
    SettingsToSave s = formSettings();
    s.wageItems[16].value = "a\r\nb\nc"_gbk;
    ASSERT_TRUE(saveSettings(dir_, s));
    const std::vector<Text> imported = importValues(dir_);
    EXPECT_EQ(imported[16], "a  b c"_gbk);
    EXPECT_EQ(imported[11], "300"_gbk);
    EXPECT_EQ(readShiftSetting(dir_), "夜班"_gbk);
}

TEST_F(SettingsFileTest, SaveKeepsEverythingElseOfAHandEditedFile) {
    const Text before =
        "; 手工改过\r\n"
        "[其它]\r\n夜班=不是这里\r\n\r\n"
        "[工资总项目]\r\n"
        "正常工作时间工资 = 3000\r\n"
        "自定义项目=保留\r\n"
        "; 注释\r\n"
        "夜班=夜班\r\n"
        "\r\n"
        "[后面]\r\nx=1\r\n"_gbk;
    put(before);
    ASSERT_TRUE(saveSettings(dir_, formSettings()));
    EXPECT_EQ(bytes(),
              "; 手工改过\r\n"
              "[其它]\r\n夜班=不是这里\r\n\r\n"
              "[工资总项目]\r\n"
              "正常工作时间工资 = 1820\r\n"
              "自定义项目=保留\r\n"
              "; 注释\r\n"
              "夜班=夜班\r\n"
              "考核岗位津贴=200\r\n职务津贴=0\r\n地区津贴=0\r\n"
              "事假小时数=0\r\n病假小时数=0\r\n旷工小时数=0\r\n社保代扣=175.6\r\n"
              "住房公积金代扣=0\r\n伙食费代扣=400\r\n住宿费代扣=0\r\n技能津贴=300\r\n"
              "特殊岗位津贴=200\r\nG1加班小时数=0\r\nG2加班小时数=0\r\n"
              "G3加班小时数=0\r\n其它减项=0\r\n其它加项=0\r\n个税计算方法=按月份\r\n"
              "每月专项附加扣除=0\r\n"
              "\r\n"
              "[后面]\r\nx=1\r\n"_gbk);
}

TEST_F(SettingsFileTest, FileAndKeyNamesIgnoreLetterCase) {
    put("[工资总项目]\ng1加班小时数=7\n"_gbk, "配置项目.INI");
    EXPECT_EQ(importValues(dir_), boxes({{13, "7"_gbk}}));
    ASSERT_TRUE(saveSettings(dir_, formSettings()));
    EXPECT_EQ(entriesInDir(), 1u);  // the same file, not a second one
    EXPECT_NE(bytes("配置项目.INI").find("\ng1加班小时数=0\n"_gbk), Text::npos);
}

struct ShiftCase {
    const char* name;
    const char* fileText;  // UTF-8, nullptr for no file
    const char* expected;  // UTF-8
    bool night;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class ShiftSettingTest : public SettingsFileTest,
                         public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftSettingTest, OnlyTheExactNightShiftTextTicksTheBox) {
    const ShiftCase& c = GetParam();
    if (c.fileText) put(gbk(c.fileText));
    const Text shift = readShiftSetting(dir_);
    EXPECT_EQ(shift, gbk(c.expected));
    EXPECT_EQ(isNightShift(shift), c.night);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftSettingTest,
    ::testing::Values(ShiftCase{"NoFile", nullptr, "白班", false},
                      ShiftCase{"NoSection", "[别的]\n夜班=夜班\n", "白班", false},
                      ShiftCase{"NoKey", "[工资总项目]\n其它加项=1\n", "白班", false},
                      ShiftCase{"NightShift", "[工资总项目]\n夜班=夜班\n", "夜班", true},
                      ShiftCase{"DayShift", "[工资总项目]\n夜班=白班\n", "白班", false},
                      ShiftCase{"EmptyValue", "[工资总项目]\n夜班=\n", "", false},
                      ShiftCase{"OtherText", "[工资总项目]\n夜班=夜班吧\n", "夜班吧", false}),
    CaseName());

TEST_F(SettingsFileTest, TaxSettingsRoundTrip) {
    for (const TaxMethodChoice method : {TaxMethodChoice::LawInForce, TaxMethodChoice::Table2011,
                                         TaxMethodChoice::CumulativeWithholding2019}) {
        SettingsToSave s = formSettings();
        s.tax = {method, "2000"_gbk};
        ASSERT_TRUE(saveSettings(dir_, s));
        const TaxSettings tax = readTaxSettings(dir_);
        EXPECT_EQ(tax.method, method) << int(method);
        EXPECT_EQ(tax.monthlySpecialDeduction, "2000"_gbk);
    }
    const Text written = bytes();
    EXPECT_NE(written.find("个税计算方法=2019\n"_gbk), Text::npos) << utf8(written);
}

// A file an earlier program wrote holds "2011" or "2019" and keeps its
// meaning; only a file without the key takes the law in force. Anything
// else was read as the 2011 table and still is.
struct StoredTaxMethodCase {
    std::string name;
    std::string file;  // UTF-8
    TaxMethodChoice method;
};

class StoredTaxMethod : public SettingsFileTest,
                        public ::testing::WithParamInterface<StoredTaxMethodCase> {};

TEST_P(StoredTaxMethod, KeepsTheMeaningItHad) {
    put(gbk(GetParam().file));
    EXPECT_EQ(readTaxSettings(dir_).method, GetParam().method);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsFile, StoredTaxMethod,
    ::testing::Values(StoredTaxMethodCase{"Table2011", "[工资总项目]\n个税计算方法=2011\n",
                                        TaxMethodChoice::Table2011},
                    StoredTaxMethodCase{"Cumulative2019", "[工资总项目]\n个税计算方法=2019\n",
                                        TaxMethodChoice::CumulativeWithholding2019},
                    StoredTaxMethodCase{"LawInForce", "[工资总项目]\n个税计算方法=按月份\n",
                                        TaxMethodChoice::LawInForce},
                    StoredTaxMethodCase{"NoKey", "[工资总项目]\n夜班=夜班\n",
                                        TaxMethodChoice::LawInForce},
                    StoredTaxMethodCase{"UnknownText", "[工资总项目]\n个税计算方法=abc\n",
                                        TaxMethodChoice::Table2011},
                    StoredTaxMethodCase{"EmptyValue", "[工资总项目]\n个税计算方法=\n",
                                        TaxMethodChoice::Table2011}),
    CaseName());

// A shutdown whose save fails at any step before the new file is in place
// must leave the previous settings whole, and no temporary file behind.
TEST_F(SettingsFileTest, FailedSaveKeepsTheOldFile) {
    const Text before = "[工资总项目]\n正常工作时间工资=5000\n夜班=夜班\n"_gbk;
    for (FileOp op :
         {FileOp::CreateNew, FileOp::Write, FileOp::Fsync, FileOp::Close, FileOp::Rename}) {
        put(before);
        auto counting = std::make_shared<FailingFileLayer>(op, 0);
        ASSERT_TRUE(saveSettings(dir_, formSettings(), counting));
        ASSERT_GT(counting->calls(op), 0);
        for (int n = 1; n <= counting->calls(op); ++n) {
            SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(op) << ", call " << n);
            put(before);
            const IniResult result =
                saveSettings(dir_, formSettings(), std::make_shared<FailingFileLayer>(op, n));
            EXPECT_EQ(result.status, IniStatus::SaveFailed);
            EXPECT_EQ(bytes(), before);
            EXPECT_EQ(entriesInDir(), 1u);
        }
    }
}

// A settings file cut short at every length or with any one byte flipped
// reads without harm as far as it goes, and the next save writes every
// setting whole again. (The save is tried on every 16th case: each one
// replaces a file, which is slow on a disk.)
TEST_F(SettingsFileTest, DamagedFileReadsAndIsSavedWholeAgain) {
    ASSERT_TRUE(saveSettings(dir_, formSettings()));
    const std::string good = bytes().bytes();
    std::vector<std::string> damaged;
    for (size_t at = 0; at < good.size(); ++at) {
        damaged.push_back(good.substr(0, at));
        damaged.push_back(good);
        damaged.back()[at] = static_cast<char>(damaged.back()[at] ^ 0x5a);
    }
    SettingsToSave next = formSettings();
    next.wageItems[0].value = "4321"_gbk;
    next.nightShift = false;
    next.tax = {TaxMethodChoice::CumulativeWithholding2019, "1500"_gbk};
    for (size_t i = 0; i < damaged.size(); ++i) {
        const std::filesystem::path caseDir = dir_ / std::to_string(i);
        std::filesystem::create_directory(caseDir);
        std::ofstream(caseDir / u8"配置项目.ini", std::ios::binary) << damaged[i];
        EXPECT_EQ(importValues(caseDir).size(), kItemCount);
        readShiftSetting(caseDir);
        readTaxSettings(caseDir);
        if (i % 16 != 0) continue;

        ASSERT_TRUE(saveSettings(caseDir, next)) << "case " << i;
        EXPECT_EQ(importValues(caseDir), boxes({{0, "4321"_gbk},
                                                {7, "175.6"_gbk},
                                                {9, "400"_gbk},
                                                {11, "300"_gbk},
                                                {12, "200"_gbk}}))
            << "case " << i;
        EXPECT_EQ(readShiftSetting(caseDir), "白班"_gbk) << "case " << i;
        const TaxSettings tax = readTaxSettings(caseDir);
        EXPECT_EQ(tax.method, TaxMethodChoice::CumulativeWithholding2019);
        EXPECT_EQ(tax.monthlySpecialDeduction, "1500"_gbk);
    }
}

TEST_F(SettingsFileTest, FileThatCannotBeReadIsNotReplaced) {
    put("[工资总项目]\n正常工作时间工资=5000\n"_gbk);
    const auto size = std::uintmax_t{64} << 20;
    std::filesystem::resize_file(file(), size);  // sparse: too big to be settings
    EXPECT_EQ(saveSettings(dir_, formSettings()).status, IniStatus::Unreadable);
    EXPECT_EQ(std::filesystem::file_size(file()), size);
    EXPECT_EQ(importValues(dir_), boxes());
}

}  // namespace
}  // namespace paylog
