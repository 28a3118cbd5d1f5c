/*
 * Exports the work in the first operand to the destination in the second operand, with the
 * sections the arguments choose. "-" sends the export text to standard output and leaves
 * run.changed as it was. Any other name goes through ExportWork, with dialogs bound to that name
 * and the work folder's inputs, and its result sets run.changed.
 */
#include "cli/support/exit_status.h"
#include "cli/support/cli_user_dialogs.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "model/work_folder.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "output/export_work.h"
#include "platform/file_error.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace qn {

int ExportCommand(const Run& run)
{
    const ExportSections sections = ChosenSections(run.arguments);
    _engine work;
    OpenWork(run.arguments.operands[0], work);
    // "-" is standard output, written in place; it then carries the text and nothing else.
    if (run.arguments.operands[1] == "-") {
        // Cleared so that a stale errno is not blamed for a failed write; when nothing sets it,
        // EIO is reported.
        errno = 0;
        if (!(run.out << ExportText(work, sections) << std::flush))
            throw FileError(std::string("Cannot write standard output: ") + std::strerror(errno != 0 ? errno : EIO));
        return kExitSuccess;
    }
    _qnSettings settings;
    settings.worksPath = WorksFolderOf(run.arguments, run.arguments.operands[0]);
    CliUserDialogs dialogs(run.out, run.err, false, run.arguments.operands[1]);
    run.changed = ExportWork(work, sections, WorkFolder(work, settings).Inputs(), dialogs);
    return kExitSuccess;
}

}  // namespace qn
