#pragma once

#include "model/record_chain.h"

#include <memory>
#include <string>

namespace qn {

class Clock;
class UserDialogs;
class WorkSession;
class _qnSettings;
struct ChapterRecord;

// The changes of the open work's chapters and of its actual chapter, made through its
// session. With chapter management a chapter's folder is on disk as soon as it is made or
// removed, so each change of the chapter list is saved at once with it; one that changes
// nothing (refused, declined, nothing there) saves nothing, and unsaved edits made
// elsewhere stay unsaved.

// Writes the work after a change that belongs on disk at once. A work that was never
// saved under a name of its own is left for Save as (its default name is relative). A
// failed save throws FileError "The work was not saved. …"; the change stays, unsaved.
void SaveChange(WorkSession& session);

// Makes the chapter at `position` actual with its latest snapshot (SetActualChapter).
// False, and nobody is told, when it is actual at its latest snapshot already.
bool ChooseActualChapter(WorkSession& session, int position);
// Makes snapshot `number` of the actual chapter actual (SetActualSnapshot); false when
// there is no such snapshot or it is actual already.
bool ChooseActualSnapshot(WorkSession& session, int number);

// Appends a copy of the chapter at `position` (DuplicateChapter) and, with management,
// saves. `movedAsideTo` as for DuplicateChapter.
[[nodiscard]] AddResult DuplicateChapter(WorkSession& session, const _qnSettings& settings, const Clock& clock,
                                         int position, std::string* movedAsideTo = nullptr);
// Asks "Really remove chapter?", naming the chapter and, with management, the folder that
// goes with it; on Yes removes it (RemoveChapter) and, with management, saves. Returns
// whether it was removed.
bool RemoveChapter(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs, int position);
// Makes the chapter at `position` actual and exchanges it with its predecessor or
// successor (MoveChapter); returns its position afterwards. Nothing changes when there is
// no chapter to exchange it with.
int MoveChapter(WorkSession& session, int position, bool up);

}  // namespace qn
