/*
 * Backs up the work named by the first operand, handing BackupWork the work, its folders from the
 * command line, command-line dialogs given the second operand, and a terminal progress display.
 */
#include "cli/support/exit_status.h"
#include "cli/support/cli_user_dialogs.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/support/terminal_progress.h"
#include "model/work_engine.h"
#include "output/work_backup.h"

namespace qn {

int BackupCommand(const Run& run)
{
    _engine work;
    OpenWork(run.arguments.operands[0], work);
    const _qnSettings settings = WorkRunFolders(run.arguments);
    CliUserDialogs dialogs(run.out, run.err, false, run.arguments.operands[1]);
    TerminalProgress progress("backup");
    // The lambda passes each done and total count on to the display; BackupWork's return becomes
    // run.changed.
    run.changed = BackupWork(work, settings, dialogs, [&](std::size_t done, std::size_t total) { progress(done, total); },
                             Waiting(run, settings));
    return kExitSuccess;
}

}  // namespace qn
