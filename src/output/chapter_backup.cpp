#include "output/chapter_backup.h"

#include "model/settings.h"
#include "model/work_folder.h"
#include "model/chapter_changes.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/snapshot_change.h"
#include "model/work_session.h"
#include "output/automatic_backups.h"
#include "output/backup_names.h"
#include "output/folder_packer.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/run_folder.h"
#include "model/snapshot_description.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace qn {

namespace {

namespace fs = std::filesystem;

// A restore stages "<chapter folder>.chapter-restore-<pid>-<random>" beside the chapter
// folder in the data folder, so the swap is two renames on one file system.
constexpr std::string_view kMarker = ".chapter-restore-";
template <class Work>  // _engine or const _engine
auto& ChapterWithId(Work& work, std::uint16_t chapterId)
{
    auto* chapter = work.chapters.Item(work.chapters.PositionOfId(chapterId));
    if (chapter == nullptr)
        throw FileError(FillText(CoreText("qn::ChapterBackup", "The work has no chapter with the ID %1."),
                                 {std::to_string(chapterId)}));
    return *chapter;
}

// A chapter made while chapter management was off has no folder: there is nothing to
// back up, and nothing a restore could replace.
std::string ExistingChapterFolder(const _engine& work, const _qnSettings& settings, const ChapterRecord& chapter)
{
    const std::string folder = WorkFolder(work, settings).ChapterFolder(chapter.id);
    if (!FolderExists(folder))
        throw FileError(FillText(CoreText("qn::ChapterBackup", "The chapter \"%1\" has no folder \"%2\": it was made "
                                                               "while chapter management was off."),
                                 {chapter.name.str(), folder}));
    return folder;
}

// A chapter folder's snapshot texts and descriptions, which an archive of it must hold.
std::function<bool(const std::string&)> SnapshotFiles(const _engine& work)
{
    return [extension = DocumentExtension(work)](const std::string& name) {
        return WorkFolder::ReadSnapshotFileName(name, extension).kind != SnapshotFileName::Kind::kOther;
    };
}

// The number of snapshots in an unpacked chapter folder, once it is checked to hold the
// series 1 … N: for every M the document "<M>.<ext>" and the complete description file
// "snap<M>.txt", and no snapshot file numbered beyond N. Other files may come along.
std::uint16_t CheckedSnapshotCount(const std::string& folder, const std::string& extension, const std::string& archive)
{
    std::map<unsigned, int> filesOf;  // snapshot number -> 1 for its document, 2 for its description, 3 both
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const SnapshotFileName file = WorkFolder::ReadSnapshotFileName(name, extension);
        if (file.kind == SnapshotFileName::Kind::kDocument) filesOf[file.number] |= 1;
        if (file.kind == SnapshotFileName::Kind::kDescription) filesOf[file.number] |= 2;
    }
    if (error) throw FileError::FromErrno("Cannot read", folder, error.value());
    const auto refuse = [&](const std::string& why) {
        return FileError(
            FillText(CoreText("qn::ChapterBackup", "Cannot restore the chapter from \"%1\": %2"), {archive, why}));
    };
    if (filesOf.empty()) throw refuse(CoreText("qn::ChapterBackup", "it holds no snapshot"));
    const unsigned count = filesOf.rbegin()->first;
    if (count > UINT16_MAX)
        throw refuse(CoreText("qn::ChapterBackup", "it holds more snapshots than a work can count"));
    for (unsigned m = 1; m <= count; ++m) {
        const std::string n = std::to_string(m);
        const std::string descriptionName = WorkFolder::SnapshotDescriptionName(static_cast<int>(m));
        const int files = filesOf.count(m) != 0 ? filesOf[m] : 0;
        if ((files & 1) == 0)
            throw refuse(FillText(CoreText("qn::ChapterBackup", "snapshot %1 has no document \"%2\""),
                                  {n, WorkFolder::SnapshotDocumentName(static_cast<int>(m), extension)}));
        if ((files & 2) == 0)
            throw refuse(FillText(CoreText("qn::ChapterBackup", "snapshot %1 has no description file \"%2\""),
                                  {n, descriptionName}));
        _snap_data description;
        if (!description.LoadFromText(ReadWholeFile(folder + "/" + descriptionName, read_limits::kSmallFile)))
            throw refuse(FillText(CoreText("qn::ChapterBackup", "the description file \"%1\" is damaged"),
                                  {descriptionName}));
    }
    return static_cast<std::uint16_t>(count);
}

// A new file in `folder` named after `stem`, with " (2)", " (3)" … added while the name
// is taken: created empty and exclusively, so no other file is ever written over.
std::string ReserveNewFile(const std::string& folder, const std::string& stem, const std::string& extension)
{
    for (int n = 1;; ++n) {
        const std::string path = folder + "/" + stem + (n == 1 ? "" : " (" + std::to_string(n) + ")") + extension;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) throw FileError::FromErrno("Cannot create", path, errno);
    }
}

// Packs the chapter's present folder into the keep folder before a restore replaces it.
std::string KeepChapterFolder(const _engine& work, const _qnSettings& settings, const ChapterRecord& chapter,
                              const std::string& folder)
{
    const std::string keep = ChapterKeepFolder(work, settings);
    CreateFolder(settings.userPath + "/" + kAutomaticBackupsFolderName);
    CreateFolder(keep);
    std::string when = AutomaticBackupName(std::chrono::system_clock::now());
    when.erase(when.rfind('.'));
    const std::string kept =
        ReserveNewFile(keep, WorkFolder::ChapterFolderName(chapter.id) + " before restore " + when, ".bck");
    try {
        _tarEngine().PackFolder(folder + "/", kept, {}, SnapshotFiles(work));
    } catch (...) {
        ::unlink(kept.c_str());
        throw;
    }
    return kept;
}

// A restore made ready to swap in: the archive unpacked and checked in a stage beside the
// chapter folder, the person agreed, and the present folder kept.
struct StagedRestore {
    std::unique_ptr<RunFolder> stage;
    std::uint16_t count = 0;
    std::string kept;

    SnapshotChange::Plan Plan(const ChapterRecord& chapter) const
    {
        return {SnapshotChange::Kind::kReplace, chapter.id, 0, chapter.snapshotCount, count};
    }
    // The unpacked folder takes the chapter folder's place; when that fails, the kept copy
    // of a folder that was never replaced goes again.
    void SwapIn(SnapshotChange& change) const
    {
        try {
            change.Replace(*stage / "chapter");
        } catch (...) {
            ::unlink(kept.c_str());
            throw;
        }
    }
};

std::optional<StagedRestore> StageRestore(const _engine& work, const _qnSettings& settings,
                                          const ChapterRecord& chapter, const std::string& archive,
                                          const ConfirmChapterRestore& confirm)
{
    // Stages that killed restores left are removed before the folder is looked for.
    const std::string dataFolder = WorkFolder(work, settings).Path();
    RecoverChapterRestores(dataFolder);
    const std::string folder = ExistingChapterFolder(work, settings, chapter);

    StagedRestore staged;
    staged.stage = std::make_unique<RunFolder>(dataFolder, LastPathComponent(folder), kMarker);
    const std::string restored = *staged.stage / "chapter";
    CreateFolder(restored);
    _tarEngine().UnpackIntoStage(archive, restored + "/", _tarEngine::Sync::kBeforeReturning);
    staged.count = CheckedSnapshotCount(restored, DocumentExtension(work), archive);

    ChapterRestorePlan plan;
    plan.chapterName = chapter.name.str();
    plan.replacedSnapshots = chapter.snapshotCount;
    plan.restoredSnapshots = staged.count;
    if (confirm && !confirm(plan)) return std::nullopt;
    staged.kept = KeepChapterFolder(work, settings, chapter, folder);
    return staged;
}

}  // namespace

std::string ChapterKeepFolder(const _engine& work, const _qnSettings& settings)
{
    return AutomaticBackupFolder(settings.userPath, LastPathComponent(WorkFolder(work, settings).Path()));
}

void BackupChapter(const _engine& work, const _qnSettings& settings, std::uint16_t chapterId,
                   const std::string& archive)
{
    const ChapterRecord& chapter = ChapterWithId(work, chapterId);
    PackChapterFolder(ExistingChapterFolder(work, settings, chapter), chapter, DocumentExtension(work), archive);
}

void PackChapterFolder(const std::string& folder, const ChapterRecord& chapter, const std::string& extension,
                       const std::string& archive)
{
    if (FolderExists(folder))
        for (int m = 1; m <= chapter.snapshotCount; ++m)
            for (const std::string& file : {WorkFolder::SnapshotDocumentName(m, extension), WorkFolder::SnapshotDescriptionName(m)})
                if (!FileExists(folder + "/" + file))
                    throw FileError(FillText(CoreText("qn::ChapterBackup", "Cannot back up the chapter \"%1\": its "
                                                                           "folder \"%2\" has no file \"%3\", and a "
                                                                           "backup without it could not be restored. "
                                                                           "Nothing was written."),
                                             {chapter.name.str(), folder, file}));
    // A number too large to read is past any count, as restore takes it.
    const auto counted = [&](const std::string& name) {
        const SnapshotFileName file = WorkFolder::ReadSnapshotFileName(name, extension);
        return file.kind != SnapshotFileName::Kind::kOther && file.number <= chapter.snapshotCount;
    };
    const auto pastTheCount = [&](const std::string& name) {
        const SnapshotFileName file = WorkFolder::ReadSnapshotFileName(name, extension);
        return file.kind != SnapshotFileName::Kind::kOther && file.number > chapter.snapshotCount;
    };
    _tarEngine().PackFolder(folder + "/", archive, {}, counted, {}, pastTheCount);
}

std::optional<ChapterRestored> RestoreChapter(_engine& work, const _qnSettings& settings, std::uint16_t chapterId,
                                              const std::string& archive, const ConfirmChapterRestore& confirm)
{
    ChapterRecord& chapter = ChapterWithId(work, chapterId);
    const auto staged = StageRestore(work, settings, chapter, archive, confirm);
    if (!staged) return std::nullopt;
    SnapshotChange change(work, settings, staged->Plan(chapter));
    staged->SwapIn(change);
    chapter.snapshotCount = staged->count;
    if (work.actualChapterId == chapterId && work.actualSnapshot > staged->count)
        SetActualSnapshot(work, staged->count);
    change.Finish();
    return ChapterRestored {staged->count, staged->kept};
}

std::optional<ChapterRestored> RestoreActualChapter(WorkSession& session, const _qnSettings& settings,
                                                    const std::string& archive, const ConfirmChapterRestore& confirm,
                                                    const ChapterRestoredReport& report)
{
    const ChapterRecord* chapter = ActualChapterRecord(session.work());
    if (chapter == nullptr) return std::nullopt;
    const auto staged = StageRestore(session.work(), settings, *chapter, archive, confirm);
    if (!staged) return std::nullopt;
    const SnapshotChange::Plan plan = staged->Plan(*chapter);
    SnapshotChange change(session.work(), settings, plan);
    staged->SwapIn(change);
    SaveSnapshotCount(session, plan);
    change.Finish();
    const ChapterRestored restored {staged->count, staged->kept};
    if (report) report(restored);
    return restored;
}

void RecoverChapterRestores(const std::string& dataFolder)
{
    ForEachAbandonedRunFolder(dataFolder, kMarker, [&](const std::string& stage, const std::string& stem) {
        // Killed between the two renames: the chapter folder is only in the stage.
        const std::string folder = dataFolder + "/" + stem;
        if (IsPlainName(stem) && !EntryExists(folder) && EntryExists(stage + "/old"))
            RenameDurably(stage + "/old", folder);
        try {
            RemoveRunFolder(stage);
        } catch (const FileError&) {
            // left for the next restore
        }
    });
}

}  // namespace qn
