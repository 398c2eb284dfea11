// Things that are not files (a named pipe nobody writes to, a folder, a link
// that leads nowhere, a device behind a link) where the program reads a
// file of its own, and chosen in each of its file dialogs: each is named in
// a message, nothing waits on it, and nothing changes, neither it nor the
// log.

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <iterator>
#include <string_view>
#include <tuple>

#include "core/safe_file.h"
#include "log_window_fixture.h"
#include "tests/support/odd_files.h"

namespace paylog {
namespace {

namespace fs = std::filesystem;
using testing::OddFile;

class OddFileWindowTest;

// Where the odd thing stands (relative to the data folder) and what the user
// does that meets it; `says` is part of the message that names it.
struct OddPlace {
    const char* name;
    const char* at;
    void (*meet)(OddFileWindowTest& test, const fs::path& odd);
    const char* says;
};

class OddFileWindowTest : public LogWindowTest,
                          public ::testing::WithParamInterface<std::tuple<OddPlace, OddFile>> {
  public:
    fs::path folder() const { return dataDirectory_.path().toStdString(); }

    // A protected log of one day, and the window opened on it.
    void startOnTheLog() {
        seedLog("pw", {{makeDateTime(2013, 6, 3), LogField::G1, 2}});
        startWindow({Text("pw"_gbk)});
        ASSERT_TRUE(window_->startedUp());
    }
    void clickOnGridPage(const char* button) {
        window_->show();
        control<QTabWidget>("高级选择夹1").setCurrentIndex(1);
        QCoreApplication::processEvents();
        click(button);
    }
    using LogWindowTest::click;
    using LogWindowTest::closeWindow;
    using LogWindowTest::dialogs_;
    using LogWindowTest::forgetDialogs;
    using LogWindowTest::now_;
    using LogWindowTest::startWindow;
    using LogWindowTest::window_;
};

const OddPlace kPlaces[] = {
    {"log", "加班.EDB",
     [](OddFileWindowTest& t, const fs::path&) {
         t.startWindow({Text("pw"_gbk)});
         EXPECT_FALSE(t.window_->startedUp());
     },
     "加班记录文件“"},
    // Due at the exit: the backup before is older than the clock's day.
    {"backup_at_exit", "数据库备份/加班备份.edb",
     [](OddFileWindowTest& t, const fs::path&) {
         t.now_ = systemDateTime() + 2;
         t.startOnTheLog();
         t.forgetDialogs();
         t.closeWindow();
     },
     "数据库备份失败！"},
    {"restore", "数据库备份/加班备份.edb",
     [](OddFileWindowTest& t, const fs::path&) {
         t.startOnTheLog();
         t.click("按钮从备份恢复");
     },
     "还没有备份"},
    {"settings_at_start", "配置项目.ini",
     [](OddFileWindowTest& t, const fs::path&) { t.startOnTheLog(); }, "无法读取设置文件“"},
    {"settings_at_exit", "配置项目.ini",
     [](OddFileWindowTest& t, const fs::path&) {
         t.startOnTheLog();
         t.forgetDialogs();
         t.closeWindow();
     },
     "设置未能保存"},
    {"arrangements", "调休安排.csv",
     [](OddFileWindowTest& t, const fs::path&) { t.startOnTheLog(); }, "调休安排.csv 无法读取（"},
    {"import_chosen", "别处/加班.csv",
     [](OddFileWindowTest& t, const fs::path& odd) {
         t.startOnTheLog();
         t.dialogs_.fileAnswers.push_back(odd);
         t.clickOnGridPage("按钮表格导入");
     },
     "无法读取文件“"},
    {"merge_chosen", "别处/加班 (冲突副本).edb",
     [](OddFileWindowTest& t, const fs::path& odd) {
         t.startOnTheLog();
         t.dialogs_.fileAnswers.push_back(odd);
         t.clickOnGridPage("按钮合并加班记录");
     },
     "没有合并，加班记录保持原样。"},
    {"csv_export_target", "别处/加班记录.csv",
     [](OddFileWindowTest& t, const fs::path& odd) {
         t.startOnTheLog();
         t.dialogs_.saveFileAnswers.push_back(odd);
         t.clickOnGridPage("按钮导出CSV");
     },
     "文件没有保存：“"},
    {"pdf_target", "别处/工资.pdf",
     [](OddFileWindowTest& t, const fs::path& odd) {
         t.startOnTheLog();
         t.dialogs_.saveFileAnswers.push_back(odd);
         t.clickOnGridPage("按钮存为PDF");
     },
     "文件没有保存：“"},
};

TEST_P(OddFileWindowTest, IsNamedAndNothingChanges) {
    const auto& [place, odd] = GetParam();
    const fs::path at = folder() / place.at;
    fs::create_directories(at.parent_path());
    odd.make(at);
    const FileKind kind = checkFileKind(at).kind;
    ASSERT_NE(kind, FileKind::Nothing);

    place.meet(*this, at);
    const std::vector<std::string> said = messageTexts();
    const bool named = std::any_of(said.begin(), said.end(), [&](const std::string& message) {
        return message.find(place.says) != std::string::npos;
    });
    EXPECT_TRUE(named) << "messages: " << ::testing::PrintToString(said);
    EXPECT_EQ(checkFileKind(at).kind, kind);
    if (std::string_view(place.name) != "log") {
        EXPECT_EQ(readLog("pw").size(), 1u);
        // Nothing of the program's is left beside a file chosen elsewhere.
        if (at.parent_path().filename() == "别处") {
            EXPECT_EQ(std::distance(fs::directory_iterator(at.parent_path()), {}), 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, OddFileWindowTest,
    ::testing::Combine(::testing::ValuesIn(kPlaces), ::testing::ValuesIn(testing::oddFiles())),
    [](const auto& row) {
        return testing::oddCaseName(std::get<0>(row.param).name, std::get<1>(row.param));
    });

}  // namespace
}  // namespace paylog
