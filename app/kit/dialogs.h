#pragma once
// Everything the window asks the user outside its own controls goes through
// this seam, so that tests can answer in advance and see what was asked.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/secret_text.h"
#include "core/text.h"
#include "log/record_day.h"

class QPagedPaintDevice;

namespace paylog {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel };

// What a message box returns; handlers only ever test for OK.
enum MessageAnswer : int { kAnswerOk = 0, kAnswerCancel = 1 };

// The title every message box has unless a handler gives another.
const Text& defaultMessageTitle();  // "信息："

struct MessageRequest {
    Text text;
    Text title = defaultMessageTitle();
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // For a question whose OK cannot be undone: Return and Enter then answer
    // Cancel, and OK needs a deliberate click.
    bool cancelIsDefault = false;
};

// The password dialog: a masked entry under an optional prompt line, and
// always the buttons "确认输入(&O)" and "取消(&C)".
struct InputRequest {
    Text title;
    Text prompt;  // the line above the entry; may be empty
};

// What the password dialog took: the password, in locked memory, and the
// characters typed that GBK cannot hold. Those are left out of the
// password, so an entry with any of them must never be used as one.
struct PasswordEntry {
    SecretText password;
    LackingCharacters unheld;
};

// The entry of a day of the log, to be corrected: kind, hours or remark,
// night shift, as the pay page records them.
struct DayEntryRequest {
    DateTime day = 0;
    DayEntry entry;  // as the log holds it now
};

// A question whose answers are more than OK and Cancel, each a button with
// its own caption. The last choice is the way out: Escape and the window's
// close button give it.
struct ChoiceRequest {
    Text text;
    Text title = defaultMessageTitle();
    MessageIcon icon = MessageIcon::Question;
    std::vector<Text> choices;
    std::size_t defaultChoice = 0;  // what Return and Enter answer
};

// A list to pick one line from, with OK and Cancel.
struct ListRequest {
    Text title;
    Text prompt;  // the line above the list
    std::vector<Text> items;
    std::size_t current = 0;  // the line chosen to begin with
};

// The name of a new file to write, asked in a save dialog. The dialog does
// not ask about a file that exists already: the caller does, naming it.
struct SaveFileRequest {
    Text title;
    std::filesystem::path folder;  // where the dialog starts
    std::string fileName;          // UTF-8, offered to begin with
    Text fileKind;                 // the filter, such as "CSV文件 (*.csv)"
    std::string extension;         // "csv": added to a name typed without it
    Text note;                     // a line the dialog shows under the file name
};

// Pages to preview, and print from the preview to a printer or a PDF file.
struct PrintRequest {
    Text title;  // the document's name, also the preview's title
    // Draws every page onto the printer (or any paged device).
    std::function<void(QPagedPaintDevice&)> paint;
};

// A file to read, chosen by the user.
struct OpenFileRequest {
    Text title;
    Text filter;                   // as Qt's file dialogs take it: "CSV 文件 (*.csv)"
    std::filesystem::path folder;  // where to start; empty: the user's documents
};

// The days an import brings with another entry than the log's, for the
// user to decide day by day: keep the log's entry or take the other.
struct MergeChoiceLine {
    Text date;    // "2024年10月5日"
    Text ours;    // "加班G1 2小时"
    Text theirs;  // the imported entry, in the same words
};

struct MergeChoiceRequest {
    Text title;
    Text text;  // the lines above the list
    std::vector<MergeChoiceLine> days;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    virtual MessageAnswer showMessage(const MessageRequest& request) = 0;
    // OK stores the entry in `entry` and returns true; Cancel returns false
    // and leaves `entry` as it was. Nothing else keeps what was typed.
    virtual bool askPassword(const InputRequest& request, PasswordEntry& entry) = 0;
    // OK stores the corrected entry in `entry` and returns true; Cancel
    // returns false and leaves `entry` as it was.
    virtual bool askDayEntry(const DayEntryRequest& request, DayEntry& entry) = 0;
    // The index of the choice taken.
    virtual std::size_t askChoice(const ChoiceRequest& request) = 0;
    // The index of the line taken; nothing when cancelled.
    virtual std::optional<std::size_t> chooseFromList(const ListRequest& request) = 0;
    // The file chosen; nothing when cancelled.
    virtual std::optional<std::filesystem::path> chooseFileToOpen(
        const OpenFileRequest& request) = 0;
    // One choice per day, true where the imported entry is taken; nothing
    // when the whole import is cancelled.
    virtual std::optional<std::vector<bool>> chooseMergeSides(
        const MergeChoiceRequest& request) = 0;
    // In the system's browser; false when no browser could be started.
    virtual bool openAddress(const std::string& address) = 0;
    // The file chosen; nothing when cancelled.
    virtual std::optional<std::filesystem::path> askSaveFile(const SaveFileRequest& request) = 0;
    // Modal until the user closes the preview, printing or not.
    virtual void previewPrint(const PrintRequest& request) = 0;
};

// The icon of a log outcome's message: the one mapping for every handler.
MessageIcon iconOf(ReportSeverity severity);

// A message box with OK.
MessageAnswer tell(Dialogs& dialogs, const Text& text, MessageIcon icon);
// A log outcome's message, with its severity's icon; nothing when the
// message is empty.
void tell(Dialogs& dialogs, const Text& text, ReportSeverity severity);
// OK and Cancel, Cancel the default: for a step that cannot be undone, or
// that overwrites what is there.
MessageAnswer confirmWithCancelDefault(Dialogs& dialogs, const Text& text, MessageIcon icon);
// A password typed into the password dialog; nothing when cancelled.
std::optional<PasswordEntry> askForPassword(Dialogs& dialogs, const Text& title,
                                            const Text& prompt = {});

// The line a password dialog shows after a wrong entry.
const Text& wrongPasswordPrompt();  // "密码不正确，请重新输入"
// What an entry with characters GBK cannot hold is told: no password has
// any (an earlier version stored each as "?", which is then what to type).
const Text& unheldPasswordNote();
// The line a password dialog shows after such an entry.
Text unheldPasswordPrompt();
// Why a new password with such characters is refused, naming them.
Text unheldPasswordMessage(const LackingCharacters& unheld);
// The line of the dialogs that set a new password.
const Text& forgottenPasswordNote();  // "忘记密码将无法找回加班记录"

}  // namespace paylog
