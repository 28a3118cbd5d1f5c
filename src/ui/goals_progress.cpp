#include "ui/goals_progress.h"

#include "model/data_folder.h"
#include "model/work_session.h"
#include "platform/files.h"
#include "platform/qt_text.h"
#include "ui/word_counts.h"
#include "words/writing_goals.h"

#include <exception>

namespace qn {

GoalsProgress::GoalsProgress(AppServices& services, QObject* parent) : QObject(parent), services_(services) {}

std::string GoalsProgress::GoalsFile() const
{
    const WorkSession& session = services_.session;
    if (!session.HasWork() || !session.hasFileName()) return {};
    try {
        if (!FolderExists(DataFolderPath(session.work(), services_.settings))) return {};
        return GoalsFilePath(session.work(), services_.settings);
    } catch (const std::exception&) {
        return {};  // a data folder name that is no plain name keeps no goals
    }
}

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
    const std::string file = GoalsFile();
    if (file.empty()) {
        Q_EMIT progressChanged({});
        return;
    }
    try {
        // Recorded here rather than only when the total changes, so that a work named
        // since, or a new day, gets its entry at the next change too.
        const std::string today = IsoDay(services_.clock);
        const WritingGoals goals = total_ ? RecordWorkTotal(file, today, *total_) : ReadWritingGoals(file);
        const auto number = [](std::int64_t value) { return ToStdString(WordsNumber(value)); };
        Q_EMIT progressChanged(ToQString(GoalProgressText(goals, today, total_, number)));
    } catch (const DamagedGoalsFile&) {
        Q_EMIT progressChanged(tr("Goals: the goals file is damaged (Work \u2192 Goals\u2026)"));
    } catch (const std::exception&) {
        Q_EMIT progressChanged(tr("Goals: the goals file cannot be read or written"));
    }
}

}  // namespace qn
