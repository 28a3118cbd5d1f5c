#pragma once

#include "platform/user_dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qn::test {

// UserDialogs for tests: answers are queued before the action, and everything shown or
// asked is recorded in order. A question or file dialog with no queued answer fails the
// test loudly instead of blocking.
class ScriptedUserDialogs : public UserDialogs {
public:
    enum class Kind { Message, Error, Question, OpenFile, SaveFile, Folder, Picture };
    struct Entry {
        Kind kind;
        std::string text;  // message or question text, or the file dialog's title
        FileRequest request;
        std::string caption;  // a question's own caption; empty for the program's title
    };

    void QueueAnswer(bool yes) { answers_.push_back(yes ? Answer::kYes : Answer::kNo); }
    void QueueAnswer(Answer answer) { answers_.push_back(answer); }
    // nullopt = the dialog is cancelled
    void QueueFileName(std::optional<std::string> name) { fileNames_.push_back(std::move(name)); }

    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskYesNoTitled(const std::string& caption, const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    std::optional<std::string> OpenFileName(const FileRequest& request) override;
    std::optional<std::string> SaveFileName(const FileRequest& request) override;
    std::optional<std::string> FolderName(const FileRequest& request) override;
    std::optional<std::string> PictureFileName(const FileRequest& request) override;

    const std::vector<Entry>& log() const { return log_; }
    // The texts of the entries of one kind, in order.
    std::vector<std::string> Texts(Kind kind) const;
    std::vector<std::string> Messages() const { return Texts(Kind::Message); }
    std::vector<std::string> Errors() const { return Texts(Kind::Error); }
    std::vector<std::string> Questions() const { return Texts(Kind::Question); }
    bool AllAnswersUsed() const { return answers_.empty() && fileNames_.empty(); }
    void Clear() { log_.clear(); }

private:
    std::optional<std::string> NextFileName(Kind kind, const FileRequest& request);

    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> fileNames_;
    std::vector<Entry> log_;
};

}  // namespace qn::test
