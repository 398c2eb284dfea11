#pragma once
// The dialogs as the user sees them: Qt's message box, input dialog and
// file dialogs, the day's entry dialog, the choice of the days an import
// changes, the desktop's browser, the save dialog and the print preview.

#include "app/kit/dialogs.h"

namespace paylog {

class QtDialogs final : public Dialogs {
  public:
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
