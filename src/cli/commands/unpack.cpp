/*
 * Unpacks the archive named by the first operand into the second operand's folder, always
 * reporting a change.
 */
#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "output/folder_packer.h"

namespace qn {

int UnpackCommand(const Run& run)
{
    _tarEngine().UnpackArchive(run.arguments.operands[0], WithoutTrailingSlash(run.arguments.operands[1]) + "/");
    run.changed = true;
    return kExitSuccess;
}

}  // namespace qn
