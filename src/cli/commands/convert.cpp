/*
 * Rewrites the work named by the first operand into the file named by the second, written
 * atomically and only once the target's work lock is taken.
 */
#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_lock.h"
#include "platform/atomic_file.h"
#include "platform/file_error.h"

#include <variant>

namespace qn {

int ConvertCommand(const Run& run)
{
    _engine work;
    OpenWork(run.arguments.operands[0], work);
    const std::string& target = run.arguments.operands[1];
    std::string bytes;
    // Encoding comes before the lock, so a work that cannot be encoded fails with the target's
    // name and nothing is written.
    try {
        bytes = EncodeWorkFile(work);
    } catch (const WorkFileError& error) {
        throw FileError("Cannot write \"" + target + "\": " + error.what());
    }
    // A work open in a program would be replaced under it, and its next save would undo this.
    auto taken = WorkLock::Take(target);
    if (const auto* holder = std::get_if<WorkLockHolder>(&taken))
        throw FileError("Cannot replace \"" + target + "\": the work is open " + DescribeLockHolder(*holder) +
                        ". Close it there first.");
    // The lock in `taken` stays held until the function returns, so the write happens under it.
    WriteFileAtomically(target, bytes);
    run.changed = true;
    return kExitSuccess;
}

}  // namespace qn
