/*
 * Reads and writes the settings file, names and lists automatic backups, and takes one.
 * TakeAutomaticBackup decodes the saved work file into a separate engine and checks its data
 * folder's name and place. It refuses the work by its file sizes before anything is copied, then
 * packs it through BackupWork with dialogs that answer the target path. An archive that comes out
 * over the budget is removed again. Otherwise ThinAutomaticBackups drops the older archives beyond
 * what AutomaticBackupsKept allows. Listing goes folder by folder through BackupsIn, which keeps
 * only the names matching kNamePattern.
 */
#include "output/automatic_backups.h"

#include "model/settings.h"
#include "model/work_folder.h"
#include "model/work_engine.h"
#include "model/fixed_string.h"
#include "model/work_file.h"
#include "output/answering_dialogs.h"
#include "output/backup_names.h"
#include "output/folder_packer.h"
#include "output/work_backup.h"
#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "model/alias_file.h"
#include "model/story_time_file.h"
#include "words/writing_goals.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

namespace qn {
namespace {

namespace fs = std::filesystem;

// Each 'd' stands for one decimal digit and every other character must match exactly, so only
// names of exactly this 23-character shape qualify.
constexpr std::string_view kNamePattern = "dddd-dd-dd dd-dd-dd.qnb";

bool IsAutomaticBackupName(const std::string& name)
{
    if (name.size() != kNamePattern.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast to unsigned char keeps isdigit defined for bytes above 0x7F, as in UTF-8 names.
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
        // A folder that does not exist means the work has no backups yet; any other listing error
        // throws.
        if (error == std::errc::no_such_file_or_directory) return backups;
        throw FileError::FromErrno("Cannot list", folder, error.value());
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        // An entry whose type cannot be read counts as not a regular file and is skipped.
        if (!IsAutomaticBackupName(name) || !entry.is_regular_file(ignored)) continue;
        AutomaticBackup backup;
        backup.work = work;
        backup.path = folder + "/" + name;
        // The date is characters 0–9 and the time 11–18, after the space; "05-47-15" then becomes
        // "05:47:15".
        backup.date = name.substr(0, 10);
        backup.time = name.substr(11, 8);
        std::replace(backup.time.begin(), backup.time.end(), '-', ':');
        backup.size = entry.file_size(ignored);
        backups.push_back(std::move(backup));
    }
    std::sort(backups.begin(), backups.end(), [](const AutomaticBackup& a, const AutomaticBackup& b) {
        // Within one folder the names are fixed-width and zero-padded, so comparing paths bytewise
        // orders them by time; descending puts the newest first.
        return a.path > b.path;  // the names sort by their time
    });
    return backups;
}

std::string Trimmed(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// A whole number of at most `digits` digits; none for anything else.
std::optional<std::uintmax_t> Number(const std::string& text, std::size_t digits)
{
    // Rejects empty text, signs and anything over `digits` characters. Eight digits are at most
    // 99999999, so stoull cannot overflow here.
    if (text.empty() || text.size() > digits ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoull(text);
}

std::uintmax_t FileSize(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // A file that cannot be looked at, or does not exist, counts 0 bytes.
    return error ? 0 : size;
}

// The bytes of the files directly in `folder`, as the packer takes them.
std::uintmax_t FilesSize(const std::string& folder)
{
    std::uintmax_t total = 0;
    std::error_code error;
    // Not recursive: only files directly inside are added. The loop stops at the first iteration
    // error, and a missing folder adds 0.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) total += FileSize(it->path().string());
    }
    return total;
}

// The bytes of the files a backup of `work` packs (BackupWork): its work file, its
// chapters' folders, its pictures, its goals, story times and aliases. The backup holds them and more; what
// cannot be looked at counts nothing.
std::uintmax_t WorkSize(const _engine& work, const _qnSettings& settings)
{
    const WorkFolder folder(work, settings);
    // The picture folder and each chapter folder are summed flat, matching FilesSize; the three
    // side files count only when present.
    std::uintmax_t total = FileSize(work.workFilePath) + FilesSize(folder.PictureFolder()) +
                           FileSize(folder.SideFile(kGoalsFileName)) + FileSize(folder.SideFile(kStoryTimeFileName)) +
                           FileSize(folder.SideFile(kAliasesFileName));
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get())
        total += FilesSize(folder.ChapterFolder(chapter->id));
    return total;
}

std::uintmax_t MegabytesRoundedUp(std::uintmax_t bytes)
{
    // Rounds up, so 1048577 bytes gives 1 + 1 = 2 MB, while exactly 1048576 bytes gives 1.
    return bytes / (1024 * 1024) + (bytes % (1024 * 1024) != 0 ? 1 : 0);
}

AutomaticBackupTooLarge TooLarge(const std::string& workFilePath, std::uintmax_t bytes, std::uintmax_t budget)
{
    return AutomaticBackupTooLarge(
        FillText(CoreText("qn::Backup", "No automatic backup of \"%1\": it takes %2 MB, more than the %3 MB allowed "
                                        "for each work's automatic backups (Editor \u2192 Properties \u2192 "
                                        "Automatic backups)."),
                 {LastPathComponent(workFilePath), std::to_string(MegabytesRoundedUp(bytes)), std::to_string(budget)}));
}

}  // namespace

AutomaticBackupSettings ReadAutomaticBackupSettings(const std::string& userPath)
{
    const std::string path = userPath + "/" + kAutomaticBackupSettingsName;
    AutomaticBackupSettings settings;
    // Without the file the defaults apply; nothing is written here.
    if (!EntryExists(path)) return settings;
    const std::string text = ReadWholeFile(path, read_limits::kSmallFile);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        // find gives npos when no line feed is left, and min clamps it to the end, so a last line
        // without a line feed still counts. A final line feed adds no empty line, so
        // "on\n20\n2048\n" gives three lines.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(Trimmed(text.substr(start, end - start)));
        start = end + 1;
    }
    // Written before there was a budget: two lines.
    if (lines.size() == 2) lines.push_back(std::to_string(settings.budgetMegabytes));
    // Four digits allow the count's top value of 1000; eight allow the budget's top value of
    // 16777216.
    const auto keep = lines.size() == 3 ? Number(lines[1], 4) : std::nullopt;
    const auto budget = lines.size() == 3 ? Number(lines[2], 8) : std::nullopt;
    if (lines.size() != 3 || (lines[0] != "on" && lines[0] != "off") || !keep || *keep < 1 ||
        *keep > kMostAutomaticBackupsKept || !budget || *budget < 1 || *budget > kMostAutomaticBackupBudget)
        throw FileError(FileErrorText(
            "Cannot read", path,
            FillText(CoreText("qn::Backup", "its lines must be \"on\" or \"off\", a count from 1 to %1 and a size "
                                            "budget in MB from 1 to %2"),
                     {std::to_string(kMostAutomaticBackupsKept), std::to_string(kMostAutomaticBackupBudget)})));
    settings.enabled = lines[0] == "on";
    settings.keep = static_cast<std::size_t>(*keep);
    settings.budgetMegabytes = *budget;
    return settings;
}

void WriteAutomaticBackupSettings(const std::string& userPath, const AutomaticBackupSettings& settings)
{
    // Writes the three lines in the order ReadAutomaticBackupSettings expects, each ending in a
    // line feed.
    WriteFileAtomically(userPath + "/" + kAutomaticBackupSettingsName,
                        std::string(settings.enabled ? "on" : "off") + "\n" + std::to_string(settings.keep) + "\n" +
                            std::to_string(settings.budgetMegabytes) + "\n");
}

std::string AutomaticBackupFolder(const std::string& userPath, const std::string& dataFolder)
{
    return userPath + "/" + kAutomaticBackupsFolderName + "/" + dataFolder;
}

std::string AutomaticBackupName(TimePoint when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local {};
    // localtime_r converts to the user's local time, so the names follow the local clock.
    localtime_r(&seconds, &local);
    char name[32];
    // The 32-byte buffer holds the 23-character name and its terminator for four-digit years.
    std::strftime(name, sizeof name, "%Y-%m-%d %H-%M-%S.qnb", &local);
    return name;
}

std::vector<AutomaticBackup> ListAutomaticBackups(const std::string& userPath)
{
    const std::string root = userPath + "/" + kAutomaticBackupsFolderName;
    std::vector<AutomaticBackup> all;
    // No backups folder yet means an empty list and no error.
    if (!FolderExists(root)) return all;
    std::error_code error;
    fs::directory_iterator works(root, error);
    if (error) throw FileError::FromErrno("Cannot list", root, error.value());
    for (const auto& entry : works) {
        std::error_code ignored;
        if (!entry.is_directory(ignored)) continue;
        const std::string work = entry.path().filename().string();
        // Each subfolder's name is taken as the data folder name of the backups inside it.
        for (auto& backup : BackupsIn(root + "/" + work, work)) all.push_back(std::move(backup));
    }
    std::stable_sort(all.begin(), all.end(), [](const AutomaticBackup& a, const AutomaticBackup& b) {
        // Dates and times are zero-padded, so comparing date + time as text orders by time; equal
        // times fall back to the work name in ascending order. The per-folder order from BackupsIn
        // is kept for whatever remains equal.
        return a.date + a.time != b.date + b.time ? a.date + a.time > b.date + b.time : a.work < b.work;
    });
    return all;
}

std::string AutomaticBackupWorkName(const std::string& backupPath)
{
    try {
        const _tarEngine packer;
        // restore.dat gives the work file's name; a backup without it yields an empty name.
        const auto info = packer.ReadRecord(backupPath, std::string(kRestoreInfoName), read_limits::kSmallFile);
        if (!info) return {};
        const std::string name = ParseRestoreInfo(*info).workFileName;
        // Stored under its name cut to a record name's length, as the backup's restore finds it.
        for (const std::string& stored : {name, name.substr(0, Utf8CutLength(name, _tarEngine::kNameSize)),
                                          name.substr(0, _tarEngine::kNameSize)})
            if (const auto workFile = packer.ReadRecord(backupPath, stored, read_limits::kWorkFile))
                return DecodeWorkFile(*workFile).header.workName.str();
    } catch (const std::exception&) {
        // Damaged or unreadable: the caller shows the data folder's name instead.
    }
    // Also reached when none of the candidate names is found in the archive.
    return {};
}

std::size_t AutomaticBackupsKept(const std::vector<std::uintmax_t>& sizesNewestFirst, std::size_t keep,
                                 std::uintmax_t budgetBytes)
{
    std::size_t kept = 0;
    std::uintmax_t total = 0;
    for (const std::uintmax_t size : sizesNewestFirst) {
        // Comparing against budgetBytes - total avoids overflowing total + size, and total never
        // exceeds the budget, so the subtraction cannot wrap. With keep 3, budget 100 and sizes
        // 40, 50, 20, 5: 40 and 50 fit (total 90), 20 exceeds the remaining 10 and stops the loop,
        // so 2 are kept and the 5 goes as well.
        if (kept == keep || size > budgetBytes - total) break;
        total += size;
        ++kept;
    }
    return kept;
}

std::size_t ThinAutomaticBackups(const std::string& userPath, const std::string& dataFolder, std::size_t keep,
                                 std::uintmax_t budgetBytes)
{
    const auto backups = BackupsIn(AutomaticBackupFolder(userPath, dataFolder), dataFolder);
    std::vector<std::uintmax_t> sizes;
    for (const AutomaticBackup& backup : backups) sizes.push_back(backup.size);
    std::size_t removed = 0;
    // The list is newest first, so every index from the kept count on is an older backup. The
    // first removal that fails throws, and the removals before it stay done.
    for (std::size_t i = AutomaticBackupsKept(sizes, keep, budgetBytes); i < backups.size(); ++i, ++removed)
        if (std::remove(backups[i].path.c_str()) != 0) throw FileError::FromErrno("Cannot remove", backups[i].path, errno);
    return removed;
}

std::string TakeAutomaticBackup(const std::string& workFilePath, const _qnSettings& settings, TimePoint when,
                                const AutomaticBackupSettings& wanted)
{
    // The work as saved, read apart from the open one, which the program goes on changing.
    _engine work;
    work.NewWork();
    try {
        HandOver(DecodeWorkFile(ReadWholeFile(workFilePath, read_limits::kWorkFile)), work);
    } catch (const WorkFileError& error) {
        // A decoding error becomes a FileError naming the file, as the header promises.
        throw FileError(FileErrorText("Cannot back up", workFilePath, error.what()));
    }
    // WorkFolder, WorkSize and BackupWork read the work's location from these fields.
    work.workFilePath = workFilePath;
    work.workFileName = LastPathComponent(workFilePath);
    work.hasFileName = true;

    // The data folder's name becomes a folder of the user's folder: only a plain one will do.
    const std::string dataFolder = work.dataFolder.str();
    // Checked before any folder is made from the name.
    if (!IsStorableName(dataFolder))
        throw FileError(FileErrorText(
            "Cannot back up", workFilePath,
            FillText(CoreText("qn::Backup", "its data folder \"%1\" is not a plain name"), {dataFolder})));
    const std::string root = settings.userPath + "/" + kAutomaticBackupsFolderName;
    const std::string folder = AutomaticBackupFolder(settings.userPath, dataFolder);
    // The root is created first because it is the parent of the work's folder.
    for (const std::string& each : {root, folder})
        if (!FolderExists(each)) CreateFolder(each);
    // A data folder that is itself the backups' folder would be packed into its own backup.
    std::error_code ignored;
    // equivalent with an error code gives false when a path does not exist; both targets were just
    // created, so only a data folder that really is one of them matches.
    if (fs::equivalent(settings.worksPath + "/" + dataFolder, folder, ignored) ||
        fs::equivalent(settings.worksPath + "/" + dataFolder, root, ignored))
        throw FileError(FileErrorText(
            "Cannot back up", workFilePath,
            FillText(CoreText("qn::Backup", "its data folder \"%1\" holds the automatic backups"), {dataFolder})));

    // Not copied at all when its files alone overdraw the budget: a copy would only be
    // removed again, after filling the disk for a while.
    const std::uintmax_t budget = wanted.budgetBytes();
    // Compared in bytes; the message shows the size in MB, rounded up.
    if (const std::uintmax_t size = WorkSize(work, settings); size > budget)
        throw TooLarge(workFilePath, size, wanted.budgetMegabytes);

    const std::string path = folder + "/" + AutomaticBackupName(when);
    // Every save dialog of BackupWork is answered with `path`; with no forward, messages are
    // dropped and questions answered No.
    AnsweringDialogs dialogs(path);
    if (!BackupWork(work, settings, dialogs, {}, LockWaiting {false, {}, {}}))
        throw FileError(FillText(CoreText("qn::Backup", "Cannot back up \"%1\" to \"%2\""), {workFilePath, path}));
    // The archive is a little larger than the files in it.
    std::error_code error;
    // A size that cannot be read leaves the archive in place.
    if (const std::uintmax_t size = fs::file_size(path, error); !error && size > budget) {
        std::remove(path.c_str());
        throw TooLarge(workFilePath, size, wanted.budgetMegabytes);
    }
    // Thinning runs after the new archive exists, so it counts toward both the count and the
    // budget.
    ThinAutomaticBackups(settings.userPath, dataFolder, wanted.keep, budget);
    return path;
}

}  // namespace qn
