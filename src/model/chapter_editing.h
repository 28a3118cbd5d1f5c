#pragma once

#include "model/record_chain.h"

#include <memory>
#include <string>

namespace qn {

class Clock;
class _engine;
class _qnSettings;
struct ChapterRecord;

// The rules of editing one chapter with its scenes, for a chapter in the list and for a
// new chapter that is not in it yet (NewChapterDraft).

// Adds the chapter `draft` stands for with AddChapter: its name, texts and the scenes
// already given to it. The draft is let go only when the chapter was added; a refusal or
// a FileError (nothing added) leaves it as it was, so the person can try again.
[[nodiscard]] AddResult AddChapterFromDraft(_engine& work, const _qnSettings& settings, const Clock& clock,
                                            std::unique_ptr<ChapterRecord>& draft);

// Removes every scene of `chapter`; its scene count becomes 0.
void DeleteAllScenes(_engine& work, ChapterRecord& chapter);

// Why `chapter` cannot take one more scene, as the message for the person; empty when it
// can.
std::string SceneRefusal(const _engine& work, const ChapterRecord& chapter);

}  // namespace qn
