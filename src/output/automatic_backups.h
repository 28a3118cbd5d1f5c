#pragma once

#include "platform/file_error.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Automatic backups: whole-work backups the program takes by itself after a save, kept in
// userPath/backups/<data folder name>/ under names of their local date and time
// ("2026-12-13 05-47-15.qnb": no ':' so that every file system takes them). Of each
// work's backups the newest are kept, as many as the count allows and as fit the size
// budget together; the older ones are removed. A work larger than the budget is not
// copied at all. Whether they are taken, the count and the budget are in
// userPath/autobackup.cfg, three lines: "on" or "off", the count, and the budget in MB
// (1 MB = 1048576 bytes); a file of the first two lines only has the default budget.

namespace qn {

class _qnSettings;

using TimePoint = std::chrono::system_clock::time_point;

struct AutomaticBackupSettings {
    bool enabled = true;
    std::size_t keep = 20;
    std::uintmax_t budgetMegabytes = 2048;  // for each work's backups together

    std::uintmax_t budgetBytes() const { return budgetMegabytes * 1024 * 1024; }
};

inline constexpr std::size_t kMostAutomaticBackupsKept = 1000;
inline constexpr std::uintmax_t kMostAutomaticBackupBudget = 16 * 1024 * 1024;  // MB: 16 TB

// A work's automatic backups need more room than the budget allows, so none was kept.
class AutomaticBackupTooLarge : public FileError {
public:
    using FileError::FileError;
};

inline constexpr const char* kAutomaticBackupSettingsName = "autobackup.cfg";
inline constexpr const char* kAutomaticBackupsFolderName = "backups";

// The settings in userPath; the defaults when the file does not exist. A file that cannot
// be read, or whose lines are not "on"/"off", a count from 1 to 1000 and, when there, a
// budget from 1 to kMostAutomaticBackupBudget, throws FileError.
AutomaticBackupSettings ReadAutomaticBackupSettings(const std::string& userPath);
// Writes the settings file atomically; throws FileError.
void WriteAutomaticBackupSettings(const std::string& userPath, const AutomaticBackupSettings& settings);

// userPath/backups/<dataFolder>
std::string AutomaticBackupFolder(const std::string& userPath, const std::string& dataFolder);
// "YYYY-MM-DD HH-MM-SS.qnb" of `when` in local time.
std::string AutomaticBackupName(TimePoint when);

struct AutomaticBackup {
    std::string work;  // the data folder name it was taken of
    std::string path;
    std::string date;  // "YYYY-MM-DD"
    std::string time;  // "HH:MM:SS"
    std::uintmax_t size = 0;
};

// The automatic backups of every work, newest first (works in name order for equal times).
// Only regular files named like AutomaticBackupName are listed; nothing else is touched.
std::vector<AutomaticBackup> ListAutomaticBackups(const std::string& userPath);
// The name of the work an automatic backup holds, as its work file says; empty when the
// backup cannot be read, holds no readable work file or the work has no name. Never throws.
std::string AutomaticBackupWorkName(const std::string& backupPath);
// How many of a work's backups stay, given their sizes newest first: the newest ones, at
// most `keep`, as long as together they take no more than `budgetBytes`. The oldest go
// first: one that does not fit goes with every older one.
std::size_t AutomaticBackupsKept(const std::vector<std::uintmax_t>& sizesNewestFirst, std::size_t keep,
                                 std::uintmax_t budgetBytes);
// Removes the automatic backups of `dataFolder` beyond those AutomaticBackupsKept keeps;
// returns how many were removed. Throws FileError when one cannot be removed.
std::size_t ThinAutomaticBackups(const std::string& userPath, const std::string& dataFolder, std::size_t keep,
                                 std::uintmax_t budgetBytes = UINTMAX_MAX);

// Backs up the work saved in `workFilePath` (read from disk, so it may run on any thread
// while the program goes on) into its automatic backup folder, named by `when`, and thins
// that folder as `wanted` says. A work whose files alone take more than the budget is not
// copied, and a backup that turns out larger is removed again: both throw
// AutomaticBackupTooLarge, saying so, and the backups kept are as they were. Never waits
// for the whole-work lock: a busy lock throws WholeWorkBusy. Every other failure throws
// FileError; the backups kept are then as they were. Returns the new backup's path.
std::string TakeAutomaticBackup(const std::string& workFilePath, const _qnSettings& settings, TimePoint when,
                                const AutomaticBackupSettings& wanted);

}  // namespace qn
