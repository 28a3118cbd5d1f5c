/*
 * Completizes the work named by the first operand: the work is read, its folders come from the
 * command line, and CompletizeWork gets command-line dialogs given the second operand.
 */
#include "cli/support/exit_status.h"
#include "cli/support/cli_user_dialogs.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "model/work_engine.h"
#include "output/completize.h"

namespace qn {

int CompletizeCommand(const Run& run)
{
    _engine work;
    OpenWork(run.arguments.operands[0], work);
    const _qnSettings settings = WorkRunFolders(run.arguments);
    CliUserDialogs dialogs(run.out, run.err, false, run.arguments.operands[1]);
    // CompletizeWork's return becomes run.changed.
    run.changed = CompletizeWork(work, settings, dialogs, Waiting(run, settings));
    return kExitSuccess;
}

}  // namespace qn
