#include "output/work_backup.h"

#include "model/settings.h"
#include "model/work_folder.h"
#include "model/snapshot_change.h"
#include "model/fixed_string.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_lock.h"
#include "output/backup_names.h"
#include "output/chapter_backup.h"
#include "output/compile_choices.h"
#include "output/folder_packer.h"
#include "output/restore_swap.h"
#include "output/whole_work_run.h"
#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/output_over_input.h"
#include "platform/user_dialogs.h"
#include "model/picture_list.h"
#include "model/picture_operations.h"
#include "model/snapshot_description.h"
#include "model/alias_file.h"
#include "model/story_time_file.h"
#include "words/writing_goals.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <variant>
#include <vector>

namespace qn {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDataFolderCapacity = 64;  // the work file's string[64]

std::string BackupFilter()
{
    return CoreText("qn::Backup", "Quillnest backup [*.qnb] (*.qnb);;All files [*.*] (*)");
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

class Steps {
public:
    Steps(const ProgressReport& report, std::size_t total) : report_(report), total_(total) {}
    void Done()
    {
        ++done_;
        if (report_) report_(done_, total_);
    }
    // Told again while a long step runs, with the steps done so far.
    void Again() const
    {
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
    // The unpacked side files the backup holds, each with its name in the data folder.
    std::vector<std::pair<std::string, std::string>> sideFiles;
};

// The files of the data folder beside the chapters that a backup carries: the goals with
// their history, the story times, the compile choices with the work's EPUB identifier, and
// the aliases.
// Each is kept in a record of its own name, unless
// the work file has that name: then in the other one.
struct SideFile {
    const char* name;
    const char* otherRecord;
};
constexpr SideFile kSideFiles[] = {{kGoalsFileName, "goals-history.txt"},
                                   {kStoryTimeFileName, "story-times.txt"},
                                   {kCompileChoicesFileName, "compile-choices.txt"},
                                   {kAliasesFileName, "also-known-as.txt"}};

std::string SideRecordName(const SideFile& file, const std::string& workFileName)
{
    return workFileName == file.name ? file.otherRecord : file.name;
}

[[noreturn]] void RefuseBackup(const std::string& backup, const std::string& reason)
{
    throw FileError(FileErrorText("Cannot restore", backup, reason));
}

RestoreInfo ReadRestoreInfo(const std::string& unpacked, const std::string& backup)
{
    const std::string path = unpacked + "/" + std::string(kRestoreInfoName);
    if (!FileExists(path)) RefuseBackup(backup, CoreText("qn::Restore", "it holds no restore.dat"));
    try {
        return ParseRestoreInfo(ReadWholeFile(path, read_limits::kSmallFile));
    } catch (const RestoreInfoError& error) {
        RefuseBackup(backup, FillText(CoreText("qn::Restore", "its restore.dat %1"), {error.what()}));
    }
}

RestorePlan PlanRestore(const std::string& unpacked, const RestoreInfo& info, const std::string& backup)
{
    RestorePlan plan;
    std::error_code error;
    for (fs::directory_iterator it(unpacked, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (std::string folder = ChapterFolderOfArchive(name); !folder.empty())
            plan.chapterFolders.push_back(std::move(folder));
        else if (name == kGraphArchiveName)
            plan.graph = true;
    }
    if (error) throw FileError::FromErrno("Cannot read folder", unpacked, error.value());
    std::sort(plan.chapterFolders.begin(), plan.chapterFolders.end());

    // Archive record names hold 24 bytes: a longer work file name was stored cut, at a
    // character boundary by this program and at exactly 24 bytes by earlier ones.
    const std::string& name = info.workFileName;
    for (const std::string& stored : {name, name.substr(0, Utf8CutLength(name, _tarEngine::kNameSize)),
                                      name.substr(0, _tarEngine::kNameSize)}) {
        if (FileExists(unpacked + "/" + stored)) {
            plan.workFile = unpacked + "/" + stored;
            break;
        }
    }
    if (plan.workFile.empty())
        RefuseBackup(backup, FillText(CoreText("qn::Restore", "it holds no work file \"%1\""), {name}));
    for (const SideFile& file : kSideFiles)
        if (const std::string record = unpacked + "/" + SideRecordName(file, name); FileExists(record))
            plan.sideFiles.emplace_back(record, file.name);
    if (plan.chapterFolders.size() < info.chapterCount)
        RefuseBackup(backup,
                     FillText(CoreText("qn::Restore", "it holds %1 chapter archives where restore.dat counts %2"),
                              {std::to_string(plan.chapterFolders.size()), std::to_string(info.chapterCount)}));
    return plan;
}

// The work file must open after the restore, with the data folder that is restored: it
// is read in full by the work-file reader, as opening it would.
StoredWork CheckedRestoredWorkFile(const std::string& workFile, const RestoreInfo& info, const std::string& backup)
{
    StoredWork stored;
    try {
        stored = DecodeWorkFile(ReadWholeFile(workFile, read_limits::kWorkFile));
    } catch (const WorkFileError& error) {
        RefuseBackup(backup, FillText(CoreText("qn::Restore", "its work file \"%1\" is damaged: %2"),
                                      {info.workFileName, error.what()}));
    }
    if (stored.version == 0)
        RefuseBackup(backup,
                     FillText(CoreText("qn::Restore", "its work file \"%1\" is not a work file of version 1, 2 or 3"),
                              {info.workFileName}));
    const std::string dataFolder = stored.header.dataFolder.str();
    if (dataFolder != info.dataFolder)
        RefuseBackup(backup, FillText(CoreText("qn::Restore", "its work file names the data folder \"%1\" where "
                                                              "restore.dat names \"%2\""),
                                      {dataFolder, info.dataFolder}));
    return stored;
}

// A file's reason for a refusal: the reason alone when the error keeps it, so that the
// path of the unpacked copy, which is gone once the restore ends, is not shown.
std::string ReasonOf(const FileError& error)
{
    return error.reason().empty() ? std::string(error.what()) : error.reason();
}

// Every chapter the restored work file counts snapshots for must have its archive in the
// backup: without it the work would count texts that are nowhere.
void CheckEveryCountedChapterHasItsArchive(const RestorePlan& plan, const StoredWork& stored,
                                           const std::string& backup)
{
    for (const ChapterRecord* chapter = stored.chapters.first(); chapter; chapter = chapter->next.get()) {
        if (chapter->snapshotCount == 0) continue;
        const std::string folder = WorkFolder::ChapterFolderName(chapter->id);
        if (std::find(plan.chapterFolders.begin(), plan.chapterFolders.end(), folder) == plan.chapterFolders.end())
            RefuseBackup(backup, FillText(CoreText("qn::Restore", "its work file counts %1 snapshots of the chapter "
                                                                  "\"%2\", but it holds no archive \"%3\""),
                                          {std::to_string(chapter->snapshotCount), chapter->name.str(),
                                           folder + ".bck"}));
    }
}

// The side files must be read by the readers that read them once the work is restored,
// which refuse a damaged file whole.
void CheckRestoredSideFiles(const RestorePlan& plan, const std::string& backup)
{
    for (const auto& [record, name] : plan.sideFiles) {
        try {
            if (name == kGoalsFileName) ReadWritingGoals(record);
            else if (name == kStoryTimeFileName) ReadStoryTimes(record);
            else if (name == kAliasesFileName) ReadAliases(record);
            // The compile choices are never refused: a damaged file is read as the defaults.
        } catch (const DamagedGoalsFile& error) {
            RefuseBackup(backup, FillText(CoreText("qn::Restore", "its \"%1\" is damaged at line %2: %3"),
                                          {name, std::to_string(error.line()), error.reason()}));
        } catch (const DamagedStoryTimeFile& error) {
            RefuseBackup(backup, FillText(CoreText("qn::Restore", "its \"%1\" is damaged at line %2: %3"),
                                          {name, std::to_string(error.line()), error.reason()}));
        } catch (const DamagedAliasesFile& error) {
            RefuseBackup(backup, FillText(CoreText("qn::Restore", "its \"%1\" is damaged at line %2: %3"),
                                          {name, std::to_string(error.line()), error.reason()}));
        } catch (const FileError& error) {
            RefuseBackup(backup, FillText(CoreText("qn::Restore", "its \"%1\" cannot be read: %2"),
                                          {name, ReasonOf(error)}));
        }
    }
}

// The restored picture notes must be read as the program reads them.
void CheckRestoredPictureNotes(const std::string& graphFolder, const std::string& backup)
{
    const std::string notes = graphFolder + "/" + std::string(WorkFolder::kPictureNotesName);
    if (!EntryExists(notes)) return;
    try {
        cGLData().LoadFromText(ReadWholeFile(notes, read_limits::kPictureNotes));
    } catch (const FileError& error) {
        RefuseBackup(backup, FillText(CoreText("qn::Restore", "its \"%1\" cannot be read: %2"),
                                      {std::string(WorkFolder::kPictureFolderName) + "/" + std::string(WorkFolder::kPictureNotesName), ReasonOf(error)}));
    }
}

// No program names a file with a control character: such a name in a restored chapter
// folder is a damaged archive's.
void CheckRestoredFileNames(const std::string& folder, const std::string& folderName, const std::string& backup)
{
    std::error_code listing;
    for (fs::directory_iterator entry(folder, listing), end; !listing && entry != end; entry.increment(listing)) {
        const std::string name = entry->path().filename().string();
        if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
            RefuseBackup(backup, FillText(CoreText("qn::Restore", "its chapter folder \"%1\" holds a file whose "
                                                                  "name has a control character in it"),
                                          {folderName}));
    }
    if (listing) throw FileError::FromErrno("Cannot read folder", folder, listing.value());
}

// A restored chapter folder holds what the snapshot commands, search and compile read of
// it, for every chapter record of the restored work file (two records of one ID share a
// folder, and each is read): for every snapshot M the record counts, its document
// "<M>.<ext>" and its description file "snap<M>.txt", complete to its "<end>" line; and no
// snapshot file numbered past the count, which no command shows and the next new snapshot
// would write over. A chapter kept without chapter management may come as an empty or no
// folder: such a chapter has no folder to read. A folder of an ID the work does not know is
// restored as it was backed up.
void CheckRestoredChapters(const std::string& dataFolder, const StoredWork& stored, const std::string& backup)
{
    const std::string extension = DocumentExtension(stored.header.documentFormat);
    for (const ChapterRecord* chapter = stored.chapters.first(); chapter; chapter = chapter->next.get()) {
        const std::string folderName = WorkFolder::ChapterFolderName(chapter->id);
        const std::string folder = dataFolder + "/" + folderName;
        std::vector<std::string> names;
        std::error_code listing;
        for (fs::directory_iterator entry(folder, listing), end; !listing && entry != end; entry.increment(listing))
            names.push_back(entry->path().filename().string());
        if (names.empty() && !stored.header.editingManagement) continue;
        const std::string count = std::to_string(chapter->snapshotCount);
        for (const std::string& name : names)
            if (WorkFolder::ReadSnapshotFileName(name, extension).number > chapter->snapshotCount)
                RefuseBackup(backup, FillText(CoreText("qn::Restore", "its work file counts %1 snapshots of the chapter "
                                                                      "\"%2\", but its folder \"%3\" holds \"%4\" "
                                                                      "past them"),
                                              {count, chapter->name.str(), folderName, name}));
        for (int m = 1; m <= chapter->snapshotCount; ++m) {
            const std::string description = WorkFolder::SnapshotDescriptionName(m);
            for (const std::string& file : {WorkFolder::SnapshotDocumentName(m, extension), description})
                if (!FileExists(folder + "/" + file))
                    RefuseBackup(backup, FillText(CoreText("qn::Restore", "its work file counts %1 snapshots of the "
                                                                          "chapter \"%2\", but its folder \"%3\" has "
                                                                          "no file \"%4\""),
                                                  {count, chapter->name.str(), folderName, file}));
            bool complete = false;
            try {
                complete =
                    _snap_data().LoadFromText(ReadWholeFile(folder + "/" + description, read_limits::kSmallFile));
            } catch (const FileError& error) {
                RefuseBackup(backup, FillText(CoreText("qn::Restore", "the description file \"%1\" of its chapter "
                                                                      "folder \"%2\" cannot be read: %3"),
                                              {description, folderName, ReasonOf(error)}));
            }
            if (!complete)
                RefuseBackup(backup, FillText(CoreText("qn::Restore", "the description file \"%1\" of its chapter "
                                                                      "folder \"%2\" is damaged: it ends before its "
                                                                      "\"<end>\" line"),
                                              {description, folderName}));
        }
    }
}

// In a works folder that is also the user's folder, the user's folder's own entries must
// not be replaced by a work.
void RefuseNamesOfTheUserFolder(const RestoreInfo& info, const _qnSettings& settings, const std::string& backup)
{
    std::error_code error;
    if (!fs::equivalent(settings.worksPath, settings.userPath, error)) return;
    for (const std::string& name : {info.workFileName, info.dataFolder})
        if (name == "tmp" || name == WholeWorkLock::kFileName)
            RefuseBackup(backup, FillText(CoreText("qn::Restore", "it would restore \"%1\" into the user's folder "
                                                                  "\"%2\", which uses that name itself"),
                                          {name, settings.userPath}));
}

// Builds the data folder and the work file beside the old ones, then swaps them in.
void InstallRestoredWork(const std::string& unpacked, const RestoreInfo& info, const RestorePlan& plan,
                         const StoredWork& stored, const std::string& worksPath, const std::string& backup,
                         Steps& steps)
{
    RestoreSwap swap(worksPath, info.workFileName, info.dataFolder);
    const std::string newData = swap.NewDataFolder();
    const _tarEngine packer;
    CreateFolder(newData);
    for (const std::string& chapter : plan.chapterFolders) {
        CreateFolder(newData + "/" + chapter);
        packer.UnpackIntoStage(unpacked + "/" + chapter + ".bck", newData + "/" + chapter + "/",
                               _tarEngine::Sync::kLeftToTheCaller);
        CheckRestoredFileNames(newData + "/" + chapter, chapter, backup);
        steps.Done();
    }
    CheckRestoredChapters(newData, stored, backup);
    if (plan.graph) {
        const std::string pictures = newData + "/" + std::string(WorkFolder::kPictureFolderName);
        CreateFolder(pictures);
        packer.UnpackIntoStage(unpacked + "/" + std::string(kGraphArchiveName), pictures + "/",
                               _tarEngine::Sync::kLeftToTheCaller);
        CheckRestoredPictureNotes(pictures, backup);
        steps.Done();
    }
    for (const auto& [record, name] : plan.sideFiles) CopyKeepingTime(record, newData + "/" + name);
    CopyKeepingTime(plan.workFile, swap.NewWorkFile());
    swap.Swap();
    steps.Done();
}

// Why a restore must not replace `workFileName`: it is the work open here. None when it
// may be replaced as far as this program can tell.
std::optional<std::string> OpenHereRefusal(const _engine* openWork, const std::string& workFileName)
{
    if (openWork != nullptr && workFileName == openWork->workFileName)
        return CoreText("qn::Restore", "Work of same name is currently open! Please, close work before restoration!");
    return std::nullopt;
}

// Why a restore must not replace `workFileName`: `holder`, another program, has it open.
// Its work would be swapped from under it, and its next save would write the old work
// back over the restored one.
std::string OpenElsewhereRefusal(const std::string& workFileName, const WorkLockHolder& holder)
{
    return FillText(CoreText("qn::Restore", "\"%1\" is open %2. Please, close it there before restoration!"),
                    {workFileName, DescribeLockHolder(holder)});
}

// Why a restore of `workFileName` must not replace it: it is the work open here, or a
// work another program has open. None when it may be replaced.
std::optional<std::string> OpenWorkRefusal(const _engine* openWork, const _qnSettings& settings,
                                           const std::string& workFileName)
{
    if (auto refusal = OpenHereRefusal(openWork, workFileName)) return refusal;
    if (const auto holder = LiveLockHolder(settings.worksPath + "/" + workFileName))
        return OpenElsewhereRefusal(workFileName, *holder);
    return std::nullopt;
}

// The restore holds the work's lock itself, as a program that has it open, from before it
// looks for other holders until its swap is done or undone: no program can open the old
// work meanwhile, or save it over the restored one after. Holds the refusal when the work
// is open here or in another program.
std::variant<WorkLock, std::string> LockForRestore(const _engine* openWork, const _qnSettings& settings,
                                                   const std::string& workFileName)
{
    if (auto refusal = OpenHereRefusal(openWork, workFileName)) return *refusal;
    auto taken = WorkLock::Take(settings.worksPath + "/" + workFileName);
    if (const auto* holder = std::get_if<WorkLockHolder>(&taken)) return OpenElsewhereRefusal(workFileName, *holder);
    return std::move(std::get<WorkLock>(taken));
}

// The work file that a backup's restore.dat names, read without unpacking the backup;
// none when it cannot be told so (the restore itself then finds out why).
std::optional<std::string> BackedUpWorkFileName(const std::string& backup)
{
    constexpr std::size_t kMostRestoreInfo = 64 * 1024;  // five short lines
    try {
        const auto text = _tarEngine().ReadRecord(backup, std::string(kRestoreInfoName), kMostRestoreInfo);
        if (text) return ParseRestoreInfo(*text).workFileName;
    } catch (const FileError&) {
    } catch (const RestoreInfoError&) {
    }
    return std::nullopt;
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
        if (text.empty())
            throw RestoreInfoError(FillText(CoreText("qn::Restore", "ends before line %1"), {std::to_string(i + 1)}));
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines[i] = line;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }

    RestoreInfo info;
    info.workFileName = lines[2];
    if (!IsStorableName(info.workFileName))
        throw RestoreInfoError(
            FillText(CoreText("qn::Restore", "names the work file \"%1\", which is not a plain file name"),
                     {info.workFileName}));
    if (IsBackupRecordName(info.workFileName))
        throw RestoreInfoError(FillText(
            CoreText("qn::Restore", "names the work file \"%1\", which is the name of one of the backup's own records"),
            {info.workFileName}));
    info.dataFolder = lines[3].substr(0, kDataFolderCapacity);
    if (!IsStorableName(info.dataFolder))
        throw RestoreInfoError(
            FillText(CoreText("qn::Restore", "names the data folder \"%1\", which is not a plain folder name"),
                     {info.dataFolder}));

    const std::string_view count = lines[4];
    unsigned long value = 0;
    const bool decimal = !count.empty() && count.size() <= 5 &&
                         std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (decimal) value = std::stoul(std::string(count));
    if (!decimal || value > 0xFFFF)
        throw RestoreInfoError(FillText(
            CoreText("qn::Restore", "gives the chapter count \"%1\", which is not a decimal number from 0 to 65535"),
            {count}));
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
                const ProgressReport& progress, const LockWaiting& waiting)
{
    // Without a work file a backup could not be restored.
    if (!work.hasFileName || work.workFilePath.empty())
        throw FileError(
            CoreText("qn::Backup", "The work has not been saved yet; save the work first, then back it up."));
    if (!IsStorableName(work.workFileName))
        throw FileError(FileErrorText("Cannot back up", work.workFilePath,
                                      FillText(CoreText("qn::Backup", "\"%1\" is not a plain file name"),
                                               {work.workFileName})));
    if (IsBackupRecordName(work.workFileName))
        throw FileError(FileErrorText(
            "Cannot back up", work.workFilePath,
            FillText(CoreText("qn::Backup", "the backup keeps a record of its own named \"%1\"; save the work under "
                                            "another file name first"),
                     {work.workFileName})));
    if (!IsStorableName(work.dataFolder.str()))
        throw FileError(FileErrorText(
            "Cannot back up", work.workFilePath,
            FillText(CoreText("qn::Backup", "its data folder \"%1\" is not a plain folder name"),
                     {work.dataFolder.str()})));
    RefuseInputThatIsNotAFile(work.workFilePath, "Cannot back up");
    const std::string dataFolder = WorkFolder(work, settings).Path();

    const auto backup =
        dialogs.SaveFileName({CoreText("qn::Backup", "Backup work to file"), "", "", BackupFilter(), "qnb"});
    if (!backup) return false;
    RefuseOutputOverInput(*backup, WorkFolder(work, settings).Inputs());
    const std::string tmp = CheckedTemporaryFolder(settings);
    RefuseInsideTemporaryFolder(*backup, "the backup file", tmp);
    RefuseInsideTemporaryFolder(settings.worksPath, "the works folder", tmp);
    RefuseInsideTemporaryFolder(work.workFilePath, "the work file", tmp);
    RefuseInsideTemporaryFolder(dataFolder, "the data folder", tmp);

    WholeWorkRun run(settings, waiting, WholeWorkRun::Staging::kInTemporaryFolder);
    const std::string& staging = run.folder();
    // Packed as the work file counts them: a snapshot change a killed run left
    // half-made is finished or undone first.
    RecoverSnapshotChange(work, settings);
    const WorkFolder folder(work, settings);
    const bool graph = FolderExists(folder.PictureFolder());
    Steps steps(progress, 2 + work.chapters.count() + (graph ? 1 : 0));
    // What the backup must hold in the end: a file that goes from the run folder while it
    // runs fails the backup instead of leaving a backup that restore would refuse.
    std::vector<std::string> staged {work.workFileName, std::string(kRestoreInfoName)};
    CopyKeepingTime(work.workFilePath, staging + "/" + work.workFileName);
    steps.Done();

    // Chapter folders are named by ID, so each archive is too: IDs with gaps lose nothing.
    // The chapters as the copied work file counts them, which is what a restore checks: a
    // command may have read the work before a snapshot change it waited for had ended.
    StoredWork copied;
    try {
        copied = DecodeWorkFile(ReadWholeFile(staging + "/" + work.workFileName, read_limits::kWorkFile));
    } catch (const WorkFileError& error) {
        throw FileError(FileErrorText("Cannot back up", work.workFilePath, error.what()));
    }
    const _tarEngine packer;
    const std::string extension = DocumentExtension(copied.header.documentFormat);
    for (const ChapterRecord* chapter = copied.chapters.first(); chapter; chapter = chapter->next.get()) {
        const std::string archive = WorkFolder::ChapterFolderName(chapter->id) + ".bck";
        PackChapterFolder(folder.ChapterFolder(chapter->id), *chapter, extension, staging + "/" + archive);
        staged.push_back(archive);
        steps.Done();
    }
    if (graph) {
        packer.PackFolder(folder.PictureFolder() + "/", staging + "/" + std::string(kGraphArchiveName));
        staged.emplace_back(kGraphArchiveName);
        steps.Done();
    }
    for (const SideFile& file : kSideFiles) {
        const std::string path = folder.SideFile(file.name);
        if (!FileExists(path)) continue;
        staged.push_back(SideRecordName(file, work.workFileName));
        CopyKeepingTime(path, staging + "/" + staged.back());
    }
    const RestoreInfo info {work.workFileName, work.dataFolder.str(), work.chapters.count()};
    WriteFileAtomically(staging + "/" + std::string(kRestoreInfoName), RestoreInfoText(info, BackupTimeText()));
    // The backup file gets its name only when it is complete, so a stop before that
    // leaves an existing file of that name as it was.
    packer.PackFolder(staging + "/", *backup, [&] { steps.Again(); }, {}, staged);
    steps.Done();

    run.End(dialogs);
    dialogs.ShowMessage(CoreText("qn::Backup", "Work backup complete."));
    return true;
}

RestoreOutcome RestoreWork(const _engine* openWork, const _qnSettings& settings, UserDialogs& dialogs,
                           const ProgressReport& progress, const LockWaiting& waiting)
{
    const auto backup =
        dialogs.OpenFileName({CoreText("qn::Restore", "Restore work from file"), "", "", BackupFilter(), "qnb"});
    if (!backup) return RestoreOutcome::kCancelled;
    RefuseInputThatIsNotAFile(*backup, "Cannot restore");
    const std::string tmp = CheckedTemporaryFolder(settings);
    RefuseInsideTemporaryFolder(*backup, "the backup file", tmp);
    RefuseInsideTemporaryFolder(settings.worksPath, "the works folder", tmp);
    // A backup of a work that is open is refused at once, not after waiting for the lock
    // and unpacking all of it; the check after unpacking below still decides.
    if (const auto name = BackedUpWorkFileName(*backup))
        if (const auto refusal = OpenWorkRefusal(openWork, settings, *name)) {
            dialogs.ShowRefusal(*refusal);
            return RestoreOutcome::kWorkIsOpen;
        }

    WholeWorkRun run(settings, waiting, WholeWorkRun::Staging::kInTemporaryFolder);
    const std::string& unpacked = run.folder();
    // Read from here and copied into the stage, never published: nothing to sync.
    _tarEngine().UnpackIntoStage(*backup, unpacked + "/", _tarEngine::Sync::kLeftToTheCaller);
    const RestoreInfo info = ReadRestoreInfo(unpacked, *backup);
    const RestorePlan plan = PlanRestore(unpacked, info, *backup);
    const StoredWork stored = CheckedRestoredWorkFile(plan.workFile, info, *backup);
    CheckEveryCountedChapterHasItsArchive(plan, stored, *backup);
    CheckRestoredSideFiles(plan, *backup);
    RefuseNamesOfTheUserFolder(info, settings, *backup);

    auto locked = LockForRestore(openWork, settings, info.workFileName);
    if (const auto* refusal = std::get_if<std::string>(&locked)) {
        run.End(dialogs);
        dialogs.ShowRefusal(*refusal);
        return RestoreOutcome::kWorkIsOpen;
    }
    // Released after the swap is done or undone (InstallRestoredWork), before the run ends.
    const WorkLock workLock = std::move(std::get<WorkLock>(locked));
    if (FileExists(settings.worksPath + "/" + info.workFileName) &&
        !dialogs.AskYesNoTitled(
            CoreText("qn::Restore", "Work already exists"),
            CoreText("qn::Restore", "Existing files of selected work will be replaced! Do you want to Continue? "))) {
        run.End(dialogs);
        return RestoreOutcome::kDeclined;
    }

    Steps steps(progress, 2 + plan.chapterFolders.size() + (plan.graph ? 1 : 0));
    steps.Done();  // the backup is unpacked and checked
    InstallRestoredWork(unpacked, info, plan, stored, settings.worksPath, *backup, steps);

    run.End(dialogs);
    dialogs.ShowMessage(CoreText("qn::Restore", "Work restore complete."));
    return RestoreOutcome::kRestored;
}

bool RecoverInterruptedRestores(const _qnSettings& settings, const std::string& worksFolder)
{
    try {
        const WholeWorkLock lock(settings.userPath, LockWaiting {false, {}, {}});
        RecoverRestoreSwaps(worksFolder.empty() ? settings.worksPath : worksFolder);
        return true;
    } catch (const WholeWorkBusy&) {
        return false;
    }
}

void RecoverRestoresBeforeOpening(const _qnSettings& settings, const std::string& workFile)
{
    try {
        RecoverInterruptedRestores(settings, fs::path(workFile).parent_path().string());
    } catch (const FileError&) {
    }
}

}  // namespace qn
