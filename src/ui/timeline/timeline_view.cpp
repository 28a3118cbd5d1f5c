/*
 * Draws the scheduled scenes as boxes in lanes, one lane per character or location, against a
 * story-time axis split into sections, and maps clicks, keys and tooltips back to scenes.
 * SetContent and SetLanes rebuild lanes, sections and boxes in LayOut. PlaceBoxes then turns
 * minutes into pixels at scale_, assigns rows, sorts the boxes by x and builds reach_ and boxOf_,
 * which SceneAt, BoxRect and LaneOf read. Resizing, zooming and Fit only rerun PlaceBoxes. Boxes
 * keep content coordinates, and scroll values are subtracted when a rectangle is asked for.
 */
#include "ui/timeline/timeline_view.h"

#include "platform/qt_text.h"
#include "ui/timeline/timeline_content.h"
#include "ui/timeline/timeline_view_layout.h"

#include <QDate>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace qn {

using namespace timeline_view_layout;

namespace {

constexpr int kMostHeaderWidth = 150;  // the lanes' names, left
constexpr int kLeastHeaderWidth = 90;
constexpr int kMargin = 12;         // before the first and after the last scene
constexpr int kBreakGap = 24;       // where the time jumps
constexpr int kMinBoxWidth = 6;     // an instant, or a scene too short to see
constexpr double kMostPixelsPerMinute = 8.0;
constexpr double kMostContentWidth = 1 << 30;  // what a scroll bar's int range can carry
// Each zoom step multiplies or divides the scale by this, e.g. 2 pixels a minute become 3.
constexpr double kZoomStep = 1.5;

}  // namespace

TimelineView::TimelineView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Strong focus lets the arrow, Home, End and Enter keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(40);
    verticalScrollBar()->setSingleStep(20);
}

TimelineView::~TimelineView() = default;

QSize TimelineView::sizeHint() const
{
    return {720, 320};
}

QString TimelineView::EmptyText() const
{
    // A text set by SetEmptyText wins; otherwise the default hint is given only while there is
    // content, and an empty string without content.
    if (!emptyText_.isEmpty()) return emptyText_;
    return content_ ? tr("No scene has a story time yet. Set a scene's story start in the Scene editor.") : QString();
}

void TimelineView::SetEmptyText(const QString& text)
{
    emptyText_ = text;
    viewport()->update();
}

void TimelineView::SetContent(std::shared_ptr<const TimelineContent> content, bool fit)
{
    // The chosen scene stays chosen where it went, found by its place in the scene list.
    const int chosenPosition =
        content_ && selected_ >= 0 ? content_->timeline.scheduled[static_cast<std::size_t>(selected_)].position : 0;
    // Scheduled indices can differ in the new content, so the old selection is found again by its
    // position; position 0 counts as no selection. With `fit` the selection is dropped. Without it
    // fitted_ keeps its earlier value.
    content_ = std::move(content);
    selected_ = -1;
    if (content_ && !fit && chosenPosition > 0) {
        const auto& scheduled = content_->timeline.scheduled;
        const auto found = std::find_if(scheduled.begin(), scheduled.end(),
                                        [&](const TimelineScene& scene) { return scene.position == chosenPosition; });
        if (found != scheduled.end()) selected_ = static_cast<int>(found - scheduled.begin());
    }
    if (fit) fitted_ = true;
    LayOut();
}

void TimelineView::Clear()
{
    // Passing fit sets fitted_, so the next content shown is fitted to the width.
    SetContent(nullptr, true);
}

void TimelineView::SetLanes(Lanes lanes)
{
    // Same lanes: no layout. Otherwise boxes change lanes and rows, so the selected one is
    // scrolled back into view.
    if (lanes == lanes_) return;
    lanes_ = lanes;
    LayOut();
    if (selected_ >= 0) EnsureVisible(selected_);
}

// A quarter of a narrow view, so that its time axis keeps the room.
int TimelineView::HeaderWidth() const
{
    // E.g. a 480-pixel viewport gives 120, a 300-pixel one 90 and an 800-pixel one 150.
    return std::clamp(viewport()->width() / 4, kLeastHeaderWidth, kMostHeaderWidth);
}

int TimelineView::RowHeight() const
{
    // A box takes RowHeight() - 4 of its row, starting 2 pixels down (BoxRectOf).
    return fontMetrics().height() + 10;
}

void TimelineView::LayOut()
{
    // Lanes, sections and boxes are rebuilt from content here; their x, rows, widths and lane
    // heights are left for PlaceBoxes.
    boxes_.clear();
    reach_.clear();
    boxOf_.clear();
    laneList_.clear();
    sections_.clear();
    if (content_) {
        const std::vector<TimelineScene>& scheduled = content_->timeline.scheduled;
        // Lanes by the list's order, the scenes without one last.
        std::map<std::uint16_t, int> laneOfKey;
        const auto keyOf = [this](const TimelineScene& scene) {
            return lanes_ == Lanes::kCharacters ? scene.timed.character : scene.timed.location;
        };
        // The map is ordered by key, so lanes follow the list positions ascending, and key 0 (no
        // character or location) is added last. For example, keys 3, 0, 1 give lanes 1, 3, 0.
        for (const TimelineScene& scene : scheduled) laneOfKey.emplace(keyOf(scene), 0);
        const auto addLane = [&](std::uint16_t key) {
            laneOfKey[key] = static_cast<int>(laneList_.size());
            laneList_.push_back({key,
                                 lanes_ == Lanes::kCharacters ? CharacterLaneName(*content_, key)
                                                              : LocationLaneName(*content_, key),
                                 1, 0});
        };
        for (const auto& [key, lane] : laneOfKey)
            if (key != 0) addLane(key);
        if (laneOfKey.count(0) != 0) addLane(0);

        boxes_.reserve(scheduled.size());
        boxOf_.assign(scheduled.size(), -1);
        // Walked with one iterator that moves only on a match, so the breaks must be scheduled
        // indices in ascending order.
        const std::vector<std::size_t>& breaks = content_->timeline.breaks;
        auto nextBreak = breaks.begin();
        for (std::size_t i = 0; i < scheduled.size(); ++i) {
            const TimelineScene& scene = scheduled[i];
            const StorySpan span = SpanOf(scene.timed);
            const bool broken = nextBreak != breaks.end() && *nextBreak == i;
            if (broken) ++nextBreak;
            // A new section starts where the calendar changes or a break falls on this scene; each
            // section then widens to the earliest begin and latest end of its scenes.
            if (sections_.empty() || sections_.back().calendar != scene.timed.start.calendar || broken)
                sections_.push_back({scene.timed.start.calendar, broken, span.begin, span.end, 0});
            Section& section = sections_.back();
            section.begin = std::min(section.begin, span.begin);
            section.end = std::max(section.end, span.end);
            boxes_.push_back({static_cast<int>(i), laneOfKey[keyOf(scene)], 0, static_cast<int>(sections_.size() - 1), 0, 0});
        }
    }
    PlaceBoxes();
}

double TimelineView::MostScale() const
{
    // Starting at 1 keeps the division defined when every section has no length. The result is
    // capped at 8 pixels a minute, and so that the whole axis stays within 2^30 pixels, e.g. 10^9
    // minutes allow about 1.07.
    std::int64_t minutes = 1;
    for (const Section& section : sections_) minutes += section.end - section.begin;
    return std::min(kMostPixelsPerMinute, kMostContentWidth / static_cast<double>(minutes));
}

int TimelineView::GapBefore(const Section& section)
{
    // kSectionGap comes from timeline_view_layout.
    return section.broken ? kBreakGap : kSectionGap;
}

// The width the sections share: the view's but for the lanes' names, the margins and the gaps.
int TimelineView::Room() const
{
    int gaps = 0;
    for (std::size_t s = 1; s < sections_.size(); ++s) gaps += GapBefore(sections_[s]);
    // kMinBoxWidth is kept back so that a box at the very end still shows; the room never falls
    // below 40.
    return std::max(viewport()->width() - HeaderWidth() - 2 * kMargin - gaps - kMinBoxWidth, 40);
}

// Wide enough for a date or a day number, as long as the short sections take no more than a quarter of
// the room together.
int TimelineView::LeastSectionWidth() const
{
    // A single section has nothing to share the room with and needs no floor.
    if (sections_.size() < 2) return 0;
    const QFontMetrics metrics = fontMetrics();
    // The widest of a sample short date and a "Day" text with a long negative number, plus 12;
    // with room 800 and 4 sections the cap is 800 / 4 / 4 = 50.
    const int date = std::max(metrics.horizontalAdvance(QLocale().toString(QDate(2000, 12, 28), QLocale::ShortFormat)),
                              metrics.horizontalAdvance(tr("Day %1").arg(-88888))) + 12;
    return std::min(date, Room() / 4 / static_cast<int>(sections_.size()));
}

// The scale at which the sections fill the view's width: the shortest sections may take
// their least width, the others share what is left by their lengths.
double TimelineView::FitScale() const
{
    // A pixel a section for rounding each one's width.
    const int room = Room() - static_cast<int>(sections_.size());
    std::vector<std::int64_t> lengths;
    for (const Section& section : sections_) lengths.push_back(section.end - section.begin);
    std::sort(lengths.begin(), lengths.end());
    const double least = LeastSectionWidth();
    double longer = 0;  // the minutes of the sections from the k-th shortest on
    for (std::int64_t length : lengths) longer += static_cast<double>(length);
    // Every section is zero-length: 1 pixel a minute, or less if MostScale is lower.
    if (longer <= 0) return std::min(1.0, MostScale());
    // Each pass gives the k shortest sections their least width and spreads the rest by length,
    // stopping once the k-th shortest is wide enough at that scale. For example, room 1000, least
    // 50, lengths 0, 10 and 990: k = 0 gives 1.0, 0 pixels is too narrow; k = 1 gives 950/1000,
    // 9.5 is too narrow; k = 2 gives 900/990 ≈ 0.909, 990 minutes make 900 pixels, so the widths
    // are 50, 50 and 900.
    double scale = room / longer;
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        const double candidate = (room - least * static_cast<double>(k)) / longer;
        if (candidate <= 0) break;  // the least widths alone fill the view, which scrolls
        scale = candidate;
        if (static_cast<double>(lengths[k]) * candidate >= least) break;
        longer -= static_cast<double>(lengths[k]);
        if (longer <= 0) break;
    }
    return std::min(scale, MostScale());
}

// Places the boxes at the present scale: their x, their rows within the lanes, and the
// lanes' heights. Boxes stay in story order, which is their order by left edge.
void TimelineView::PlaceBoxes()
{
    // While fitted, every placement takes the fit scale again, so a resize refits. Otherwise the
    // zoomed scale is kept between fitting the view and MostScale, so zooming out never goes below
    // the fitted width.
    if (fitted_) scale_ = FitScale();
    scale_ = std::clamp(scale_, std::min(FitScale(), MostScale()), MostScale());
    const int least = LeastSectionWidth();
    std::int64_t x = kMargin;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        if (s > 0) x += GapBefore(sections_[s]);
        sections_[s].x = x;
        const double length = static_cast<double>(sections_[s].end - sections_[s].begin) * scale_;
        // A short section still gets its least width, so its date can be read.
        x += std::max<std::int64_t>(std::llround(length), least);
    }
    // The trailing kMinBoxWidth leaves room for a minimum-width box at the last section's end.
    contentWidth_ = sections_.empty() ? 0 : x + kMinBoxWidth + kMargin;

    // kMostRows slots per lane, each holding the x just past the last box put in that row; the
    // int64 minimum means free. A lane never gets more than kMostRows rows; once all are taken,
    // boxes share the row that frees soonest and overlap.
    std::vector<std::int64_t> rowEnds(laneList_.size() * kMostRows, std::numeric_limits<std::int64_t>::min());
    for (Lane& lane : laneList_) lane.rows = 1;
    // Null only without content, when boxes_ is empty and the loop below does not run.
    const std::vector<TimelineScene>* scheduled = content_ ? &content_->timeline.scheduled : nullptr;
    for (Box& box : boxes_) {
        const StorySpan span = SpanOf((*scheduled)[box.scene].timed);
        const Section& section = sections_[static_cast<std::size_t>(box.section)];
        box.x = section.XOf(span.begin, scale_);
        box.width = std::max<std::int64_t>(section.XOf(span.end, scale_) - box.x, kMinBoxWidth);
        // The first row free at its left edge; when none is, the one free soonest.
        std::int64_t* ends = &rowEnds[static_cast<std::size_t>(box.lane) * kMostRows];
        int row = 0;
        for (int r = 0; r < kMostRows; ++r) {
            if (ends[r] <= box.x) {
                row = r;
                break;
            }
            if (ends[r] < ends[row]) row = r;
        }
        box.row = row;
        // The extra pixel keeps touching boxes apart. E.g. a box at 0 with width 20 ends row 0 at
        // 21; a box at 10 goes to row 1, and one at 25 back to row 0.
        ends[row] = box.x + box.width + 1;
        laneList_[box.lane].rows = std::max(laneList_[box.lane].rows, row + 1);
    }
    // Two sections of one lane may cross the section gap only by a box's minimum width:
    // the order by left edge holds, but the sort keeps it whatever rounding did.
    std::stable_sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
    // reach_[i] is the rightmost edge among boxes 0..i, so it never decreases and SceneAt can
    // binary-search it. boxOf_ is refilled after the sort, mapping each scheduled scene to its
    // box's new index.
    reach_.resize(boxes_.size());
    std::int64_t reach = std::numeric_limits<std::int64_t>::min();
    boxOf_.assign(boxOf_.size(), -1);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        reach = std::max(reach, boxes_[i].x + boxes_[i].width);
        reach_[i] = reach;
        boxOf_[boxes_[i].scene] = static_cast<int>(i);
    }
    int top = 0;
    // Lanes stack downward, each with kLanePadding above and below its rows.
    for (Lane& lane : laneList_) {
        lane.top = top;
        top += lane.rows * RowHeight() + 2 * kLanePadding;
    }
    lanesHeight_ = top;
    UpdateScrollBars();
    viewport()->update();
}

void TimelineView::UpdateScrollBars()
{
    // The header column and the axis row are not scrolled, so only the space left of them is
    // paged; the ranges are the content size beyond that space, never negative.
    const int width = std::max(viewport()->width() - HeaderWidth(), 0);
    const int height = std::max(viewport()->height() - kAxisHeight, 0);
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setRange(0, static_cast<int>(std::max<std::int64_t>(contentWidth_ - width, 0)));
    verticalScrollBar()->setPageStep(height);
    verticalScrollBar()->setRange(0, std::max(lanesHeight_ - height, 0));
}

void TimelineView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes HeaderWidth, Room and, while fitted, the scale, so the boxes are placed
    // again.
    PlaceBoxes();
}

void TimelineView::scrollContentsBy(int, int)
{
    // Nothing is moved: the rectangles are worked out from the scroll values when asked for, so a
    // repaint is enough.
    viewport()->update();
}

int TimelineView::LaneTop(int lane) const
{
    // In viewport coordinates: below the axis, shifted by the vertical scroll.
    return kAxisHeight + laneList_[lane].top - verticalScrollBar()->value();
}

QRect TimelineView::BoxRectOf(const Box& box) const
{
    const std::int64_t left = HeaderWidth() + box.x - horizontalScrollBar()->value();
    const int top = LaneTop(box.lane) + kLanePadding + box.row * RowHeight() + 2;
    // At high zoom the 64-bit x can exceed int; clamping to ±2^30 keeps the QRect valid while its
    // visible part stays correct.
    const auto clamp = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 30), 1 << 30)); };
    return QRect(clamp(left), top, clamp(box.width), RowHeight() - 4);
}

QRect TimelineView::BoxRect(int scene) const
{
    // An index out of range or without a box gives a null rectangle, which EnsureVisible takes as
    // nothing to scroll to.
    if (scene < 0 || scene >= static_cast<int>(boxOf_.size()) || boxOf_[scene] < 0) return {};
    return BoxRectOf(boxes_[boxOf_[scene]]);
}

QStringList TimelineView::LaneNames() const
{
    QStringList names;
    for (const Lane& lane : laneList_) names.append(lane.name);
    return names;
}

int TimelineView::LaneOf(int scene) const
{
    if (scene < 0 || scene >= static_cast<int>(boxOf_.size()) || boxOf_[scene] < 0) return -1;
    return boxes_[boxOf_[scene]].lane;
}

QList<QRect> TimelineView::BreakRects() const
{
    QList<QRect> rects;
    for (const Section& section : sections_)
        if (section.broken) {
            // A 13-pixel strip centred on the middle of the gap before each broken section, used
            // for its tooltip.
            const std::int64_t x = HeaderWidth() + section.x - kBreakGap / 2 - horizontalScrollBar()->value();
            rects.append(QRect(static_cast<int>(std::clamp<std::int64_t>(x, -(1 << 30), 1 << 30)) - 6, 0, 13,
                               viewport()->height()));
        }
    return rects;
}

QString TimelineView::BreakText(int index) const
{
    int found = -1;
    for (std::size_t s = 1; s < sections_.size(); ++s) {
        // `index` counts broken sections only, in the same order as BreakRects, so a strip's index
        // finds its text.
        if (!sections_[s].broken || ++found != index) continue;
        // From the last day before the jump to the first after it.
        const Section& before = sections_[s - 1];
        // The last minute of the section before, never before its begin, floored to a day;
        // FloorDiv keeps negative minutes on the earlier day. E.g. end 2880 gives minute 2879, day
        // 1.
        const StoryMoment from{before.calendar, FloorDiv(std::max(before.end - 1, before.begin), kMinutesPerDay), {}};
        const StoryMoment to{sections_[s].calendar, FloorDiv(sections_[s].begin, kMinutesPerDay), {}};
        return tr("The axis leaves out the time from %1 to %2").arg(ToQString(ShortStoryMomentText(from)), ToQString(ShortStoryMomentText(to)));
    }
    return {};
}

int TimelineView::SceneAt(QPoint point) const
{
    if (point.x() < HeaderWidth() || point.y() < kAxisHeight || boxes_.empty()) return -1;
    // reach_ only grows, so every box before `from` ends left of x; boxes are sorted by left edge,
    // so none from `to` on starts by x.
    const std::int64_t x = point.x() - HeaderWidth() + horizontalScrollBar()->value();
    // The boxes that can hold x: those whose reach gets to it, up to the last that starts by it.
    const auto from = std::lower_bound(reach_.begin(), reach_.end(), x) - reach_.begin();
    const auto to = std::upper_bound(boxes_.begin(), boxes_.end(), x,
                                     [](std::int64_t value, const Box& box) { return value < box.x; }) -
                    boxes_.begin();
    // The last drawn is on top.
    for (auto i = to - 1; i >= from; --i)
        if (BoxRectOf(boxes_[i]).contains(point)) return boxes_[i].scene;
    return -1;
}

void TimelineView::ZoomAround(double factor, int viewportX)
{
    if (boxes_.empty()) return;
    // The moment under viewportX stays under it.
    const int offset = std::clamp(viewportX - HeaderWidth(), 0, std::max(viewport()->width() - HeaderWidth(), 0));
    const std::int64_t at = horizontalScrollBar()->value() + offset;
    std::size_t section = 0;
    while (section + 1 < sections_.size() && sections_[section + 1].x <= at) ++section;
    const double minute =
        static_cast<double>(sections_[section].begin) + static_cast<double>(at - sections_[section].x) / scale_;
    // Zooming leaves fit mode; PlaceBoxes may clamp the new scale, and the scroll value is worked
    // out again from the new section x, so the minute stays put even then.
    fitted_ = false;
    scale_ *= factor;
    PlaceBoxes();
    const double x = static_cast<double>(sections_[section].x) +
                     (minute - static_cast<double>(sections_[section].begin)) * scale_;
    horizontalScrollBar()->setValue(static_cast<int>(std::clamp<long long>(std::llround(x) - offset, 0, std::numeric_limits<int>::max())));
}

void TimelineView::ZoomIn()
{
    // BoxRect is in viewport coordinates, the same as a wheel event's x.
    ZoomAround(kZoomStep, selected_ >= 0 ? BoxRect(selected_).center().x() : viewport()->width() / 2);
}

void TimelineView::ZoomOut()
{
    ZoomAround(1 / kZoomStep, selected_ >= 0 ? BoxRect(selected_).center().x() : viewport()->width() / 2);
}

void TimelineView::Fit()
{
    fitted_ = true;
    // The fitted width needs no scroll, so the view goes back to the start.
    PlaceBoxes();
    horizontalScrollBar()->setValue(0);
}

void TimelineView::Select(int scene)
{
    // No content or an index out of range means no selection.
    if (!content_ || scene < 0 || scene >= static_cast<int>(content_->timeline.scheduled.size())) scene = -1;
    // An unchanged selection emits nothing.
    if (scene == selected_) return;
    selected_ = scene;
    if (scene >= 0) {
        EnsureVisible(scene);
        setAccessibleDescription(TimelineLabel(*content_, scene));
    }
    viewport()->update();
    Q_EMIT selectionChanged(scene);
}

void TimelineView::EnsureVisible(int scene)
{
    const QRect box = BoxRect(scene);
    if (box.isNull()) return;
    const int width = viewport()->width() - HeaderWidth();
    // Scrolls only when the box starts within 8 pixels of the header or within 40 of the right
    // edge, bringing it a third of the way in; the vertical check does the same with the axis.
    if (box.left() < HeaderWidth() + 8 || box.left() > HeaderWidth() + width - 40)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + box.left() - HeaderWidth() - width / 3);
    const int height = viewport()->height() - kAxisHeight;
    if (box.top() < kAxisHeight || box.bottom() > kAxisHeight + height)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + box.top() - kAxisHeight - height / 3);
}

void TimelineView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y();
    // Only the direction of the wheel turn counts, one step per event, and the zoom centres on the
    // pointer.
    if (steps != 0) ZoomAround(steps > 0 ? kZoomStep : 1 / kZoomStep, static_cast<int>(event->position().x()));
    event->accept();
}

void TimelineView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int scene = SceneAt(event->position().toPoint());
    // A click on empty space keeps the current selection.
    if (scene < 0) return;
    Select(scene);
    Q_EMIT sceneChosen(scene);
}

void TimelineView::keyPressEvent(QKeyEvent* event)
{
    const int count = content_ ? static_cast<int>(content_->timeline.scheduled.size()) : 0;
    // Ctrl and Alt combinations pass on to the scroll area, as does every key with no scenes.
    if (count == 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    // With nothing selected, Left and Right both pick the first scene; both stop at the ends.
    case Qt::Key_Left: Select(selected_ < 0 ? 0 : std::max(selected_ - 1, 0)); break;
    case Qt::Key_Right: Select(selected_ < 0 ? 0 : std::min(selected_ + 1, count - 1)); break;
    case Qt::Key_Home: Select(0); break;
    case Qt::Key_End: Select(count - 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (selected_ >= 0) Q_EMIT sceneChosen(selected_);
        break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

bool TimelineView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int scene = SceneAt(help->pos());
        // Break strips are tried only where no scene box is and right of the header.
        const QList<QRect> breaks = scene < 0 && help->pos().x() >= HeaderWidth() ? BreakRects() : QList<QRect>();
        for (int i = 0; i < breaks.size(); ++i)
            if (breaks[i].contains(help->pos())) {
                QToolTip::showText(help->globalPos(), BreakText(i), viewport(), breaks[i]);
                return true;
            }
        if (scene < 0) {
            QToolTip::hideText();
            // Ignored with nothing under the pointer, so no tooltip stays up.
            event->ignore();
            return true;
        }
        // A tooltip function set on the view replaces the plain label.
        QToolTip::showText(help->globalPos(), toolTipOf_ ? toolTipOf_(scene) : TimelineLabel(*content_, scene),
                           viewport(), BoxRect(scene));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace qn
