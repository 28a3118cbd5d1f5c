#include "ui/goals/goals_progress.h"

#include "model/work_session.h"
#include "platform/qt_text.h"
#include "ui/common/word_counts.h"
#include "words/writing_goals.h"

#include <exception>
#include <optional>

namespace qn {

GoalsProgress::GoalsProgress(AppServices& services, QObject* parent) : QObject(parent), services_(services) {}

void GoalsProgress::WorkTotalCounted(std::int64_t total)
{
    total_ = total;
    Update();
}

void GoalsProgress::WorkReplaced()
{
    total_.reset();
    Update();
}

void GoalsProgress::Update()
{
    try {
        // Recorded here rather than only when the total changes, so that a work named
        // since, or a new day, gets its entry at the next change too.
        const std::string today = IsoDay(services_.clock);
        const std::optional<WritingGoals> kept = RecordWorkTotal(services_.session, services_.settings, today, total_);
        if (!kept) {
            Q_EMIT progressChanged({});
            return;
        }
        const WritingGoals& goals = *kept;
        const auto number = [](std::int64_t value) { return ToStdString(WordsNumber(value)); };
        Q_EMIT progressChanged(ToQString(GoalProgressText(goals, today, total_, number)));
    } catch (const DamagedGoalsFile&) {
        Q_EMIT progressChanged(tr("Goals: the goals file is damaged (Work \u2192 Goals\u2026)"));
    } catch (const std::exception&) {
        Q_EMIT progressChanged(tr("Goals: the goals file cannot be read or written"));
    }
}

}  // namespace qn
