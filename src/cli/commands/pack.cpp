#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "output/folder_packer.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <cerrno>

namespace qn {

int PackCommand(const Run& run)
{
    const std::string& folder = run.arguments.operands[0];
    // The packer takes a missing folder for an empty one; here it is a mistyped name.
    if (!FolderExists(folder)) throw FileError::FromErrno("Cannot pack", folder, ENOENT);
    _tarEngine().PackFolder(WithoutTrailingSlash(folder) + "/", run.arguments.operands[1]);
    run.changed = true;
    return kExitSuccess;
}

}  // namespace qn
