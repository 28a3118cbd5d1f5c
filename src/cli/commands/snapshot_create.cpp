#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "platform/clock.h"
#include "writing/snapshot_store.h"

#include <ostream>

namespace qn {

int SnapshotCreateCommand(const Run& run)
{
    // A line break would end the line in the description file and make the rest a new one.
    for (const std::string& line : run.arguments.descriptions)
        if (line.find('\n') != std::string::npos)
            throw UsageError("each --description is one line; give every line its own --description");
    SnapshotWork opened;
    BeginSnapshotChange(run, opened);
    run.changed = CreateSnapshot(opened.session, opened.settings, SystemClock(), run.arguments.descriptions);
    run.out << opened.chapter->snapshotCount << '\n';
    return kExitSuccess;
}

}  // namespace qn
