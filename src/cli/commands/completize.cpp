#include "app/settings.h"
#include "cli/cli_commands.h"
#include "cli/cli_user_dialogs.h"
#include "cli/command_support.h"
#include "cli/commands/commands.h"
#include "model/work_engine.h"
#include "output/completize.h"

namespace qn {

int CompletizeCommand(const Run& run)
{
    const std::string& workFile = run.arguments.operands[0];
    _engine work;
    OpenWork(workFile, work);
    _qnSettings settings = Folders(run.arguments, true, false);
    settings.worksPath = WorksFolderOf(run.arguments, workFile);
    CliUserDialogs dialogs(run.out, run.err, false);
    dialogs.SetFileName(run.arguments.operands[1]);
    CompletizeWork(work, settings, dialogs, Waiting(run, settings));
    return kExitSuccess;
}

}  // namespace qn
