/*
 * Wraps the `_engine` scene operations for a WorkSession. Each wrapper first looks up the chapter
 * by ID and the scene by its order in the session's current work, and returns early when either is
 * absent (ScenePosition giving 0), so the session is never entered. Only then does it run the
 * change through `session.Edit` or `session.EditIfChanged`.
 */
#include "model/scene_changes.h"

#include "model/chapter_list.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"

namespace qn {

namespace {

const ChapterRecord* ChapterWithId(const _engine& work, std::uint16_t chapterId)
{
    // Returns nullptr when Item finds no chapter at the position PositionOfId gives.
    return work.chapters.Item(work.chapters.PositionOfId(chapterId));
}

ChapterRecord& ChapterWithId(_engine& work, std::uint16_t chapterId)
{
    // Dereferences without a check, so callers must already have found the chapter through the
    // const overload.
    return *work.chapters.Item(work.chapters.PositionOfId(chapterId));
}

}  // namespace

AddResult DuplicateScene(WorkSession& session, std::uint16_t chapterId, std::uint16_t order)
{
    const ChapterRecord* chapter = ChapterWithId(session.work(), chapterId);
    if (chapter == nullptr || ScenePosition(session.work(), *chapter, order) == 0) return AddResult::kNoRecord;
    AddResult result = AddResult::kNoRecord;
    // The lambda reports whether the copy was added, and `result` carries a refusal such as
    // kListFull back to the caller.
    session.EditIfChanged([&](_engine& work) {
        result = DuplicateScene(work, ChapterWithId(work, chapterId), order);
        return result == AddResult::kAdded;
    });
    return result;
}

bool DeleteScene(WorkSession& session, std::uint16_t chapterId, std::uint16_t order)
{
    const ChapterRecord* chapter = ChapterWithId(session.work(), chapterId);
    if (chapter == nullptr || ScenePosition(session.work(), *chapter, order) == 0) return false;
    return session.Edit([&](_engine& work) { return DeleteScene(work, ChapterWithId(work, chapterId), order); });
}

std::uint16_t MoveScene(WorkSession& session, std::uint16_t chapterId, std::uint16_t order, bool up)
{
    const _engine& work = session.work();
    const ChapterRecord* chapter = ChapterWithId(work, chapterId);
    // Computed as int, so moving order 1 up asks ScenePosition for order 0.
    const int target = up ? order - 1 : order + 1;
    if (chapter == nullptr || ScenePosition(work, *chapter, order) == 0 ||
        ScenePosition(work, *chapter, static_cast<std::uint16_t>(target)) == 0)
        return order;
    return session.Edit([&](_engine& changed) { return MoveScene(changed, *chapter, order, up); });
}

}  // namespace qn
