/*
 * Builds a new work in memory from the wizard's choices, then writes it to the works folder.
 * NewDataFolder first moves any existing folder of the data folder's name aside, then makes the
 * new folder with its picture folder, picture notes and, with management, the chapters' snapshot
 * folders. It undoes all of this when it throws, or when it is destroyed before Keep() was called.
 * WriteNewWork and SaveNewWork write the work file while a NewDataFolder is alive and call Keep()
 * only after the save has succeeded, so a failed save also rolls the folder back.
 */
#include "model/starter_work.h"

#include "model/settings.h"
#include "model/work_folder.h"
#include "model/entry_changes.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

namespace qn {

namespace fs = std::filesystem;

namespace {

// A new work's lists are empty, so they refuse nothing; a refusal is a programming error.
void Check(AddResult result)
{
    if (result != AddResult::kAdded) throw std::logic_error("the starting work refused a record");
}

std::unique_ptr<CharacterRecord> FirstCharacter(bool female)
{
    auto character = std::make_unique<CharacterRecord>();
    character->name = female ? "Eva" : "Adam";
    character->nickname = female ? "Heroine" : "Hero";
    character->profession = female ? "Type heroine profession here" : "Type hero profession here";
    character->picture = female ? "default7.bmp" : "default1.bmp";
    character->shortDescription = "Main character";
    character->characterType = 0;
    character->female = female;
    character->description = {"This is your main character, please describe it here."};
    return character;
}

std::unique_ptr<ChapterRecord> FirstChapter(bool management)
{
    auto chapter = std::make_unique<ChapterRecord>();
    chapter->name = "First chapter";
    chapter->shortDescription = "Introduction chapter.";
    chapter->description = {"This is your starting chapter. Please, describe", "it with few sentences."};
    // With management, chapter 1 counts one snapshot, and that is what makes NewDataFolder prepare
    // a snapshot folder for it; without management it gets none.
    chapter->snapshotCount = management ? 1 : 0;
    return chapter;
}

std::unique_ptr<SceneRecord> FirstScene(std::uint16_t povCharacter)
{
    auto scene = std::make_unique<SceneRecord>();
    scene->name = "Introduction";
    scene->description = {
        "This is your introduction scene. Describe here, what will happen in the first part of your "
        "chapter. This is maybe most important part of your work!"};
    scene->povCharacter = povCharacter;
    scene->importance = 0;
    scene->location = 0;
    return scene;
}

bool PathTaken(const std::string& path)
{
    std::error_code error;
    // A dangling link takes the name as well.
    return fs::exists(fs::symlink_status(path, error));
}

// "DD MM YYYY" as "YYYYMMDD"; empty for anything else.
std::string CompactDate(const std::string& today)
{
    // For example "05 03 2024" gives "20240305". Positions 2 and 5 must be spaces and the other
    // eight must be digits; the date's values are not checked.
    if (today.size() != 10 || today[2] != ' ' || today[5] != ' ') return {};
    for (const std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(today[i]))) return {};
    return today.substr(6, 4) + today.substr(3, 2) + today.substr(0, 2);
}

}  // namespace

std::unique_ptr<_engine> BuildStarterWork(const StarterChoices& choices)
{
    auto work = std::make_unique<_engine>();
    work->NewWork();
    work->workName = choices.workName;
    work->author = choices.author;
    work->workForm = choices.workForm;
    work->genre = choices.genre;
    work->subgenre = choices.subgenre;
    work->editingManagement = choices.management;
    work->dataFolder = choices.names.dataFolder;
    work->workFileName = choices.names.workFileName;
    work->workFilePath = choices.names.workFileName;
    // Chapter documents need an extension: without a default format the work gets txt.
    work->documentFormat = choices.documentFormat >= 1 && choices.documentFormat <= 4 ? choices.documentFormat : 1;
    work->description = choices.description;

    // The character first, so that the scene's point of view is the wizard's character.
    if (choices.character) Check(work->characters.Add(FirstCharacter(choices.female)));
    if (choices.chapter) {
        Check(work->chapters.Add(FirstChapter(choices.management), true));
        // NewWork left the chapter list empty, so the chapter just added is at position 1.
        ChapterRecord& chapter = *work->chapters.Item(1);
        if (choices.scene) {
            // Position 1 is the character added above; 0 means the scene has no point-of-view
            // character.
            const std::uint16_t pov = work->characters.count() > 0 ? 1 : 0;
            Check(AddScene(*work, chapter, FirstScene(pov)));
        }
        SetActualChapter(*work, 1);
    }
    return work;
}

std::string MovedAsideName(const std::string& worksPath, const std::string& folder, const std::string& today)
{
    const std::string date = CompactDate(today);
    const std::string base = folder + (date.empty() ? ".old" : ".old-" + date);
    std::string name = base;
    // For example, with folder "Novel" and today "05 03 2024", the name is "Novel.old-20240305",
    // then "Novel.old-20240305-2", "-3" and so on while each name is taken. The counter starts at
    // 2, so the first retry ends in "-2".
    for (int counter = 2; PathTaken(worksPath + "/" + name); ++counter) name = base + "-" + std::to_string(counter);
    return name;
}

NewDataFolder::NewDataFolder(const _engine& work, const _qnSettings& settings, const Clock& clock)
    : worksPath_(settings.worksPath), folder_(WorkFolder(work, settings).Path())
{
    // movedAsideTo_ is set only after the rename has succeeded, so Undo moves back only a folder
    // that was really moved.
    if (PathTaken(folder_)) {
        const std::string aside = MovedAsideName(worksPath_, work.dataFolder.str(), clock.Today());
        std::error_code error;
        fs::rename(folder_, worksPath_ + "/" + aside, error);
        if (error)
            throw FileError(FillText(CoreText("qn::NewWork", "Cannot move the existing data folder \"%1\" aside to \"%2\": %3"),
                                     {folder_, aside, error.message()}));
        movedAsideTo_ = aside;
    }

    try {
        std::error_code error;
        // Created here and now, so that removing it again on a failure removes nothing
        // that was there before.
        if (!fs::create_directory(folder_, error)) {
            // create_directory returns false without an error when the path already exists, which
            // can happen if something made it after the rename.
            throw FileError(error ? FillText(CoreText("qn::NewWork", "Cannot create folder \"%1\": %2"), {folder_, error.message()})
                                  : FillText(CoreText("qn::NewWork", "Cannot create folder \"%1\": it exists already"), {folder_}));
        }
        // This is set right after creation, so a throw in any later step makes Undo remove the
        // folder with whatever was put in it.
        made_ = true;
        const WorkFolder data(work, settings);
        CreateFolder(data.PictureFolder());
        WriteFileAtomically(data.PictureNotesFile(), work.pictures.ToText());
        if (work.editingManagement) {
            for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get())
                if (chapter->snapshotCount > 0) data.PrepareChapterFolder(clock, chapter->id);
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the rollback must
        // happen here before the exception goes on.
        Undo();
        throw;
    }
}

NewDataFolder::~NewDataFolder()
{
    if (!kept_) Undo();
}

void NewDataFolder::Undo() noexcept
{
    std::error_code ignored;
    // Errors are ignored because Undo is noexcept and also runs from the destructor.
    if (made_) fs::remove_all(folder_, ignored);
    made_ = false;
    if (!movedAsideTo_.empty()) {
        fs::rename(worksPath_ + "/" + movedAsideTo_, folder_, ignored);
        // Should that fail, the old folder stays whole under the other name.
        if (!ignored) movedAsideTo_.clear();
    }
    // This stops the destructor from undoing a second time. If the rename back failed,
    // movedAsideTo_ still names where the old folder is.
    kept_ = true;
}

std::string MovedAsideMessage(const std::string& folder, const std::string& movedAsideTo)
{
    return FillText(CoreText("qn::NewWork", "The works folder already had a data folder \"%1\". The new work does not use "
                                            "it: it was kept, with everything in it, as \"%2\"."),
                    {folder, movedAsideTo});
}

WorkNames NewWorkNames(std::string_view workName, const _qnSettings& settings)
{
    const WorkNames derived = DeriveWorkNames(FixedString<96>(workName).str(), settings.workFolderPrefix);
    return {FixedString<64>(derived.dataFolder).str(), derived.workFileName};
}

std::string WriteNewWork(_engine& work, const _qnSettings& settings, const Clock& clock)
{
    // Checked before anything is made: the name must stay inside the works folder.
    if (!IsPlainName(work.workFileName) || work.workFileName == ".qnd")
        throw FileError(
            FillText(CoreText("qn::NewWork", "Refusing the work file name \"%1\": not a plain file name"), {work.workFileName}));
    // If SaveWork throws, this object's destructor runs without Keep() and restores the works
    // folder.
    NewDataFolder folder(work, settings, clock);
    const std::string path = settings.worksPath + "/" + work.workFileName;
    SaveWork(work, path);
    folder.Keep();
    // The work gets its path and file name only after the save and Keep(), so a failure leaves the
    // work itself as it was.
    work.workFilePath = path;
    work.hasFileName = true;
    return folder.movedAsideTo();
}

std::string SaveNewWork(WorkSession& session, const _qnSettings& settings, const Clock& clock,
                        const WorkHeader& header, const std::string& workFileName)
{
    // This is the work's header from before, put back if making the folder or saving throws.
    const WorkHeader before = session.work();
    SetWorkHeader(session, header);
    try {
        // The folder is built from the work with its new header already set, and the session saves
        // the work while the folder object can still undo it.
        NewDataFolder folder(session.work(), settings, clock);
        session.SaveAs(settings.worksPath + "/" + workFileName);
        folder.Keep();
        return folder.movedAsideTo();
    } catch (...) {
        SetWorkHeader(session, before);
        throw;
    }
}

}  // namespace qn
