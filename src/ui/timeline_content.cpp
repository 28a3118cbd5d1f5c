/*
 * Derives per-scene display data from a timeline's scheduled scenes: a "chapter.order name" label,
 * a conflict flag, the scene indexes in reading order, and flashback links. Each derived vector is
 * indexed like `scheduled`. The lane-name helpers turn a lane key into a display name.
 */
#include "ui/timeline_content.h"

#include <algorithm>

namespace qn {

void CompleteTimelineContent(TimelineContent& content, const std::function<int(std::uint16_t)>& chapterNumber)
{
    const std::vector<TimelineScene>& scheduled = content.timeline.scheduled;
    const std::size_t count = scheduled.size();
    content.labels.clear();
    content.labels.reserve(count);
    for (const TimelineScene& scene : scheduled)
        content.labels.push_back(QString("%1.%2 %3")
                                     .arg(chapterNumber(scene.chapterId))
                                     .arg(scene.order)
                                     .arg(QString::fromStdString(scene.name)));
    content.conflicted.assign(count, false);
    for (const StoryConflict& conflict : content.timeline.conflicts) {
        // Conflict indexes past the scheduled list are ignored.
        if (conflict.first < count) content.conflicted[conflict.first] = true;
        if (conflict.second < count) content.conflicted[conflict.second] = true;
    }
    content.readingOrder.resize(count);
    for (std::size_t i = 0; i < count; ++i) content.readingOrder[i] = static_cast<int>(i);
    std::sort(content.readingOrder.begin(), content.readingOrder.end(),
              [&](int a, int b) { return scheduled[a].reading < scheduled[b].reading; });
    content.flashbackAfter.assign(count, -1);
    // Starts at 1 because the first scene read has no predecessor, so its entry stays -1.
    for (std::size_t i = 1; i < count; ++i) {
        const TimelineScene& before = scheduled[content.readingOrder[i - 1]];
        const TimelineScene& scene = scheduled[content.readingOrder[i]];
        // A date and a day number say nothing about which comes first.
        if (before.timed.start.calendar != scene.timed.start.calendar) continue;
        // For example, if A is read before B and both use the same kind of time, with B starting
        // at minute 100 and A at 500, then flashbackAfter[B] becomes A.
        if (SpanOf(scene.timed).begin < SpanOf(before.timed).begin)
            content.flashbackAfter[content.readingOrder[i]] = content.readingOrder[i - 1];
    }
}

QString CharacterLaneName(const TimelineContent& content, std::uint16_t position)
{
    // Key 0 means no character, so element 0 of the name list is never shown. A key past the
    // list's end gets a numbered name: key 7 gives "Character 7".
    if (position == 0) return "No character";
    if (position < content.characters.size()) return content.characters[position];
    return QString("Character %1").arg(position);
}

QString LocationLaneName(const TimelineContent& content, std::uint16_t position)
{
    if (position == 0) return "No location";
    if (position < content.locations.size()) return content.locations[position];
    return QString("Location %1").arg(position);
}

}  // namespace qn
