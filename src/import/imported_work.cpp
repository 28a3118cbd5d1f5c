#include "import/imported_work.h"

#include "model/fixed_string.h"
#include "model/settings.h"
#include "model/snapshot_description.h"
#include "model/starter_work.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_folder.h"
#include "model/work_names.h"
#include "model/work_operations.h"
#include "output/restore_swap.h"
#include "platform/clock.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>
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

// The work as the chapters make it, not on disk yet.
std::unique_ptr<_engine> BuildImportedWork(const ImportedWork& imported, const WorkNames& names)
{
    auto work = std::make_unique<_engine>();
    work->NewWork();
    work->workName = imported.workName;
    work->editingManagement = true;
    work->documentFormat = imported.documentFormat;
    work->dataFolder = names.dataFolder;
    work->workFileName = names.workFileName;
    for (const ImportedChapter& chapter : imported.chapters) {
        auto record = std::make_unique<ChapterRecord>();
        record->name = chapter.title;
        if (record->name.view() != chapter.title) record->description = {chapter.title};
        record->snapshotCount = 1;
        Check(work->chapters.Add(std::move(record), true));
        ChapterRecord& added = *work->chapters.Item(work->chapters.count());
        for (std::size_t s = 0; s < chapter.scenes.size() && work->scenes.count() < static_cast<int>(kMostImportedScenes);
             ++s) {
            auto scene = std::make_unique<SceneRecord>();
            scene->name = chapter.scenes[s];
            Check(AddScene(*work, added, std::move(scene)));
        }
    }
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
    const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ignored;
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
    for (const ImportedChapter& chapter : imported.chapters) RefuseInputThatIsNotAFile(chapter.document, "Cannot import");
}

}  // namespace

std::vector<std::string> ImportLimitNotes(const ImportedWork& imported)
{
    std::vector<std::string> notes;
    std::size_t entries = 0;  // scenes that are entries so far
    for (const ImportedChapter& chapter : imported.chapters) {
        const std::size_t kept = std::min(chapter.scenes.size(), kMostImportedScenes - entries);
        entries += kept;
        if (kept < chapter.scenes.size())
            notes.push_back(FillText(CoreText("qn::Import", "A work holds %1 scenes: %2 of the %3 scenes of the chapter "
                                                            "\"%4\" cannot be entries. Their text stays in the chapter."),
                                     {std::to_string(kMostImportedScenes), std::to_string(chapter.scenes.size() - kept),
                                      std::to_string(chapter.scenes.size()), chapter.title}));
    }
    return notes;
}

ImportedWorkFolders WriteImportedWork(const ImportedWork& imported, const std::string& workFile,
                                      const _qnSettings& settings, const Clock& clock)
{
    CheckImportable(imported, workFile, settings.worksPath);
    const std::string stem = fs::path(workFile).stem().string();
    WorkNames names {DeriveWorkNames(stem, settings.workFolderPrefix).dataFolder, fs::path(workFile).filename().string()};
    if (!IsPlainName(names.dataFolder))
        throw FileError(FillText(CoreText("qn::Import", "Cannot import into \"%1\": no data folder can be named after it"),
                                 {workFile}));
    const std::unique_ptr<_engine> work = BuildImportedWork(imported, names);

    // Built whole in the stage, then published in one swap.
    RestoreSwap swap(settings.worksPath, names.workFileName, names.dataFolder);
    const std::string data = swap.NewDataFolder();
    CreateFolder(data);
    const std::string pictures = data + "/" + std::string(WorkFolder::kPictureFolderName);
    CreateFolder(pictures);
    WriteFileAtomically(pictures + "/" + std::string(WorkFolder::kPictureNotesName), work->pictures.ToText());
    const std::string extension = DocumentExtension(imported.documentFormat);
    _snap_data snapshot;
    snapshot.creationDate = clock.Today();
    snapshot.lastModifiedDate = snapshot.creationDate;
    if (!imported.source.empty())
        snapshot.description = {FillText(CoreText("qn::Import", "Imported from %1"), {imported.source})};
    std::size_t index = 0;
    for (const ChapterRecord* chapter = work->chapters.first(); chapter; chapter = chapter->next.get(), ++index) {
        const std::string folder = data + "/" + WorkFolder::ChapterFolderName(chapter->id);
        CreateFolder(folder);
        CopyFileReplacing(imported.chapters[index].document, folder + "/" + WorkFolder::SnapshotDocumentName(1, extension));
        snapshot.SaveToFile(folder + "/" + WorkFolder::SnapshotDescriptionName(1));
    }
    SaveWork(*work, swap.NewWorkFile());

    // A folder of the data folder's name is not this work's: it is kept, moved aside,
    // rather than taken into the swap, which would drop it with the stage.
    std::string movedAsideTo;
    const std::string existing = settings.worksPath + "/" + names.dataFolder;
    if (EntryExists(existing)) {
        movedAsideTo = MovedAsideName(settings.worksPath, names.dataFolder, clock.Today());
        std::error_code error;
        fs::rename(existing, settings.worksPath + "/" + movedAsideTo, error);
        if (error)
            throw FileError(FillText(CoreText("qn::Import", "Cannot move the existing data folder \"%1\" aside to \"%2\": %3"),
                                     {existing, movedAsideTo, error.message()}));
    }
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

}  // namespace qn
