#include "model/work_operations.h"

#include "model/work_folder.h"
#include "model/work_engine.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <filesystem>
#include <limits>

namespace qn {

void SetActualChapter(_engine& work, int position)
{
    const std::uint16_t id = work.chapters.IdAt(position);
    work.actualChapter = id != 0 ? static_cast<std::uint16_t>(position) : 0;
    work.actualChapterId = id;
    const ChapterRecord* chapter = work.chapters.Item(work.actualChapter);
    work.actualSnapshot = chapter != nullptr ? chapter->snapshotCount : 0;
}

bool SetActualSnapshot(_engine& work, int number)
{
    const ChapterRecord* chapter = ActualChapterRecord(work);
    if (chapter == nullptr || number < 1 || number > chapter->snapshotCount) return false;
    work.actualSnapshot = static_cast<std::uint16_t>(number);
    return true;
}

namespace {

// After the chapters moved or one was removed: the actual chapter keeps naming the chapter
// it named, at the snapshot chosen; when there is no such chapter (any more), the one at
// `otherwise` becomes actual.
void FollowActualChapter(_engine& work, int otherwise)
{
    const int position = work.chapters.PositionOfId(work.actualChapterId);
    if (position == 0) {
        SetActualChapter(work, otherwise);
        return;
    }
    work.actualChapter = static_cast<std::uint16_t>(position);
}

}  // namespace

const ChapterRecord* ActualChapterRecord(const _engine& work)
{
    const ChapterRecord* chapter = work.chapters.Item(work.actualChapter);
    return chapter != nullptr && chapter->id == work.actualChapterId ? chapter : nullptr;
}

// ---------------------------------------------------------------------------------------
// Scenes

std::unique_ptr<ChapterRecord> NewChapterDraft(const _engine& work)
{
    auto chapter = std::make_unique<ChapterRecord>();
    // The ID Add gives it; scenes added before then already carry it.
    chapter->id = static_cast<std::uint16_t>(work.chapters.LastId() + 1);
    return chapter;
}

namespace {

// A new chapter's scenes join the scene list at once, the chapter itself only when it is
// added. When the new chapter is given up instead, its scenes stay behind with the ID the
// next new chapter receives, and would show as that chapter's scenes. A chapter not in the
// list that counts no scenes, and a chapter just added or copied without scenes, own no
// scene with their ID: any found is such a leftover.
void DropLeftoverScenes(_engine& work, std::uint16_t chapterId)
{
    for (int position = work.scenes.count(); position >= 1; --position)
        if (work.scenes.ChapterOf(position) == chapterId) work.scenes.Delete(position);
    StoryTimesOfChapterRemoved(work.storyTimes, chapterId);
    ChoicesOfChapterRemoved(work.aliases, chapterId);
}

}  // namespace

AddResult AddScene(_engine& work, ChapterRecord& chapter, std::unique_ptr<SceneRecord> scene)
{
    if (chapter.sceneCount >= kMaxScenesInChapter) return AddResult::kListFull;
    if (chapter.sceneCount == 0 && work.chapters.PositionOfId(chapter.id) == 0) DropLeftoverScenes(work, chapter.id);
    scene->chapterId = chapter.id;
    scene->order = static_cast<std::uint16_t>(chapter.sceneCount + 1);
    const AddResult result = work.scenes.Add(std::move(scene));
    if (result == AddResult::kAdded) ++chapter.sceneCount;
    return result;
}

int ScenePosition(const _engine& work, const ChapterRecord& chapter, std::uint16_t order)
{
    if (order < 1 || order > chapter.sceneCount) return 0;
    return work.scenes.PositionOf(chapter.id, order);
}

AddResult DuplicateScene(_engine& work, ChapterRecord& chapter, std::uint16_t order)
{
    const int position = ScenePosition(work, chapter, order);
    if (position == 0) return AddResult::kNoRecord;
    if (chapter.sceneCount >= kMaxScenesInChapter) return AddResult::kListFull;
    const AddResult result = work.scenes.Duplicate(position);
    if (result != AddResult::kAdded) return result;
    // The list numbers the copy after the scenes it finds, which is not the last shown
    // order when the count names an order without a scene: placed as AddScene places a
    // scene, the copy is shown last instead of hiding behind the scene of that order.
    work.scenes.last()->order = static_cast<std::uint16_t>(chapter.sceneCount + 1);
    ++chapter.sceneCount;
    StoryTimeOfSceneCopied(work.storyTimes, chapter.id, order, chapter.sceneCount);
    // The copy's place was no scene's: nothing said about a scene there is about the copy.
    const std::uint16_t copy = chapter.sceneCount;
    ChoicesOfScenesMoved(work.aliases, chapter.id, [copy](std::uint16_t place) { return place == copy ? 0 : place; });
    return result;
}

bool DeleteScene(_engine& work, ChapterRecord& chapter, std::uint16_t order)
{
    const int position = ScenePosition(work, chapter, order);
    // Lowering the count without removing a scene would hide the chapter's last scene.
    if (position == 0) return false;
    work.scenes.CloseGap(chapter.id, chapter.sceneCount, order);
    work.scenes.Delete(position);
    --chapter.sceneCount;
    StoryTimeOfSceneRemoved(work.storyTimes, chapter.id, order);
    ChoicesOfScenesMoved(work.aliases, chapter.id, [order](std::uint16_t place) {
        return place < order ? place : place == order ? std::uint16_t(0) : static_cast<std::uint16_t>(place - 1);
    });
    return true;
}

void DeleteScenesOf(_engine& work, std::uint16_t chapterId)
{
    DropLeftoverScenes(work, chapterId);
    if (ChapterRecord* chapter = work.chapters.Item(work.chapters.PositionOfId(chapterId))) chapter->sceneCount = 0;
}

std::uint16_t MoveScene(_engine& work, const ChapterRecord& chapter, std::uint16_t order, bool up)
{
    if (ScenePosition(work, chapter, order) == 0) return order;
    const std::uint16_t target = up ? order - 1 : order + 1;
    if (ScenePosition(work, chapter, target) == 0) return order;
    if (up)
        work.scenes.OrderUp(chapter.id, order);
    else
        work.scenes.OrderDown(chapter.id, order);
    StoryTimesOfScenesSwapped(work.storyTimes, chapter.id, order, target);
    ChoicesOfScenesMoved(work.aliases, chapter.id, [order, target](std::uint16_t place) {
        return place == order ? target : place == target ? order : place;
    });
    return target;
}

// ---------------------------------------------------------------------------------------
// Chapters

bool CanAddChapters(const _engine& work, const _qnSettings&)
{
    // A never-saved work has the default data folder name, whose folder may belong to
    // another work that was never named: its chapters would write into that one's.
    return !work.editingManagement || work.hasFileName;
}

namespace {

// The chapter's folder is made before the chapter joins the list: a chapter whose first
// snapshot cannot be written would point at nothing.
void PrepareFolderOfNewChapter(const _engine& work, const _qnSettings& settings, const Clock& clock,
                               std::uint16_t id, std::string* movedAsideTo)
{
    if (movedAsideTo != nullptr) movedAsideTo->clear();
    if (!work.editingManagement) return;
    if (!CanAddChapters(work, settings))
        throw FileError(CoreText("qn::WorkOperations",
                                 "The work has no data folder yet: give it its names in Work properties before adding chapters."));
    WorkFolder(work, settings).Prepare();
    std::string movedAside = WorkFolder(work, settings).PrepareChapterFolder(clock, id);
    if (movedAsideTo != nullptr) *movedAsideTo = std::move(movedAside);
}

}  // namespace

AddResult AddChapter(_engine& work, const _qnSettings& settings, const Clock& clock,
                     std::unique_ptr<ChapterRecord> chapter, std::string* movedAsideTo)
{
    if (work.chapters.IsFull()) return AddResult::kListFull;
    if (work.chapters.LastId() == std::numeric_limits<std::uint16_t>::max()) return AddResult::kIdsUsedUp;
    const auto id = static_cast<std::uint16_t>(work.chapters.LastId() + 1);
    PrepareFolderOfNewChapter(work, settings, clock, id, movedAsideTo);
    chapter->snapshotCount = work.editingManagement ? 1 : 0;
    if (chapter->sceneCount == 0) DropLeftoverScenes(work, id);
    const AddResult result = work.chapters.Add(std::move(chapter), true);
    if (result == AddResult::kAdded) SetActualChapter(work, work.chapters.count());
    return result;
}

AddResult DuplicateChapter(_engine& work, const _qnSettings& settings, const Clock& clock, int position,
                           std::string* movedAsideTo)
{
    if (work.chapters.Item(position) == nullptr) return AddResult::kNoRecord;
    if (work.chapters.IsFull()) return AddResult::kListFull;
    if (work.chapters.LastId() == std::numeric_limits<std::uint16_t>::max()) return AddResult::kIdsUsedUp;
    const auto id = static_cast<std::uint16_t>(work.chapters.LastId() + 1);
    PrepareFolderOfNewChapter(work, settings, clock, id, movedAsideTo);
    DropLeftoverScenes(work, id);  // the copy has no scenes
    return work.chapters.Duplicate(position);
}

bool RemoveChapter(_engine& work, const _qnSettings& settings, int position)
{
    const std::uint16_t id = work.chapters.IdAt(position);
    if (id == 0) return false;
    // Worked out first: a data folder name that cannot be used stops the removal before
    // anything is gone.
    const std::string folder = work.editingManagement ? WorkFolder(work, settings).ChapterFolder(id) : std::string();
    DeleteScenesOf(work, id);
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    work.chapters.Delete(position);
    FollowActualChapter(work, work.chapters.count());
    return true;
}

int MoveChapter(_engine& work, int position, bool up)
{
    const int target = up ? position - 1 : position + 1;
    if (work.chapters.Item(position) == nullptr || work.chapters.Item(target) == nullptr) return position;
    if (up)
        work.chapters.MoveUp(position);
    else
        work.chapters.MoveDown(position);
    FollowActualChapter(work, 0);
    return target;
}

// ---------------------------------------------------------------------------------------
// Characters, ideas and locations

namespace {

void RenumberScenes(_engine& work, std::uint16_t SceneRecord::*field, int removed)
{
    for (SceneRecord* scene = work.scenes.first(); scene; scene = scene->next.get()) {
        if (scene->*field == removed)
            scene->*field = 0;
        else if (scene->*field > removed)
            --(scene->*field);
    }
}

}  // namespace

void RemoveCharacter(_engine& work, int position)
{
    if (work.characters.Item(position) == nullptr) return;
    work.characters.Delete(position);
    RenumberScenes(work, &SceneRecord::povCharacter, position);
    BirthOfCharacterRemoved(work.storyTimes, static_cast<std::uint16_t>(position));
    AliasesOfEntryRemoved(work.aliases, NamedKind::kCharacter, static_cast<std::uint16_t>(position));
}

void RemoveIdea(_engine& work, int position)
{
    work.ideas.Delete(position);
}

void RemoveLocation(_engine& work, int position)
{
    if (work.locations.Item(position) == nullptr) return;
    work.locations.Delete(position);
    RenumberScenes(work, &SceneRecord::location, position);
    AliasesOfEntryRemoved(work.aliases, NamedKind::kLocation, static_cast<std::uint16_t>(position));
}

// ---------------------------------------------------------------------------------------
// Pictures

void LoadPictures(_engine& work, const _qnSettings& settings, UserDialogs& dialogs)
{
    const WorkFolder folder(work, settings);
    work.pictures.LoadFromFile(folder.PictureNotesFile(), dialogs);
    work.importedPicturesCount = CountImportedPictures(folder.PictureFolder());
}

std::uint16_t CountImportedPictures(const std::string& graphFolder)
{
    std::error_code error;
    std::uint16_t count = 0;
    for (std::filesystem::directory_iterator it(graphFolder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename() != WorkFolder::kPictureNotesName && count < std::numeric_limits<std::uint16_t>::max()) ++count;
    return count;
}

std::vector<std::string> PictureUsers(const _engine& work, const std::string& name)
{
    std::vector<std::string> users;
    for (const CharacterRecord* character = work.characters.first(); character; character = character->next.get())
        if (character->picture.view() == name) users.push_back(FillText(CoreText("qn::Pictures", "Character %1"), {character->name.str()}));
    for (const LocationRecord* location = work.locations.first(); location; location = location->next.get())
        if (location->picture.view() == name) users.push_back(FillText(CoreText("qn::Pictures", "Location %1"), {location->name.str()}));
    return users;
}

}  // namespace qn
