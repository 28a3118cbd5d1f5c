#pragma once

#include "platform/run_folder.h"

#include <string>

namespace qn {

// The last step of a restore. The new work file and data folder are built completely in
// a staging folder beside them in the works folder, "<data folder>.restore-<pid>-<random>",
// and then take the old ones' places in three renames:
//
//   1. the old data folder D  -> stage/old   (when there is one)
//   2. stage/data             -> D
//   3. stage/work             -> the work file F, replacing the old one in one step
//
// Before the first rename the stage gets the record "swap" naming F and D. A kill at any
// point leaves a stage that the next whole-work run (RecoverRestoreSwaps) finds by its
// mark as a run folder and its lock being free (see RunFolder): without the record
// nothing was renamed and the stage is removed; with it, the swap is finished when
// stage/work is gone (step 3 was done) and undone when it is still there (the new data
// folder goes back into the stage, the old one back to D). So a work file and its data
// folder are always both old or both new. A folder that merely has a stage's name, such
// as a data folder the person named so, is never touched.
class RestoreSwap {
public:
    // Makes the staging folder. Throws FileError.
    RestoreSwap(const std::string& worksPath, const std::string& workFileName, const std::string& dataFolder);
    // Undoes a swap that did not finish and removes the stage; when undoing fails, the
    // stage stays for the next run to recover.
    ~RestoreSwap();
    RestoreSwap(const RestoreSwap&) = delete;
    RestoreSwap& operator=(const RestoreSwap&) = delete;

    // Where the new data folder is to be built (it does not exist yet), and where the new
    // work file is to be written.
    std::string NewDataFolder() const { return stage_ / "data"; }
    std::string NewWorkFile() const { return stage_ / "work"; }

    // Syncs the file system, so that all that was built in the stage is on the disk before
    // anything of it is published, then writes the record and renames. On failure the old
    // work is put back and FileError thrown.
    void Swap();

private:
    std::string worksPath_;
    std::string workFileName_;
    std::string dataFolder_;
    RunFolder stage_;
};

// Finishes or undoes every restore swap in `worksPath` whose run has ended and removes
// the staging folders of ended runs. A stage whose record cannot be read is left as it
// is. To be called holding the whole-work lock; throws FileError when a rename fails.
void RecoverRestoreSwaps(const std::string& worksPath);

// True when `worksPath` holds the stage of a restore, marked as the program's: one whose
// run has ended, for RecoverRestoreSwaps to finish, undo or remove, or one still running.
// Looks without locking the stage, so that two readers that look at once both see it.
// Changes nothing.
bool RestoreSwapsLeft(const std::string& worksPath);

}  // namespace qn
