#pragma once
// The dialogs as the user sees them: Qt's message box, input dialog and
// file dialog, the day's entry dialog, the choice of the days an import
// changes, and the desktop's browser.

#include "app/dialogs.h"

namespace paylog {

class QtDialogs final : public Dialogs {
  public:
    MessageAnswer showMessage(const MessageRequest& request) override;
    bool askText(const InputRequest& request, Text& entry) override;
    bool askDayEntry(const DayEntryRequest& request, DayEntry& entry) override;
    std::size_t askChoice(const ChoiceRequest& request) override;
    std::optional<std::size_t> chooseFromList(const ListRequest& request) override;
    std::optional<std::filesystem::path> chooseFileToOpen(const OpenFileRequest& request) override;
    std::optional<std::vector<bool>> chooseMergeSides(const MergeChoiceRequest& request) override;
    bool openAddress(const std::string& address) override;
};

}  // namespace paylog
