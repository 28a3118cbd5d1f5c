#pragma once

#include "model/description.h"
#include "model/fixed_string.h"
#include "model/record_chain.h"
#include "model/scene_list.h"
#include "model/story_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qn {

class _engine;
struct ChapterRecord;

// One chapter's fields and scenes, copied out of the work and edited apart from it: the
// work sees none of it until CommitChapterDraft (model/chapter_editing.h) writes it back
// in one change, and dropping the draft leaves no trace.
//
// The draft's scenes are numbered 1 … sceneCount() as the chapter shows them. A place
// the chapter counts but holds no scene for (a damaged work) stays an empty place: it
// shows nothing, and the operations on it do nothing, as they would on the work.
class ChapterDraft {
public:
    // A draft of the chapter with ID `id`; nothing when the work has no such chapter.
    static std::optional<ChapterDraft> OfChapter(const _engine& work, std::uint16_t id);
    // A draft of a chapter not yet in the work: empty fields, no scenes. It gets its ID
    // when it is committed.
    static ChapterDraft NewChapter();

    bool IsNew() const { return chapterId_ == 0; }
    // The ID of the chapter drafted; 0 for a new chapter.
    std::uint16_t chapterId() const { return chapterId_; }

    FixedString<64> name;
    FixedString<64> shortDescription;
    Description description;

    int sceneCount() const { return static_cast<int>(places_.size()); }
    // The scene with `order`; null outside 1 … sceneCount() and for an empty place.
    const SceneFields* Scene(int order) const;
    // Its story time; none when it has none (or there is no such scene).
    std::optional<StoryTiming> Timing(int order) const;

    // Why one more scene cannot be added, as the message for the person; empty when it
    // can. The work-wide limit counts the work's other scenes with the draft's.
    std::string SceneRefusal(const _engine& work) const;
    // Appends `scene`, with the story time `timing`, as the last scene. kListFull (nothing
    // changed) when SceneRefusal names a limit.
    [[nodiscard]] AddResult AddScene(const _engine& work, const SceneFields& scene,
                                     const std::optional<StoryTiming>& timing);
    // Appends a copy of scene `order`, with its story time, as the last scene; kNoRecord
    // when there is none.
    [[nodiscard]] AddResult DuplicateScene(const _engine& work, int order);
    // Replaces the fields and the story time of scene `order`; false when there is none.
    bool ChangeScene(int order, const SceneFields& scene, const std::optional<StoryTiming>& timing);
    // Removes scene `order`; the later ones move one place up. False when there is none.
    bool DeleteScene(int order);
    void DeleteAllScenes();
    // Moves scene `order` one place earlier or later; returns its order afterwards, which
    // is `order` when it or the scene it would change places with is missing.
    int MoveScene(int order, bool up);

    // Whether committing the draft would change the work: always for a new chapter.
    bool ChangesWork(const _engine& work) const;
    // Scenes in the scene list once the draft is committed.
    int ScenesAfterCommit(const _engine& work) const;
    // Writes the fields and scenes into `chapter`, the drafted chapter of `work`, which
    // the caller has found and checked with ScenesAfterCommit: the chapter's scenes that
    // stay are changed in place, the ones deleted leave the scene list, new ones are
    // appended to it. The scenes' story times replace the chapter's in the work's.
    void StoreIn(_engine& work, ChapterRecord& chapter) const;

private:
    struct Place {
        std::optional<SceneFields> scene;  // none: a place without a scene
        int origin = 0;                    // the scene's order in the work when drafted; 0: new
        std::optional<StoryTiming> timing;
    };

    // Positions in the scene list of the chapter's scenes when it was drafted, by their
    // order then (index 0 unused); 0 where there is none (any more).
    std::vector<int> OriginalPositions(const _engine& work) const;
    Place* SceneAt(int order);

    std::uint16_t chapterId_ = 0;
    int originalCount_ = 0;  // the chapter's sceneCount when drafted
    std::vector<Place> places_;
};

}  // namespace qn
