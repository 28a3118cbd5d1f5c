#pragma once

#include "platform/user_dialogs.h"

#include <string>

namespace qn {

// UserDialogs for a procedure whose file the program already knows: every open or save
// dialog answers `file` at once. Messages and questions go to `forward`; without one
// (a job nobody watches) messages are dropped and questions answered No.
class AnsweringDialogs final : public UserDialogs {
public:
    explicit AnsweringDialogs(std::string file, UserDialogs* forward = nullptr)
        : file_(std::move(file)), forward_(forward)
    {
    }

    void ShowMessage(const std::string& text) override
    {
        if (forward_) forward_->ShowMessage(text);
    }
    void ShowError(const std::string& text) override
    {
        if (forward_) forward_->ShowError(text);
    }
    bool AskYesNo(const std::string& text) override { return forward_ && forward_->AskYesNo(text); }
    bool AskYesNoTitled(const std::string& caption, const std::string& text) override
    {
        return forward_ && forward_->AskYesNoTitled(caption, text);
    }
    Answer AskYesNoCancel(const std::string& text) override
    {
        return forward_ ? forward_->AskYesNoCancel(text) : Answer::kCancel;
    }
    std::optional<std::string> OpenFileName(const FileRequest&) override { return file_; }
    std::optional<std::string> SaveFileName(const FileRequest&) override { return file_; }
    std::optional<std::string> FolderName(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> PictureFileName(const FileRequest&) override { return std::nullopt; }

private:
    std::string file_;
    UserDialogs* forward_;
};

}  // namespace qn
