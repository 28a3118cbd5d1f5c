#pragma once

#include "platform/whole_work_lock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// A work backup (".qnb") is an archive of the folder packer holding:
//
//   <workFileName>      the work file as last saved (its name cut to 24 bytes by the packer)
//   chpt<ID>.bck        one archive per chapter folder, named by the chapter's ID
//   graph.bck           an archive of the picture folder, when the work has one
//   restore.dat         five lines: a title, the time of the backup, the work file's name,
//                       the data folder's name and the number of chapters
//
// Backup, restore and completize run one at a time per user's folder (WholeWorkRun):
// each takes the lock of the user's folder first, and backup and restore stage their
// files in a fresh folder of their own inside the user's temporary folder
// (userPath + "/tmp"), removed when they end, successful or not. What else lies in the
// temporary folder is neither packed nor deleted.

namespace qn {

class UserDialogs;
class _engine;
class _qnSettings;

// What restore.dat says.
struct RestoreInfo {
    std::string workFileName;  // the work file's name, no folder
    std::string dataFolder;    // the data folder's name, no folder
    std::uint16_t chapterCount = 0;
};

// restore.dat that cannot be used as it stands; the text says why, without the file's name.
class RestoreInfoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of restore.dat; `backupTime` is the second line's text after "# ".
std::string RestoreInfoText(const RestoreInfo& info, const std::string& backupTime);

// Reads the text of restore.dat. Lines 1 and 2 are not read back; line 3 is the work file's
// name, line 4 the data folder's name (its first 64 bytes, the most a work file stores),
// line 5 the chapter count in decimal. Both names must be plain names without control
// characters (IsStorableName), because they become paths in the works folder, and the work
// file must not be named like one of the backup's own records. Missing lines, such a name
// or a count that is not a decimal number from 0 to 65535 throw RestoreInfoError.
RestoreInfo ParseRestoreInfo(std::string_view text);

// The local date and time in the locale's short-date and long-time form, for restore.dat.
std::string BackupTimeText();

// Told after each step of a backup or restore: `done` of `total` steps are finished. It may
// throw to stop the run; what the run stops is said where it is used.
using ProgressReport = std::function<void(std::size_t done, std::size_t total)>;

// Backs the work up into one file that the person chooses in a save dialog; false when the
// dialog is cancelled. Reads the work file at work.workFilePath and the data folder on
// disk, so changes not saved yet are not in the backup. Refused with FileError before any
// dialog: a work never saved ("save the work first"), a work file or data folder name that
// is not storable, a work file named like one of the backup's records, a work file that is
// not a regular file. Refused after the dialog, before the lock: a backup file that is the
// work file or a file of its data folder (RefuseOutputOverInput); a backup file, works
// folder, work file or data folder inside the temporary folder, a temporary folder that is
// a link or no folder. Waits for or refuses (WholeWorkBusy) another whole-work run as
// `waiting` says. Every failure of packing throws FileError; an existing file of the
// chosen name is then left as it was. `progress` is told after each step and, while the
// backup file is written, before each of its records; when it throws, the backup stops
// and the exception goes on: the backup file is complete or not there at all, and an
// existing file of its name is left as it was. On success shows "Work backup complete.".
bool BackupWork(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs,
                const ProgressReport& progress = {}, const LockWaiting& waiting = {});

enum class RestoreOutcome {
    kCancelled,    // the open dialog was cancelled
    kRestored,     // the work file and data folder were replaced from the backup
    kWorkIsOpen,   // a work of that file name is open, here or in another program; nothing changed
    kDeclined,     // the person would not replace the existing work; nothing changed
};

// Restores a work from a backup file that the person chooses in an open dialog, into
// settings.worksPath; `openWork` is the work open in the program, null when none is.
// A backup file that is not a regular file is refused at once, before the lock; one
// inside the temporary folder, a works folder inside it, or a temporary folder that is a
// link or no folder, before anything is touched. Then the lock, as `waiting` says.
// Asks before it replaces an existing work file. The backup is checked before anything in
// the works folder is touched: restore.dat must be readable (see ParseRestoreInfo), the
// work file must be in it (under its name cut to 24 bytes when it is longer), read in full
// by the work-file reader and name the data folder restore.dat names, the backup must
// hold at least as many chapter archives as restore.dat counts and the archive of every
// chapter the work file counts snapshots for, and its goals and story times must be read
// by their readers. What the archives unpack to is checked as the program will read it:
// each counted chapter's folder holds the document and the complete description file of
// every snapshot it counts and no snapshot file past them, and the picture notes can be
// read. Whatever they would refuse, the restore refuses. When the works folder is
// the user's folder, a work or data folder named "tmp" or like the lock file is refused.
// Every "chpt<number>.bck" is restored to the folder "chpt<number>", so chapter IDs with
// gaps lose nothing. The new work file and data folder are built beside the old ones and
// swapped in by RestoreSwap only when everything unpacked. Any failure throws FileError
// and leaves the work file and data folder as they were. Shows "Work restore complete."
// on success.
RestoreOutcome RestoreWork(const _engine* openWork, const _qnSettings& settings, UserDialogs& dialogs,
                           const ProgressReport& progress = {}, const LockWaiting& waiting = {});

// Finishes or undoes a restore that a killed run left half-swapped in settings.worksPath,
// so that every work file and its data folder are both old or both new, and removes the
// staging folders of ended runs. Every backup, restore and completize does this first,
// under the lock; the program calls it at start-up too, and for the folder of every work
// it opens (`worksFolder`; the works folder when empty). Returns false without doing
// anything when another whole-work run of the user's folder holds the lock (that run
// recovers itself). Throws FileError when the lock file cannot be opened or a rename of
// the recovery fails.
bool RecoverInterruptedRestores(const _qnSettings& settings, const std::string& worksFolder = {});

// Before the program opens `workFile`: RecoverInterruptedRestores for the work's folder.
// Opening does not depend on it, so a lock that cannot be had or a rename that fails is
// left to the next backup, restore or completize, which reports it.
void RecoverRestoresBeforeOpening(const _qnSettings& settings, const std::string& workFile);

}  // namespace qn
