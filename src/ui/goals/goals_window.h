#pragma once

#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"
#include "words/writing_goals.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QSpinBox;

namespace qn {

class DailyTotalsChart;

// "Goals": the open work's word goal and daily goal, its total now and today, and a chart
// of its total on each of the last 30 days. Shown modeless for the work that was open when
// it was shown. The goals live in the work's goals file, beside the work file's data; a
// damaged goals file is shown and kept until the person chooses to start over.
class GoalsWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    GoalsWindow(AppServices& services, QWidget* parent);

public Q_SLOTS:
    // Reads the open work's goals file and shows the window.
    void ShowGoals();
    // The work's total now; none while it is being counted.
    void SetWorkTotal(std::optional<std::int64_t> total);
    // Another work, or none, is open now: the window closes, so it never writes that
    // work's goals with this one's.
    void WorkReplaced();
    // The open work changed; one that got its file name meanwhile can have goals now.
    void WorkChanged();

Q_SIGNALS:
    // The goals file was written with new goals.
    void goalsChanged();

private:
    // The fields, chart and buttons, made when the window is first filled: most runs never
    // open it.
    void BuildControls() override;
    // Reads the goals of the open work into the window.
    void Load();
    // Why the goals cannot be changed now, or nothing: empty shows the fields.
    void ShowProblem(const QString& problem, bool damaged = false);
    void ShowTotals();
    void onSaveClicked();
    void onStartOverClicked();

    AppServices& services_;
    std::uint64_t filledGeneration_ = 0;
    bool keepsGoals_ = false;  // the work has a goals file to keep
    WritingGoals goals_;
    bool editable_ = false;
    std::optional<std::int64_t> total_;

    QLabel* problemLabel_ = nullptr;
    QSpinBox* workGoalEdit_;
    QSpinBox* dailyGoalEdit_;
    QLabel* totalLabel_ = nullptr;
    QLabel* todayLabel_;
    DailyTotalsChart* chart_;
    QPushButton* startOverButton_;
    QPushButton* saveButton_;
};

}  // namespace qn
