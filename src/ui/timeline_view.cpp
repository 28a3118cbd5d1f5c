#include "ui/timeline_view.h"

#include "platform/qt_text.h"
#include "ui/timeline_content.h"

#include <QDate>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace qn {

namespace {

constexpr std::int64_t kMinutesPerDay = 24 * 60;
constexpr int kMostHeaderWidth = 150;  // the lanes' names, left
constexpr int kLeastHeaderWidth = 90;
constexpr int kAxisHeight = 44;     // the time axis, top
constexpr int kMargin = 12;         // before the first and after the last scene
constexpr int kSectionGap = 48;     // between the dates and the day numbers
constexpr int kBreakGap = 24;       // where the time jumps
constexpr int kMinBoxWidth = 6;     // an instant, or a scene too short to see
constexpr int kMostRows = 3;        // rows of a lane for scenes at the same time
constexpr int kLanePadding = 4;
constexpr int kBadgeWidth = 14;
constexpr int kLabelledWidth = 24;  // narrower boxes carry no text
constexpr double kMostPixelsPerMinute = 8.0;
constexpr double kMostContentWidth = 1 << 30;  // what a scroll bar's int range can carry
constexpr double kZoomStep = 1.5;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Fills that tell the three importances apart, with black or white text as each needs.
QColor FillOf(std::uint16_t importance)
{
    switch (importance) {
    case 0: return QColor(0x2f, 0x6d, 0xb5);  // plot: blue
    case 1: return QColor(0xe8, 0xa3, 0x3d);  // subplot: amber
    default: return QColor(0x9b, 0xbf, 0x85); // other: sage
    }
}

QColor TextOn(const QColor& fill)
{
    const double lightness = 0.299 * fill.red() + 0.587 * fill.green() + 0.114 * fill.blue();
    return lightness > 150 ? Qt::black : Qt::white;
}

const QColor kConflictColor(0xd4, 0x00, 0x00);
const QColor kFlashbackColor(0x5c, 0x35, 0x66);

QDate DateOfDay(std::int64_t day)
{
    return QDate(1970, 1, 1).addDays(day);
}

QString TimeOfDay(std::int64_t minute)
{
    const std::int64_t inDay = minute - FloorDiv(minute, kMinutesPerDay) * kMinutesPerDay;
    return QString("%1:%2").arg(inDay / 60, 2, 10, QChar('0')).arg(inDay % 60, 2, 10, QChar('0'));
}

}  // namespace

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

TimelineView::TimelineView(QWidget* parent) : QAbstractScrollArea(parent)
{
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
    SetContent(nullptr, true);
}

void TimelineView::SetLanes(Lanes lanes)
{
    if (lanes == lanes_) return;
    lanes_ = lanes;
    LayOut();
    if (selected_ >= 0) EnsureVisible(selected_);
}

// A quarter of a narrow view, so that its time axis keeps the room.
int TimelineView::HeaderWidth() const
{
    return std::clamp(viewport()->width() / 4, kLeastHeaderWidth, kMostHeaderWidth);
}

int TimelineView::RowHeight() const
{
    return fontMetrics().height() + 10;
}

void TimelineView::LayOut()
{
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
        const std::vector<std::size_t>& breaks = content_->timeline.breaks;
        auto nextBreak = breaks.begin();
        for (std::size_t i = 0; i < scheduled.size(); ++i) {
            const TimelineScene& scene = scheduled[i];
            const StorySpan span = SpanOf(scene.timed);
            const bool broken = nextBreak != breaks.end() && *nextBreak == i;
            if (broken) ++nextBreak;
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
    std::int64_t minutes = 1;
    for (const Section& section : sections_) minutes += section.end - section.begin;
    return std::min(kMostPixelsPerMinute, kMostContentWidth / static_cast<double>(minutes));
}

int TimelineView::GapBefore(const Section& section)
{
    return section.broken ? kBreakGap : kSectionGap;
}

// The width the sections share: the view's but for the lanes' names, the margins and the gaps.
int TimelineView::Room() const
{
    int gaps = 0;
    for (std::size_t s = 1; s < sections_.size(); ++s) gaps += GapBefore(sections_[s]);
    return std::max(viewport()->width() - HeaderWidth() - 2 * kMargin - gaps - kMinBoxWidth, 40);
}

// Wide enough for a date or a day number, as long as the short sections take no more than a quarter of
// the room together.
int TimelineView::LeastSectionWidth() const
{
    if (sections_.size() < 2) return 0;
    const QFontMetrics metrics = fontMetrics();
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
    if (longer <= 0) return std::min(1.0, MostScale());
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
    if (fitted_) scale_ = FitScale();
    scale_ = std::clamp(scale_, std::min(FitScale(), MostScale()), MostScale());
    const int least = LeastSectionWidth();
    std::int64_t x = kMargin;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        if (s > 0) x += GapBefore(sections_[s]);
        sections_[s].x = x;
        const double length = static_cast<double>(sections_[s].end - sections_[s].begin) * scale_;
        x += std::max<std::int64_t>(std::llround(length), least);
    }
    contentWidth_ = sections_.empty() ? 0 : x + kMinBoxWidth + kMargin;

    std::vector<std::int64_t> rowEnds(laneList_.size() * kMostRows, std::numeric_limits<std::int64_t>::min());
    for (Lane& lane : laneList_) lane.rows = 1;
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
        ends[row] = box.x + box.width + 1;
        laneList_[box.lane].rows = std::max(laneList_[box.lane].rows, row + 1);
    }
    // Two sections of one lane may cross the section gap only by a box's minimum width:
    // the order by left edge holds, but the sort keeps it whatever rounding did.
    std::stable_sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.x < b.x; });
    reach_.resize(boxes_.size());
    std::int64_t reach = std::numeric_limits<std::int64_t>::min();
    boxOf_.assign(boxOf_.size(), -1);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        reach = std::max(reach, boxes_[i].x + boxes_[i].width);
        reach_[i] = reach;
        boxOf_[boxes_[i].scene] = static_cast<int>(i);
    }
    int top = 0;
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
    PlaceBoxes();
}

void TimelineView::scrollContentsBy(int, int)
{
    viewport()->update();
}

int TimelineView::LaneTop(int lane) const
{
    return kAxisHeight + laneList_[lane].top - verticalScrollBar()->value();
}

QRect TimelineView::BoxRectOf(const Box& box) const
{
    const std::int64_t left = HeaderWidth() + box.x - horizontalScrollBar()->value();
    const int top = LaneTop(box.lane) + kLanePadding + box.row * RowHeight() + 2;
    const auto clamp = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 30), 1 << 30)); };
    return QRect(clamp(left), top, clamp(box.width), RowHeight() - 4);
}

QRect TimelineView::BoxRect(int scene) const
{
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
        if (!sections_[s].broken || ++found != index) continue;
        // From the last day before the jump to the first after it.
        const Section& before = sections_[s - 1];
        const StoryMoment from{before.calendar, FloorDiv(std::max(before.end - 1, before.begin), kMinutesPerDay), {}};
        const StoryMoment to{sections_[s].calendar, FloorDiv(sections_[s].begin, kMinutesPerDay), {}};
        return tr("The axis leaves out the time from %1 to %2").arg(ToQString(ShortStoryMomentText(from)), ToQString(ShortStoryMomentText(to)));
    }
    return {};
}

int TimelineView::SceneAt(QPoint point) const
{
    if (point.x() < HeaderWidth() || point.y() < kAxisHeight || boxes_.empty()) return -1;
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

void TimelineView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPalette& colors = palette();
    const QRect all = viewport()->rect();
    painter.fillRect(all, colors.color(QPalette::Base));
    paintedBoxes_ = 0;
    if (!content_ || boxes_.empty()) {
        painter.setPen(colors.color(QPalette::PlaceholderText));
        painter.drawText(all.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, EmptyText());
        return;
    }
    const QRect area(HeaderWidth(), kAxisHeight, all.width() - HeaderWidth(), all.height() - kAxisHeight);
    const std::int64_t left = horizontalScrollBar()->value();
    const std::int64_t right = left + area.width();

    // Lanes in alternating shades, with the axis's lines through them.
    painter.setClipRect(area);
    for (std::size_t lane = 0; lane < laneList_.size(); ++lane) {
        const int top = LaneTop(static_cast<int>(lane));
        const int height = laneList_[lane].rows * RowHeight() + 2 * kLanePadding;
        if (top > all.height() || top + height < kAxisHeight) continue;
        painter.fillRect(QRect(HeaderWidth(), top, area.width(), height),
                         colors.color(lane % 2 == 0 ? QPalette::Base : QPalette::AlternateBase));
    }
    PaintAxis(painter, area, left);

    // Only the boxes in view: those that reach past the left edge, up to the last one
    // starting before the right edge. Boxes that overlap in a row (a stretch too dense to
    // tell them apart at this zoom) are painted as one run in the fill of its most
    // important scene, so a dense stretch costs no more than its width in pixels; a scene
    // in a conflict or a flashback is painted on its own over it, unless one so marked
    // already covers its place, and so is the chosen one.
    const auto from = std::lower_bound(reach_.begin(), reach_.end(), left) - reach_.begin();
    const auto to = std::upper_bound(boxes_.begin(), boxes_.end(), right,
                                     [](std::int64_t value, const Box& box) { return value < box.x; }) -
                    boxes_.begin();
    const std::vector<TimelineScene>& scheduled = content_->timeline.scheduled;
    const auto drawBox = [&](const Box& box, const QRect& rect) { PaintBox(painter, box, rect); };

    // A run of overlapping boxes in one row: one box is drawn as itself.
    struct Run {
        const Box* first = nullptr;
        QRect rect;
        int count = 0;
        std::uint16_t importance = 0;
    };
    std::vector<Run> runs(laneList_.size() * kMostRows);
    const auto flush = [&](Run& run) {
        if (run.count == 1) {
            drawBox(*run.first, run.rect);
        } else if (run.count > 1) {
            ++paintedBoxes_;
            const QColor color = FillOf(run.importance);
            painter.fillRect(run.rect, color);
            painter.setPen(color.darker(150));
            painter.drawRect(run.rect.adjusted(0, 0, -1, -1));
        }
        run.count = 0;
    };
    std::vector<const Box*> marked;
    for (auto i = from; i < to; ++i) {
        const Box& box = boxes_[i];
        if (box.x + box.width < left) continue;
        const QRect rect = BoxRectOf(box);
        if (rect.bottom() < kAxisHeight || rect.top() > all.height()) continue;
        if (box.scene == selected_ || content_->conflicted[box.scene] || content_->flashbackAfter[box.scene] >= 0) {
            marked.push_back(&box);
            continue;
        }
        Run& run = runs[static_cast<std::size_t>(box.lane) * kMostRows + box.row];
        const std::uint16_t importance = scheduled[box.scene].importance;
        if (run.count > 0 && rect.left() <= run.rect.right()) {
            run.rect.setRight(std::max(run.rect.right(), rect.right()));
            run.importance = std::min(run.importance, importance);
            ++run.count;
            continue;
        }
        flush(run);
        run = {&box, rect, 1, importance};
    }
    for (Run& run : runs) flush(run);
    std::vector<int> markedTo(runs.size(), std::numeric_limits<int>::min());
    const Box* chosen = nullptr;
    for (const Box* box : marked) {
        if (box->scene == selected_) {
            chosen = box;
            continue;
        }
        const QRect rect = BoxRectOf(*box);
        int& reached = markedTo[static_cast<std::size_t>(box->lane) * kMostRows + box->row];
        if (rect.right() <= reached) continue;
        reached = rect.right();
        drawBox(*box, rect);
    }
    if (chosen != nullptr) drawBox(*chosen, BoxRectOf(*chosen));
    painter.setClipping(false);
    PaintLaneHeaders(painter);
}

// A scene's box at `rect`: its fill, its outline (red for a conflict), the chosen one's
// frame, and where there is room its badges and label.
void TimelineView::PaintBox(QPainter& painter, const Box& box, const QRect& rect)
{
    const QPalette& colors = palette();
    const QFontMetrics metrics = fontMetrics();
    const std::vector<TimelineScene>& scheduled = content_->timeline.scheduled;
    ++paintedBoxes_;
    const TimelineScene& scene = scheduled[box.scene];
    const bool conflict = content_->conflicted[box.scene];
    const bool flashback = content_->flashbackAfter[box.scene] >= 0;
    const bool chosen = box.scene == selected_;
    const QColor color = FillOf(scene.importance);
    painter.fillRect(rect, color);
    painter.setPen(QPen(conflict ? kConflictColor : color.darker(150), conflict ? 2 : 1));
    painter.drawRect(conflict ? rect.adjusted(1, 1, -1, -1) : rect.adjusted(0, 0, -1, -1));
    if (chosen) {
        painter.setPen(QPen(colors.color(QPalette::Highlight), 3));
        painter.drawRect(rect.adjusted(-2, -2, 1, 1));
    }
    if (rect.width() < kLabelledWidth) return;

    // Badges at the left end: "!" for a conflict, a back arrow for a flashback. The
    // left end of a box that begins before the view is the view's, so the label shows.
    QRect text = rect.adjusted(4, 0, -3, 0);
    text.setLeft(std::max(text.left(), HeaderWidth() + 4));
    if (text.width() < kLabelledWidth - 7) return;
    const auto badge = [&](const QColor& badgeColor) {
        const QRect place(text.left(), rect.top() + 3, kBadgeWidth, rect.height() - 6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(badgeColor);
        painter.drawRoundedRect(place, 3, 3);
        text.setLeft(place.right() + 4);
        return place;
    };
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (conflict && text.width() > kBadgeWidth) {
        const QRect place = badge(kConflictColor);
        painter.setPen(Qt::white);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(place, Qt::AlignCenter, "!");
        painter.setFont(font());
    }
    if (flashback && text.width() > kBadgeWidth) {
        const QPointF middle = QRectF(badge(kFlashbackColor)).center();
        QPainterPath arrow;
        arrow.moveTo(middle.x() - 4, middle.y());
        arrow.lineTo(middle.x() + 1, middle.y() - 4);
        arrow.lineTo(middle.x() + 1, middle.y() - 1.5);
        arrow.lineTo(middle.x() + 4, middle.y() - 1.5);
        arrow.lineTo(middle.x() + 4, middle.y() + 1.5);
        arrow.lineTo(middle.x() + 1, middle.y() + 1.5);
        arrow.lineTo(middle.x() + 1, middle.y() + 4);
        arrow.closeSubpath();
        painter.fillPath(arrow, Qt::white);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (text.width() > 8) {
        painter.setPen(TextOn(color));
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         metrics.elidedText(TimelineLabel(*content_, box.scene), Qt::ElideRight,
                                            text.width()));
    }
}

// The axis over the lanes: for each section in view its ticks (PaintTicks); a dashed line
// between the dates and the day numbers, and a break through the axis and the lanes where
// the time jumps.
void TimelineView::PaintAxis(QPainter& painter, const QRect& area, std::int64_t left) const
{
    const QPalette& colors = palette();
    const QRect axis(HeaderWidth(), 0, area.width(), kAxisHeight);
    painter.setClipping(false);
    painter.fillRect(axis, colors.color(QPalette::Window));
    painter.setPen(colors.color(QPalette::Mid));
    painter.drawLine(axis.bottomLeft(), axis.bottomRight());
    const std::int64_t right = left + area.width();
    // Where the line between sections s - 1 and s is, in the viewport.
    const auto between = [&](std::size_t s) {
        return static_cast<int>(HeaderWidth() + sections_[s].x - GapBefore(sections_[s]) / 2 - left);
    };
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        const std::int64_t sectionRight = s + 1 < sections_.size() ? sections_[s + 1].x : contentWidth_;
        if (sectionRight < left - kSectionGap || section.x - kSectionGap > right) continue;
        const int begins = s > 0 ? between(s) : axis.left();
        if (s > 0 && section.broken) {
            // A band through the lanes, and two strokes across the axis's line.
            painter.setClipRect(area.adjusted(0, -kAxisHeight, 0, 0));
            painter.fillRect(QRect(begins - 5, kAxisHeight, 10, area.bottom()), colors.color(QPalette::Window));
            painter.setPen(QPen(colors.color(QPalette::Mid), 1, Qt::DashLine));
            for (int side : {-5, 5}) painter.drawLine(begins + side, kAxisHeight, begins + side, area.bottom());
            painter.fillRect(QRect(begins - 4, kAxisHeight - 8, 9, 9), colors.color(QPalette::Window));
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(colors.color(QPalette::Text), 1.5));
            for (int side : {-3, 3}) painter.drawLine(QPointF(begins + side - 3, kAxisHeight + 2), QPointF(begins + side + 3, kAxisHeight - 8));
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setClipping(false);
        } else if (s > 0) {
            painter.setPen(QPen(colors.color(QPalette::Text), 1, Qt::DashLine));
            painter.drawLine(begins, 0, begins, area.bottom());
        }
        if (!section.broken) {
            painter.setPen(colors.color(QPalette::Text));
            QFont small = font();
            small.setPointSizeF(small.pointSizeF() * 0.85);
            painter.setFont(small);
            painter.drawText(QRect(std::max(static_cast<int>(HeaderWidth() + section.x - left), HeaderWidth() + 4), 2, 200, kAxisHeight / 2 - 2),
                             Qt::AlignLeft | Qt::AlignVCenter, section.calendar ? tr("Dates") : tr("Day numbers"));
            painter.setFont(font());
        }
        // A section's labels stay on its side of the lines between the sections.
        const int ends = s + 1 < sections_.size() ? between(s + 1) - (sections_[s + 1].broken ? 6 : 2) : axis.right();
        const int starts = s > 0 ? begins + (section.broken ? 6 : 2) : axis.left();
        PaintTicks(painter, area, QRect(QPoint(std::max(starts, axis.left()), 0), QPoint(std::min(ends, axis.right()), axis.bottom())),
                   section, left);
    }
}

// The ticks of a section's visible part, as far apart as a label needs: at whole hours,
// days, months or years, with the locale's dates or "Day N". Where the first label in view
// is further on, the date of what shows at the left end of `labelArea` is given there;
// a label is shown whole or not at all.
void TimelineView::PaintTicks(QPainter& painter, const QRect& area, const QRect& labelArea, const Section& section,
                              std::int64_t left) const
{
    const QPalette& colors = palette();
    const QFontMetrics metrics = fontMetrics();
    const double minimumSpacing =
        metrics.horizontalAdvance(QLocale().toString(QDate(2000, 12, 28), QLocale::ShortFormat)) + 24;
    const std::int64_t right = left + area.width();
    const std::int64_t first = std::max(section.begin,
        section.begin + static_cast<std::int64_t>(std::floor((left - section.x) / scale_)));
    const std::int64_t last = std::min(section.end,
        section.begin + static_cast<std::int64_t>(std::ceil((right - section.x) / scale_)));
    if (first > last || labelArea.width() <= 0) return;
    QString lead;
    const std::vector<std::pair<std::int64_t, QString>> ticks =
        AxisTicks(section, first, last, minimumSpacing / scale_, lead);
    const auto toX = [&](std::int64_t minute) {
        return static_cast<int>(HeaderWidth() + section.XOf(minute, scale_) - left);
    };
    const auto fits = [&](int x, const QString& label) {
        return x >= labelArea.left() && x + 3 + metrics.horizontalAdvance(label) <= labelArea.right();
    };
    std::size_t inView = 0;
    while (inView < ticks.size() && toX(ticks[inView].first) < labelArea.left()) ++inView;
    const int leadRight = labelArea.left() + metrics.horizontalAdvance(lead) + 12;
    bool labelled = false;
    const auto drawLead = [&](const QString& text) {
        painter.setClipRect(labelArea);
        painter.setPen(colors.color(QPalette::Text));
        painter.drawText(QRect(labelArea.left(), kAxisHeight / 2, labelArea.width(), kAxisHeight / 2 - 4),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        labelled = true;
    };
    if (inView == ticks.size() || toX(ticks[inView].first) >= leadRight) drawLead(lead);
    for (std::size_t t = 0; t < ticks.size(); ++t) {
        const std::int64_t minute = ticks[t].first;
        const int x = toX(minute);
        if (x < HeaderWidth() - 200 || x > labelArea.right() + 1) continue;
        painter.setPen(colors.color(QPalette::Mid));
        painter.setClipRect(area);
        if (minute >= section.begin && minute <= section.end) painter.drawLine(x, kAxisHeight, x, area.bottom());
        painter.setClipRect(labelArea);
        painter.setPen(colors.color(QPalette::Text));
        painter.drawLine(x, kAxisHeight - 6, x, kAxisHeight);
        if (fits(x, ticks[t].second)) {
            painter.drawText(QRect(x + 3, kAxisHeight / 2, static_cast<int>(minimumSpacing), kAxisHeight / 2 - 4),
                             Qt::AlignLeft | Qt::AlignVCenter, ticks[t].second);
            labelled = true;
        }
    }
    // A section too narrow for any label whole gives as much of its date as it can.
    if (!labelled) drawLead(metrics.elidedText(lead, Qt::ElideRight, labelArea.width()));
    painter.setClipping(false);
}

// The ticks from `first` to `last` of a section at least `minutesApart`, with their labels:
// steps in minutes below a day; in days, months or years above; the ones before `first`
// that label what follows them. `lead`: the label of the day, month or year of `first`.
std::vector<std::pair<std::int64_t, QString>> TimelineView::AxisTicks(const Section& section, std::int64_t first,
                                                                      std::int64_t last, double minutesApart,
                                                                      QString& lead) const
{
    static const std::int64_t kMinuteSteps[] = {15, 30, 60, 120, 180, 360, 720};
    static const std::int64_t kDaySteps[] = {1, 2, 7, 14};
    static const std::int64_t kMonthSteps[] = {1, 3, 6};
    static const std::int64_t kNumberSteps[] = {1, 2, 5};
    const QLocale locale;
    std::vector<std::pair<std::int64_t, QString>> ticks;
    const auto add = [&](std::int64_t minute, const QString& label) {
        if (minute >= first - kMinutesPerDay * 366 && minute <= last) ticks.emplace_back(minute, label);
    };
    const auto dayLabel = [&](std::int64_t day) {
        return section.calendar ? locale.toString(DateOfDay(day), QLocale::ShortFormat) : tr("Day %1").arg(day);
    };
    std::int64_t step = 0;
    for (std::int64_t candidate : kMinuteSteps)
        if (!step && candidate >= minutesApart) step = candidate;
    if (!step) {
        for (std::int64_t candidate : kDaySteps)
            if (!step && candidate * kMinutesPerDay >= minutesApart) step = candidate * kMinutesPerDay;
    }
    lead = dayLabel(FloorDiv(first, kMinutesPerDay));
    if (step) {
        const std::int64_t begin = FloorDiv(first, step) * step;
        for (std::int64_t minute = begin; minute <= last && ticks.size() < 400; minute += step)
            add(minute, minute % kMinutesPerDay == 0 || step >= kMinutesPerDay ? dayLabel(FloorDiv(minute, kMinutesPerDay))
                                                                               : TimeOfDay(minute));
    } else if (!section.calendar) {
        // Day numbers: every 10, 20, 50, 100… days.
        std::int64_t days = 0;
        for (std::int64_t scale = 10; !days; scale *= 10)
            for (std::int64_t candidate : kNumberSteps)
                if (!days && candidate * scale * kMinutesPerDay >= minutesApart) days = candidate * scale;
        const std::int64_t firstDay = FloorDiv(FloorDiv(first, kMinutesPerDay), days) * days;
        for (std::int64_t day = firstDay; day * kMinutesPerDay <= last && ticks.size() < 400; day += days)
            add(day * kMinutesPerDay, dayLabel(day));
    } else {
        // Dates: the first of every 1, 3 or 6 months, or of January every 1, 2, 5, 10… years.
        std::int64_t months = 0;
        for (std::int64_t candidate : kMonthSteps)
            if (!months && candidate * 30 * kMinutesPerDay >= minutesApart) months = candidate;
        for (std::int64_t scale = 1; !months; scale *= 10)
            for (std::int64_t candidate : kNumberSteps)
                if (!months && candidate * scale * 365 * kMinutesPerDay >= minutesApart) months = candidate * scale * 12;
        const QDate start = DateOfDay(FloorDiv(first, kMinutesPerDay));
        lead = months % 12 == 0 ? QString::number(start.year())
                                : locale.monthName(start.month(), QLocale::ShortFormat) + " " + QString::number(start.year());
        const std::int64_t index = static_cast<std::int64_t>(start.year()) * 12 + start.month() - 1;
        for (std::int64_t at = FloorDiv(index, months) * months; ticks.size() < 400; at += months) {
            const QDate date(static_cast<int>(FloorDiv(at, 12)), static_cast<int>(at - FloorDiv(at, 12) * 12) + 1, 1);
            if (!date.isValid()) continue;
            const std::int64_t minute = QDate(1970, 1, 1).daysTo(date) * kMinutesPerDay;
            if (minute > last) break;
            add(minute, months % 12 == 0 ? QString::number(date.year())
                                         : locale.monthName(date.month(), QLocale::ShortFormat) + " " +
                                               QString::number(date.year()));
        }
    }
    return ticks;
}

void TimelineView::PaintLaneHeaders(QPainter& painter) const
{
    const QPalette& colors = palette();
    const QRect all = viewport()->rect();
    painter.fillRect(QRect(0, 0, HeaderWidth(), all.height()), colors.color(QPalette::Window));
    painter.setPen(colors.color(QPalette::Mid));
    painter.drawLine(HeaderWidth() - 1, 0, HeaderWidth() - 1, all.height());
    painter.setClipRect(QRect(0, kAxisHeight, HeaderWidth(), all.height() - kAxisHeight));
    const QFontMetrics metrics = fontMetrics();
    for (std::size_t lane = 0; lane < laneList_.size(); ++lane) {
        const int top = LaneTop(static_cast<int>(lane));
        const int height = laneList_[lane].rows * RowHeight() + 2 * kLanePadding;
        if (top > all.height() || top + height < kAxisHeight) continue;
        painter.setPen(colors.color(QPalette::Mid));
        painter.drawLine(0, top + height - 1, HeaderWidth(), top + height - 1);
        painter.setPen(colors.color(QPalette::WindowText));
        painter.drawText(QRect(8, top, HeaderWidth() - 14, RowHeight() + 2 * kLanePadding),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(laneList_[lane].name, Qt::ElideRight, HeaderWidth() - 14));
    }
    painter.setClipping(false);
    painter.setPen(colors.color(QPalette::WindowText));
    painter.drawText(QRect(8, 0, HeaderWidth() - 14, kAxisHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     lanes_ == Lanes::kCharacters ? tr("Point of view") : tr("Location"));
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
    fitted_ = false;
    scale_ *= factor;
    PlaceBoxes();
    const double x = static_cast<double>(sections_[section].x) +
                     (minute - static_cast<double>(sections_[section].begin)) * scale_;
    horizontalScrollBar()->setValue(static_cast<int>(std::clamp<long long>(std::llround(x) - offset, 0, std::numeric_limits<int>::max())));
}

void TimelineView::ZoomIn()
{
    ZoomAround(kZoomStep, selected_ >= 0 ? BoxRect(selected_).center().x() : viewport()->width() / 2);
}

void TimelineView::ZoomOut()
{
    ZoomAround(1 / kZoomStep, selected_ >= 0 ? BoxRect(selected_).center().x() : viewport()->width() / 2);
}

void TimelineView::Fit()
{
    fitted_ = true;
    PlaceBoxes();
    horizontalScrollBar()->setValue(0);
}

void TimelineView::Select(int scene)
{
    if (!content_ || scene < 0 || scene >= static_cast<int>(content_->timeline.scheduled.size())) scene = -1;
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
    if (scene < 0) return;
    Select(scene);
    Q_EMIT sceneChosen(scene);
}

void TimelineView::keyPressEvent(QKeyEvent* event)
{
    const int count = content_ ? static_cast<int>(content_->timeline.scheduled.size()) : 0;
    if (count == 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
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
        const QList<QRect> breaks = scene < 0 && help->pos().x() >= HeaderWidth() ? BreakRects() : QList<QRect>();
        for (int i = 0; i < breaks.size(); ++i)
            if (breaks[i].contains(help->pos())) {
                QToolTip::showText(help->globalPos(), BreakText(i), viewport(), breaks[i]);
                return true;
            }
        if (scene < 0) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(help->globalPos(), toolTipOf_ ? toolTipOf_(scene) : TimelineLabel(*content_, scene),
                           viewport(), BoxRect(scene));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace qn
