#pragma once

#include "model/record_chain.h"
#include "model/story_time.h"

#include <memory>
#include <optional>
#include <string>

namespace qn {

class ChapterDraft;
class Clock;
class WorkSession;
class _engine;
class _qnSettings;
struct ChapterRecord;
struct SceneFields;

// The rules of editing one chapter with its scenes, for a chapter in the list and for a
// new chapter that is not in it yet.

// Writes `draft` (ChapterDraft) into the open work in one change and lets it go.
// - A chapter of the list gets the draft's fields and scenes; nothing is written to disk.
// - A new chapter is added with them by AddChapter (the next ID, and with management its
//   folder with snapshot 1) and made actual; with management the work is then saved
//   (SaveChange), so the chapter and its folder are on disk together.
// A draft that changes nothing is let go without touching the work: it stays unmodified
// and nothing is saved. Returns why the draft was refused, as the message for the
// person (the chapter or scene list is full, the chapter is gone), or empty. A refusal,
// and a chapter folder that cannot be prepared (FileError), leave the work as it was and
// keep the draft. A failed save after adding throws FileError from SaveChange; the
// chapter stays in the work and the draft is let go. `movedAsideTo`, when given, gets the
// name a leftover in the way of the new chapter's folder was moved to (AddChapter), or empty.
[[nodiscard]] std::string CommitChapterDraft(WorkSession& session, const _qnSettings& settings, const Clock& clock,
                                             std::optional<ChapterDraft>& draft,
                                             std::string* movedAsideTo = nullptr);

// Stores `fields` in the scene at `position` of the scene list, and `timing` as its story
// time (none: it has none). False when there is no such scene. A scene that holds them
// already is left alone and the work unmodified. While the story times cannot be changed
// (WorkSession::storyTimesProblem) `timing` is not kept.
bool ChangeScene(WorkSession& session, int position, const SceneFields& fields,
                 const std::optional<StoryTiming>& timing);

}  // namespace qn
