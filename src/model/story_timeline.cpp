#include "model/story_timeline.h"

#include "model/work_engine.h"

#include <algorithm>

namespace qn {

StoryTimeline BuildStoryTimeline(const _engine& work, const StoryTimes& times)
{
    StoryTimeline timeline;
    int reading = 0;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get()) {
        const int scenes = work.scenes.CountInChapter(chapter->id);
        for (int order = 1; order <= scenes; ++order) {
            const auto place = static_cast<std::uint16_t>(order);
            const int position = work.scenes.PositionOf(chapter->id, place);
            const SceneRecord* scene = work.scenes.Item(position);
            if (scene == nullptr) continue;  // a place a damaged work counts but holds no scene for
            TimelineScene shown {chapter->id, place, ++reading, position, scene->name.str(), scene->importance, {}, {}};
            shown.timed.character = scene->povCharacter;
            shown.timed.location = scene->location;
            if (const SceneStoryTime* time = StoryTimeOf(times, work, chapter->id, place)) {
                shown.time = *time;
                shown.timed.start = time->start;
                shown.timed.duration = time->duration;
                timeline.scheduled.push_back(std::move(shown));
            } else {
                timeline.unscheduled.push_back(std::move(shown));
            }
        }
    }
    for (const auto& [place, time] : times.scenes)
        if (StoryTimeOf(times, work, place.first, place.second) == nullptr)
            timeline.stray.push_back({place.first, place.second, time});
    OrderStoryTimeline(timeline);
    return timeline;
}

void OrderStoryTimeline(StoryTimeline& timeline)
{
    // Sorted by keys worked out once: dates before day numbers, then where each begins.
    std::vector<std::pair<std::pair<bool, std::int64_t>, std::size_t>> keys;
    keys.reserve(timeline.scheduled.size());
    for (std::size_t i = 0; i < timeline.scheduled.size(); ++i) {
        const TimedScene& timed = timeline.scheduled[i].timed;
        keys.push_back({{!timed.start.calendar, SpanOf(timed).begin}, i});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TimelineScene> ordered;
    ordered.reserve(keys.size());
    for (const auto& key : keys) ordered.push_back(std::move(timeline.scheduled[key.second]));
    timeline.scheduled = std::move(ordered);
    std::vector<TimedScene> timed;
    timed.reserve(timeline.scheduled.size());
    for (const TimelineScene& scene : timeline.scheduled) timed.push_back(scene.timed);
    timeline.conflicts = FindStoryConflicts(timed);
}

std::string ScenePlaceText(std::uint16_t chapterId, std::uint16_t order)
{
    return std::to_string(chapterId) + "." + std::to_string(order);
}

}  // namespace qn
