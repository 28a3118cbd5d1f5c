/*
 * Runs RestoreWork with a null first argument, folders from the arguments, dialogs that --yes
 * answers and a terminal progress line. Only the outcome kRestored counts as a change and exits
 * with success; any other outcome exits with failure.
 */
#include "cli/support/exit_status.h"
#include "cli/support/cli_user_dialogs.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/support/terminal_progress.h"
#include "output/work_backup.h"

namespace qn {

int RestoreCommand(const Run& run)
{
    const _qnSettings settings = Folders(run.arguments, true, true);
    CliUserDialogs dialogs(run.out, run.err, run.arguments.yes, run.arguments.operands[0]);
    TerminalProgress progress("restore");
    const RestoreOutcome outcome = RestoreWork(
        nullptr, settings, dialogs, [&](std::size_t done, std::size_t total) { progress(done, total); },
        Waiting(run, settings));
    run.changed = outcome == RestoreOutcome::kRestored;
    return run.changed ? kExitSuccess : kExitFailure;
}

}  // namespace qn
