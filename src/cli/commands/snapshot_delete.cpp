/*
 * Deletes the snapshot chosen by the arguments from the chapter opened for a snapshot change,
 * asking through dialogs that --yes answers. The command succeeds only when DeleteSnapshot reports
 * a change.
 */
#include "cli/support/exit_status.h"
#include "cli/support/cli_user_dialogs.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "writing/snapshot_store.h"

namespace qn {

int SnapshotDeleteCommand(const Run& run)
{
    SnapshotWork opened;
    BeginSnapshotChange(run, opened);
    ChooseSnapshot(run, opened);
    CliUserDialogs dialogs(run.out, run.err, run.arguments.yes);
    run.changed = DeleteSnapshot(opened.session, opened.settings, dialogs);
    return run.changed ? kExitSuccess : kExitFailure;
}

}  // namespace qn
