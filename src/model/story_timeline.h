#pragma once

#include "model/story_time.h"
#include "model/story_time_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

class _engine;

// A scene of the work as the timeline shows it.
struct TimelineScene {
    std::uint16_t chapterId = 0;
    std::uint16_t order = 0;    // its place among its chapter's scenes, from 1
    int reading = 0;            // its place in reading order over the whole work, from 1
    int position = 0;           // its position in the scene list
    std::string name;
    std::uint16_t importance = 0;
    SceneStoryTime time;        // meaningful only for a scheduled scene
    TimedScene timed;           // its time, point-of-view character and location
};

// A story time kept for a scene that is no longer at its place (removed, or moved in a
// way the file did not follow): it belongs to no scene, and is named rather than lost.
struct StrayStoryTime {
    std::uint16_t chapterId = 0;
    std::uint16_t order = 0;
    SceneStoryTime time;
};

// The work's scenes on its story's time axis.
struct StoryTimeline {
    // The scenes with a story time, in story order: dates before day numbers, then by
    // where each begins; scenes that begin together in reading order.
    std::vector<TimelineScene> scheduled;
    // The others, in reading order.
    std::vector<TimelineScene> unscheduled;
    // Pairs of scheduled scenes that cannot both be (FindStoryConflicts), as indices into
    // `scheduled`.
    std::vector<StoryConflict> conflicts;
    std::vector<StrayStoryTime> stray;
    // Where `scheduled` jumps far ahead in time (FindTimeBreaks): indices of the scenes
    // after each jump, ascending.
    std::vector<std::size_t> breaks;
};

StoryTimeline BuildStoryTimeline(const _engine& work, const StoryTimes& times);
// Its last step: puts `scheduled` in story order and finds its conflicts and its breaks.
void OrderStoryTimeline(StoryTimeline& timeline);

// The places where scenes in story order (dates first, then day numbers, each by where
// it begins) jump so far ahead that one continuous axis would squeeze the rest into a
// sliver: the index of the scene after each such jump, ascending. A jump counts when the
// empty time before a scene is more than 10 times the median such time (an hour at least)
// and more than 3 times the longest stretch between jumps. Dates and day numbers are
// looked at apart; the change from one to the other is no jump. O(n log n).
std::vector<std::size_t> FindTimeBreaks(const std::vector<TimedScene>& inStoryOrder);

// "3.2": a scene as the story time file and the command line name it.
std::string ScenePlaceText(std::uint16_t chapterId, std::uint16_t order);

}  // namespace qn
