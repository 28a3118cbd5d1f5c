/*
 * Holds an editable copy of a chapter's name, descriptions and scenes apart from the work, until
 * StoreIn writes it back. Each place keeps a scene's fields and timing, and its origin: its order
 * in the chapter when the draft was made, or 0 for a scene added in the draft. StoreIn uses
 * origins to reuse the records of kept scenes, make records for new ones, delete the rest, and
 * carry alias choices and story timings to the new orders. SceneRefusal checks, through
 * ScenesAfterCommit, that the work's scene list will have room before a scene is added.
 */
#include "model/chapter_draft.h"

#include "model/work_engine.h"
#include "model/work_operations.h"
#include "platform/core_text.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace qn {

std::optional<ChapterDraft> ChapterDraft::OfChapter(const _engine& work, std::uint16_t id)
{
    // An ID of 0 is looked up as position 0, as is an ID the work lacks; no chapter is found then,
    // and the result is nullopt.
    const int position = id != 0 ? work.chapters.PositionOfId(id) : 0;
    const ChapterRecord* chapter = work.chapters.Item(position);
    if (chapter == nullptr) return std::nullopt;
    ChapterDraft draft;
    draft.chapterId_ = id;
    draft.name = chapter->name;
    draft.shortDescription = chapter->shortDescription;
    draft.description = chapter->description;
    draft.originalCount_ = chapter->sceneCount;
    // The first scene of each order is the one the chapter shows.
    for (int order = 1; order <= chapter->sceneCount; ++order) {
        // Each order up to the chapter's scene count gets a place, even when its scene record is
        // not found; such a place holds no scene, so Scene and SceneAt skip it and StoreIn writes
        // nothing for it.
        Place place;
        place.origin = order;
        if (const SceneRecord* scene = work.scenes.Item(work.scenes.PositionOf(id, static_cast<std::uint16_t>(order)))) {
            place.scene = SceneFields(*scene);
            place.timing = StoryTimingOf(work.storyTimes, work, id, static_cast<std::uint16_t>(order));
        }
        draft.places_.push_back(std::move(place));
    }
    return draft;
}

ChapterDraft ChapterDraft::NewChapter()
{
    return ChapterDraft();
}

const SceneFields* ChapterDraft::Scene(int order) const
{
    if (order < 1 || order > sceneCount()) return nullptr;
    const Place& place = places_[static_cast<std::size_t>(order - 1)];
    return place.scene ? &*place.scene : nullptr;
}

std::optional<StoryTiming> ChapterDraft::Timing(int order) const
{
    if (Scene(order) == nullptr) return std::nullopt;
    return places_[static_cast<std::size_t>(order - 1)].timing;
}

ChapterDraft::Place* ChapterDraft::SceneAt(int order)
{
    if (order < 1 || order > sceneCount()) return nullptr;
    Place& place = places_[static_cast<std::size_t>(order - 1)];
    return place.scene ? &place : nullptr;
}

std::vector<int> ChapterDraft::OriginalPositions(const _engine& work) const
{
    // Indexed by order, with slot 0 unused: for 3 original scenes, positions[1] to [3] hold their
    // places in the scene list, all 0 if the chapter has left the work.
    std::vector<int> positions(static_cast<std::size_t>(originalCount_) + 1, 0);
    if (work.chapters.PositionOfId(chapterId_) == 0) return positions;
    for (int order = 1; order <= originalCount_; ++order)
        positions[static_cast<std::size_t>(order)] =
            work.scenes.PositionOf(chapterId_, static_cast<std::uint16_t>(order));
    return positions;
}

int ChapterDraft::ScenesAfterCommit(const _engine& work) const
{
    // The scenes the commit replaces: the chapter's own, or for a new chapter those left
    // with the ID it will receive, which adding it removes.
    int replaced = 0;
    if (IsNew()) {
        // A new chapter takes the ID after the last; scenes still listed under that ID are removed
        // when it is added, so they count as replaced.
        replaced = work.scenes.CountInChapter(static_cast<std::uint16_t>(work.chapters.LastId() + 1));
    } else {
        const std::vector<int> positions = OriginalPositions(work);
        replaced = static_cast<int>(std::count_if(positions.begin(), positions.end(), [](int p) { return p != 0; }));
    }
    const auto drafted =
        std::count_if(places_.begin(), places_.end(), [](const Place& p) { return p.scene.has_value(); });
    // E.g. 100 scenes in the work, 5 found for the chapter and 6 in the draft: 101 after the
    // commit.
    return work.scenes.count() - replaced + static_cast<int>(drafted);
}

std::string ChapterDraft::SceneRefusal(const _engine& work) const
{
    // Refused at the bound itself, since the scene about to be added would pass it.
    if (ScenesAfterCommit(work) >= cScene::kMaxRecords) return std::string(cScene::RefusalText(AddResult::kListFull));
    if (sceneCount() >= kMaxScenesInChapter)
        return FillText(CoreText("qn::Chapter", "A chapter can hold at most %1 scenes."),
                        {std::to_string(kMaxScenesInChapter)});
    return {};
}

AddResult ChapterDraft::AddScene(const _engine& work, const SceneFields& scene,
                                 const std::optional<StoryTiming>& timing)
{
    if (!SceneRefusal(work).empty()) return AddResult::kListFull;
    // Origin 0: StoreIn makes a new record for it.
    places_.push_back(Place{scene, 0, timing});
    return AddResult::kAdded;
}

AddResult ChapterDraft::DuplicateScene(const _engine& work, int order)
{
    const SceneFields* source = Scene(order);
    if (source == nullptr) return AddResult::kNoRecord;
    if (!SceneRefusal(work).empty()) return AddResult::kListFull;
    SceneFields copy = *source;  // before the push, which may move the source
    std::optional<StoryTiming> timing = Timing(order);
    // The copy has origin 0, so StoreIn gives it a record of its own and leaves the source's
    // record to the source.
    places_.push_back(Place{std::move(copy), 0, timing});
    return AddResult::kAdded;
}

bool ChapterDraft::ChangeScene(int order, const SceneFields& scene, const std::optional<StoryTiming>& timing)
{
    Place* place = SceneAt(order);
    if (place == nullptr) return false;
    // The origin stays, so StoreIn writes these fields over the original record.
    place->scene = scene;
    place->timing = timing;
    return true;
}

bool ChapterDraft::DeleteScene(int order)
{
    if (SceneAt(order) == nullptr) return false;
    // Later scenes move one order down; the original record, which no place names now, is deleted
    // by StoreIn.
    places_.erase(places_.begin() + (order - 1));
    return true;
}

void ChapterDraft::DeleteAllScenes()
{
    places_.clear();
}

int ChapterDraft::MoveScene(int order, bool up)
{
    const int target = up ? order - 1 : order + 1;
    if (SceneAt(order) == nullptr || SceneAt(target) == nullptr) return order;
    std::swap(places_[static_cast<std::size_t>(order - 1)], places_[static_cast<std::size_t>(target - 1)]);
    // E.g. order 2 moving down swaps with 3 and returns 3; the last order moving down returns
    // itself.
    return target;
}

bool ChapterDraft::ChangesWork(const _engine& work) const
{
    if (IsNew()) return true;
    const std::optional<ChapterDraft> now = OfChapter(work, chapterId_);
    if (!now) return true;
    if (name.view() != now->name.view() || shortDescription.view() != now->shortDescription.view() ||
        description != now->description || places_.size() != now->places_.size())
        return true;
    // Origins are compared too, so exchanging two alike scenes counts as a change.
    for (std::size_t i = 0; i < places_.size(); ++i)
        if (places_[i].origin != now->places_[i].origin || places_[i].scene != now->places_[i].scene ||
            places_[i].timing != now->places_[i].timing)
            return true;
    return false;
}

void ChapterDraft::StoreIn(_engine& work, ChapterRecord& chapter) const
{
    const std::vector<int> positions = OriginalPositions(work);
    // Every record is found before the list changes; positions move once one is deleted.
    std::vector<SceneRecord*> originals(positions.size(), nullptr);
    for (std::size_t order = 1; order < positions.size(); ++order)
        originals[order] = work.scenes.Item(positions[order]);

    std::vector<bool> kept(positions.size(), false);
    std::vector<std::unique_ptr<SceneRecord>> added;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const Place& place = places_[i];
        if (!place.scene) continue;
        const auto order = static_cast<std::uint16_t>(i + 1);
        // An origin whose record was found reuses that record; a new scene, or one whose record is
        // missing, gets a fresh record in this chapter.
        SceneRecord* scene = place.origin != 0 ? originals[static_cast<std::size_t>(place.origin)] : nullptr;
        if (scene != nullptr) {
            kept[static_cast<std::size_t>(place.origin)] = true;
        } else {
            added.push_back(std::make_unique<SceneRecord>());
            scene = added.back().get();
            scene->chapterId = chapter.id;
        }
        // Only the SceneFields part is assigned, so the record's chapter ID stays as it was or as
        // set above.
        static_cast<SceneFields&>(*scene) = *place.scene;
        scene->order = order;
    }

    // The scenes deleted in the draft, from the last position back.
    std::vector<int> doomed;
    for (std::size_t order = 1; order < positions.size(); ++order)
        if (originals[order] != nullptr && !kept[order]) doomed.push_back(positions[order]);
    // Deleting from the highest position down leaves the positions still to delete where they
    // were.
    std::sort(doomed.rbegin(), doomed.rend());
    for (const int position : doomed) work.scenes.Delete(position);
    // ScenesAfterCommit has made room for these.
    for (std::unique_ptr<SceneRecord>& scene : added) (void)work.scenes.Add(std::move(scene));

    std::map<std::uint16_t, std::uint16_t> newPlaces;
    for (std::size_t i = 0; i < places_.size(); ++i)
        if (places_[i].scene && places_[i].origin != 0)
            newPlaces[static_cast<std::uint16_t>(places_[i].origin)] = static_cast<std::uint16_t>(i + 1);
    ChoicesOfScenesMoved(work.aliases, chapter.id, [&](std::uint16_t place) {
        const auto found = newPlaces.find(place);
        return found != newPlaces.end() ? found->second : std::uint16_t(0);
    });

    // All the chapter's timings are dropped and set again under the new orders, each with its
    // scene's name.
    StoryTimesOfChapterRemoved(work.storyTimes, chapter.id);
    for (std::size_t i = 0; i < places_.size(); ++i)
        if (places_[i].scene)
            SetStoryTiming(work.storyTimes, chapter.id, static_cast<std::uint16_t>(i + 1), places_[i].scene->name.view(),
                           places_[i].timing);

    chapter.name = name;
    chapter.shortDescription = shortDescription;
    chapter.description = description;
    // Counts every place, those without a scene included.
    chapter.sceneCount = static_cast<std::uint8_t>(places_.size());
}

}  // namespace qn
