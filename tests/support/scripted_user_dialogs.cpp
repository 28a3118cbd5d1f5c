/*
 * Each call first appends an Entry to log_ and then takes any answer from the front of its queue.
 * Answers are therefore used in the order they were queued, and a missing one throws
 * std::logic_error after the call is already in the log.
 */
#include "support/scripted_user_dialogs.h"

#include <stdexcept>

namespace qn::test {

void ScriptedUserDialogs::ShowMessage(const std::string& text)
{
    log_.push_back({Kind::Message, text, {}, {}});
}

void ScriptedUserDialogs::ShowError(const std::string& text)
{
    log_.push_back({Kind::Error, text, {}, {}});
}

UserDialogs::Answer ScriptedUserDialogs::AskYesNoCancel(const std::string& text)
{
    log_.push_back({Kind::Question, text, {}, {}});
    if (answers_.empty()) throw std::logic_error("unexpected question: " + text);
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

bool ScriptedUserDialogs::AskYesNo(const std::string& text)
{
    const Answer answer = AskYesNoCancel(text);
    // A queued kCancel given to a Yes/No question throws, with the question already in the log.
    if (answer == Answer::kCancel) throw std::logic_error("a Yes/No question has no Cancel: " + text);
    return answer == Answer::kYes;
}

bool ScriptedUserDialogs::AskYesNoTitled(const std::string& caption, const std::string& text)
{
    const bool yes = AskYesNo(text);
    // The caption goes onto the entry that AskYesNo has just appended, so it can only be set after
    // that call; when AskYesNo throws, no caption is set.
    log_.back().caption = caption;
    return yes;
}

std::optional<std::string> ScriptedUserDialogs::NextFileName(Kind kind, const FileRequest& request)
{
    // A file dialog logs its title as text and keeps the whole request; a queued nullopt is
    // returned as is, meaning the dialog was cancelled.
    log_.push_back({kind, request.title, request, {}});
    if (fileNames_.empty()) throw std::logic_error("unexpected file dialog: " + request.title);
    auto name = fileNames_.front();
    fileNames_.pop_front();
    return name;
}

std::optional<std::string> ScriptedUserDialogs::OpenFileName(const FileRequest& request)
{
    return NextFileName(Kind::OpenFile, request);
}

std::optional<std::string> ScriptedUserDialogs::SaveFileName(const FileRequest& request)
{
    return NextFileName(Kind::SaveFile, request);
}

std::optional<std::string> ScriptedUserDialogs::FolderName(const FileRequest& request)
{
    return NextFileName(Kind::Folder, request);
}

std::optional<std::string> ScriptedUserDialogs::PictureFileName(const FileRequest& request)
{
    return NextFileName(Kind::Picture, request);
}

std::vector<std::string> ScriptedUserDialogs::Texts(Kind kind) const
{
    std::vector<std::string> texts;
    for (const auto& entry : log_)
        if (entry.kind == kind) texts.push_back(entry.text);
    return texts;
}

}  // namespace qn::test
