#pragma once
// Dialogs for window tests: answers given in advance, every question kept.

#include <deque>
#include <optional>
#include <vector>

#include "app/dialogs.h"

namespace paylog {

class ScriptedDialogs final : public Dialogs {
  public:
    // Answers are taken in order; with none left a box answers OK and an
    // input or day entry dialog is cancelled.
    std::deque<MessageAnswer> messageAnswers;
    std::deque<std::optional<Text>> inputAnswers;         // nullopt: Cancel
    std::deque<std::optional<DayEntry>> dayEntryAnswers;  // nullopt: Cancel

    std::vector<MessageRequest> messages;
    std::vector<InputRequest> inputs;
    std::vector<DayEntryRequest> dayEntries;
    std::vector<std::string> addresses;

    MessageAnswer showMessage(const MessageRequest& request) override;
    bool askText(const InputRequest& request, Text& entry) override;
    bool askDayEntry(const DayEntryRequest& request, DayEntry& entry) override;
    bool openAddress(const std::string& address) override;
};

}  // namespace paylog
