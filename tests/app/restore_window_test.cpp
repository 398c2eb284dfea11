// The button "从备份恢复…" on page "设置": the backups listed with their dates
// and sizes, a confirmation that defaults to Cancel, the log kept before it
// is replaced, and the backup's own password asked for, before anything
// changes, when it has another one.

#include <QPushButton>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include "log/log_backup.h"
#include "log_window_fixture.h"

namespace paylog {
namespace {

using Texts = std::vector<std::string>;

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void setWriteTime(const std::filesystem::path& file, DateTime moment) {
    const DateTimeParts p = splitDateTime(moment);
    std::tm t{};
    t.tm_year = p.year - 1900, t.tm_mon = p.month - 1, t.tm_mday = p.day;
    t.tm_hour = p.hour, t.tm_min = p.minute, t.tm_sec = p.second, t.tm_isdst = -1;
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(
                                               std::chrono::system_clock::from_time_t(mktime(&t))));
}

const char* const kButton = "按钮从备份恢复";

class RestoreWindowTest : public LogWindowTest {
  protected:
    // The backup holds one day of June under `password`; the log three.
    void prepare(TextView backupPassword) {
        seedLog(backupPassword, {{makeDateTime(2013, 6, 10), LogField::G2, 10}});
        ASSERT_EQ(backupLog(store_, backupPassword, systemDateTime()).status,
                  BackupStatus::BackedUp);
        setWriteTime(backupPath(), makeDateTime(2013, 6, 23, 18, 5, 0));
        std::filesystem::remove(logPath());
        backup_ = fileBytes(backupPath());
        startUnlocked("pw", {{makeDateTime(2013, 6, 3), LogField::G1, 2},
                             {makeDateTime(2013, 6, 4), LogField::G1, 3},
                             {makeDateTime(2013, 6, 5), LogField::G2, 8}});
        log_ = fileBytes(logPath());
    }
    std::filesystem::path keptLog() const {
        return backupPath().parent_path() / u8"加班-恢复前-20130624-093000.edb";
    }

    std::string backup_;
    std::string log_;
};

// Its own row below the page's settings, whatever their boxes' places.
TEST_F(RestoreWindowTest, ButtonSitsInARowOfItsOwnBelowTheSettings) {
    startUnlocked("pw");
    const QPushButton& button = control<QPushButton>(kButton);
    EXPECT_EQ(button.text().toStdString(), "从备份恢复…");
    const QWidget* page = button.parentWidget();
    EXPECT_TRUE(page->isAncestorOf(&control<QWidget>("编辑框每月专项附加扣除")));
    for (const QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == &button || other->objectName() == "透明标签7")
            continue;  // the note on the right
        EXPECT_GT(button.geometry().top(), other->geometry().bottom())
            << other->objectName().toStdString();
    }
}

TEST_F(RestoreWindowTest, WithoutBackupsItSaysWhereTheyWillBe) {
    startUnlocked("pw");
    click(kButton);
    EXPECT_TRUE(dialogs_.lists.empty());
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0], "还没有备份。每天第一次关闭程序时，加班记录会自动备份到文件夹“" +
                                     backupPath().parent_path().string() + "”。");
}

// Each line says when the backup was made: a dated copy keeps the time of
// the backup it was; one whose file was written on another day (an earlier
// version copied it at the next backup) shows its day alone.
TEST_F(RestoreWindowTest, ListShowsEachBackupAndCancelChangesNothing) {
    prepare("pw");
    const std::filesystem::path folder = backupPath().parent_path();
    std::filesystem::copy_file(backupPath(), folder / u8"加班备份-20130622.edb");
    setWriteTime(folder / u8"加班备份-20130622.edb", makeDateTime(2013, 6, 22, 17, 48, 0));
    std::filesystem::copy_file(backupPath(), folder / u8"加班备份-20130621.edb");
    setWriteTime(folder / u8"加班备份-20130621.edb", makeDateTime(2013, 6, 22, 17, 48, 0));
    click(kButton);
    ASSERT_EQ(dialogs_.lists.size(), 1u);
    Texts items;
    for (const Text& item : dialogs_.lists[0].items) items.push_back(utf8(item));
    const std::string size =
        std::to_string((std::filesystem::file_size(backupPath()) + 1023) / 1024) + " KB";
    EXPECT_EQ(items, (Texts{"2013年6月23日 18:05　最新的备份　" + size,
                            "2013年6月22日 17:48　较早的备份　" + size,
                            "2013年6月21日　较早的备份　" + size}));
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(fileBytes(logPath()), log_);
}

TEST_F(RestoreWindowTest, ConfirmationDefaultsToCancelWhichKeepsTheLog) {
    prepare("pw");
    dialogs_.listAnswers = {0};
    dialogs_.messageAnswers = {kAnswerCancel};
    click(kButton);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    const MessageRequest& confirm = dialogs_.messages[0];
    EXPECT_TRUE(confirm.cancelIsDefault) << "Return must not replace the log";
    EXPECT_EQ(confirm.buttons, MessageButtons::OkCancel);
    EXPECT_EQ(confirm.icon, MessageIcon::Warning);
    EXPECT_NE(utf8(confirm.text).find(backupPath().string()), std::string::npos);
    EXPECT_EQ(fileBytes(logPath()), log_);
    EXPECT_FALSE(std::filesystem::exists(keptLog()));
}

TEST_F(RestoreWindowTest, ConfirmedRestoreKeepsTheLogFirstAndShowsTheRestoredMonth) {
    prepare("pw");
    EXPECT_EQ(text("编辑框1加班小时数"), "5");
    dialogs_.listAnswers = {0};
    click(kButton);
    EXPECT_EQ(fileBytes(logPath()), backup_);
    EXPECT_EQ(fileBytes(keptLog()), log_);
    ASSERT_EQ(messageTexts().size(), 2u);
    EXPECT_EQ(messageTexts()[1], "已用备份“" + backupPath().string() +
                                     "”恢复了加班记录。恢复前的加班记录已另存为“" +
                                     keptLog().string() + "”，需要时可以再用它恢复。");
    EXPECT_TRUE(dialogs_.inputs.empty()) << "the run's password opens it";
    EXPECT_EQ(text("编辑框1加班小时数"), "0");
    EXPECT_EQ(text("编辑框2加班小时数"), "10");
}

// The case: a day deleted, a backup restored, then 撤销 would put
// the deleted day into the restored log.
TEST_F(RestoreWindowTest, RestoreLeavesNothingToUndo) {
    prepare("pw");
    setDateBox(makeDateTime(2013, 6, 3));
    click("按钮删除");
    ASSERT_TRUE(control<QPushButton>("按钮撤销").isEnabled());
    dialogs_.listAnswers = {0};
    click(kButton);
    EXPECT_FALSE(control<QPushButton>("按钮撤销").isEnabled());
    EXPECT_FALSE(control<QPushButton>("按钮表格撤销").isEnabled());
    forgetDialogs();
    click("按钮撤销");
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(fileBytes(logPath()), backup_);
}

// The backup was protected by another password: it is asked for before the
// backup takes the log's place, and from then on the run works with it. An
// entry with characters GBK cannot
// hold is never tried.
TEST_F(RestoreWindowTest, RestoredLogsOwnPasswordIsAskedFor) {
    prepare("old");
    dialogs_.listAnswers = {0};
    dialogs_.inputAnswers = {"guess"_gbk, Typed::utf8Text("old\xF0\x9F\x98\x80"), "old"_gbk};
    click(kButton);
    Texts prompts;
    for (const InputRequest& r : dialogs_.inputs) prompts.push_back(utf8(r.prompt));
    EXPECT_EQ(prompts, (Texts{"恢复的加班记录使用另一个密码，请输入它的密码",
                              "密码不正确，请重新输入", utf8(unheldPasswordPrompt())}));
    EXPECT_EQ(text("编辑框2加班小时数"), "10");

    setDateBox(makeDateTime(2013, 6, 11));
    click("按钮加班记录");
    EXPECT_EQ(readLog("old").size(), 2u);
}

// The backup's password is asked before anything changes: cancelled, the
// log stays as it was.
TEST_F(RestoreWindowTest, CancelledPasswordOfTheBackupRestoresNothing) {
    prepare("old");
    dialogs_.listAnswers = {0};
    click(kButton);
    ASSERT_EQ(inputTitles(), Texts{"请输入密码"});
    EXPECT_EQ(fileBytes(logPath()), log_);
    EXPECT_FALSE(std::filesystem::exists(keptLog()));
    ASSERT_EQ(messageTexts().size(), 2u);
    EXPECT_EQ(messageTexts()[1], "没有输入备份的密码，没有恢复，加班记录保持原样。");
}

// Another running copy in the middle of an operation on the log: the
// restore waits for it, and gives up with a message rather than interleave.
TEST_F(RestoreWindowTest, LogHeldByAnotherRunningCopyIsLeftAsItIs) {
    prepare("pw");
    RecordStore other(dataDirectory_.path().toStdString(), KdfLimits::forTests());
    ASSERT_TRUE(other.openTable(logTableName(), "pw"));
    dialogs_.listAnswers = {0};
    click(kButton);
    other.closeTable();
    ASSERT_EQ(messageTexts().size(), 2u);
    EXPECT_EQ(dialogs_.messages[1].icon, MessageIcon::Error);
    EXPECT_EQ(messageTexts()[1].rfind("加班记录文件“加班.edb”正被另一个运行中的本程序使用", 0), 0u)
        << messageTexts()[1];
    EXPECT_EQ(fileBytes(logPath()), log_);
    EXPECT_FALSE(std::filesystem::exists(keptLog()));
}

}  // namespace
}  // namespace paylog
