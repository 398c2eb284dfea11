/*
 * Prepares each test's log and window, reads the results back, and finds the window's controls by
 * name. A log is first written whole by writeWholeLog or appended through the fixture's own
 * RecordStore. The window then starts over the same temporary directory, with the scripted
 * dialogs, a clock that reads now_, a wait that returns at once, and the filling-disk file layer.
 * Afterwards readLog reopens the table read-only and turns each record into a LoggedDay. Every
 * store call opens a table and closes it again before returning, so between calls the fixture
 * holds no table open.
 */
#include "log_window_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/kit/qt_date.h"
#include "app/kit/qt_text.h"
#include "log/log_password.h"
#include "tests/support/whole_log.h"

namespace paylog {

// The googletest hook that prints a LoggedDay in failure messages. The remark is quoted so that an
// empty or space-padded remark shows.
void PrintTo(const LoggedDay& d, std::ostream* out) {
    *out << utf8(dateTimeToText(d.date)) << " G1=" << d.g1 << " G2=" << d.g2 << " G3=" << d.g3
         << " 事假=" << d.personalLeave << " 病假=" << d.sickLeave << " 备注=\"" << d.remark
         << "\" " << d.weekday << " 夜班=" << d.night << " 旷工=" << d.absence;
}

// Only the hours of the entry kind whose hoursField equals day.field are set; if no kind matches,
// no hours are set. The weekday name is derived from the date, so a seed never gives it.
LogRecord recordOf(const SeedDay& day) {
    LogRecord record;
    record.date = day.date;
    for (std::size_t kind = 0; kind < kEntryKindCount; ++kind)
        if (hoursField(EntryKind(kind)) == day.field) record.hoursOf(EntryKind(kind)) = day.hours;
    record.remark = gbk(day.remark);
    record.weekday = weekdayName(weekdayOf(day.date));
    record.nightShift = day.night;
    return record;
}

// dataDirectory_ is declared before store_, so the directory exists and has its path when the
// store is built over it.
LogWindowTest::LogWindowTest()
    : store_(dataDirectory_.path().toStdString(), KdfLimits::forTests()) {}

// If the directory is invalid, ASSERT_TRUE returns here and window_ stays null. The clock lambda
// reads now_ on each call, so a test may move now_ after start-up.
void LogWindowTest::startWindow(std::deque<std::optional<Typed>> gateAnswers) {
    ASSERT_TRUE(dataDirectory_.isValid());
    dialogs_.inputAnswers = std::move(gateAnswers);
    WindowServices services{.dialogs = dialogs_,
                            .clock = [this] { return now_; },
                            .dataDirectory = dataDirectory_.path().toStdString(),
                            .wait = [](int32_t) {},
                            .kdfLimits = KdfLimits::forTests(),
                            .files = files_};
    window_ = std::make_unique<MainWindow>(std::move(services));
}

void LogWindowTest::startUnlocked(TextView password, const std::vector<SeedDay>& days) {
    std::vector<LogRecord> records;
    for (const SeedDay& day : days) records.push_back(recordOf(day));
    startUnlockedWith(password, records);
}

// Exactly one input dialog, the password prompt, must appear at start-up. Its record is then
// cleared so the test sees only its own dialogs.
void LogWindowTest::startUnlockedWith(TextView password, const std::vector<LogRecord>& records) {
    seedRecords(password, records);
    startWindow({Text(password)});
    ASSERT_EQ(inputTitles(), std::vector<std::string>{"请输入密码"});
    forgetDialogs();
}

void LogWindowTest::seedLog(TextView password, const std::vector<SeedDay>& days) {
    std::vector<LogRecord> records;
    for (const SeedDay& day : days) records.push_back(recordOf(day));
    seedRecords(password, records);
}

// writeWholeLog returns an empty string on success; otherwise the assertion shows the returned
// text.
void LogWindowTest::seedRecords(TextView password, const std::vector<LogRecord>& records) {
    ASSERT_EQ(writeWholeLog(dataDirectory_.path().toStdString(), records, password,
                            KdfLimits::forTests()),
              "");
}

// The table must already exist, since each day is added through an open of it. It is closed at the
// end, as after every store call here.
void LogWindowTest::appendDays(TextView password, const std::vector<SeedDay>& days) {
    ASSERT_TRUE(store_.openTable(logTableName(), password).ok());
    for (const SeedDay& day : days)
        EXPECT_TRUE(store_.addRecord(logRecordValues(recordOf(day))).ok());
    store_.closeTable();
}

std::vector<LoggedDay> LogWindowTest::readLog(TextView password, const Text& table) {
    std::vector<LoggedDay> days;
    const StoreResult opened = store_.openTable(table, password, /*readOnly=*/true);
    EXPECT_TRUE(opened.ok()) << opened.detail;
    // On a failed open the result is an empty vector, and the failure is already recorded by the
    // EXPECT above.
    if (!opened) return days;
    // skipRecord runs in the increment, so it advances only after the current record has been
    // read. The values are listed in the order of LoggedDay's fields.
    for (int32_t i = 0; i < store_.recordCount(); ++i, store_.skipRecord()) {
        const auto number = [&](LogField f) { return store_.readInt(fieldName(f)); };
        const auto words = [&](LogField f) { return utf8(store_.readText(fieldName(f))); };
        days.push_back({store_.readDate(fieldName(LogField::Date)), number(LogField::G1),
                        number(LogField::G2), number(LogField::G3), number(LogField::PersonalLeave),
                        number(LogField::SickLeave), words(LogField::Remark),
                        words(LogField::Weekday), number(LogField::NightShift),
                        number(LogField::Absence)});
    }
    store_.closeTable();
    return days;
}

// Gives the status of a read-only open attempt and closes the table only if the open succeeded.
StoreStatus LogWindowTest::openStatus(TextView password) {
    const StoreResult opened = store_.openTable(logTableName(), password, /*readOnly=*/true);
    if (opened) store_.closeTable();
    return opened.status;
}

std::filesystem::path LogWindowTest::logPath() const { return store_.tablePath(logTableName()); }

std::filesystem::path LogWindowTest::backupPath() const {
    return std::filesystem::path(dataDirectory_.path().toStdString()) / utf8(backupFolderName()) /
           utf8(backupFileName());
}

void LogWindowTest::click(const char* button) { control<QPushButton>(button).click(); }

void LogWindowTest::setDateBox(DateTime day) {
    control<QDateEdit>("日期框1").setDate(toQDate(day));
}

// Tries a line edit, then a label, then a combo box of that name. The first found wins, and a
// missing control throws, which fails the test.
std::string LogWindowTest::text(const char* name) const {
    const QString qname = QString::fromUtf8(name);
    if (auto* box = window_->findChild<QLineEdit*>(qname)) return box->text().toStdString();
    if (auto* label = window_->findChild<QLabel*>(qname)) return label->text().toStdString();
    if (auto* combo = window_->findChild<QComboBox*>(qname))
        return combo->currentText().toStdString();
    throw std::runtime_error(std::string("no text control ") + name);
}

std::vector<std::string> LogWindowTest::messageTexts() const {
    std::vector<std::string> texts;
    for (const MessageRequest& m : dialogs_.messages) texts.push_back(utf8(m.text));
    return texts;
}

std::vector<std::string> LogWindowTest::inputTitles() const {
    std::vector<std::string> titles;
    for (const InputRequest& r : dialogs_.inputs) titles.push_back(utf8(r.title));
    return titles;
}

// Clears the queued answers as well as the record of what was asked, so that unused answers cannot
// reply to later dialogs.
void LogWindowTest::forgetDialogs() {
    dialogs_.messages.clear();
    dialogs_.inputs.clear();
    dialogs_.messageAnswers.clear();
    dialogs_.inputAnswers.clear();
    dialogs_.choices.clear();
    dialogs_.lists.clear();
    dialogs_.choiceAnswers.clear();
    dialogs_.listAnswers.clear();
    dialogs_.files.clear();
    dialogs_.fileAnswers.clear();
    dialogs_.merges.clear();
    dialogs_.mergeAnswers.clear();
}

}  // namespace paylog
