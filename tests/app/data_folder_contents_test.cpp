// After a session of a user with a password (days recorded with remarks, the
// backup at exit, a restore, a password change), no file anywhere in the
// data folder shows a remark, a recorded day or a password in the clear.

#include <QComboBox>
#include <QRadioButton>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "log_window_fixture.h"

namespace paylog {
namespace {

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A day's number as the log file holds it, in either byte order.
std::vector<std::string> dayNumberBytes(DateTime day) {
    std::string little(sizeof day, '\0');
    const auto bits = std::bit_cast<uint64_t>(day);
    for (size_t i = 0; i < sizeof day; ++i) little[i] = static_cast<char>(bits >> (8 * i));
    return {little, std::string(little.rbegin(), little.rend())};
}

// A day as it might be written out in any file.
std::vector<std::string> dayWritings(int year, int month, int day) {
    char numbers[4][32];
    std::snprintf(numbers[0], sizeof numbers[0], "%04d-%02d-%02d", year, month, day);
    std::snprintf(numbers[1], sizeof numbers[1], "%04d%02d%02d", year, month, day);
    std::snprintf(numbers[2], sizeof numbers[2], "%04d/%d/%d", year, month, day);
    std::snprintf(numbers[3], sizeof numbers[3], "%04d-%d-%d", year, month, day);
    const std::string chinese =
        std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日";
    std::vector<std::string> writings(std::begin(numbers), std::end(numbers));
    writings.push_back(chinese);
    writings.push_back(gbk(chinese).bytes());
    for (std::string& bytes : dayNumberBytes(makeDateTime(year, month, day)))
        writings.push_back(std::move(bytes));
    return writings;
}

class DataFolderContentsTest : public LogWindowTest {
  protected:
    void SetUp() override { now_ = systemDateTime(); }  // backups compare real file times

    void recordRemark(DateTime day, const char* remark) {
        setDateBox(day);
        control<QRadioButton>("单选框加班1").click();
        control<QComboBox>("组合框").setEditText(QString::fromUtf8(remark));
        click("按钮加班记录");
    }
};

TEST_F(DataFolderContentsTest, NoRemarkDayOrPasswordIsInTheClear) {
    const char* const kOldPassword = "旧密码secret1";
    const char* const kNewPassword = "新口令secret2";
    const char* const kRemarks[] = {"在家陪孩子复习", "去医院看牙医"};
    startUnlocked(gbk(kOldPassword));
    recordRemark(makeDateTime(2013, 6, 17), kRemarks[0]);
    closeWindow();  // the first exit of the day backs the log up

    forgetDialogs();
    startWindow({gbk(kOldPassword)});
    recordRemark(makeDateTime(2013, 6, 18), kRemarks[1]);
    dialogs_.listAnswers = {0};
    click("按钮从备份恢复");
    recordRemark(makeDateTime(2013, 6, 18), kRemarks[1]);
    dialogs_.inputAnswers = {gbk(kNewPassword), gbk(kNewPassword)};
    click("按钮修改数据库密码");
    closeWindow();
    ASSERT_EQ(readLog(gbk(kNewPassword)).size(), 2u) << "the session went as planned";

    std::vector<std::string> secrets;
    for (const char* text : {kOldPassword, kNewPassword, kRemarks[0], kRemarks[1]}) {
        secrets.emplace_back(text);
        secrets.push_back(gbk(text).bytes());
    }
    for (const int day : {17, 18})
        for (std::string& writing : dayWritings(2013, 6, day))
            secrets.push_back(std::move(writing));

    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(dataDirectory_.path().toStdString())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string content = fileBytes(entry.path());
        for (const std::string& secret : secrets)
            EXPECT_EQ(content.find(secret), std::string::npos)
                << entry.path() << " holds " << utf8(TextView::ofBytes(secret));
    }
    EXPECT_GE(files, 3) << "the log, its backup and the copy kept before the restore";
}

}  // namespace
}  // namespace paylog
