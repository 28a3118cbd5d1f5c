#pragma once

// What the timeline view's layout (timeline_view.cpp) and its painting
// (timeline_view_paint.cpp) share: the view's measures and the pieces it lays out.

#include "ui/timeline/timeline_view.h"

#include <QString>

#include <cmath>
#include <cstdint>

namespace qn {

namespace timeline_view_layout {

inline constexpr std::int64_t kMinutesPerDay = 24 * 60;
inline constexpr int kAxisHeight = 44;     // the time axis, top
inline constexpr int kSectionGap = 48;     // between the dates and the day numbers
inline constexpr int kMostRows = 3;        // rows of a lane for scenes at the same time
inline constexpr int kLanePadding = 4;

inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace timeline_view_layout

struct TimelineView::Box {
    int scene = 0;
    int lane = 0;
    int row = 0;
    int section = 0;
    std::int64_t x = 0;  // in the content, from its left edge
    std::int64_t width = 0;
};

struct TimelineView::Lane {
    std::uint16_t key = 0;
    QString name;
    int rows = 1;
    int top = 0;  // in the content, from the axis
};

// The dates, or the day numbers, or a part of them between two jumps in time
// (StoryTimeline::breaks): a stretch of the axis with a scale of its own origin, as wide
// as its time at the view's scale, and wide enough for a label at least.
struct TimelineView::Section {
    bool calendar = true;
    bool broken = false;     // it begins after a jump in time, not with another kind of time
    std::int64_t begin = 0;  // minutes
    std::int64_t end = 0;
    std::int64_t x = 0;      // where it starts in the content
    std::int64_t XOf(std::int64_t minute, double scale) const
    {
        return x + static_cast<std::int64_t>(std::llround(static_cast<double>(minute - begin) * scale));
    }
};

}  // namespace qn
