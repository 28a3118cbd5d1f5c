#pragma once

#include "platform/run_folder.h"
#include "platform/whole_work_lock.h"

#include <optional>
#include <string>

namespace qn {

class UserDialogs;
class _qnSettings;

// What every backup, restore and completize does before it touches a file, in this
// order: take the lock of the user's folder (waiting or refusing as `waiting` says),
// finish or undo a restore that a killed run left half-swapped in the works folder, and,
// for backup and restore, remove the abandoned run folders in the temporary folder
// (userPath + "/tmp") and make a fresh one of its own there. The run folder goes when the
// run ends, before the lock is released; nothing else in the temporary folder is touched.
class WholeWorkRun {
public:
    enum class Staging { kNone, kInTemporaryFolder };

    // Throws WholeWorkBusy or FileError.
    WholeWorkRun(const _qnSettings& settings, const LockWaiting& waiting, Staging staging);

    // The run's own folder in the temporary folder; only with Staging::kInTemporaryFolder.
    const std::string& folder() const { return folder_->path(); }

    // The normal end: the run folder is removed. The run's result is in place by then, so
    // a folder that cannot be removed is a warning through `dialogs`, not a failure: the
    // next run removes what is left.
    void End(UserDialogs& dialogs);

private:
    WholeWorkLock lock_;
    std::optional<RunFolder> folder_;
};

// What a snapshot change holds while it runs, in the program and in quillnest-cli alike: the
// lock of the user's folder, as a WholeWorkRun without a run folder, so that no backup,
// restore or completize packs or replaces the chapter meanwhile. It is the one lock that is
// ever waited for: the work's own lock, taken before it by a window and after it by the
// command line, is refused at once when held, so the two orders cannot wait for each other.
// A user's folder that does not exist holds nothing, since no such run can be using it.
// Throws WholeWorkBusy or FileError.
void HoldForSnapshotChange(std::optional<WholeWorkRun>& run, const _qnSettings& settings, const LockWaiting& waiting);

// What a command that reads a work's files holds while it reads them: the lock of the
// user's folder, shared with the other readers, so that it waits for a running backup,
// restore, completize or snapshot change and none of them starts before it has read. A
// restore that a killed run left half-swapped in the works folder would have it read an
// old work file without its data folder, or with the new one: it is finished or undone
// first, as every whole-work run does (WholeWorkRun), and the read then holds the lock
// alone. A user's folder that does not exist holds nothing, since no such run can be using
// it. Throws WholeWorkBusy or FileError.
class WorkReading {
public:
    WorkReading(const _qnSettings& settings, const LockWaiting& waiting);

private:
    std::optional<WholeWorkLock> shared_;
    std::optional<WholeWorkRun> alone_;
};

// userPath + "/tmp", checked to be a real folder: a link could send the run's files, and
// their removal, anywhere. Throws FileError naming the folder otherwise.
std::string CheckedTemporaryFolder(const _qnSettings& settings);

// True when `path`, with every link resolved, is `folder` or lies inside it; a path that
// does not exist yet is judged by the folders above it.
bool LiesInside(const std::string& path, const std::string& folder);

// Throws FileError when `path` lies inside the temporary folder `tmp`; `what` describes
// the path ("the backup file").
void RefuseInsideTemporaryFolder(const std::string& path, const std::string& what, const std::string& tmp);

}  // namespace qn
