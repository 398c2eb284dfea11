#include "scripted_dialogs.h"

#include <QBuffer>
#include <QPdfWriter>

namespace paylog {

MessageAnswer ScriptedDialogs::showMessage(const MessageRequest& request) {
    messages.push_back(request);
    if (messageAnswers.empty()) return kAnswerOk;
    const MessageAnswer answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

// Converted as the real dialog converts what is typed.
bool ScriptedDialogs::askPassword(const InputRequest& request, PasswordEntry& entry) {
    inputs.push_back(request);
    if (onPasswordAsked) onPasswordAsked();
    if (inputAnswers.empty()) return false;
    const std::optional<Typed> answer = inputAnswers.front();
    inputAnswers.pop_front();
    if (!answer) return false;
    LackingCharacters unheld;
    SecretText password = SecretText::fromUtf8(answer->characters, unheld);
    entry = {std::move(password), std::move(unheld)};
    return true;
}

bool ScriptedDialogs::askDayEntry(const DayEntryRequest& request, DayEntry& entry) {
    dayEntries.push_back(request);
    if (dayEntryAnswers.empty()) return false;
    const std::optional<DayEntry> answer = dayEntryAnswers.front();
    dayEntryAnswers.pop_front();
    if (!answer) return false;
    entry = *answer;
    return true;
}

std::size_t ScriptedDialogs::askChoice(const ChoiceRequest& request) {
    choices.push_back(request);
    if (choiceAnswers.empty()) return request.choices.empty() ? 0 : request.choices.size() - 1;
    const std::size_t answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
}

std::optional<std::size_t> ScriptedDialogs::chooseFromList(const ListRequest& request) {
    lists.push_back(request);
    if (listAnswers.empty()) return std::nullopt;
    const std::optional<std::size_t> answer = listAnswers.front();
    listAnswers.pop_front();
    return answer;
}

std::optional<std::filesystem::path> ScriptedDialogs::chooseFileToOpen(
    const OpenFileRequest& request) {
    files.push_back(request);
    if (fileAnswers.empty()) return std::nullopt;
    std::optional<std::filesystem::path> answer = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::vector<bool>> ScriptedDialogs::chooseMergeSides(
    const MergeChoiceRequest& request) {
    merges.push_back(request);
    if (mergeAnswers.empty()) return std::nullopt;
    std::optional<std::vector<bool>> answer = std::move(mergeAnswers.front());
    mergeAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::openAddress(const std::string& address) {
    addresses.push_back(address);
    return true;
}

std::optional<std::filesystem::path> ScriptedDialogs::askSaveFile(const SaveFileRequest& request) {
    saveFiles.push_back(request);
    if (saveFileAnswers.empty()) return std::nullopt;
    const std::optional<std::filesystem::path> answer = saveFileAnswers.front();
    saveFileAnswers.pop_front();
    return answer;
}

// The pages go to a PDF in memory, as a preview would show them.
void ScriptedDialogs::previewPrint(const PrintRequest& request) {
    printRequests.push_back(request);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        request.paint(writer);
    }
    previewedPdfs.push_back(pdf.data().toStdString());
}

}  // namespace paylog
