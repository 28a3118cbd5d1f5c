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
    std::stable_sort(timeline.scheduled.begin(), timeline.scheduled.end(),
                     [](const TimelineScene& a, const TimelineScene& b) {
                         if (a.timed.start.calendar != b.timed.start.calendar) return a.timed.start.calendar;
                         return SpanOf(a.timed).begin < SpanOf(b.timed).begin;
                     });
    std::vector<TimedScene> timed;
    timed.reserve(timeline.scheduled.size());
    for (const TimelineScene& scene : timeline.scheduled) timed.push_back(scene.timed);
    timeline.conflicts = FindStoryConflicts(timed);
    return timeline;
}

std::string ScenePlaceText(std::uint16_t chapterId, std::uint16_t order)
{
    return std::to_string(chapterId) + "." + std::to_string(order);
}

}  // namespace qn
