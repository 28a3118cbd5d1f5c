#include "output/work_backup.h"

#include "app/settings.h"
#include "model/data_folder.h"
#include "model/fixed_string.h"
#include "model/work_engine.h"
#include "output/folder_packer.h"
#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace qn {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRestoreInfoName = "restore.dat";
constexpr std::string_view kGraphArchiveName = "graph.bck";
constexpr std::size_t kDataFolderCapacity = 64;  // the work file's string[64]

const char* const kBackupFilter = "Quillnest backup [*.qnb] (*.qnb);;All files [*.*] (*)";

std::string TemporaryFolder(const _qnSettings& settings)
{
    return settings.userPath + "/tmp";
}

// Deletes everything inside `folder`; the folder itself stays.
void EmptyFolder(const std::string& folder)
{
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error) throw FileError::FromErrno("Cannot empty folder", folder, error.value());
    for (const fs::path& entry : entries) {
        fs::remove_all(entry, error);
        if (error) throw FileError::FromErrno("Cannot delete", entry.string(), error.value());
    }
}

// Empties the temporary folder when a backup or restore ends, also by an error: it may
// hold a whole work, and leftovers must never reach the next backup.
class TemporaryFolderGuard {
public:
    explicit TemporaryFolderGuard(std::string folder) : folder_(std::move(folder)) { EmptyFolder(folder_); }
    ~TemporaryFolderGuard()
    {
        if (!emptied_) {
            try {
                EmptyFolder(folder_);
            } catch (const FileError&) {
                // The next run empties it before it starts.
            }
        }
    }
    TemporaryFolderGuard(const TemporaryFolderGuard&) = delete;
    TemporaryFolderGuard& operator=(const TemporaryFolderGuard&) = delete;

    const std::string& path() const { return folder_; }
    // The normal end: a failure to empty is reported.
    void Empty()
    {
        emptied_ = true;
        EmptyFolder(folder_);
    }

private:
    std::string folder_;
    bool emptied_ = false;
};

// Removes a staging folder and whatever it still holds.
class StagingFolder {
public:
    explicit StagingFolder(std::string path) : path_(std::move(path)) {}
    ~StagingFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The chosen backup file must not lie in the temporary folder: emptying it would delete
// the file.
void RefuseFileInTemporaryFolder(const std::string& file, const std::string& tmp)
{
    fs::path folder = fs::path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    if (fs::equivalent(folder, tmp, error))
        throw FileError("Cannot use \"" + file + "\": it lies in the temporary folder \"" + tmp +
                        "\", which backup and restore empty");
}

void SetModificationTime(const std::string& path, const timespec& time)
{
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) throw FileError::FromErrno("Cannot write", path, errno);
}

void CopyKeepingTime(const std::string& from, const std::string& to)
{
    struct stat info {};
    if (::stat(from.c_str(), &info) != 0) throw FileError::FromErrno("Cannot read", from, errno);
    CopyFileReplacing(from, to);
    SetModificationTime(to, info.st_mtim);
}

void Rename(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0) throw FileError::FromErrno("Cannot replace", to, errno);
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the renames are done; only their durability is at stake
    ::fsync(fd);
    ::close(fd);
}

// "chpt" + digits + ".bck" gives "chpt" + digits, the chapter folder it restores to.
std::string ChapterFolderOfArchive(const std::string& name)
{
    constexpr std::string_view prefix = "chpt";
    constexpr std::string_view suffix = ".bck";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return {};
    const std::string_view digits = std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
    return name.substr(0, name.size() - suffix.size());
}

class Steps {
public:
    Steps(const ProgressReport& report, std::size_t total) : report_(report), total_(total) {}
    void Done()
    {
        ++done_;
        if (report_) report_(done_, total_);
    }

private:
    const ProgressReport& report_;
    std::size_t total_;
    std::size_t done_ = 0;
};

// What an unpacked backup holds, checked before anything in the works folder is touched.
struct RestorePlan {
    std::string workFile;                     // the unpacked work file
    std::vector<std::string> chapterFolders;  // "chpt<number>", one per chapter archive
    bool graph = false;
};

[[noreturn]] void RefuseBackup(const std::string& backup, const std::string& reason)
{
    throw FileError("Cannot restore \"" + backup + "\": " + reason);
}

RestoreInfo ReadRestoreInfo(const std::string& tmp, const std::string& backup)
{
    const std::string path = tmp + "/" + std::string(kRestoreInfoName);
    if (!FileExists(path)) RefuseBackup(backup, "it holds no restore.dat");
    try {
        return ParseRestoreInfo(ReadWholeFile(path));
    } catch (const RestoreInfoError& error) {
        RefuseBackup(backup, std::string("its restore.dat ") + error.what());
    }
}

RestorePlan PlanRestore(const std::string& tmp, const RestoreInfo& info, const std::string& backup)
{
    RestorePlan plan;
    std::error_code error;
    for (fs::directory_iterator it(tmp, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (std::string folder = ChapterFolderOfArchive(name); !folder.empty())
            plan.chapterFolders.push_back(std::move(folder));
        else if (name == kGraphArchiveName)
            plan.graph = true;
    }
    if (error) throw FileError::FromErrno("Cannot read folder", tmp, error.value());
    std::sort(plan.chapterFolders.begin(), plan.chapterFolders.end());

    // Archive record names hold 24 bytes: a longer work file name was stored cut, at a
    // character boundary by this program and at exactly 24 bytes by earlier ones.
    const std::string& name = info.workFileName;
    for (const std::string& stored : {name, name.substr(0, Utf8CutLength(name, _tarEngine::kNameSize)),
                                      name.substr(0, _tarEngine::kNameSize)}) {
        if (FileExists(tmp + "/" + stored)) {
            plan.workFile = tmp + "/" + stored;
            break;
        }
    }
    if (plan.workFile.empty()) RefuseBackup(backup, "it holds no work file \"" + name + "\"");
    if (plan.chapterFolders.size() < info.chapterCount)
        RefuseBackup(backup, "it holds " + std::to_string(plan.chapterFolders.size()) +
                                 " chapter archives where restore.dat counts " + std::to_string(info.chapterCount));
    return plan;
}

// Builds the data folder and the work file beside the old ones, then swaps them in. Until
// the last rename succeeds every step can be undone, so a failure leaves the old work.
void InstallRestoredWork(const std::string& tmp, const RestoreInfo& info, const RestorePlan& plan,
                         const std::string& worksPath, Steps& steps)
{
    const std::string dataFolder = worksPath + "/" + info.dataFolder;
    const std::string workFile = worksPath + "/" + info.workFileName;
    const StagingFolder stage(CreateUniqueFolder(dataFolder + ".restore-"));
    const std::string newData = stage / "data";
    const std::string newWork = stage / "work";
    const std::string oldData = stage / "old";

    const _tarEngine packer;
    CreateFolder(newData);
    for (const std::string& chapter : plan.chapterFolders) {
        CreateFolder(newData + "/" + chapter);
        packer.UnpackArchive(tmp + "/" + chapter + ".bck", newData + "/" + chapter + "/");
        steps.Done();
    }
    if (plan.graph) {
        CreateFolder(newData + "/graph");
        packer.UnpackArchive(tmp + "/" + std::string(kGraphArchiveName), newData + "/graph/");
        steps.Done();
    }
    CopyKeepingTime(plan.workFile, newWork);

    // A link named like the data folder is moved aside, never followed.
    const bool hadData = FolderExists(dataFolder);
    if (hadData) Rename(dataFolder, oldData);
    try {
        Rename(newData, dataFolder);
    } catch (const FileError&) {
        if (hadData) ::rename(oldData.c_str(), dataFolder.c_str());
        throw;
    }
    try {
        Rename(newWork, workFile);
    } catch (const FileError&) {
        ::rename(dataFolder.c_str(), newData.c_str());
        if (hadData) ::rename(oldData.c_str(), dataFolder.c_str());
        throw;
    }
    SyncFolder(worksPath);
    steps.Done();
    // The old data folder goes with the staging folder.
}

}  // namespace

std::string RestoreInfoText(const RestoreInfo& info, const std::string& backupTime)
{
    return "# Quillnest restore info file\n# " + backupTime + "\n" + info.workFileName + "\n" + info.dataFolder +
           "\n" + std::to_string(info.chapterCount) + "\n";
}

RestoreInfo ParseRestoreInfo(std::string_view text)
{
    std::array<std::string_view, 5> lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (text.empty()) throw RestoreInfoError("ends before line " + std::to_string(i + 1));
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines[i] = line;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }

    RestoreInfo info;
    info.workFileName = lines[2];
    if (!IsPlainName(info.workFileName))
        throw RestoreInfoError("names the work file \"" + info.workFileName + "\", which is not a plain file name");
    info.dataFolder = lines[3].substr(0, kDataFolderCapacity);
    if (!IsPlainName(info.dataFolder))
        throw RestoreInfoError("names the data folder \"" + info.dataFolder + "\", which is not a plain folder name");

    const std::string_view count = lines[4];
    unsigned long value = 0;
    const bool decimal = !count.empty() && count.size() <= 5 &&
                         std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (decimal) value = std::stoul(std::string(count));
    if (!decimal || value > 0xFFFF)
        throw RestoreInfoError("gives the chapter count \"" + std::string(count) +
                               "\", which is not a decimal number from 0 to 65535");
    info.chapterCount = static_cast<std::uint16_t>(value);
    return info;
}

std::string BackupTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, length);
}

bool BackupWork(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs,
                const ProgressReport& progress)
{
    // Without a work file a backup could not be restored.
    if (work.workFilePath.empty()) throw FileError("The work has not been saved yet; save it before backing it up.");
    if (!IsPlainName(work.workFileName))
        throw FileError("Cannot back up \"" + work.workFilePath + "\": \"" + work.workFileName +
                        "\" is not a plain file name");
    const std::string dataFolder = DataFolderPath(work, settings);

    const auto backup = dialogs.SaveFileName({"Backup work to file", "", "", kBackupFilter, "qnb"});
    if (!backup) return false;
    const std::string tmp = TemporaryFolder(settings);
    RefuseFileInTemporaryFolder(*backup, tmp);

    TemporaryFolderGuard staging(tmp);
    const bool graph = FolderExists(dataFolder + "/graph");
    Steps steps(progress, 2 + work.chapters.count() + (graph ? 1 : 0));
    CopyKeepingTime(work.workFilePath, tmp + "/" + work.workFileName);
    steps.Done();

    // Chapter folders are named by ID, so each archive is too: IDs with gaps lose nothing.
    const _tarEngine packer;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        const std::string id = std::to_string(chapter->id);
        packer.PackFolder(ChapterFolderPath(work, settings, chapter->id) + "/", tmp + "/chpt" + id + ".bck");
        steps.Done();
    }
    if (graph) {
        packer.PackFolder(dataFolder + "/graph/", tmp + "/" + std::string(kGraphArchiveName));
        steps.Done();
    }
    const RestoreInfo info {work.workFileName, work.dataFolder.str(), work.chapters.count()};
    WriteFileAtomically(tmp + "/" + std::string(kRestoreInfoName), RestoreInfoText(info, BackupTimeText()));
    packer.PackFolder(tmp + "/", *backup);
    steps.Done();

    staging.Empty();
    dialogs.ShowMessage("Work backup complete.");
    return true;
}

RestoreOutcome RestoreWork(const _engine* openWork, const _qnSettings& settings, UserDialogs& dialogs,
                           const ProgressReport& progress)
{
    const auto backup = dialogs.OpenFileName({"Restore work from file", "", "", kBackupFilter, "qnb"});
    if (!backup) return RestoreOutcome::kCancelled;
    const std::string tmp = TemporaryFolder(settings);
    RefuseFileInTemporaryFolder(*backup, tmp);

    TemporaryFolderGuard staging(tmp);
    _tarEngine().UnpackArchive(*backup, tmp + "/");
    const RestoreInfo info = ReadRestoreInfo(tmp, *backup);
    const RestorePlan plan = PlanRestore(tmp, info, *backup);

    if (openWork != nullptr && info.workFileName == openWork->workFileName) {
        staging.Empty();
        dialogs.ShowMessage("Work of same name is currently open! Please, close work before restoration!");
        return RestoreOutcome::kWorkIsOpen;
    }
    if (FileExists(settings.worksPath + "/" + info.workFileName) &&
        !dialogs.AskYesNo("Existing files of selected work will be replaced! Do you want to Continue? ")) {
        staging.Empty();
        return RestoreOutcome::kDeclined;
    }

    Steps steps(progress, 2 + plan.chapterFolders.size() + (plan.graph ? 1 : 0));
    steps.Done();  // the backup is unpacked and checked
    InstallRestoredWork(tmp, info, plan, settings.worksPath, steps);

    staging.Empty();
    dialogs.ShowMessage("Work restore complete.");
    return RestoreOutcome::kRestored;
}

}  // namespace qn
