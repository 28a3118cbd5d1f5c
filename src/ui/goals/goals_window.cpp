/*
 * Fills the Goals window from the open work's goals file, lets the person change the two goals,
 * and keeps the totals and the 30-day chart in step with the work's word count. Load reads the
 * file and sets the window's mode. editable_ is set when the file was read. keepsGoals_ is set
 * when the work has a file name, even when that file is damaged, and cleared when the work is
 * unsaved or the file cannot be read. ShowProblem and ShowTotals then paint the controls from
 * those flags. The session generation recorded in Load guards Save and closes the window once
 * another work is open. The controls are built on the first Load, through EnsureBuilt.
 */
#include "ui/goals/goals_window.h"

#include "model/work_session.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/goals/daily_totals_chart.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/object_names.h"
#include "ui/common/word_counts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qn {

namespace {

// Spin boxes hold an int, so goals are capped here; ShowGoal clamps a larger stored goal to this
// value before the cast to int.
constexpr int kLargestGoal = 100'000'000;

// Makes a goal box from 0 to kLargestGoal in steps of 100, with steps that speed up while an arrow
// is held.
QSpinBox* GoalEdit(const char* objectName, QWidget* parent)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(objectName);
    edit->setRange(0, kLargestGoal);
    edit->setSingleStep(100);
    edit->setAccelerated(true);
    // 0 is no goal, and says so.
    edit->setSpecialValueText(GoalsWindow::tr("none"));
    return edit;
}

// Shows a goal in its box; no goal becomes 0, which the box displays as "none", and a stored goal
// of 150,000,000 shows as 100,000,000.
void ShowGoal(QSpinBox* edit, std::optional<std::int64_t> goal)
{
    edit->setValue(static_cast<int>(std::min<std::int64_t>(goal.value_or(0), kLargestGoal)));
}

// Reads a goal back; 0, shown as "none", becomes no goal, so setting a box to 0 clears that goal.
std::optional<std::int64_t> Goal(const QSpinBox* edit)
{
    return edit->value() > 0 ? std::optional<std::int64_t>(edit->value()) : std::nullopt;
}

}  // namespace

// The window is modeless, so it can stay open beside the work while its totals update; the
// controls wait for BuildControls.
GoalsWindow::GoalsWindow(AppServices& services, QWidget* parent) : BuiltOnFirstUse(parent), services_(services)
{
    setObjectName(object_names::own::goals::kWindow);
    setWindowTitle(tr("Goals"));
    setModal(false);
}

// Reached from Load through EnsureBuilt; until then every control pointer is unset, which
// ShowTotals checks through totalLabel_.
void GoalsWindow::BuildControls()
{
    problemLabel_ = new QLabel(this);
    problemLabel_->setObjectName(object_names::own::goals::kProblemLabel);
    problemLabel_->setTextFormat(Qt::PlainText);
    problemLabel_->setWordWrap(true);
    problemLabel_->hide();

    workGoalEdit_ = GoalEdit(object_names::own::goals::kWorkGoalEdit, this);
    dailyGoalEdit_ = GoalEdit(object_names::own::goals::kDailyGoalEdit, this);
    totalLabel_ = new QLabel(this);
    totalLabel_->setObjectName(object_names::own::goals::kWorkTotalLabel);
    todayLabel_ = new QLabel(this);
    todayLabel_->setObjectName(object_names::own::goals::kTodayLabel);
    // The totals can be selected with the mouse but not edited.
    for (QLabel* label : {totalLabel_, todayLabel_}) label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* fields = new QFormLayout;
    auto* workGoalCaption = new QLabel(tr("&Work goal (words):"), this);
    workGoalCaption->setBuddy(workGoalEdit_);
    auto* dailyGoalCaption = new QLabel(tr("&Daily goal (words):"), this);
    dailyGoalCaption->setBuddy(dailyGoalEdit_);
    fields->addRow(workGoalCaption, workGoalEdit_);
    fields->addRow(dailyGoalCaption, dailyGoalEdit_);
    fields->addRow(tr("Words in the work:"), totalLabel_);
    fields->addRow(tr("Written today:"), todayLabel_);

    chart_ = new DailyTotalsChart(this);

    // The order of these entries sets the indexes read from buttons.buttons below: 0 is Start
    // over, 1 is Save and 2 is Close.
    const DialogButtonRow buttons = MakeDialogButtons(
        *this, services_.dialogs,
        {{object_names::own::goals::kStartOverButton, tr("S&tart over"), [this] { onStartOverClicked(); }},
         {object_names::own::goals::kSaveButton, tr("&Save"), [this] { onSaveClicked(); }, true},
         {object_names::own::goals::kCloseButton, tr("&Close"), [this] { reject(); }}});
    startOverButton_ = buttons.buttons[0];
    saveButton_ = buttons.buttons[1];
    // ShowProblem shows Start over only for a damaged goals file.
    startOverButton_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(problemLabel_);
    layout->addLayout(fields);
    layout->addWidget(chart_, 1);
    layout->addWidget(buttons.box);

    // Start over stays in the tab order while hidden; Qt passes over hidden widgets.
    setTabOrder(workGoalEdit_, dailyGoalEdit_);
    setTabOrder(dailyGoalEdit_, startOverButton_);
    setTabOrder(startOverButton_, saveButton_);
    setTabOrder(saveButton_, buttons.buttons[2]);
    // SetWorkTotal can call ShowTotals before this point and return early; here the labels are
    // filled once they exist, and Load repaints them right after through ShowProblem.
    ShowTotals();
}

// Reads the file again on every call, so history recorded while the window was hidden shows too;
// focus goes to the work goal only when it can be edited.
void GoalsWindow::ShowGoals()
{
    RunGuarded(services_.dialogs, [&] {
        Load();
        show();
        raise();
        activateWindow();
        if (editable_) workGoalEdit_->setFocus();
    });
}

// Kept even while the window is hidden or not yet built, so the next ShowTotals uses the latest
// total; no total shows as "counting…".
void GoalsWindow::SetWorkTotal(std::optional<std::int64_t> total)
{
    total_ = total;
    RunGuarded(services_.dialogs, [&] { ShowTotals(); });
}

// The window closes rather than reloading, because goals_ belongs to the work it was filled for.
void GoalsWindow::WorkReplaced()
{
    if (isVisible()) reject();
}

void GoalsWindow::WorkChanged()
{
    RunGuarded(services_.dialogs, [&] {
        if (!isVisible()) return;
        // A new generation means the session holds another work than the one Load read, so the
        // window closes as in WorkReplaced.
        if (services_.session.generation() != filledGeneration_) {
            reject();
            return;
        }
        // Saved under a name while this window said to save it first.
        if (!keepsGoals_ && services_.session.hasFileName()) Load();
    });
}

// Every flag is reset first, so any failure leaves the window read-only; each path ends in
// ShowProblem, which enables the controls from editable_ and repaints the goals and totals.
void GoalsWindow::Load()
{
    EnsureBuilt();
    const WorkSession& session = services_.session;
    // Save and WorkChanged compare against this to tell whether the session still holds the work
    // that was read.
    filledGeneration_ = session.generation();
    goals_ = {};
    keepsGoals_ = false;
    editable_ = false;
    // A goals file lives in the data folder, which a work gets with its file.
    if (!session.HasWork() || !session.hasFileName()) {
        ShowProblem(tr("Save the work first to set goals."));
        return;
    }
    try {
        // Set before the read, so a damaged file still counts as one to keep and Start over can
        // offer to replace it; only a FileError clears it again.
        keepsGoals_ = true;
        goals_ = ReadWritingGoals(session, services_.settings);
    } catch (const DamagedGoalsFile& damaged) {
        ShowProblem(ToQString(damaged.what()), true);
        return;
    } catch (const FileError& error) {
        keepsGoals_ = false;
        ShowProblem(ToQString(error.what()));
        return;
    }
    editable_ = true;
    ShowProblem({});
}

// An empty problem hides the label; after a failed Load, goals_ is empty, so both boxes show
// "none".
void GoalsWindow::ShowProblem(const QString& problem, bool damaged)
{
    problemLabel_->setText(problem);
    problemLabel_->setVisible(!problem.isEmpty());
    for (QWidget* control : std::initializer_list<QWidget*> {workGoalEdit_, dailyGoalEdit_, saveButton_})
        control->setEnabled(editable_);
    startOverButton_->setVisible(damaged);
    ShowGoal(workGoalEdit_, goals_.workGoal);
    ShowGoal(dailyGoalEdit_, goals_.dailyGoal);
    ShowTotals();
}

// Paints the total, today's count and the chart from total_, goals_ and the two flags, without
// writing the file.
void GoalsWindow::ShowTotals()
{
    if (totalLabel_ == nullptr) return;  // not made yet: Load shows them
    const QString counting = tr("counting\u2026");
    totalLabel_->setText(total_ ? WordsNumber(*total_) : counting);

    const std::string today = IsoDay(services_.clock);
    // Today's bar and count follow the total as it is now, recorded in the file or not yet.
    WritingGoals shown = goals_;
    if (total_ && editable_) RecordDayTotal(shown, today, *total_);
    std::optional<std::int64_t> written;
    if (editable_) written = WordsWrittenToday(goals_, today, total_);
    // Three cases: a count of words written today; "counting…" while the file is readable but the
    // number is not yet known; a dash when the goals cannot be kept at all.
    todayLabel_->setText(written ? WordsNumber(*written) : editable_ ? counting : QString("\u2014"));
    // keepsGoals_ picks which reason the empty chart gives.
    if (editable_)
        chart_->SetDays(shown, today);
    else
        chart_->ShowNoDays(!keepsGoals_ ? tr("Counts are recorded once the work is saved.")
                                              : tr("The history of counts is in the damaged goals file."));
}

// Refuses when the window is read-only or the session has moved on since Load, so one work's goals
// never go into another work's file; goals_ becomes the file as SetWritingGoals left it.
void GoalsWindow::onSaveClicked()
{
    if (!editable_ || services_.session.generation() != filledGeneration_) return;
    // The file as it is now: the history recorded since the window opened stays.
    try {
        goals_ = SetWritingGoals(services_.session, services_.settings, Goal(workGoalEdit_), Goal(dailyGoalEdit_));
    } catch (const DamagedGoalsFile& damaged) {
        // A file found damaged only at save time turns the window read-only with Start over shown;
        // the exception is then rethrown, so goalsChanged is not emitted.
        editable_ = false;
        ShowProblem(ToQString(damaged.what()), true);
        throw;
    }
    ShowTotals();
    Q_EMIT goalsChanged();
}

// Acts only in the damaged state, where keepsGoals_ is set and editable_ is not; after a yes, the
// damaged file is set aside and the window offers empty, editable goals for Save to write.
void GoalsWindow::onStartOverClicked()
{
    if (!keepsGoals_ || editable_) return;
    if (!services_.dialogs.AskYesNo(ToStdString(tr("The goals file is damaged. Replace it with new goals? "
                                         "The damaged file is kept as goals.txt.damaged."))))
        return;
    SetDamagedGoalsFileAside(services_.session, services_.settings);
    goals_ = {};
    editable_ = true;
    ShowProblem({});
    workGoalEdit_->setFocus();
}

}  // namespace qn
