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
// The texts are copied into a staging folder ".completize-<pid>-<random>" inside the
// chosen one first and get their names only when every chapter has been tried; staging
// folders of ended runs found there are removed. `progress` is told after each chapter
// (done of total chapters) and may throw to stop the run: nothing in the chosen folder is
// changed then. A chapter whose latest text cannot be read or copied (a missing file, a
// folder or a pipe in its place, a full disk) does not stop the others: they are put in
// place, its old file, if any, stays as it was, and then FileError is thrown naming every
// such chapter and why. Only when every chapter with a folder was copied is "Work
// completized in seleted folder." shown.
bool CompletizeWork(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs,
                    const LockWaiting& waiting = {}, const ProgressReport& progress = {});

}  // namespace qn
