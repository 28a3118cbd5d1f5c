#pragma once

#include "words/writing_goals.h"

#include <QDate>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qn {

// The values of a value axis from 0: round steps (1, 2, 2.5 or 5 times a power of ten),
// 3 to 5 values, the last at or above `maximum`. {0, 1} for a maximum of 0 or less.
std::vector<std::int64_t> AxisTicks(std::int64_t maximum);

// The work's total words on each of the last 30 days, as bars. A day without a count
// recorded is a gap rather than a guess: the history only knows the days the work was
// counted. The work goal, when set, is a line across with its value.
class DailyTotalsChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDays = 30;

    explicit DailyTotalsChart(QWidget* parent = nullptr);

    // Shows the days of `goals` from 29 days before `todayIso` to that day.
    void SetDays(const WritingGoals& goals, const std::string& todayIso);
    // Shows no days, only `why` there are none.
    void ShowNoDays(const QString& why);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Describe();

    QDate firstDay_;
    // One entry per day from firstDay_, none where nothing was recorded.
    std::vector<std::optional<std::int64_t>> totals_;
    std::optional<std::int64_t> workGoal_;
    bool hasHistory_ = false;
    QString noDaysText_;  // what an empty chart says
};

}  // namespace qn
