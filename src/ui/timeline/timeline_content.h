#pragma once

#include "model/story_timeline.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace qn {

// A work's timeline as it is drawn and listed: the scenes with their labels, and what is
// found between them.
struct TimelineContent {
    StoryTimeline timeline;
    // Names by position in the character and location lists; [0] is unused.
    std::vector<QString> characters;
    std::vector<QString> locations;
    // Per scheduled scene: the number its label gives its chapter (TimelineLabel).
    std::vector<int> chapterNumbers;
    // Per scheduled scene: whether it is in a conflict.
    std::vector<bool> conflicted;
    // Per scheduled scene: when it happens before a scene read before it (a flashback),
    // the one it goes back from (FindFlashbacks); -1 otherwise.
    std::vector<int> flashbackAfter;
    // The scheduled scenes' indices in reading order.
    std::vector<int> readingOrder;
};

// "<chapter>.<scene> <name>" of a scheduled scene: made when shown, as a long timeline
// shows few of its labels.
QString TimelineLabel(const TimelineContent& content, int scene);

// Fills the derived parts of `content` from its timeline and names. `chapterNumber`
// gives the number a scene's label starts with for a chapter ID. O(n) beyond the calls.
void CompleteTimelineContent(TimelineContent& content, const std::function<int(std::uint16_t)>& chapterNumber);

// "Anna", or "Character 4" for a position the list does not hold; "No character" for 0.
QString CharacterLaneName(const TimelineContent& content, std::uint16_t position);
QString LocationLaneName(const TimelineContent& content, std::uint16_t position);

}  // namespace qn
