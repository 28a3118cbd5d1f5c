/*
 * Derives what a timeline needs for drawing and listing from a StoryTimeline and its name lists.
 * CompleteTimelineContent fills the per-scene chapter numbers, conflict flags, reading order and
 * flashback links once. TimelineLabel and the lane-name functions read the filled content when
 * something is shown. TimelineLabel indexes chapterNumbers, so CompleteTimelineContent must have
 * run on the same content first.
 */
#include "ui/timeline/timeline_content.h"

#include <QCoreApplication>

#include <algorithm>

namespace qn {

// `scene` indexes both `scheduled` and `chapterNumbers` unchecked, so it must be below the
// scheduled count. For example, chapter number 3, order 2 and name "Dawn" give "3.2 Dawn".
QString TimelineLabel(const TimelineContent& content, int scene)
{
    const TimelineScene& shown = content.timeline.scheduled[scene];
    return QString::number(content.chapterNumbers[scene]) + u'.' + QString::number(shown.order) + u' ' +
           QString::fromStdString(shown.name);
}

void CompleteTimelineContent(TimelineContent& content, const std::function<int(std::uint16_t)>& chapterNumber)
{
    const std::vector<TimelineScene>& scheduled = content.timeline.scheduled;
    const std::size_t count = scheduled.size();
    content.chapterNumbers.resize(count);
    // Chapter IDs come in runs of the same chapter: asked once a run.
    std::uint16_t lastId = 0;
    int lastNumber = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == 0 || scheduled[i].chapterId != lastId) {
            lastId = scheduled[i].chapterId;
            lastNumber = chapterNumber(lastId);
        }
        content.chapterNumbers[i] = lastNumber;
    }
    // Conflicts name scheduled indices; an index out of range is skipped, not written.
    content.conflicted.assign(count, false);
    for (const StoryConflict& conflict : content.timeline.conflicts) {
        if (conflict.first < count) content.conflicted[conflict.first] = true;
        if (conflict.second < count) content.conflicted[conflict.second] = true;
    }
    // Reading places are distinct and at most the work's scene count: ordered by a table.
    int most = 0;
    for (const TimelineScene& scene : scheduled) most = std::max(most, scene.reading);
    // One slot per reading place up to the largest; a scene with a negative reading place is left
    // out of the order. For example, readings 2, 0, 1 for scenes 0, 1, 2 give byReading [1, 2, 0],
    // and so readingOrder 1, 2, 0.
    std::vector<int> byReading(static_cast<std::size_t>(most) + 1, -1);
    for (std::size_t i = 0; i < count; ++i)
        if (scheduled[i].reading >= 0) byReading[static_cast<std::size_t>(scheduled[i].reading)] = static_cast<int>(i);
    content.readingOrder.clear();
    content.readingOrder.reserve(count);
    for (int scene : byReading)
        if (scene >= 0) content.readingOrder.push_back(scene);
    std::vector<TimedScene> inReadingOrder;
    inReadingOrder.reserve(content.readingOrder.size());
    for (int scene : content.readingOrder) inReadingOrder.push_back(scheduled[scene].timed);
    // FindFlashbacks works on positions in reading order; both its index and its value are mapped
    // back through readingOrder, so flashbackAfter is indexed by scheduled scene and holds a
    // scheduled index.
    const std::vector<int> after = FindFlashbacks(inReadingOrder);
    content.flashbackAfter.assign(count, -1);
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] >= 0) content.flashbackAfter[content.readingOrder[i]] = content.readingOrder[after[i]];
}

QString CharacterLaneName(const TimelineContent& content, std::uint16_t position)
{
    if (position == 0) return QCoreApplication::translate("qn::TimelineWindow", "No character");
    // Slot 0 is unused and handled above, so any position below the list's size names a real
    // entry.
    if (position < content.characters.size()) return content.characters[position];
    return QCoreApplication::translate("qn::TimelineWindow", "Character %1").arg(position);
}

QString LocationLaneName(const TimelineContent& content, std::uint16_t position)
{
    if (position == 0) return QCoreApplication::translate("qn::TimelineWindow", "No location");
    if (position < content.locations.size()) return content.locations[position];
    return QCoreApplication::translate("qn::TimelineWindow", "Location %1").arg(position);
}

}  // namespace qn
