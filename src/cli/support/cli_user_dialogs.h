#pragma once

#include "platform/user_dialogs.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>

namespace qn {

// UserDialogs of the command line: messages go to standard output, errors and refusals to
// standard error, a question is answered Yes only when the command line said --yes, and every file
// or folder dialog answers with the name the command line gave.
class CliUserDialogs : public UserDialogs {
public:
    // `fileName`: the answer of every file or folder dialog; without it they are cancelled.
    CliUserDialogs(std::ostream& out, std::ostream& err, bool answerYes,
                   std::optional<std::string> fileName = std::nullopt)
        : out_(out), err_(err), answerYes_(answerYes), fileName_(std::move(fileName))
    {
    }

    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void ShowRefusal(const std::string& text) override { ShowError(text); }
    bool AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    std::optional<std::string> OpenFileName(const FileRequest&) override { return fileName_; }
    std::optional<std::string> SaveFileName(const FileRequest&) override { return fileName_; }
    std::optional<std::string> FolderName(const FileRequest&) override { return fileName_; }
    std::optional<std::string> PictureFileName(const FileRequest&) override { return fileName_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    bool answerYes_;
    std::optional<std::string> fileName_;
};

}  // namespace qn
