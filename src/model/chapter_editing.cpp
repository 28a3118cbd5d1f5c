/*
 * Commits a chapter draft into the open work and changes single scenes, always through the
 * session's edit functions. CommitChapterDraft takes one of two paths. A listed chapter is found
 * again by ID and overwritten from the draft in one Edit. A new chapter is added by AddChapter
 * inside EditIfChanged and then filled from the draft. Both paths check the scene-list limit with
 * ScenesAfterCommit before any edit, so a refusal leaves the work untouched. The caller's optional
 * draft is reset only when the commit was not refused.
 */
#include "model/chapter_editing.h"

#include "model/chapter_changes.h"
#include "model/chapter_draft.h"
#include "model/story_time_file.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/core_text.h"
#include "platform/file_error.h"

#include <exception>

namespace qn {

namespace {

// The chapter is looked up again by ID because the work may have lost it since the draft was made.
// A draft that changes nothing returns empty without an edit, so the caller lets it go and the
// work stays unmodified.
std::string CommitToListedChapter(WorkSession& session, const ChapterDraft& draft)
{
    const _engine& work = session.work();
    if (work.chapters.PositionOfId(draft.chapterId()) == 0) return CoreText("qn::Chapter", "This chapter is no longer in the work.");
    if (!draft.ChangesWork(work)) return {};
    if (draft.ScenesAfterCommit(work) > cScene::kMaxRecords)
        return std::string(cScene::RefusalText(AddResult::kListFull));
    session.Edit([&](_engine& changed) {
        // The position is found again on the work the edit hands over, not on the one read above,
        // so the chapter written to is the one being changed.
        draft.StoreIn(changed, *changed.chapters.Item(changed.chapters.PositionOfId(draft.chapterId())));
    });
    return {};
}

// The limit is checked outside the edit because no chapter exists yet to compare. AddChapter's own
// refusals (list full, IDs used up) come back through `result`.
std::string CommitNewChapter(WorkSession& session, const _qnSettings& settings, const Clock& clock,
                             const ChapterDraft& draft, std::string* movedAsideTo)
{
    if (draft.ScenesAfterCommit(session.work()) > cScene::kMaxRecords)
        return std::string(cScene::RefusalText(AddResult::kListFull));
    AddResult result = AddResult::kNoRecord;
    // A folder that cannot be prepared stops AddChapter before the work changes: it is
    // reported once the session knows nothing changed.
    std::exception_ptr folderError;
    // Returning false from the lambda tells EditIfChanged that nothing changed, so a refused add
    // or a folder error leaves the work as it was.
    const bool added = session.EditIfChanged([&](_engine& work) {
        try {
            // Added without scenes, which also clears any left with its ID, then given the
            // draft's.
            result = AddChapter(work, settings, clock, std::make_unique<ChapterRecord>(), movedAsideTo);
        } catch (const FileError&) {
            // The exception is kept rather than let out of the lambda, so EditIfChanged finishes
            // normally with false before the error is rethrown below.
            folderError = std::current_exception();
            return false;
        }
        if (result != AddResult::kAdded) return false;
        // Add appends, so the chapter just added is the list's last.
        draft.StoreIn(work, *work.chapters.last());
        return true;
    });
    if (folderError) std::rethrow_exception(folderError);
    if (!added) return std::string(cChapter::RefusalText(result));
    return {};
}

}  // namespace

std::string CommitChapterDraft(WorkSession& session, const _qnSettings& settings, const Clock& clock,
                               std::optional<ChapterDraft>& draft, std::string* movedAsideTo)
{
    // Cleared first, so a caller never reads a name left from an earlier call.
    if (movedAsideTo != nullptr) movedAsideTo->clear();
    if (!draft) return {};
    if (!draft->IsNew()) {
        std::string refusal = CommitToListedChapter(session, *draft);
        // On a refusal the draft is kept, so the person can change it and try again.
        if (refusal.empty()) draft.reset();
        return refusal;
    }
    std::string refusal = CommitNewChapter(session, settings, clock, *draft, movedAsideTo);
    if (!refusal.empty()) return refusal;
    draft.reset();
    // Only a new chapter is saved, and only with management, so that the folder AddChapter
    // prepared and the work file reach the disk together. A SaveChange failure throws after the
    // draft was already reset.
    if (session.work().editingManagement) SaveChange(session);
    return {};
}

bool ChangeScene(WorkSession& session, int position, const SceneFields& fields,
                 const std::optional<StoryTiming>& timing)
{
    const _engine& work = session.work();
    const SceneRecord* scene = work.scenes.Item(position);
    if (scene == nullptr) return false;
    const std::uint16_t chapterId = scene->chapterId;
    const std::uint16_t order = scene->order;
    // While story times have a problem, the timing is neither compared nor written; only the
    // fields decide whether anything changes.
    const bool keepsTiming = session.storyTimesProblem().empty();
    // A scene that already matches returns true with no edit, so the work is not marked modified.
    if (static_cast<const SceneFields&>(*scene) == fields &&
        (!keepsTiming || StoryTimingOf(work.storyTimes, work, chapterId, order) == timing))
        return true;
    // The old name is taken before the edit, because Replace overwrites the scene's name.
    const std::string oldName = scene->name.str();
    session.Edit([&](_engine& changed) {
        changed.scenes.Replace(position, fields);
        // Story-time entries follow the rename even when the timing itself is not kept.
        StoryTimeOfSceneRenamed(changed.storyTimes, chapterId, order, oldName, fields.name.view());
        if (keepsTiming) SetStoryTiming(changed.storyTimes, chapterId, order, fields.name.view(), timing);
    });
    return true;
}

}  // namespace qn
