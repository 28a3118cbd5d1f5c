#pragma once

#include "output/work_backup.h"
#include "platform/whole_work_lock.h"

namespace qn {

class UserDialogs;
class _engine;
class _qnSettings;

// Collects the latest snapshot text of every chapter into a folder that the person
// chooses: the chapter at list position k becomes "chapter<k>.<ext>" there, replacing a
// file of that name. False when the folder dialog is cancelled. A chapter without a
// folder (kept without chapter management) has no text and is passed over. Runs as a
// whole-work run (WholeWorkRun): the lock of the user's folder is taken first, as
// `waiting` says.
//
// The result appears at once: the texts are copied into a folder built beside the chosen
// one (in ".<name>.completize-<pid>-<random>", which also gets a link to every other file
// of the chosen folder and its mode), and once every chapter has been tried the two
// folders are exchanged in one step (renameat2 RENAME_EXCHANGE), so a kill leaves the old
// result or the new one whole. When that cannot be done (the chosen folder holds a
// sub-folder, a link or a special file, is another user's or the current folder or one
// the current folder lies in, or its file system has no links or exchange) the texts are
// staged in ".completize-<pid>-<random>" inside the chosen folder and renamed into place
// one by one. Staging folders of ended runs, beside the folder or in it, are removed by
// the next completize into it. `progress` is told after each chapter
// (done of total chapters) and may throw to stop the run: nothing in the chosen folder is
// changed then. A chapter whose latest text cannot be read or copied (a missing file, a
// folder or a pipe in its place, a full disk) does not stop the others: they are put in
// place, its old file, if any, stays as it was, and then FileError is thrown naming every
// such chapter and why. A folder that is the work's data folder or lies in it is refused
// (FileError) before anything is written. Only when every chapter with a folder was copied is "Work
// completized in seleted folder." shown.
bool CompletizeWork(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs,
                    const LockWaiting& waiting = {}, const ProgressReport& progress = {});

}  // namespace qn
