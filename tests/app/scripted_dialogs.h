#pragma once
// Dialogs for window tests: answers given in advance, every question kept.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/kit/dialogs.h"

namespace paylog {

// What a test types into the password dialog: UTF-8, as from the keyboard,
// so that it may hold characters GBK cannot; a GBK text stands for its own
// characters.
struct Typed {
    Typed(const Text& gbkText) : characters(utf8(gbkText)) {}  // NOLINT: as typed
    static Typed utf8Text(std::string text) {
        Typed typed(Text{});
        typed.characters = std::move(text);
        return typed;
    }
    std::string characters;
};

class ScriptedDialogs final : public Dialogs {
  public:
    // Answers are taken in order; with none left a box answers OK and a
    // password or day entry dialog is cancelled.
    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<Typed>> inputAnswers;        // nullopt: Cancel
    std::deque<std::optional<DayEntry>> dayEntryAnswers;  // nullopt: Cancel
    // With none left a question takes its way out (the last choice) and a
    // list is cancelled.
    std::deque<std::size_t> choiceAnswers;
    std::deque<std::optional<std::size_t>> listAnswers;  // nullopt: Cancel
    // With none left a save dialog is cancelled.
    std::deque<std::optional<std::filesystem::path>> saveFileAnswers;  // nullopt: Cancel
    // With none left a file dialog and the import's choice are cancelled.
    std::deque<std::optional<std::filesystem::path>> fileAnswers;  // nullopt: Cancel
    std::deque<std::optional<std::vector<bool>>> mergeAnswers;     // nullopt: Cancel
    // Called as each password is asked for, to look at the files then.
    std::function<void()> onPasswordAsked;

    std::vector<MessageRequest> messages;
    std::vector<InputRequest> inputs;
    std::vector<DayEntryRequest> dayEntries;
    std::vector<ChoiceRequest> choices;
    std::vector<ListRequest> lists;
    std::vector<OpenFileRequest> files;
    std::vector<MergeChoiceRequest> merges;
    std::vector<std::string> addresses;
    std::vector<SaveFileRequest> saveFiles;
    std::vector<PrintRequest> printRequests;
    // What each preview painted, as a PDF file's bytes.
    std::vector<std::string> previewedPdfs;

    MessageAnswer showMessage(const MessageRequest& request) override;
    bool askPassword(const InputRequest& request, PasswordEntry& entry) override;
    bool askDayEntry(const DayEntryRequest& request, DayEntry& entry) override;
    std::size_t askChoice(const ChoiceRequest& request) override;
    std::optional<std::size_t> chooseFromList(const ListRequest& request) override;
    std::optional<std::filesystem::path> chooseFileToOpen(const OpenFileRequest& request) override;
    std::optional<std::vector<bool>> chooseMergeSides(const MergeChoiceRequest& request) override;
    bool openAddress(const std::string& address) override;
    std::optional<std::filesystem::path> askSaveFile(const SaveFileRequest& request) override;
    void previewPrint(const PrintRequest& request) override;
};

}  // namespace paylog
