#include "ui/goals/daily_totals_chart.h"

#include "platform/qt_text.h"
#include "ui/common/object_names.h"
#include "ui/common/readable_colours.h"
#include "ui/common/word_counts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace qn {

namespace {

// Far beyond any work's length; keeps the axis arithmetic inside 64 bits.
constexpr std::int64_t kLargestAxis = 1'000'000'000'000'000;

const char* const kNoCounts = QT_TRANSLATE_NOOP("qn::DailyTotalsChart", "No counts recorded yet.");

QString Number(std::int64_t value)
{
    return WordsNumber(value);
}

// "13 Dec", with the month as the desktop's language names it.
QString DayLabel(const QDate& day)
{
    return QLocale().toString(day, QStringLiteral("d MMM"));
}

}  // namespace

std::vector<std::int64_t> AxisTicks(std::int64_t maximum)
{
    // At least 0 … 4, so that even an empty chart has an axis of 3 or more values.
    maximum = std::clamp<std::int64_t>(maximum, 4, kLargestAxis);
    // The round steps in ascending order: 1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, …
    // Each is at most 2.5 times the one before, so the first that needs at most 4
    // intervals needs at least 2.
    std::int64_t step = 0;
    for (std::int64_t magnitude = 1; step == 0; magnitude *= 10) {
        // 2.5 is no whole number below 10.
        for (const std::int64_t candidate : {magnitude, 2 * magnitude, magnitude >= 10 ? 5 * magnitude / 2 : 0, 5 * magnitude}) {
            if (candidate != 0 && (maximum + candidate - 1) / candidate <= 4) {
                step = candidate;
                break;
            }
        }
    }
    std::vector<std::int64_t> ticks;
    for (std::int64_t value = 0;; value += step) {
        ticks.push_back(value);
        if (value >= maximum) break;
    }
    return ticks;
}

DailyTotalsChart::DailyTotalsChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(object_names::own::daily_totals_chart::kChart);
    setAccessibleName(tr("Daily totals"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    noDaysText_ = tr(kNoCounts);
    Describe();
}

QSize DailyTotalsChart::sizeHint() const
{
    return {520, 240};
}

QSize DailyTotalsChart::minimumSizeHint() const
{
    return {420, 200};
}

void DailyTotalsChart::SetDays(const WritingGoals& goals, const std::string& todayIso)
{
    const QDate today = QDate::fromString(ToQString(todayIso), Qt::ISODate);
    firstDay_ = today.addDays(-(kDays - 1));
    totals_.assign(kDays, std::nullopt);
    workGoal_ = goals.workGoal;
    hasHistory_ = !goals.days.empty();
    noDaysText_ = tr(kNoCounts);
    if (today.isValid()) {
        for (int i = 0; i < kDays; ++i) {
            const auto day = goals.days.find(ToStdString(firstDay_.addDays(i).toString(Qt::ISODate)));
            if (day != goals.days.end()) totals_[i] = day->second.last;
        }
    }
    Describe();
    update();
}

void DailyTotalsChart::ShowNoDays(const QString& why)
{
    totals_.assign(kDays, std::nullopt);
    workGoal_.reset();
    hasHistory_ = false;
    noDaysText_ = why;
    Describe();
    update();
}

// What the chart shows, for a screen reader.
void DailyTotalsChart::Describe()
{
    std::optional<int> first;
    std::optional<int> last;
    int counted = 0;
    for (int i = 0; i < static_cast<int>(totals_.size()); ++i) {
        if (!totals_[i]) continue;
        ++counted;
        if (!first) first = i;
        last = i;
    }
    QString text;
    if (!hasHistory_) {
        text = tr("Work total per day for the last 30 days: none. %1").arg(noDaysText_);
    } else if (!first) {
        text = tr("Work total per day for the last 30 days: none on these days.");
    } else if (*last == *first) {
        text = tr("Work total per day for the last 30 days: %1 of %2 days counted, %3 words on %4.")
                   .arg(QString::number(counted), QString::number(kDays), Number(*totals_[*first]),
                        DayLabel(firstDay_.addDays(*first)));
    } else {
        text =
            tr("Work total per day for the last 30 days: %1 of %2 days counted, %3 words on %4 to %5 words on %6.")
                .arg(QString::number(counted), QString::number(kDays), Number(*totals_[*first]),
                     DayLabel(firstDay_.addDays(*first)), Number(*totals_[*last]), DayLabel(firstDay_.addDays(*last)));
    }
    if (workGoal_) text += tr(" Work goal: %1 words.").arg(Number(*workGoal_));
    setAccessibleDescription(text);
}

void DailyTotalsChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPalette& colours = palette();
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), colours.color(QPalette::Base));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawRect(frame);

    if (!hasHistory_) {
        painter.setPen(colours.color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, noDaysText_);
        return;
    }

    std::int64_t highest = workGoal_.value_or(0);
    for (const std::optional<std::int64_t>& total : totals_) highest = std::max(highest, total.value_or(0));
    const std::vector<std::int64_t> ticks = AxisTicks(highest);
    const double top = static_cast<double>(ticks.back());

    const QFontMetrics metrics = fontMetrics();
    const int textHeight = metrics.height();
    const int axisWidth = metrics.horizontalAdvance(Number(ticks.back())) + 10;
    const QRect plot(frame.left() + 6 + axisWidth, frame.top() + textHeight,
                     frame.width() - axisWidth - 16, frame.height() - 2 * textHeight - 10);
    const auto yOf = [&](std::int64_t value) {
        return plot.bottom() - static_cast<int>(static_cast<double>(value) / top * plot.height());
    };

    // The value axis: a light line and a label per tick.
    const QColor textColour = colours.color(QPalette::Text);
    for (const std::int64_t tick : ticks) {
        const int y = yOf(tick);
        painter.setPen(QPen(colours.color(QPalette::Midlight), 1, tick == 0 ? Qt::SolidLine : Qt::DotLine));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(textColour);
        painter.drawText(QRect(frame.left() + 4, y - textHeight / 2, axisWidth, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, Number(tick));
    }

    // The bars, one slot a day, today at the right; a label every week back from today.
    const double slot = static_cast<double>(plot.width()) / kDays;
    const int barWidth = std::max(2, static_cast<int>(slot * 0.7));
    for (int i = 0; i < kDays; ++i) {
        const int centre = plot.left() + static_cast<int>(slot * (i + 0.5));
        if (totals_[i]) {
            const int y = yOf(*totals_[i]);
            painter.fillRect(QRect(centre - barWidth / 2, y, barWidth, plot.bottom() - y + 1),
                             colours.color(QPalette::Highlight));
        }
        if ((kDays - 1 - i) % 7 == 0) {
            painter.setPen(textColour);
            painter.drawLine(centre, plot.bottom() + 1, centre, plot.bottom() + 4);
            // Centred under its day, moved in where it would leave the frame.
            const QString label = DayLabel(firstDay_.addDays(i));
            const int labelWidth = metrics.horizontalAdvance(label) + 4;
            const int left = std::clamp(centre - labelWidth / 2, frame.left() + 2, frame.right() - 2 - labelWidth);
            painter.drawText(QRect(left, plot.bottom() + 5, labelWidth, textHeight), Qt::AlignCenter, label);
        }
    }

    if (workGoal_) {
        const int y = yOf(*workGoal_);
        // The theme's link colour stands out from the bars; where it hardly differs from
        // the background (a dark theme that kept a dark link colour), the text colour.
        QColor goalColour = colours.color(QPalette::Link);
        // 3 : 1 is the least for a line and large text.
        if (ContrastRatio(goalColour, colours.color(QPalette::Base)) < 3.0) goalColour = textColour;
        painter.setPen(QPen(goalColour, 2, Qt::DashLine));
        painter.drawLine(plot.left(), y, plot.right(), y);
        const QString label = tr("Goal %1").arg(Number(*workGoal_));
        // Above the line, or below it where the line runs along the top.
        const int labelTop = y - textHeight - 2 > frame.top() + 2 ? y - textHeight - 2 : y + 3;
        const QRect labelBox(plot.right() - metrics.horizontalAdvance(label) - 8, labelTop,
                             metrics.horizontalAdvance(label) + 6, textHeight);
        painter.fillRect(labelBox, colours.color(QPalette::Base));
        painter.setPen(goalColour);
        painter.drawText(labelBox, Qt::AlignCenter, label);
    }
}

}  // namespace qn
