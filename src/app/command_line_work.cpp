#include "app/command_line_work.h"

#include "model/recent_works.h"
#include "model/settings.h"
#include "model/work_lock.h"
#include "model/work_session.h"
#include "output/work_backup.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"

#include <QCoreApplication>

#include <exception>
#include <filesystem>
#include <system_error>

namespace qn {

namespace {

void Tell(AppServices& services, std::ostream& err, const std::string& text)
{
    err << "quillnest: " << text << '\n';
    services.dialogs.ShowError(text);
}

// `text` with `name` for its %1: written where errors go as it is, shown in the person's
// language.
void TellAbout(AppServices& services, std::ostream& err, const char* text, const std::string& name)
{
    err << "quillnest: " << ToStdString(QString::fromUtf8(text).arg(ToQString(name))) << '\n';
    services.dialogs.ShowError(ToStdString(QCoreApplication::translate("qn::CommandLineWork", text).arg(ToQString(name))));
}

}  // namespace

void OpenCommandLineWork(const ProgramArguments& arguments, AppServices& services, std::ostream& err)
{
    if (arguments.action == ProgramArguments::Action::kUsageError) {
        Tell(services, err, arguments.error);
        return;
    }
    if (arguments.workFile.empty()) return;

    const std::string& given = arguments.workFile;
    // The work keeps its file name for Save: it must not depend on the current folder.
    std::error_code error;
    const std::string path = std::filesystem::absolute(given, error).lexically_normal().string();
    if (error || !FileExists(path)) {
        TellAbout(services, err,
                  QT_TRANSLATE_NOOP("qn::CommandLineWork", "The work file \"%1\" does not exist or is not a file."),
                  given);
        return;
    }
    const auto openAnyway = [&](const WorkLockHolder& holder) {
        return services.dialogs.AskYesNo(OpenAnywayQuestion(path, holder));
    };
    try {
        // A restore killed in the middle of its swap in the work's folder is set right first.
        RecoverRestoresBeforeOpening(services.settings, path);
        switch (services.session.OpenWork(path, services.settings, services.dialogs, openAnyway)) {
        case WorkSession::OpenResult::kOpened:
            // Opened like any other work, so it is one of the recent works too; the work is
            // open whether or not the list could be written.
            try {
                RecentWorks::InUserFolder(services.settings.userPath).Add(path);
            } catch (const FileError& failure) {
                err << "quillnest: the recent works were not updated: " << failure.what() << '\n';
            }
            break;
        case WorkSession::OpenResult::kNotAWorkFile:
            TellAbout(services, err,
                      QT_TRANSLATE_NOOP("qn::CommandLineWork",
                                        "\"%1\" is not a Quillnest work file of a version this program reads."),
                      path);
            break;
        case WorkSession::OpenResult::kDeclined: break;
        }
    } catch (const std::exception& failure) {
        Tell(services, err, failure.what());
    }
}

}  // namespace qn
