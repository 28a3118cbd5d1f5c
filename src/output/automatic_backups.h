#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Automatic backups: whole-work backups the program takes by itself after a save, kept in
// userPath/backups/<data folder name>/ under names of their local date and time
// ("2026-12-13 05-47-15.qnb": no ':' so that every file system takes them), the newest
// of them kept, the rest removed. Whether they are taken and how many are kept is in
// userPath/autobackup.cfg, two lines: "on" or "off", and the count.

namespace qn {

class _qnSettings;

using TimePoint = std::chrono::system_clock::time_point;

struct AutomaticBackupSettings {
    bool enabled = true;
    std::size_t keep = 20;
};

inline constexpr const char* kAutomaticBackupSettingsName = "autobackup.cfg";
inline constexpr const char* kAutomaticBackupsFolderName = "backups";

// The settings in userPath; the defaults when the file does not exist. A file that cannot
// be read, or whose lines are not "on"/"off" and a count from 1 to 1000, throws FileError.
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
// Removes the oldest automatic backups of `dataFolder` beyond the newest `keep`; returns
// how many were removed. Throws FileError when one cannot be removed.
std::size_t ThinAutomaticBackups(const std::string& userPath, const std::string& dataFolder, std::size_t keep);

// Backs up the work saved in `workFilePath` (read from disk, so it may run on any thread
// while the program goes on) into its automatic backup folder, named by `when`, and thins
// that folder to `keep`. Never waits for the whole-work lock: a busy lock throws
// WholeWorkBusy. Every other failure throws FileError; the backups kept are then as they
// were. Returns the new backup's path.
std::string TakeAutomaticBackup(const std::string& workFilePath, const _qnSettings& settings, TimePoint when,
                                std::size_t keep);

}  // namespace qn
