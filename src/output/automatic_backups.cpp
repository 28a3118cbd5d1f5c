#include "output/automatic_backups.h"

#include "app/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "output/answering_dialogs.h"
#include "output/backup_names.h"
#include "output/work_backup.h"
#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace qn {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostKept = 1000;
constexpr std::string_view kNamePattern = "dddd-dd-dd dd-dd-dd.qnb";

bool IsAutomaticBackupName(const std::string& name)
{
    if (name.size() != kNamePattern.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if (kNamePattern[i] == 'd' ? !digit : name[i] != kNamePattern[i]) return false;
    }
    return true;
}

// The automatic backups in one work's folder, newest first; none when there is no folder.
std::vector<AutomaticBackup> BackupsIn(const std::string& folder, const std::string& work)
{
    std::vector<AutomaticBackup> backups;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        if (error == std::errc::no_such_file_or_directory) return backups;
        throw FileError::FromErrno("Cannot list", folder, error.value());
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (!IsAutomaticBackupName(name) || !entry.is_regular_file(ignored)) continue;
        AutomaticBackup backup;
        backup.work = work;
        backup.path = folder + "/" + name;
        backup.date = name.substr(0, 10);
        backup.time = name.substr(11, 8);
        std::replace(backup.time.begin(), backup.time.end(), '-', ':');
        backup.size = entry.file_size(ignored);
        backups.push_back(std::move(backup));
    }
    std::sort(backups.begin(), backups.end(), [](const AutomaticBackup& a, const AutomaticBackup& b) {
        return a.path > b.path;  // the names sort by their time
    });
    return backups;
}

std::string Trimmed(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

}  // namespace

AutomaticBackupSettings ReadAutomaticBackupSettings(const std::string& userPath)
{
    const std::string path = userPath + "/" + kAutomaticBackupSettingsName;
    AutomaticBackupSettings settings;
    if (!EntryExists(path)) return settings;
    const std::string text = ReadWholeFile(path);
    const std::size_t end = text.find('\n');
    const std::string onOff = Trimmed(text.substr(0, end));
    const std::string count = end == std::string::npos ? "" : Trimmed(text.substr(end + 1, text.find('\n', end + 1) - end - 1));
    const bool countIsNumber = !count.empty() && count.size() <= 4 &&
                               std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::size_t keep = countIsNumber ? std::stoul(count) : 0;
    if ((onOff != "on" && onOff != "off") || keep < 1 || keep > kMostKept)
        throw FileError("Cannot read \"" + path + "\": its lines must be \"on\" or \"off\" and a count from 1 to " +
                        std::to_string(kMostKept));
    settings.enabled = onOff == "on";
    settings.keep = keep;
    return settings;
}

void WriteAutomaticBackupSettings(const std::string& userPath, const AutomaticBackupSettings& settings)
{
    WriteFileAtomically(userPath + "/" + kAutomaticBackupSettingsName,
                        std::string(settings.enabled ? "on" : "off") + "\n" + std::to_string(settings.keep) + "\n");
}

std::string AutomaticBackupFolder(const std::string& userPath, const std::string& dataFolder)
{
    return userPath + "/" + kAutomaticBackupsFolderName + "/" + dataFolder;
}

std::string AutomaticBackupName(TimePoint when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local {};
    localtime_r(&seconds, &local);
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d %H-%M-%S.qnb", &local);
    return name;
}

std::vector<AutomaticBackup> ListAutomaticBackups(const std::string& userPath)
{
    const std::string root = userPath + "/" + kAutomaticBackupsFolderName;
    std::vector<AutomaticBackup> all;
    if (!FolderExists(root)) return all;
    std::error_code error;
    fs::directory_iterator works(root, error);
    if (error) throw FileError::FromErrno("Cannot list", root, error.value());
    for (const auto& entry : works) {
        std::error_code ignored;
        if (!entry.is_directory(ignored)) continue;
        const std::string work = entry.path().filename().string();
        for (auto& backup : BackupsIn(root + "/" + work, work)) all.push_back(std::move(backup));
    }
    std::stable_sort(all.begin(), all.end(), [](const AutomaticBackup& a, const AutomaticBackup& b) {
        return a.date + a.time != b.date + b.time ? a.date + a.time > b.date + b.time : a.work < b.work;
    });
    return all;
}

std::size_t ThinAutomaticBackups(const std::string& userPath, const std::string& dataFolder, std::size_t keep)
{
    const auto backups = BackupsIn(AutomaticBackupFolder(userPath, dataFolder), dataFolder);
    std::size_t removed = 0;
    for (std::size_t i = keep; i < backups.size(); ++i, ++removed)
        if (std::remove(backups[i].path.c_str()) != 0) throw FileError::FromErrno("Cannot remove", backups[i].path, errno);
    return removed;
}

std::string TakeAutomaticBackup(const std::string& workFilePath, const _qnSettings& settings, TimePoint when,
                                std::size_t keep)
{
    // The work as saved, read apart from the open one, which the program goes on changing.
    _engine work;
    work.NewWork();
    try {
        HandOver(DecodeWorkFile(ReadWholeFile(workFilePath)), work);
    } catch (const WorkFileError& error) {
        throw FileError("Cannot back up \"" + workFilePath + "\": " + error.what());
    }
    work.workFilePath = workFilePath;
    work.workFileName = LastPathComponent(workFilePath);
    work.hasFileName = true;

    // The data folder's name becomes a folder of the user's folder: only a plain one will do.
    const std::string dataFolder = work.dataFolder.str();
    if (!IsStorableName(dataFolder))
        throw FileError("Cannot back up \"" + workFilePath + "\": its data folder \"" + dataFolder +
                        "\" is not a plain name");
    const std::string root = settings.userPath + "/" + kAutomaticBackupsFolderName;
    const std::string folder = AutomaticBackupFolder(settings.userPath, dataFolder);
    for (const std::string& each : {root, folder})
        if (!FolderExists(each)) CreateFolder(each);
    // A data folder that is itself the backups' folder would be packed into its own backup.
    std::error_code ignored;
    if (fs::equivalent(settings.worksPath + "/" + dataFolder, folder, ignored) ||
        fs::equivalent(settings.worksPath + "/" + dataFolder, root, ignored))
        throw FileError("Cannot back up \"" + workFilePath + "\": its data folder \"" + dataFolder +
                        "\" holds the automatic backups");

    const std::string path = folder + "/" + AutomaticBackupName(when);
    AnsweringDialogs dialogs(path);
    if (!BackupWork(work, settings, dialogs, {}, LockWaiting {false, {}}))
        throw FileError("Cannot back up \"" + workFilePath + "\" to \"" + path + "\"");
    ThinAutomaticBackups(settings.userPath, dataFolder, keep);
    return path;
}

}  // namespace qn
