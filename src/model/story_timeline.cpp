#include "model/story_timeline.h"

#include "model/work_engine.h"

#include <algorithm>
#include <iterator>
#include <set>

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
    timeline.breaks = FindTimeBreaks(timed);
}

namespace {

// FindTimeBreaks over scenes of one kind of time, [from, to) of `scenes`.
void FindBreaksIn(const std::vector<TimedScene>& scenes, std::size_t from, std::size_t to,
                  std::vector<std::size_t>& breaks)
{
    constexpr std::int64_t kLeastTypicalGap = 60;
    constexpr std::int64_t kGapsPerBreak = 10;
    constexpr std::int64_t kStretchesPerBreak = 3;
    if (to - from < 2) return;
    // The empty time before each scene after the first: from the furthest end so far.
    std::vector<std::int64_t> gaps;  // gaps[i]: before scenes[from + 1 + i]
    std::vector<std::int64_t> begins;
    std::vector<std::int64_t> reach;  // reach[i]: the furthest end of scenes[from..from + i]
    std::int64_t furthest = SpanOf(scenes[from]).end;
    begins.push_back(SpanOf(scenes[from]).begin);
    reach.push_back(furthest);
    for (std::size_t i = from + 1; i < to; ++i) {
        const StorySpan span = SpanOf(scenes[i]);
        gaps.push_back(std::max<std::int64_t>(span.begin - furthest, 0));
        furthest = std::max(furthest, span.end);
        begins.push_back(span.begin);
        reach.push_back(furthest);
    }
    std::vector<std::int64_t> sorted = gaps;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>((sorted.size() - 1) / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    const std::int64_t typical = std::max(*middle, kLeastTypicalGap);
    std::set<std::size_t> cuts;  // gaps taken for jumps: a stretch of scenes ends before each
    for (std::size_t i = 0; i < gaps.size(); ++i)
        if (gaps[i] > kGapsPerBreak * typical) cuts.insert(i);
    // A jump no longer than a few times the longest stretch between jumps is drawn as it
    // is. Dropping one joins two stretches into a longer one, which may drop more: the
    // shortest jumps are looked at first, with the stretches' lengths kept sorted.
    const auto length = [&](std::size_t first, std::size_t last) { return reach[last] - begins[first]; };
    std::multiset<std::int64_t> stretches;
    std::size_t start = 0;
    for (std::size_t cut : cuts) {
        stretches.insert(length(start, cut));
        start = cut + 1;
    }
    stretches.insert(length(start, gaps.size()));
    std::vector<std::size_t> byGap(cuts.begin(), cuts.end());
    std::stable_sort(byGap.begin(), byGap.end(), [&](std::size_t a, std::size_t b) { return gaps[a] < gaps[b]; });
    for (std::size_t cut : byGap) {
        if (gaps[cut] > kStretchesPerBreak * *stretches.rbegin()) break;  // and so are the longer ones
        const auto at = cuts.find(cut);
        const std::size_t first = at == cuts.begin() ? 0 : *std::prev(at) + 1;
        const std::size_t last = std::next(at) == cuts.end() ? gaps.size() : *std::next(at);
        stretches.erase(stretches.find(length(first, cut)));
        stretches.erase(stretches.find(length(cut + 1, last)));
        stretches.insert(length(first, last));
        cuts.erase(at);
    }
    for (std::size_t cut : cuts) breaks.push_back(from + 1 + cut);
}

}  // namespace

std::vector<std::size_t> FindTimeBreaks(const std::vector<TimedScene>& inStoryOrder)
{
    std::vector<std::size_t> breaks;
    std::size_t from = 0;
    for (std::size_t i = 1; i <= inStoryOrder.size(); ++i)
        if (i == inStoryOrder.size() || inStoryOrder[i].start.calendar != inStoryOrder[from].start.calendar) {
            FindBreaksIn(inStoryOrder, from, i, breaks);
            from = i;
        }
    return breaks;
}

std::string ScenePlaceText(std::uint16_t chapterId, std::uint16_t order)
{
    return std::to_string(chapterId) + "." + std::to_string(order);
}

}  // namespace qn
