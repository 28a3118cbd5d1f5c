#include "model/chapter_editing.h"

#include "model/work_engine.h"
#include "model/work_operations.h"

namespace qn {

AddResult AddChapterFromDraft(_engine& work, const _qnSettings& settings, const Clock& clock,
                              std::unique_ptr<ChapterRecord>& draft)
{
    // AddChapter takes its record whether or not it adds it: it is given a copy.
    auto chapter = std::make_unique<ChapterRecord>();
    chapter->name = draft->name;
    chapter->shortDescription = draft->shortDescription;
    chapter->description = draft->description;
    chapter->sceneCount = draft->sceneCount;
    const AddResult result = AddChapter(work, settings, clock, std::move(chapter));
    if (result == AddResult::kAdded) draft.reset();
    return result;
}

void DeleteAllScenes(_engine& work, ChapterRecord& chapter)
{
    DeleteScenesOf(work, chapter.id);
    // A chapter in the list has had its count reset already; a draft has not.
    chapter.sceneCount = 0;
}

std::string SceneRefusal(const _engine& work, const ChapterRecord& chapter)
{
    if (work.scenes.IsFull()) return std::string(cScene::RefusalText(AddResult::kListFull));
    if (chapter.sceneCount >= kMaxScenesInChapter)
        return "A chapter can hold at most " + std::to_string(kMaxScenesInChapter) + " scenes.";
    return {};
}

}  // namespace qn
