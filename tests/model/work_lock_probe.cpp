// A second program for the lock tests: opens a work through a WorkSession, as the program
// does, and holds it open until its standard input closes.
//
//   work_lock_probe <work file> yes|no
//
// Writes "held <pid> <host>" when another program holds the work (and answers the
// question with the second argument), then "opened <own pid>", "declined" or "refused".

#include "model/settings.h"
#include "model/work_session.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"

#include <exception>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// Nobody to ask: everything shown goes to standard error, every question is declined.
class NoDialogs : public qn::UserDialogs {
public:
    void ShowMessage(const std::string& text) override { std::cerr << text << "\n"; }
    void ShowError(const std::string& text) override { std::cerr << text << "\n"; }
    bool AskYesNo(const std::string&) override { return false; }
    Answer AskYesNoCancel(const std::string&) override { return Answer::kCancel; }
    std::optional<std::string> OpenFileName(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileName(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> FolderName(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> PictureFileName(const FileRequest&) override { return std::nullopt; }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: work_lock_probe <work file> yes|no\n";
        return 2;
    }
    const std::string workFile = argv[1];
    const bool openAnyway = std::string(argv[2]) == "yes";
    qn::_qnSettings settings;
    settings.worksPath = workFile.substr(0, workFile.rfind('/'));
    NoDialogs dialogs;
    qn::WorkSession session;
    try {
        const auto result = session.OpenWork(workFile, settings, dialogs, [&](const qn::WorkLockHolder& holder) {
            std::cout << "held " << holder.pid << " " << holder.host << std::endl;
            return openAnyway;
        });
        if (result != qn::WorkSession::OpenResult::kOpened) {
            std::cout << (result == qn::WorkSession::OpenResult::kDeclined ? "declined" : "refused") << std::endl;
            return 0;
        }
    } catch (const std::exception& error) {
        std::cout << "refused " << error.what() << std::endl;
        return 1;
    }
    std::cout << "opened " << ::getpid() << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
    }
    return 0;
}
