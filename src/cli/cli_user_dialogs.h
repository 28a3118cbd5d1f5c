#pragma once

#include "platform/user_dialogs.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace qn {

// UserDialogs of the command line: messages go to standard output, errors and refusals to
// standard error, a question is answered Yes only when the command line said --yes, and every file
// or folder dialog answers with the name the command line gave.
class CliUserDialogs : public UserDialogs {
public:
    CliUserDialogs(std::ostream& out, std::ostream& err, bool answerYes)
        : out_(out), err_(err), answerYes_(answerYes)
    {
    }

    void SetFileName(std::string name) { fileName_ = std::move(name); }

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
