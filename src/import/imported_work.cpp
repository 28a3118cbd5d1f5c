/*
 * Turns chapters already cut into documents into a work, either a new work file with its data
 * folder (WriteImportedWork) or chapters added after those of an open work (AppendImportedWork).
 * Both refuse bad input before writing anything, then give each chapter a folder whose snapshot 1
 * is a copy of its document with a description that says where it came from. A new work is built
 * in memory, written into a RestoreSwap stage and published in one swap. An append stages its
 * folders through ChapterAppend, edits the session, moves the folders in, saves and finishes.
 * ImportLimitNotes reports, with the same kMostImportedScenes cap in chapter order, the scenes and
 * chapters that cannot be entries.
 */
#include "import/imported_work.h"

#include "model/chapter_append.h"
#include "model/chapter_changes.h"
#include "model/fixed_string.h"
#include "model/settings.h"
#include "model/snapshot_description.h"
#include "model/starter_work.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_folder.h"
#include "model/work_names.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "output/restore_swap.h"
#include "platform/clock.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace qn {

namespace fs = std::filesystem;

namespace {

void Check(AddResult result)
{
    // The work is new and the chapters and scenes were counted against its limits first.
    if (result != AddResult::kAdded) throw std::logic_error("the imported work refused a record");
}

// A chapter named by its title, cut to the field, the whole title then the first line of
// its description; with snapshot 1.
std::unique_ptr<ChapterRecord> NewChapterRecord(const ImportedChapter& chapter)
{
    auto record = std::make_unique<ChapterRecord>();
    record->name = chapter.title;
    // Assigning to the name field cuts the title to fit, so a view that differs means the title
    // was cut, and the whole title is kept as the description instead.
    if (record->name.view() != chapter.title) record->description = {chapter.title};
    // One snapshot, matching the single snapshot document and description that MakeChapterFolder
    // writes.
    record->snapshotCount = 1;
    return record;
}

// Snapshot 1's description: dated today, saying where it came from.
_snap_data FirstSnapshot(const ImportedWork& imported, const Clock& clock)
{
    _snap_data snapshot;
    snapshot.creationDate = clock.Today();
    // A new snapshot counts as unchanged since it was made, so both dates are today.
    snapshot.lastModifiedDate = snapshot.creationDate;
    // With no source there is no description at all, rather than a sentence with an empty name.
    if (!imported.source.empty())
        snapshot.description = {FillText(CoreText("qn::Import", "Imported from %1"), {imported.source})};
    return snapshot;
}

// The folder of a new chapter: `document` as snapshot 1, with its description.
void MakeChapterFolder(const std::string& folder, const std::string& document, const std::string& extension,
                       const _snap_data& snapshot)
{
    CreateFolder(folder);
    // The document is copied, so the file the cut wrote stays where it is.
    CopyFileReplacing(document, folder + "/" + WorkFolder::SnapshotDocumentName(1, extension));
    snapshot.SaveToFile(folder + "/" + WorkFolder::SnapshotDescriptionName(1));
}

// The work as the chapters make it, not on disk yet.
std::unique_ptr<_engine> BuildImportedWork(const ImportedWork& imported, const WorkNames& names)
{
    auto work = std::make_unique<_engine>();
    work->NewWork();
    work->workName = imported.workName;
    // Chapter management is on so the chapter folders written beside the work belong to it, and
    // AppendImportedWork can add to it later, since it refuses a work with this off.
    work->editingManagement = true;
    work->documentFormat = imported.documentFormat;
    work->dataFolder = names.dataFolder;
    work->workFileName = names.workFileName;
    for (const ImportedChapter& chapter : imported.chapters) {
        Check(work->chapters.Add(NewChapterRecord(chapter), true));
        // Item counts from 1 here, so the index count() is the chapter that was just added.
        ChapterRecord& added = *work->chapters.Item(work->chapters.count());
        // Scenes stop becoming entries once the whole work holds kMostImportedScenes. The names of
        // later scenes are dropped here, and ImportLimitNotes reports them.
        for (std::size_t s = 0; s < chapter.scenes.size() && work->scenes.count() < static_cast<int>(kMostImportedScenes);
             ++s) {
            auto scene = std::make_unique<SceneRecord>();
            scene->name = chapter.scenes[s];
            Check(AddScene(*work, added, std::move(scene)));
        }
    }
    // The last imported chapter becomes the actual chapter.
    SetActualChapter(*work, work->chapters.count());
    return work;
}

// Refuses what cannot become a work, before anything is written.
void CheckImportable(const ImportedWork& imported, const std::string& workFile, const std::string& worksPath)
{
    const auto refuse = [&](const std::string& why) {
        throw FileError(FillText(CoreText("qn::Import", "Cannot import into \"%1\": %2"), {workFile, why}));
    };
    const fs::path file(workFile);
    // A bare name such as "Novel.qnd" has an empty parent, so the current folder is what gets
    // compared with the works folder.
    const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ignored;
    // Both paths are made canonical before comparing, so "works/../works/Novel.qnd" still counts
    // as inside the works folder.
    if (fs::weakly_canonical(parent, ignored) != fs::weakly_canonical(worksPath, ignored) ||
        !IsPlainName(file.filename().string()) || file.extension() != ".qnd" || file.stem().empty())
        refuse(CoreText("qn::Import", "a work file is a plain name ending in \".qnd\" in the works folder"));
    if (EntryExists(workFile)) refuse(CoreText("qn::Import", "the file exists already"));
    if (DocumentExtension(imported.documentFormat).empty())
        refuse(CoreText("qn::Import", "the document format is none of txt, rtf, docx and odt"));
    if (imported.chapters.empty()) refuse(CoreText("qn::Import", "there is no chapter to import"));
    if (imported.chapters.size() > kMostImportedChapters)
        refuse(FillText(CoreText("qn::Import", "a work holds at most %1 chapters, and there are %2"),
                        {std::to_string(kMostImportedChapters), std::to_string(imported.chapters.size())}));
    // Every chapter's document is checked before anything is written, so a bad one leaves nothing
    // behind.
    for (const ImportedChapter& chapter : imported.chapters) RefuseInputThatIsNotAFile(chapter.document, "Cannot import");
}

}  // namespace

std::vector<std::string> ImportLimitNotes(const ImportedWork& imported, std::size_t scenesBefore)
{
    // The chapters whose scenes are named one by one; those after them are summed up.
    constexpr std::size_t kMostNamedChapters = 3;
    std::vector<std::string> notes;
    // Capped so that kMostImportedScenes - entries can never go below zero. For example, with
    // scenesBefore 250 and a chapter of 10 scenes, kept is min(10, 5) = 5 and the note says "5 of
    // the 10". Every chapter after that keeps 0.
    std::size_t entries = std::min(scenesBefore, kMostImportedScenes);  // scenes that are entries so far
    std::size_t named = 0;           // chapters whose scenes past the limit are named
    std::size_t moreChapters = 0;    // and those summed up
    std::size_t moreScenes = 0;
    for (const ImportedChapter& chapter : imported.chapters) {
        if (!chapter.joined.empty()) {
            std::string names;
            // Builds a list such as "A", "B", each title quoted and separated by commas.
            for (const std::string& name : chapter.joined) names += (names.empty() ? "\"" : ", \"") + name + "\"";
            notes.push_back(FillText(CoreText("qn::Import", "A work holds %1 chapters: the chapters %2 cannot be chapters "
                                                            "of their own: their text is in the chapter \"%3\"."),
                                     {std::to_string(kMostImportedChapters), names, chapter.title}));
        }
        const std::size_t kept = std::min(chapter.scenes.size(), kMostImportedScenes - entries);
        entries += kept;
        // Once three chapters have a sentence of their own, later chapters that lose scenes are
        // only counted, and their count goes into one closing sentence.
        if (kept < chapter.scenes.size() && named == kMostNamedChapters) {
            ++moreChapters;
            moreScenes += chapter.scenes.size() - kept;
        } else if (kept < chapter.scenes.size()) {
            ++named;
            notes.push_back(FillText(CoreText("qn::Import", "A work holds %1 scenes: %2 of the %3 scenes of the chapter "
                                                            "\"%4\" cannot be entries. Their text stays in the chapter."),
                                     {std::to_string(kMostImportedScenes), std::to_string(chapter.scenes.size() - kept),
                                      std::to_string(chapter.scenes.size()), chapter.title}));
        }
    }
    if (moreChapters > 0)
        notes.push_back(FillText(CoreText("qn::Import", "In %1 more chapters, %2 scenes cannot be entries either. Their "
                                                        "text stays in those chapters."),
                                 {std::to_string(moreChapters), std::to_string(moreScenes)}));
    return notes;
}

ImportedWorkFolders WriteImportedWork(const ImportedWork& imported, const std::string& workFile,
                                      const _qnSettings& settings, const Clock& clock)
{
    CheckImportable(imported, workFile, settings.worksPath);
    const std::string stem = fs::path(workFile).stem().string();
    // The data folder's name is derived from the file's stem and the prefix in the settings, and
    // the work file keeps its plain file name.
    WorkNames names {DeriveWorkNames(stem, settings.workFolderPrefix).dataFolder, fs::path(workFile).filename().string()};
    if (!IsPlainName(names.dataFolder))
        throw FileError(FillText(CoreText("qn::Import", "Cannot import into \"%1\": no data folder can be named after it"),
                                 {workFile}));
    // The work is built in memory first, so a refused record throws before anything exists on
    // disk.
    const std::unique_ptr<_engine> work = BuildImportedWork(imported, names);

    // Built whole in the stage, then published in one swap.
    RestoreSwap swap(settings.worksPath, names.workFileName, names.dataFolder);
    // Everything from here on is written inside the stage, not into the works folder.
    const std::string data = swap.NewDataFolder();
    CreateFolder(data);
    const std::string pictures = data + "/" + std::string(WorkFolder::kPictureFolderName);
    CreateFolder(pictures);
    WriteFileAtomically(pictures + "/" + std::string(WorkFolder::kPictureNotesName), work->pictures.ToText());
    const std::string extension = DocumentExtension(imported.documentFormat);
    const _snap_data snapshot = FirstSnapshot(imported, clock);
    std::size_t index = 0;
    // The chapter list is in the same order as imported.chapters, because BuildImportedWork added
    // one record for each of them in turn, so index pairs each record with its document.
    for (const ChapterRecord* chapter = work->chapters.first(); chapter; chapter = chapter->next.get(), ++index)
        MakeChapterFolder(data + "/" + WorkFolder::ChapterFolderName(chapter->id), imported.chapters[index].document,
                          extension, snapshot);
    SaveWork(*work, swap.NewWorkFile());

    // A folder of the data folder's name is not this work's: it is kept, moved aside,
    // rather than taken into the swap, which would drop it with the stage.
    std::string movedAsideTo;
    const std::string existing = settings.worksPath + "/" + names.dataFolder;
    // The folder in the way is renamed before the swap, so the swap never takes it in and the
    // stage never drops it.
    if (EntryExists(existing)) {
        movedAsideTo = MovedAsideName(settings.worksPath, names.dataFolder, clock.Today());
        std::error_code error;
        fs::rename(existing, settings.worksPath + "/" + movedAsideTo, error);
        if (error)
            throw FileError(FillText(CoreText("qn::Import", "Cannot move the existing data folder \"%1\" aside to \"%2\": %3"),
                                     {existing, movedAsideTo, error.message()}));
    }
    // If publishing fails, the folder that was moved aside is renamed back, and the error is
    // thrown again.
    try {
        swap.Swap();
    } catch (const FileError&) {
        if (!movedAsideTo.empty()) {
            std::error_code ignored;  // the folder stays under its new name, whole, when it cannot go back
            fs::rename(settings.worksPath + "/" + movedAsideTo, existing, ignored);
        }
        throw;
    }
    return {names.dataFolder, movedAsideTo};
}

std::vector<std::string> AppendImportedWork(const ImportedWork& imported, WorkSession& session,
                                            const _qnSettings& settings, const Clock& clock)
{
    const _engine& work = session.work();
    const auto refuse = [&](const std::string& why) {
        throw FileError(FillText(CoreText("qn::Import", "Cannot import into \"%1\": %2"), {work.workFilePath, why}));
    };
    if (imported.documentFormat != work.documentFormat)
        refuse(FillText(CoreText("qn::Import", "its chapters are %1 documents and the files make %2 documents, and a "
                                               "work has one format"),
                        {DocumentExtension(work.documentFormat), DocumentExtension(imported.documentFormat)}));
    if (!work.editingManagement) refuse(CoreText("qn::Import", "chapter management is off in it"));
    if (!WorkFolder(work, settings).Exists())
        refuse(FillText(CoreText("qn::Import", "its data folder \"%1\" is missing"), {WorkFolder(work, settings).Path()}));
    if (imported.chapters.empty()) refuse(CoreText("qn::Import", "there is no chapter to import"));
    // The min keeps the subtraction from wrapping when the work already holds more than the limit,
    // so room is then 0. For example, with 250 chapters and 6 to import, room is 5 and the import
    // is refused.
    const std::size_t room = kMostImportedChapters - std::min<std::size_t>(work.chapters.count(), kMostImportedChapters);
    if (imported.chapters.size() > room)
        refuse(FillText(CoreText("qn::Import", "a work holds at most %1 chapters, it has %2 and there are %3 more"),
                        {std::to_string(kMostImportedChapters), std::to_string(work.chapters.count()),
                         std::to_string(imported.chapters.size())}));
    // The new IDs must fit in 16 bits. For example, with LastId 65530 and 6 chapters, 65535 - 6 =
    // 65529 is below 65530, so the import is refused.
    if (work.chapters.LastId() > std::numeric_limits<std::uint16_t>::max() - imported.chapters.size())
        refuse(CoreText("qn::Import", "every chapter ID has been given out"));
    for (const ImportedChapter& chapter : imported.chapters) RefuseInputThatIsNotAFile(chapter.document, "Cannot import");

    // The IDs are LastId+1 through LastId+n, the same IDs the list hands out one by one inside
    // Edit, so each staged folder matches its record.
    std::vector<std::uint16_t> ids;
    for (std::size_t i = 1; i <= imported.chapters.size(); ++i)
        ids.push_back(static_cast<std::uint16_t>(work.chapters.LastId() + i));
    ChapterAppend append(work, settings, clock, ids);
    const std::string extension = DocumentExtension(imported.documentFormat);
    const _snap_data snapshot = FirstSnapshot(imported, clock);
    // Each chapter's folder is built in its staged place, keyed by the ID it is about to get.
    for (std::size_t i = 0; i < ids.size(); ++i)
        MakeChapterFolder(append.StagedFolder(ids[i]), imported.chapters[i].document, extension, snapshot);

    session.Edit([&](_engine& changed) {
        for (const ImportedChapter& chapter : imported.chapters) {
            auto record = NewChapterRecord(chapter);
            // Its scenes before it joins the list: scenes a given-up chapter left with its ID
            // go first (AddScene), and its ID is the one the list gives it next.
            record->id = static_cast<std::uint16_t>(changed.chapters.LastId() + 1);
            // The same overall scene cap as for a new work, counted against the scenes the work
            // already has.
            for (std::size_t s = 0;
                 s < chapter.scenes.size() && changed.scenes.count() < static_cast<int>(kMostImportedScenes); ++s) {
                auto scene = std::make_unique<SceneRecord>();
                scene->name = chapter.scenes[s];
                Check(AddScene(changed, *record, std::move(scene)));
            }
            // The record joins the list only after its scenes, which the ID set above already ties
            // to it.
            Check(changed.chapters.Add(std::move(record), true));
        }
    });
    // The folders are moved into place before the save, so a saved work never names a chapter
    // folder that is not there.
    append.MoveFolders();
    // A save that fails has not replaced the work file (the new file takes its place last),
    // so the change is undone as `append` goes.
    SaveChange(session);
    append.Finish();
    // The names that leftover folders under the new chapters' names were moved to.
    return append.movedAside();
}

}  // namespace qn
