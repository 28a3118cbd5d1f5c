#include "cli/cli_commands.h"
#include "cli/cli_user_dialogs.h"
#include "cli/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "platform/file_error.h"
#include "writing/snapshot_store.h"

namespace qn {

int SnapshotDeleteCommand(const Run& run)
{
    SnapshotWork opened;
    BeginSnapshotChange(run, opened);
    ChooseSnapshot(run, opened);
    if (opened.chapter->snapshotCount == 1)
        throw FileError("The chapter \"" + opened.chapter->name.str() +
                        "\" has only this snapshot, and the only snapshot of a chapter cannot be deleted.");
    CliUserDialogs dialogs(run.out, run.err, run.arguments.yes);
    run.changed = DeleteSnapshot(opened.session, opened.settings, dialogs);
    return run.changed ? kExitSuccess : kExitFailure;
}

}  // namespace qn
