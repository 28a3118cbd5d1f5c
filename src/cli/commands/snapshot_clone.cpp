#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "model/snapshot_description.h"
#include "writing/snapshot_store.h"

#include <ostream>

namespace qn {

int SnapshotCloneCommand(const Run& run)
{
    SnapshotWork opened;
    BeginSnapshotChange(run, opened);
    const std::uint16_t source = ChooseSnapshot(run, opened);
    // The clone takes the description file as it is: a damaged one is not passed on.
    opened.DataFolder().ReadWholeSnapshotDescription(opened.chapter->id, source);
    run.changed = CloneSnapshot(opened.session, opened.settings);
    run.out << opened.chapter->snapshotCount << '\n';
    return kExitSuccess;
}

}  // namespace qn
