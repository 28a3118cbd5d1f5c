#include "ui/timeline/timeline_view.h"

#include "ui/timeline/timeline_content.h"
#include "ui/timeline/timeline_view_layout.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qn {

using namespace timeline_view_layout;

namespace {

constexpr int kBadgeWidth = 14;
constexpr int kLabelledWidth = 24;  // narrower boxes carry no text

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

    painter.setClipRect(area);
    PaintLaneBands(painter, area);
    PaintAxis(painter, area, left);
    PaintMarked(painter, PaintRuns(painter, left, right));
    painter.setClipping(false);
    PaintLaneHeaders(painter);
}

// Lanes in alternating shades, with the axis's lines through them.
void TimelineView::PaintLaneBands(QPainter& painter, const QRect& area) const
{
    const QPalette& colors = palette();
    const int height = viewport()->height();
    for (std::size_t lane = 0; lane < laneList_.size(); ++lane) {
        const int top = LaneTop(static_cast<int>(lane));
        const int laneHeight = laneList_[lane].rows * RowHeight() + 2 * kLanePadding;
        if (top > height || top + laneHeight < kAxisHeight) continue;
        painter.fillRect(QRect(HeaderWidth(), top, area.width(), laneHeight),
                         colors.color(lane % 2 == 0 ? QPalette::Base : QPalette::AlternateBase));
    }
}

// Only the boxes in view: those that reach past the left edge, up to the last one
// starting before the right edge. Boxes that overlap in a row (a stretch too dense to
// tell them apart at this zoom) are painted as one run in the fill of its most
// important scene, so a dense stretch costs no more than its width in pixels; a scene
// in a conflict or a flashback, and the chosen one, are left for PaintMarked: the boxes
// returned, left to right.
std::vector<const TimelineView::Box*> TimelineView::PaintRuns(QPainter& painter, std::int64_t left,
                                                              std::int64_t right)
{
    const int height = viewport()->height();
    const auto from = std::lower_bound(reach_.begin(), reach_.end(), left) - reach_.begin();
    const auto to = std::upper_bound(boxes_.begin(), boxes_.end(), right,
                                     [](std::int64_t value, const Box& box) { return value < box.x; }) -
                    boxes_.begin();
    const std::vector<TimelineScene>& scheduled = content_->timeline.scheduled;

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
            PaintBox(painter, *run.first, run.rect);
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
        if (rect.bottom() < kAxisHeight || rect.top() > height) continue;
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
    return marked;
}

// The boxes of scenes in a conflict or a flashback, over the runs, each unless one so
// marked already covers its place; the chosen one last, on top.
void TimelineView::PaintMarked(QPainter& painter, const std::vector<const Box*>& marked)
{
    std::vector<int> markedTo(laneList_.size() * kMostRows, std::numeric_limits<int>::min());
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
        PaintBox(painter, *box, rect);
    }
    if (chosen != nullptr) PaintBox(painter, *chosen, BoxRectOf(*chosen));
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

}  // namespace qn
