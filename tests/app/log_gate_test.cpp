// The password gate at start-up: the first start sets the password, every
// start asks for it, and a log file that cannot be read is reported and left
// alone instead of being asked for again and again.

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include "log/log_backup.h"
#include "log_window_fixture.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

const char* const kSet = "请设置密码";
const char* const kConfirm = "确认密码";
const char* const kEnter = "请输入密码";
// The label start-up fills once the gate has passed.
const char* const kReached = "标签当前统计到的加班日期";
const char* const kEmptyLogLabel = "当前未加班或未记录加班！！！";

using Answers = std::deque<std::optional<Typed>>;
using Titles = std::vector<std::string>;

class LogGateTest : public LogWindowTest {
  protected:
    bool startUpWentOn() const { return text(kReached) == kEmptyLogLabel; }
};

struct FirstStartCase {
    const char* name;
    Answers answers;
    Titles asked;
    TextView opensWith;
    TextView refused;
};

class FirstStart : public LogGateTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStart, SetsThePasswordThenAcceptsExactlyIt) {
    const FirstStartCase& c = GetParam();
    startWindow(c.answers);
    EXPECT_EQ(inputTitles(), c.asked);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_TRUE(startUpWentOn());
    closeWindow();
    EXPECT_EQ(openStatus(c.opensWith), StoreStatus::Ok);
    EXPECT_EQ(openStatus(c.refused), StoreStatus::WrongPassword);
    EXPECT_TRUE(readLog(c.opensWith).empty());
}

// Once set and confirmed, the password opens the log without a third prompt.
INSTANTIATE_TEST_SUITE_P(LogGate, FirstStart,
                         ::testing::Values(FirstStartCase{"TwoDialogsThenTheLogIsOpen",
                                                          {"abc"_gbk, "abc"_gbk},
                                                          {kSet, kConfirm},
                                                          "abc",
                                                          ""},
                                           FirstStartCase{"EmptyPasswordOpensOnlyWithEmptyEntry",
                                                          {""_gbk, ""_gbk},
                                                          {kSet, kConfirm},
                                                          "",
                                                          "x"}),
                         CaseName());

// Cancel is no choice of an empty password, and two entries that differ
// settle none: the run ends without a log (a mismatch says so), and the
// next start asks for a new password again.
TEST_F(LogGateTest, FirstStartEndedBeforeThePasswordIsSettledLeavesNoLog) {
    struct Ending {
        Answers answers;
        Titles said;
    };
    for (const Ending& ending : {Ending{{std::nullopt}, {}}, Ending{{"abc"_gbk, std::nullopt}, {}},
                                 Ending{{"abc"_gbk, "abd"_gbk}, {"两次密码输入不一致！"}}}) {
        startWindow(ending.answers);
        EXPECT_FALSE(window_->startedUp());
        EXPECT_EQ(messageTexts(), ending.said);
        for (const MessageRequest& message : dialogs_.messages)
            EXPECT_EQ(message.icon, MessageIcon::Error);
        closeWindow();
        EXPECT_FALSE(std::filesystem::exists(logPath()));
        forgetDialogs();
    }
    startWindow({"abc"_gbk, "abc"_gbk});
    EXPECT_EQ(inputTitles(), (Titles{kSet, kConfirm}));
    EXPECT_TRUE(startUpWentOn());
}

// A first start cut off at either dialog (the program killed there) leaves
// no log behind: it is made only once the password is settled, and at once
// with it.
TEST_F(LogGateTest, NoLogIsMadeBeforeThePasswordIsSettled) {
    std::vector<bool> logThere;
    dialogs_.onPasswordAsked = [&] { logThere.push_back(std::filesystem::exists(logPath())); };
    startWindow({"abc"_gbk, "abc"_gbk});
    EXPECT_EQ(logThere, (std::vector<bool>{false, false}));
    EXPECT_TRUE(startUpWentOn());
    closeWindow();
    EXPECT_EQ(openStatus(""), StoreStatus::WrongPassword);
}

// The first dialog warns that a forgotten password cannot be recovered.
TEST_F(LogGateTest, NewPasswordIsAskedWithTheWarningThatItCannotBeRecovered) {
    startWindow({"abc"_gbk, "abc"_gbk});
    ASSERT_EQ(dialogs_.inputs.size(), 2u);
    EXPECT_EQ(utf8(dialogs_.inputs[0].prompt), "忘记密码将无法找回加班记录");
}

// A password GBK cannot hold is refused where it is set, naming the
// characters, and asked for again; nothing is set with "?" in their place.
TEST_F(LogGateTest, NewPasswordWithCharactersGbkLacksIsAskedForAgain) {
    startWindow({Typed::utf8Text("ab\xF0\x9F\x98\x80"), "abc"_gbk, "abc"_gbk});
    EXPECT_EQ(inputTitles(), (Titles{kSet, kSet, kConfirm}));
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(messageTexts()[0].find("U+1F600"), std::string::npos) << messageTexts()[0];
    EXPECT_TRUE(startUpWentOn());
    closeWindow();
    EXPECT_EQ(openStatus("abc"), StoreStatus::Ok);
}

// An earlier version stored each such character of a password as "?": the
// character typed at the gate is never taken for it, and the prompt says
// what to type instead.
TEST_F(LogGateTest, EntryWithCharactersGbkLacksIsNeverTakenForQuestionMarks) {
    seedLog("??", {});
    startWindow({Typed::utf8Text("\xF0\x9F\x98\x80\xF0\x9F\x98\x80"), "??"_gbk});
    EXPECT_EQ(inputTitles(), (Titles{kEnter, kEnter}));
    ASSERT_EQ(dialogs_.inputs.size(), 2u);
    EXPECT_NE(utf8(dialogs_.inputs[1].prompt).find("“?”"), std::string::npos)
        << utf8(dialogs_.inputs[1].prompt);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_TRUE(window_->startedUp());
}

TEST_F(LogGateTest, ProtectedLogRefusesTheEmptyEntryUntilCancelled) {
    seedLog("pw", {});
    startWindow({""_gbk, ""_gbk, std::nullopt});
    EXPECT_EQ(inputTitles(), (Titles{kEnter, kEnter, kEnter}));
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_FALSE(startUpWentOn());
}

TEST_F(LogGateTest, MissingLogIsCreatedAfreshWithANewPassword) {
    seedLog("old", {{makeDateTime(2013, 6, 3), LogField::G1, 2}});
    std::filesystem::remove(logPath());
    startWindow({"new"_gbk, "new"_gbk});
    EXPECT_EQ(inputTitles(), (Titles{kSet, kConfirm}));
    EXPECT_TRUE(startUpWentOn());
    closeWindow();
    EXPECT_TRUE(readLog("new").empty());
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

const char* const kWrong = "密码不正确，请重新输入";

std::vector<std::string> promptLines(const ScriptedDialogs& dialogs) {
    std::vector<std::string> lines;
    for (const InputRequest& r : dialogs.inputs) lines.push_back(utf8(r.prompt));
    return lines;
}

TEST_F(LogGateTest, WrongEntryBringsThePromptBackSayingSoUntilCancelled) {
    seedLog("pw", {});
    startWindow({"x"_gbk, "y"_gbk, std::nullopt});
    EXPECT_EQ(inputTitles(), (Titles{kEnter, kEnter, kEnter}));
    EXPECT_EQ(promptLines(dialogs_), (std::vector<std::string>{"", kWrong, kWrong}));
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_FALSE(window_->startedUp());
    closeWindow();
    forgetDialogs();

    startWindow({"x"_gbk, "pw"_gbk});
    EXPECT_EQ(promptLines(dialogs_), (std::vector<std::string>{"", kWrong}));
    EXPECT_TRUE(window_->startedUp());
}

void setWriteTime(const std::filesystem::path& file, DateTime moment) {
    const DateTimeParts p = splitDateTime(moment);
    std::tm t{};
    t.tm_year = p.year - 1900, t.tm_mon = p.month - 1, t.tm_mday = p.day;
    t.tm_hour = p.hour, t.tm_min = p.minute, t.tm_sec = p.second, t.tm_isdst = -1;
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(
                                               std::chrono::system_clock::from_time_t(mktime(&t))));
}

const DateTime kBackupTaken = makeDateTime(2013, 6, 23, 18, 0, 0);
const std::vector<SeedDay> kFourDays = {{makeDateTime(2013, 6, 3), LogField::G1, 2},
                                        {makeDateTime(2013, 6, 4), LogField::G1, 2},
                                        {makeDateTime(2013, 6, 5), LogField::G2, 8},
                                        {makeDateTime(2013, 6, 8), LogField::G2, 10}};

// The reported loss: the log gone, its backup of four days still there.
class MissingLogWithABackup : public LogGateTest {
  protected:
    void SetUp() override {
        seedLog("pw", kFourDays);
        ASSERT_EQ(backupLog(store_, "pw", systemDateTime()).status, BackupStatus::BackedUp);
        setWriteTime(backupPath(), kBackupTaken);
        std::filesystem::remove(logPath());
        backup_ = fileBytes(backupPath());
    }
    std::string backup_;
};

TEST_F(MissingLogWithABackup, IsOfferedBeforeAnythingIsMade) {
    dialogs_.choiceAnswers = {3};  // 退出
    startWindow({});
    ASSERT_EQ(dialogs_.choices.size(), 1u);
    const ChoiceRequest& question = dialogs_.choices[0];
    EXPECT_EQ(utf8(question.text),
              "找不到加班记录文件“" + logPath().string() +
                  "”，但找到了它的备份。最新的备份是2013年6月23日 18:00的“" +
                  backupPath().string() +
                  "”。\n\n可以用这份备份恢复加班记录（之后输入它的密码），也可以从全部备份中"
                  "另选一份，或者新建一个空的加班记录；备份都会保留。");
    std::vector<std::string> choices;
    for (const Text& c : question.choices) choices.push_back(utf8(c));
    EXPECT_EQ(choices, (std::vector<std::string>{"用最新的备份恢复", "从全部备份中选择…",
                                                 "新建空的加班记录", "退出"}));
    EXPECT_EQ(question.defaultChoice, 0u);
    EXPECT_TRUE(dialogs_.inputs.empty());
    EXPECT_FALSE(window_->startedUp());
    closeWindow();
    EXPECT_FALSE(std::filesystem::exists(logPath()));
    EXPECT_EQ(fileBytes(backupPath()), backup_);
}

// The backup's password is asked before it takes the log's place, and then
// opens the restored log: no second prompt.
TEST_F(MissingLogWithABackup, RestoringItAsksForItsPasswordOnce) {
    dialogs_.choiceAnswers = {0};
    startWindow({"pw"_gbk});
    ASSERT_TRUE(window_->startedUp());
    EXPECT_EQ(inputTitles(), Titles{kEnter});
    EXPECT_EQ(utf8(dialogs_.inputs[0].prompt), "请输入要恢复的备份的密码");
    EXPECT_EQ(messageTexts(), Titles{"已用备份“" + backupPath().string() + "”恢复了加班记录。"});
    EXPECT_EQ(fileBytes(logPath()), backup_);
    EXPECT_EQ(readLog("pw").size(), kFourDays.size());
    EXPECT_EQ(text("编辑框2加班小时数"), "18");
}

// A new log instead: the next exit keeps the four days' backup for good and
// says so, rather than replace it with the new log's one day.
TEST_F(MissingLogWithABackup, NewLogNeverCostsTheBackup) {
    now_ = systemDateTime();
    dialogs_.choiceAnswers = {2};
    startWindow({"new"_gbk, "new"_gbk});
    ASSERT_TRUE(window_->startedUp());
    EXPECT_EQ(inputTitles(), (Titles{kSet, kConfirm}));
    appendDays("new", {{makeDateTime(2013, 6, 24), LogField::G1, 2}});
    closeWindow();

    const std::filesystem::path kept =
        backupPath().parent_path() / u8"加班备份-保留-20130623-180000.edb";
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0],
              "数据库已备份。原有的备份无法用当前的密码打开（它可能属于另一份"
              "加班记录，或用的是以前的密码），已另存为“" +
                  kept.string() + "”，不会被自动删除。");
    EXPECT_EQ(fileBytes(kept), backup_);
    EXPECT_EQ(readLog("new", joinTexts({backupFolderName(), "/", backupFileName()})).size(), 1u);
}

// The reported case: an older backup restored, the log lost afterwards. The
// copy from before the restore is the newest file of the folder, but the
// user turned away from it: the offer names the log as it was used, and
// the copy is in the list.
TEST_F(MissingLogWithABackup, OffersTheLogAsUsedNotTheCopyFromBeforeARestore) {
    const std::filesystem::path folder = backupPath().parent_path();
    const std::filesystem::path beforeRestore = folder / "加班-恢复前-20130624-093000.edb";
    const std::filesystem::path kept = folder / "加班备份-保留-20130623-200000.edb";
    std::filesystem::copy_file(backupPath(), beforeRestore);
    std::filesystem::copy_file(backupPath(), kept);
    dialogs_.choiceAnswers = {1, 3};  // 从全部备份中选择…, cancelled; then 退出
    dialogs_.listAnswers = {std::nullopt};
    startWindow({});
    ASSERT_EQ(dialogs_.choices.size(), 2u);
    const std::string offer = utf8(dialogs_.choices[0].text);
    EXPECT_NE(offer.find("最新的备份是2013年6月23日 18:00的“" + backupPath().string() + "”"),
              std::string::npos)
        << offer;
    ASSERT_EQ(dialogs_.lists.size(), 1u);
    std::vector<std::string> items;
    for (const Text& item : dialogs_.lists[0].items) items.push_back(utf8(item));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NE(items[0].find("恢复前"), std::string::npos) << items[0];
    EXPECT_NE(items[1].find("保留"), std::string::npos) << items[1];
    EXPECT_NE(items[2].find("最新的备份"), std::string::npos) << items[2];
    EXPECT_EQ(dialogs_.lists[0].current, 2u) << "the log as used is chosen to begin with";
    EXPECT_FALSE(window_->startedUp());
    closeWindow();
    EXPECT_FALSE(std::filesystem::exists(logPath()));
}

// Only copies put aside: none is offered by itself, the list is.
TEST_F(MissingLogWithABackup, OnlyCopiesPutAsideAreListedForAChoice) {
    const std::filesystem::path beforeRestore =
        backupPath().parent_path() / "加班-恢复前-20130624-093000.edb";
    std::filesystem::rename(backupPath(), beforeRestore);
    dialogs_.choiceAnswers = {0};  // 从全部备份中选择…
    dialogs_.listAnswers = {0};
    startWindow({"pw"_gbk});
    ASSERT_EQ(dialogs_.choices.size(), 1u);
    EXPECT_EQ(utf8(dialogs_.choices[0].text),
              "找不到加班记录文件“" + logPath().string() +
                  "”，备份文件夹中只有保留的备份或恢复前的加班记录。\n\n可以从中选择一份恢复"
                  "加班记录（之后输入它的密码），也可以新建一个空的加班记录；备份都会保留。");
    std::vector<std::string> choices;
    for (const Text& c : dialogs_.choices[0].choices) choices.push_back(utf8(c));
    EXPECT_EQ(choices,
              (std::vector<std::string>{"从全部备份中选择…", "新建空的加班记录", "退出"}));
    ASSERT_TRUE(window_->startedUp());
    // With no log, the confirmation speaks of no log to replace.
    ASSERT_GE(messageTexts().size(), 2u);
    EXPECT_EQ(messageTexts()[0],
              "确定要用备份“" + beforeRestore.string() + "”（2013年6月24日 9:30）恢复加班记录吗？");
    EXPECT_EQ(fileBytes(logPath()), backup_);
}

// Anything but a readable file under the log's name: named, with what is
// wrong with it, and the run ends; no password is asked for, and nothing is
// replaced.
struct OccupiedCase {
    const char* name;
    const char* occupant;
    void (*make)(const std::filesystem::path& at);
    const char* problem;
};

class OccupiedLogName : public LogGateTest, public ::testing::WithParamInterface<OccupiedCase> {};

TEST_P(OccupiedLogName, IsNamedAndTheRunEndsWithoutAPrompt) {
    const std::filesystem::path at =
        std::filesystem::path(dataDirectory_.path().toStdString()) / GetParam().occupant;
    GetParam().make(at);
    startWindow({"pw"_gbk, "pw"_gbk});
    EXPECT_TRUE(dialogs_.inputs.empty());
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Error);
    const std::string message = messageTexts()[0];
    EXPECT_NE(message.find("“" + at.string() + "”"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().problem), std::string::npos) << message;
    EXPECT_FALSE(window_->startedUp());
    closeWindow();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(at)));
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(at)));
}

INSTANTIATE_TEST_SUITE_P(LogGate, OccupiedLogName,
                         ::testing::Values(OccupiedCase{"Folder", "加班.edb",
                                                        [](const std::filesystem::path& at) {
                                                            std::filesystem::create_directory(at);
                                                        },
                                                        "是一个文件夹"},
                                           OccupiedCase{"LinkToNothing", "加班.EDB",
                                                        [](const std::filesystem::path& at) {
                                                            std::filesystem::create_symlink(
                                                                "moved-away.edb", at);
                                                        },
                                                        "是一个符号链接，它指向的"},
                                           OccupiedCase{"Pipe", "加班.EDB",
                                                        [](const std::filesystem::path& at) {
                                                            ::mkfifo(at.c_str(), 0600);
                                                        },
                                                        "不是普通文件"}),
                         CaseName());

// Ways a log file can be unreadable, each made from a sound log.
struct UnreadableCase {
    const char* name;
    std::string (*spoil)(std::string sound);
};

class UnreadableLog : public LogGateTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Asking again cannot mend the file: it is named, and without a backup to
// offer the run ends.
TEST_P(UnreadableLog, IsNamedLeftUntouchedAndTheRunEnds) {
    seedLog("pw", {{makeDateTime(2013, 6, 3), LogField::G1, 2}});
    const std::string spoilt = GetParam().spoil(fileBytes(logPath()));
    writeBytes(logPath(), spoilt);

    startWindow({"pw"_gbk, "pw"_gbk});
    EXPECT_EQ(inputTitles(), Titles{kEnter});
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    const std::string message = messageTexts()[0];
    EXPECT_NE(message.find("加班.edb"), std::string::npos) << message;
    EXPECT_NE(message.find(logPath().string()), std::string::npos) << message;
    EXPECT_EQ(message.find("备份"), std::string::npos) << "there is no backup to offer";
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(startUpWentOn());
    closeWindow();
    EXPECT_EQ(fileBytes(logPath()), spoilt);
}

INSTANTIATE_TEST_SUITE_P(
    LogGate, UnreadableLog,
    ::testing::Values(
        UnreadableCase{"TruncatedLog", [](std::string s) { return s.substr(0, s.size() / 2); }},
        UnreadableCase{"FlippedByte",
                       [](std::string s) {
                           s[s.size() / 2] = static_cast<char>(s[s.size() / 2] ^ 0x01);
                           return s;
                       }},
        UnreadableCase{"ForeignFile",
                       [](std::string) { return std::string("not a log at all\n"); }}),
    CaseName());

// With a backup, the damaged log can be swapped for it at once; the damaged
// file is kept beside the backups.
TEST_F(MissingLogWithABackup, DamagedLogIsSwappedForABackupAtTheGate) {
    seedLog("pw", {});
    writeBytes(logPath(), "spoilt");
    dialogs_.choiceAnswers = {0};
    dialogs_.listAnswers = {0};
    startWindow({"pw"_gbk, "pw"_gbk});
    ASSERT_EQ(dialogs_.choices.size(), 1u);
    EXPECT_EQ(utf8(dialogs_.choices[0].choices[0]), "从备份恢复…");
    ASSERT_EQ(dialogs_.lists.size(), 1u);
    EXPECT_TRUE(window_->startedUp());
    EXPECT_EQ(inputTitles(), (Titles{kEnter, kEnter}));
    EXPECT_EQ(fileBytes(logPath()), backup_);
    EXPECT_EQ(fileBytes(backupPath().parent_path() / u8"加班-恢复前-20130624-093000.edb"), "spoilt");
}
}  // namespace
}  // namespace paylog
