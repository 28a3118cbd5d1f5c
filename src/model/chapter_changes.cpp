/*
 * Runs the chapter operations on the open work through its WorkSession. Changes of the chapter
 * list go through EditIfChanged, then through SaveChange when the change took and management is
 * on. Choosing the actual chapter or snapshot goes through EditWithoutMarkingModified and saves
 * nothing. Apart from duplication, each first checks that the change can happen, and otherwise
 * returns without an edit.
 */
#include "model/chapter_changes.h"

#include "model/chapter_editing.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/user_dialogs.h"

#include <string>

namespace qn {

namespace {

// A change of the chapter list goes to disk at once only with management, where the
// folders on disk follow it.
AddResult SavedWithManagement(WorkSession& session, AddResult result)
{
    if (result == AddResult::kAdded && session.work().editingManagement) SaveChange(session);
    return result;
}

}  // namespace

void SaveChange(WorkSession& session)
{
    try {
        session.SaveIfNamed();
    } catch (const FileError& error) {
        // The session's own message follows the prefix, so the writer sees both.
        throw FileError(FillText(CoreText("qn::ChapterChanges", "The work was not saved. %1"), {error.what()}));
    }
}

bool ChooseActualChapter(WorkSession& session, int position)
{
    const _engine& work = session.work();
    const ChapterRecord* already = ActualChapterRecord(work);
    // E.g. chapter 3, actual already at snapshot 4 of its 4: false, with no edit.
    if (already != nullptr && work.actualChapter == position && work.actualSnapshot == already->snapshotCount)
        return false;
    session.EditWithoutMarkingModified([&](_engine& changed) { SetActualChapter(changed, position); });
    return true;
}

bool ChooseActualSnapshot(WorkSession& session, int number)
{
    if (session.work().actualSnapshot == number) return false;
    const ChapterRecord* chapter = ActualChapterRecord(session.work());
    // Only numbers from 1 to the actual chapter's snapshot count are taken; with no actual
    // chapter, none is.
    if (chapter == nullptr || number < 1 || number > chapter->snapshotCount) return false;
    return session.EditWithoutMarkingModified([&](_engine& work) { return SetActualSnapshot(work, number); });
}

AddResult DuplicateChapter(WorkSession& session, const _qnSettings& settings, const Clock& clock, int position,
                           std::string* movedAsideTo)
{
    AddResult result = AddResult::kNoRecord;
    session.EditIfChanged([&](_engine& work) {
        // The result is carried out of the edit; only kAdded tells EditIfChanged that the work
        // changed.
        result = DuplicateChapter(work, settings, clock, position, movedAsideTo);
        return result == AddResult::kAdded;
    });
    return SavedWithManagement(session, result);
}

bool RemoveChapter(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs, int position)
{
    const _engine& work = session.work();
    const ChapterRecord* chapter = work.chapters.Item(position);
    // Nothing at that position: false, without asking.
    if (chapter == nullptr) return false;
    const std::string question =
        work.editingManagement
            ? FillText(CoreText("qn::ChapterChanges",
                                "Really remove chapter?\n\nChapter %1 \"%2\" will be removed with its scenes, and its "
                                "text files (the folder \"chpt%3\" with all its snapshots) will be deleted."),
                       {std::to_string(position), chapter->name.str(), std::to_string(chapter->id)})
            : FillText(CoreText("qn::ChapterChanges",
                                "Really remove chapter?\n\nChapter %1 \"%2\" will be removed with its scenes."),
                       {std::to_string(position), chapter->name.str()});
    if (!dialogs.AskYesNo(question)) return false;
    const bool removed =
        session.EditIfChanged([&](_engine& changed) { return RemoveChapter(changed, settings, position); });
    if (removed && session.work().editingManagement) SaveChange(session);
    return removed;
}

int MoveChapter(WorkSession& session, int position, bool up)
{
    const cChapter& chapters = session.work().chapters;
    // At either end there is no neighbour (position 1 moving up, say), and the position comes back
    // with no edit.
    if (chapters.Item(position) == nullptr || chapters.Item(up ? position - 1 : position + 1) == nullptr)
        return position;
    return session.Edit([&](_engine& work) {
        // Made actual first, so that it is the actual chapter that is exchanged.
        SetActualChapter(work, position);
        return MoveChapter(work, position, up);
    });
}

}  // namespace qn
