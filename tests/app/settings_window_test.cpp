// The import button brings the wage items of the settings file back into
// their boxes; the shutdown keeps them, in one save, and says so when it
// cannot.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <vector>

#include "app/kit/qt_text.h"
#include "app/pay_page/wage_items.h"
#include "settings/settings_file.h"
#include "window_fixture.h"

namespace paylog {
namespace {

class SettingsWindowTest : public WindowTest {
  protected:
    void importSettings() const {
        QTest::mouseClick(&control<QPushButton>("按钮导入"), Qt::LeftButton);
    }
    QString box(const std::string& name) const { return control<QLineEdit>(name.c_str()).text(); }
};

// The settings file's keys in their order, with their boxes and import
// defaults, as the program's users know them.
struct KeptItem {
    const char* key;
    const char* box;
    const char* importDefault;
};
const KeptItem kKeptItems[] = {
    {"正常工作时间工资", "编辑框正常工作时间工资", "1820"},
    {"考核岗位津贴", "编辑框考核岗位津贴", "200"},
    {"职务津贴", "编辑框职务津贴", "0"},
    {"地区津贴", "编辑框地区津贴", "0"},
    {"事假小时数", "编辑框事假时数", "0"},
    {"病假小时数", "编辑框病假时数", "0"},
    {"旷工小时数", "编辑框旷工时数", "0"},
    {"社保代扣", "编辑框社保代扣", "0"},
    {"住房公积金代扣", "编辑框住房公积金代扣", "0"},
    {"伙食费代扣", "编辑框伙食费代扣", "0"},
    {"住宿费代扣", "编辑框住宿费代扣", "0"},
    {"技能津贴", "编辑框技能津贴", "0"},
    {"特殊岗位津贴", "编辑框特殊岗位津贴", "0"},
    {"G1加班小时数", "编辑框1加班小时数", "0"},
    {"G2加班小时数", "编辑框2加班小时数", "0"},
    {"G3加班小时数", "编辑框3加班小时数", "0"},
    {"其它减项", "编辑框其它减项", "0"},
    {"其它加项", "编辑框其它加项", "0"},
};

TEST(WageItems, KeepTheSettingsKeysInTheFilesOrder) {
    std::vector<const WageItem*> kept;
    for (const WageItem& item : wageItems())
        if (item.settingsKey) kept.push_back(&item);
    ASSERT_EQ(kept.size(), std::size(kKeptItems));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(kKeptItems[i].key);
        EXPECT_STREQ(kept[i]->settingsKey, kKeptItems[i].key);
        EXPECT_STREQ(kept[i]->box, kKeptItems[i].box);
        EXPECT_STREQ(kept[i]->importDefault, kKeptItems[i].importDefault);
    }
}

TEST_F(SettingsWindowTest, ImportWithoutFileGivesTheImportDefaultsOnly) {
    control<QLineEdit>("编辑框夜班津贴").setText("45");
    control<QRadioButton>("单选框病假").setChecked(true);
    importSettings();

    for (const KeptItem& item : kKeptItems)
        EXPECT_EQ(box(item.box), item.importDefault) << item.box;
    // Nothing else changes until the next calculation.
    EXPECT_EQ(box("编辑框夜班津贴"), "45");
    EXPECT_TRUE(control<QRadioButton>("单选框病假").isChecked());
    EXPECT_EQ(control<QLabel>("标签应发工资").text(), QString::fromUtf8("应发工资：2520元"));
}

TEST_F(SettingsWindowTest, ShutdownKeepsTheBoxesForTheNextImport) {
    control<QLineEdit>("编辑框正常工作时间工资").setText("3000");
    control<QLineEdit>("编辑框职务津贴").clear();
    control<QLineEdit>("编辑框其它加项").setText("12.5");
    control<QCheckBox>("选择框夜班").setChecked(true);
    restartWindow();
    // Start-up reads only the night shift; the boxes start from the form.
    EXPECT_TRUE(control<QCheckBox>("选择框夜班").isChecked());
    EXPECT_EQ(box("编辑框正常工作时间工资"), "1820");

    importSettings();
    EXPECT_EQ(box("编辑框正常工作时间工资"), "3000");
    EXPECT_EQ(box("编辑框职务津贴"), "") << "an empty box comes back empty";
    EXPECT_EQ(box("编辑框其它加项"), "12.5");
    EXPECT_EQ(box("编辑框社保代扣"), "175.6") << "form value saved at the first shutdown";
}

TEST_F(SettingsWindowTest, HandEditedValueIsImportedAsItIsAndCountsAsZero) {
    writeSettingsFile("[工资总项目]\n正常工作时间工资=abc\n");
    importSettings();
    EXPECT_EQ(box("编辑框正常工作时间工资"), "abc");
    QTest::mouseClick(&control<QPushButton>("按钮结果输出"), Qt::LeftButton);
    // Base 0 + 200: 200 / 21.75 / 8 = 1.149... rounds to 1.15.
    EXPECT_EQ(control<QLabel>("标签正常班时薪").text(), QString::fromUtf8("时薪：1.15元"));
}

// A file too large to be settings is never replaced: the user hears that
// this run's inputs were not kept.
TEST_F(SettingsWindowTest, SaveThatFailsIsReportedNotLost) {
    writeSettingsFile("[工资总项目]\n");
    const auto size = std::uintmax_t{64} << 20;
    std::filesystem::resize_file(settingsFile(), size);
    window_.reset();

    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Warning);
    EXPECT_NE(utf8(dialogs_.messages[0].text).find("配置项目.ini"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(settingsFile()), size);
}

// A full disk at shutdown: the user is told that this run's inputs are lost,
// where the file is and what to check, and the file keeps what it held.
TEST_F(SettingsWindowTest, FullDiskAtShutdownSaysTheInputsAreLost) {
    writeSettingsFile("[工资总项目]\n正常工作时间工资=2600\n");
    const std::string before = settingsFileBytes();
    control<QLineEdit>("编辑框正常工作时间工资").setText("3000");
    files_->full = true;
    window_.reset();

    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Warning);
    const std::string text = utf8(dialogs_.messages[0].text);
    EXPECT_EQ(
        text.rfind("设置未能保存，本次输入的数据将会丢失：" + settingsFile().string() + "\n", 0),
        0u)
        << text;
    EXPECT_NE(text.find("\n磁盘已满。请在磁盘上腾出空间，然后再试。"), std::string::npos) << text;
    EXPECT_EQ(settingsFileBytes(), before);
}

}  // namespace
}  // namespace paylog
