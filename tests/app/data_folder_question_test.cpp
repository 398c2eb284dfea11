// A log found beside the program where the program may no longer keep its
// files is named, with the folder used instead, and copied there when the
// user wants it: never silently replaced by a second, empty log.

#include "app/window/data_folder_question.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "log/log_password.h"
#include "log/overtime_log.h"
#include "log/store/record_store.h"
#include "scripted_dialogs.h"
#include "tests/support/case_name.h"

namespace paylog {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DataFolderQuestionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        fs::create_directories(program());
        fs::create_directories(used());
        RecordStore store(program(), KdfLimits::forTests());
        ASSERT_TRUE(createLog(store).ok());
        ASSERT_TRUE(setLogPassword(store, "", "pw").ok());
        found_ = fileBytes(program() / u8"加班.EDB");
    }
    fs::path program() const { return fs::path(root_.path().toStdString()) / "program"; }
    fs::path used() const { return fs::path(root_.path().toStdString()) / "home" / "paylog"; }
    DataDirectoryChoice choice(ProgramFolder verdict) const { return {used(), verdict, {}}; }

    QTemporaryDir root_;
    ScriptedDialogs dialogs_;
    std::string found_;
};

TEST_F(DataFolderQuestionTest, FoundLogIsNamedWithTheFolderUsedAndCopiedOver) {
    dialogs_.choiceAnswers = {0};
    EXPECT_TRUE(settleLogBesideTheProgram(dialogs_, program(), choice(ProgramFolder::NotWritable)));
    ASSERT_EQ(dialogs_.choices.size(), 1u);
    EXPECT_EQ(utf8(dialogs_.choices[0].text),
              "在程序所在的文件夹中找到了加班记录文件“" + (program() / u8"加班.EDB").string() +
                  "”，但这个文件夹不能写入，本程序现在把数据保存在文件夹“" + used().string() +
                  "”中。\n\n是否把找到的加班记录复制过去继续使用？原来的文件保持不变。"
                  "如果不复制，本程序会在新的文件夹中新建一个空的加班记录。");
    EXPECT_EQ(fileBytes(used() / u8"加班.EDB"), found_);
    EXPECT_EQ(fileBytes(program() / u8"加班.EDB"), found_);
}

struct AnswerCase {
    const char* name;
    std::size_t answer;
    bool goesOn;
};

class DataFolderAnswerTest : public DataFolderQuestionTest,
                             public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DataFolderAnswerTest, NotCopyingLeavesTheNewFolderEmpty) {
    dialogs_.choiceAnswers = {GetParam().answer};
    EXPECT_EQ(settleLogBesideTheProgram(dialogs_, program(), choice(ProgramFolder::SystemFolder)),
              GetParam().goesOn);
    EXPECT_NE(utf8(dialogs_.choices.at(0).text).find("是系统的文件夹"), std::string::npos);
    EXPECT_FALSE(fs::exists(used() / u8"加班.EDB"));
}

INSTANTIATE_TEST_SUITE_P(Answers, DataFolderAnswerTest,
                         ::testing::Values(AnswerCase{"new_log", 1, true},
                                           AnswerCase{"quit", 2, false}),
                         CaseName());

struct QuietCase {
    const char* name;
    ProgramFolder verdict;
    bool logInTheFolderUsed;
};

class NoQuestionTest : public DataFolderQuestionTest,
                       public ::testing::WithParamInterface<QuietCase> {};

// The program's folder is used, or the folder used has a log of its own:
// nothing to ask.
TEST_P(NoQuestionTest, IsAsked) {
    if (GetParam().logInTheFolderUsed) std::ofstream(used() / u8"加班.edb") << "x";
    EXPECT_TRUE(settleLogBesideTheProgram(dialogs_, program(), choice(GetParam().verdict)));
    EXPECT_TRUE(dialogs_.choices.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, NoQuestionTest,
    ::testing::Values(QuietCase{"program_folder_used", ProgramFolder::Usable, false},
                      QuietCase{"log_in_the_folder_used", ProgramFolder::OtherOwner, true}),
    CaseName());

// A found log the program cannot read is not copied; the question comes
// back so that the user can still begin anew or stop.
TEST_F(DataFolderQuestionTest, DamagedFoundLogIsNotCopied) {
    std::ofstream(program() / u8"加班.EDB", std::ios::trunc) << "not a log";
    dialogs_.choiceAnswers = {0, 2};
    EXPECT_FALSE(settleLogBesideTheProgram(dialogs_, program(), choice(ProgramFolder::OtherOwner)));
    EXPECT_EQ(dialogs_.choices.size(), 2u);
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(utf8(dialogs_.messages[0].text).rfind("找到的加班记录文件无法使用，没有复制：", 0),
              0u);
    EXPECT_FALSE(fs::exists(used() / u8"加班.EDB"));
}

}  // namespace
}  // namespace paylog
