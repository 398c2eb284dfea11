// Buttons "导入…" and "合并加班记录…" on page "加班明细": the file chosen, the
// other log's own password asked for, the differing days put to the user,
// the log saved once or left byte for byte, and the grid and the pay
// page's month figure shown anew.

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <fstream>
#include <iterator>

#include "log_window_fixture.h"
#include "tests/support/whole_log.h"

namespace paylog {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Reads the whole file as raw bytes, so comparing two reads shows whether any byte changed; a file
// that cannot be opened yields an empty string.
std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

SeedDay g1(int32_t dayOfJune, int32_t hours) {
    return {makeDateTime(2013, 6, dayOfJune), LogField::G1, hours};
}

// The range is inclusive: g1Days(6, 8, 2) gives June 6, 7 and 8, each with 2 G1 hours.
std::vector<SeedDay> g1Days(int32_t first, int32_t last, int32_t hours) {
    std::vector<SeedDay> days;
    for (int32_t d = first; d <= last; ++d) days.push_back(g1(d, hours));
    return days;
}

class ImportWindowTest : public LogWindowTest {
  protected:
    fs::path folder() const { return dataDirectory_.path().toStdString(); }

    // Another log of `days` under `password`, as a copy from another
    // computer would sit in a folder of its own.
    fs::path otherLog(const std::vector<SeedDay>& days, TextView password) {
        // The copy gets a subfolder of its own; create_directory leaves an existing folder as it
        // is, so a second call in one test does no harm.
        const fs::path from = folder() / u8"另一台电脑";
        fs::create_directory(from);
        std::vector<LogRecord> records;
        for (const SeedDay& day : days) records.push_back(recordOf(day));
        // The write has to succeed before any test relies on the copy.
        EXPECT_EQ(writeWholeLog(from, records, password, KdfLimits::forTests()), "");
        return from / u8"加班.EDB";
    }

    fs::path csvFile(const std::string& content) {
        const fs::path file = folder() / u8"导出的加班记录.csv";
        // Writing in binary mode keeps the bytes unchanged, CRLF line ends included.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    // The window on page "加班明细", whose grid shows June 2013.
    void startOnGridPage(TextView password, const std::vector<SeedDay>& days = {}) {
        startUnlocked(password, days);
        window_->show();
        // Index 1 is page 加班明细. Processing events lets the tab change take effect before the grid
        // is read.
        control<QTabWidget>("高级选择夹1").setCurrentIndex(1);
        QCoreApplication::processEvents();
    }

    int gridRows() const { return control<QTableView>("高级表格1").model()->rowCount(); }

    // Builds what readLog should return by passing each seed through recordOf, so both sides carry
    // the same fields. Text fields are compared as UTF-8.
    std::vector<LoggedDay> expectedLog(const std::vector<SeedDay>& days) {
        std::vector<LoggedDay> logged;
        for (const SeedDay& day : days) {
            const LogRecord r = recordOf(day);
            logged.push_back({r.date, r.g1, r.g2, r.g3, r.personalLeave, r.sickLeave,
                              utf8(r.remark), utf8(r.weekday), r.nightShift, r.absence});
        }
        return logged;
    }
};

// The log holds June 1 to 10; the other computer's copy, under its own
// password, shares half of its days: 6 to 8 the same, 9 and 10 with other
// hours, and brings 11 to 15.
class MergeWindowTest : public ImportWindowTest {
  protected:
    // The order matters here. The other log is written before the window starts, and before_ is
    // taken after start-up, so it holds the log as a click finds it. The copy's days give the
    // counts the tests expect: 6–8 equal (3 skipped), 9–10 differing (2 asked), and 11–15 new (5
    // added).
    void SetUp() override {
        other_ = otherLog(joined(joined(g1Days(6, 8, 2), g1Days(9, 10, 4)), g1Days(11, 15, 3)),
                          "他的"_gbk);
        startOnGridPage("pw", g1Days(1, 10, 2));
        before_ = fileBytes(logPath());
        dialogs_.fileAnswers.push_back(other_);
    }
    // Appends b after a copy of a, keeping the order of both.
    static std::vector<SeedDay> joined(std::vector<SeedDay> a, const std::vector<SeedDay>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    fs::path other_;
    std::string before_;
};

TEST_F(MergeWindowTest, AsksTheOtherPasswordTheDifferingDaysAndSavesTheChoice) {
    // The wrong password comes first, so the second prompt has to say it was wrong.
    dialogs_.inputAnswers = {Text("错的"_gbk), Text("他的"_gbk)};
    // There is one answer per differing day, in date order. false keeps day 9 at our 2 hours and
    // true takes day 10's 4 hours, which gives 替换 1 天 and 保留原有记录 1 天.
    dialogs_.mergeAnswers.push_back(std::vector<bool>{false, true});
    ASSERT_EQ(gridRows(), 10);
    click("按钮合并加班记录");

    ASSERT_EQ(dialogs_.files.size(), 1u);
    EXPECT_EQ(utf8(dialogs_.files[0].title), "合并加班记录");
    ASSERT_EQ(dialogs_.inputs.size(), 2u);
    EXPECT_EQ(utf8(dialogs_.inputs[0].prompt), "要合并的加班记录使用另一个密码，请输入它的密码");
    EXPECT_EQ(utf8(dialogs_.inputs[1].prompt), "密码不正确，请重新输入");

    ASSERT_EQ(dialogs_.merges.size(), 1u);
    const MergeChoiceRequest& asked = dialogs_.merges[0];
    EXPECT_NE(utf8(asked.text).find("新增 5 天，跳过 3 天（记录相同）"), std::string::npos)
        << utf8(asked.text);
    ASSERT_EQ(asked.days.size(), 2u);
    EXPECT_EQ(utf8(asked.days[0].date), "2013年6月9日");
    EXPECT_EQ(utf8(asked.days[0].ours), "加班G1 2小时");
    EXPECT_EQ(utf8(asked.days[0].theirs), "加班G1 4小时");

    EXPECT_EQ(messageTexts(), (Texts{"导入完成：新增 5 天，跳过 3 天（记录相同），替换 1 天，"
                                     "保留原有记录 1 天。"}));
    // The June total is 9 days × 2 + 4 + 5 days × 3 = 37 hours, across 15 rows.
    std::vector<SeedDay> expected = g1Days(1, 9, 2);
    expected.push_back(g1(10, 4));
    for (const SeedDay& day : g1Days(11, 15, 3)) expected.push_back(day);
    EXPECT_EQ(readLog("pw"), expectedLog(expected));
    EXPECT_EQ(gridRows(), 15);
    EXPECT_EQ(text("标签本月已加班"), "6月已加班37小时。");
}

TEST_F(MergeWindowTest, CancelledChoiceLeavesTheLogByteForByte) {
    dialogs_.inputAnswers = {Text("他的"_gbk)};
    click("按钮合并加班记录");  // no merge answer: the choice is cancelled
    ASSERT_EQ(dialogs_.merges.size(), 1u);
    EXPECT_EQ(messageTexts(), (Texts{"已取消导入，加班记录没有改动。"}));
    // The log file's bytes are the same as before the click.
    EXPECT_EQ(fileBytes(logPath()), before_);
    EXPECT_EQ(gridRows(), 10);
}

TEST_F(MergeWindowTest, CancelledPasswordAsksNothingMore) {
    click("按钮合并加班记录");  // no input answer: the password prompt is cancelled
    // Only the first prompt was shown. A cancelled password ends the merge with no message at all.
    EXPECT_EQ(dialogs_.inputs.size(), 1u);
    EXPECT_TRUE(dialogs_.merges.empty());
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(fileBytes(logPath()), before_);
}

TEST_F(MergeWindowTest, FailedSaveSaysSoAndLeavesTheLogByteForByte) {
    dialogs_.inputAnswers = {Text("他的"_gbk)};
    dialogs_.mergeAnswers.push_back(std::vector<bool>{true, true});
    // The flag is set only around the click, so only the merge's save meets it.
    files_->full = true;
    click("按钮合并加班记录");
    files_->full = false;
    ASSERT_EQ(messageTexts().size(), 1u);
    // A find result of 0 requires the message to start with this sentence; whatever follows is not
    // checked.
    EXPECT_EQ(messageTexts()[0].find("导入失败，加班记录保持原样。"), 0u) << messageTexts()[0];
    EXPECT_EQ(dialogs_.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(fileBytes(logPath()), before_);
    EXPECT_EQ(gridRows(), 10);
}

TEST_F(ImportWindowTest, CopyOfTheLogWithTheSamePasswordIsMergedWithoutAsking) {
    // This copy is written before the window starts, under the log's own password. Of days 3 and 4
    // only day 4 is new, so the merge adds 1 day and skips 1.
    const fs::path copy = otherLog(g1Days(3, 4, 2), "pw");
    startUnlocked("pw", {g1(3, 2)});
    dialogs_.fileAnswers.push_back(copy);
    click("按钮合并加班记录");
    EXPECT_TRUE(dialogs_.inputs.empty());
    EXPECT_EQ(messageTexts(), (Texts{"导入完成：新增 1 天，跳过 1 天（记录相同）。"}));
    EXPECT_EQ(readLog("pw"), expectedLog(g1Days(3, 4, 2)));
}

TEST_F(ImportWindowTest, NoFileChosenDoesNothing) {
    startUnlocked("pw", {g1(3, 2)});
    const std::string before = fileBytes(logPath());
    // No file answers are queued, so both file dialogs come back without a file.
    click("按钮表格导入");
    click("按钮合并加班记录");
    ASSERT_EQ(dialogs_.files.size(), 2u);
    // Where there is no documents folder, the dialog starts at home.
    for (const OpenFileRequest& asked : dialogs_.files)
        EXPECT_TRUE(fs::is_directory(asked.folder)) << asked.folder;
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(fileBytes(logPath()), before);
}

// The grid shows June 2013; each import shows a period that holds what it
// brought: the month shown, another month, a year, or the whole log.
TEST_F(ImportWindowTest, GridShowsAPeriodHoldingTheImportedDays) {
    startOnGridPage("pw", {g1(3, 2)});
    struct Step {
        const char* days;  // CSV lines
        const char* year;
        const char* month;
        int rows;
    };
    // The steps build on one another, starting from June 3. Step 1 adds June 4, giving 2 rows in
    // 6月. Step 2's two July days stay within 7月. Step 3 spans September and October, so the whole
    // of 2013 shows June 3–4, July 5–6, September 1 and October 1, which is 6 rows. Step 4 spans
    // two years, so 全部 shows all 8.
    for (const Step& step :
         {Step{"2013-06-04,2,0,0,0,0,,,0,0\n", "2013", "6月", 2},
          Step{"2013-07-05,2,0,0,0,0,,,0,0\n2013-07-06,2,0,0,0,0,,,0,0\n", "2013", "7月", 2},
          Step{"2013-09-01,2,0,0,0,0,,,0,0\n2013-10-01,2,0,0,0,0,,,0,0\n", "2013", "全年", 6},
          Step{"2014-01-02,2,0,0,0,0,,,0,0\n2013-01-02,2,0,0,0,0,,,0,0\n", "全部", "全年", 8}}) {
        SCOPED_TRACE(step.days);
        // Clears the previous step's dialog record, so each step sees only its own message.
        forgetDialogs();
        dialogs_.fileAnswers.push_back(csvFile(
            std::string("日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\n") +
            step.days));
        click("按钮表格导入");
        ASSERT_EQ(messageTexts().size(), 1u);
        // rfind at position 0 acts as a starts-with test.
        EXPECT_EQ(messageTexts()[0].rfind("导入完成", 0), 0u) << messageTexts()[0];
        EXPECT_EQ(text("组合框表格年份"), step.year);
        EXPECT_EQ(text("组合框表格月份"), step.month);
        EXPECT_EQ(gridRows(), step.rows);
    }
}

TEST_F(ImportWindowTest, ExportedCsvFillsAnEmptyLog) {
    startOnGridPage("pw");
    // The file starts with the UTF-8 byte-order mark, ends its lines in CRLF, quotes a remark that
    // holds a comma and ends with a 合计 totals row. Only the three dated rows become days.
    dialogs_.fileAnswers.push_back(
        csvFile("\xEF\xBB\xBF"
                "日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\r\n"
                "2013-06-03,2,0,0,0,0,,星期一,0,0\r\n"
                "2013-06-08,0,8,0,0,0,,星期六,1,0\r\n"
                "2013-06-09,0,0,0,0,0,\"休息,调\",星期日,0,0\r\n"
                "合计,2,8,0,0,0,,,1,0\r\n"));
    click("按钮表格导入");
    EXPECT_EQ(messageTexts(), (Texts{"导入完成：新增 3 天，跳过 0 天（记录相同）。"}));
    EXPECT_EQ(readLog("pw"), expectedLog({g1(3, 2),
                                          {makeDateTime(2013, 6, 8), LogField::G2, 8, "", 1},
                                          {makeDateTime(2013, 6, 9), LogField::G1, 0, "休息,调"}}));
    EXPECT_EQ(gridRows(), 3);
    // 2 G1 hours on the 3rd plus 8 G2 hours on the 8th make 10; the rest day adds nothing.
    EXPECT_EQ(text("标签本月已加班"), "6月已加班10小时。");
}

TEST_F(ImportWindowTest, BadCsvNamesTheLineAndLeavesTheLogByteForByte) {
    startUnlocked("pw", {g1(3, 2)});
    const std::string before = fileBytes(logPath());
    dialogs_.fileAnswers.push_back(
        csvFile("日期,G1时数,G2时数,G3时数,事假时数,病假时数,备注,星期,夜班,旷工时数\n"
                "2013-06-04,2,0,0,0,0,,,0,0\n"
                "2013-06-31,2,0,0,0,0,,,0,0\n"));
    click("按钮表格导入");
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(messageTexts()[0].find("加班记录没有改动：\n第3行：日期“2013-06-31”不是有效的日期"),
              std::string::npos)
        << messageTexts()[0];
    // The file is refused before any merge choice is asked.
    EXPECT_TRUE(dialogs_.merges.empty());
    EXPECT_EQ(fileBytes(logPath()), before);
}

TEST_F(ImportWindowTest, DamagedOtherLogIsNamedAndNothingChanges) {
    startUnlocked("pw", {g1(3, 2)});
    const std::string before = fileBytes(logPath());
    // A CSV is offered as the other log; the merge has to fail and name its path.
    const fs::path damaged = csvFile("日期,G1时数\n2013-06-04,2\n");
    dialogs_.fileAnswers.push_back(damaged);
    click("按钮合并加班记录");
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(messageTexts()[0].find(damaged.string()), std::string::npos) << messageTexts()[0];
    EXPECT_NE(messageTexts()[0].find("没有合并，加班记录保持原样。"), std::string::npos)
        << messageTexts()[0];
    EXPECT_EQ(fileBytes(logPath()), before);
}

}  // namespace
}  // namespace paylog
