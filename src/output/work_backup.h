#pragma once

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
// Both procedures stage their files in the user's temporary folder (userPath + "/tmp"),
// which they empty before they start and again when they end, successful or not.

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
// line 5 the chapter count in decimal. Both names must be plain names, because they become
// paths in the works folder. Missing lines, a name that is not plain or a count that is not
// a decimal number from 0 to 65535 throw RestoreInfoError.
RestoreInfo ParseRestoreInfo(std::string_view text);

// The local date and time in the locale's short-date and long-time form, for restore.dat.
std::string BackupTimeText();

// Told after each step of a backup or restore: `done` of `total` steps are finished.
using ProgressReport = std::function<void(std::size_t done, std::size_t total)>;

// Backs the work up into one file that the person chooses in a save dialog; false when the
// dialog is cancelled. Reads the work file at work.workFilePath and the data folder on
// disk, so changes not saved yet are not in the backup. A work never saved, a work file
// that cannot be read, and every failure of packing throw FileError; the temporary folder
// is emptied and an existing file of the chosen name is left as it was. On success shows
// "Work backup complete.".
bool BackupWork(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs,
                const ProgressReport& progress = {});

enum class RestoreOutcome {
    kCancelled,    // the open dialog was cancelled
    kRestored,     // the work file and data folder were replaced from the backup
    kWorkIsOpen,   // a work of the same file name is open; nothing changed
    kDeclined,     // the person would not replace the existing work; nothing changed
};

// Restores a work from a backup file that the person chooses in an open dialog, into
// settings.worksPath; `openWork` is the work open in the program, null when none is.
// Asks before it replaces an existing work file. The backup is checked before anything in
// the works folder is touched: restore.dat must be readable (see ParseRestoreInfo), the
// work file must be in it (under its name cut to 24 bytes when it is longer) and it must
// hold at least as many chapter archives as restore.dat counts. Every "chpt<number>.bck"
// is restored to the folder "chpt<number>", so chapter IDs with gaps lose nothing.
// The new data folder is built beside the old one and the two are swapped only when
// everything unpacked; then the work file is replaced. Any failure throws FileError and
// leaves the work file and data folder as they were. Shows "Work restore complete." on
// success.
RestoreOutcome RestoreWork(const _engine* openWork, const _qnSettings& settings, UserDialogs& dialogs,
                           const ProgressReport& progress = {});

}  // namespace qn
