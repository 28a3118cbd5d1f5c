#pragma once

#include "platform/whole_work_lock.h"

namespace qn {

class UserDialogs;
class _engine;
class _qnSettings;

// Collects the latest snapshot text of every chapter into a folder that the person
// chooses: the chapter at list position k becomes "chapter<k>.<ext>" there, replacing a
// file of that name. False when the folder dialog is cancelled. A chapter without text
// (no folder, no snapshot) is passed over. Runs as a whole-work run (WholeWorkRun): the
// lock of the user's folder is taken first, as `waiting` says. The texts are copied into
// a staging folder ".completize-<pid>-<random>" inside the chosen one first and get their
// names only when all were copied, so a chapter that cannot be read or written
// (FileError) leaves the folder as it was; staging folders of ended runs found there are
// removed. On success shows "Work completized in seleted folder.".
bool CompletizeWork(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs,
                    const LockWaiting& waiting = {});

}  // namespace qn
