#include "cli/support/cli_user_dialogs.h"

#include <ostream>

namespace qn {

void CliUserDialogs::ShowMessage(const std::string& text)
{
    out_ << text << '\n';
}

void CliUserDialogs::ShowError(const std::string& text)
{
    err_ << text << '\n';
}

bool CliUserDialogs::AskYesNo(const std::string& text)
{
    if (answerYes_) return true;
    // Nobody is there to answer: refuse, and say how to agree in advance.
    err_ << text << "\nNo: run with --yes to answer Yes.\n";
    return false;
}

UserDialogs::Answer CliUserDialogs::AskYesNoCancel(const std::string& text)
{
    return AskYesNo(text) ? Answer::kYes : Answer::kCancel;
}

}  // namespace qn
