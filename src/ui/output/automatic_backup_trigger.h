#pragma once

#include "output/automatic_backup_schedule.h"

#include <QObject>
#include <QString>
#include <functional>
#include <thread>

namespace qn {

class WorkSession;
class _qnSettings;

// Takes the automatic backups the schedule asks for, each on a thread of its own so that
// saving never waits for one. Connected to the session's signals; tells a failure once,
// and a work too large for the size budget once, through backupFailed, which the main
// window shows in its status bar; so is a save that takes no backup only because the run
// refused as too large was less than the interval ago, with the time of the next one.
class AutomaticBackupTrigger : public QObject {
    Q_OBJECT
public:
    using Now = std::function<TimePoint()>;

    AutomaticBackupTrigger(WorkSession& session, const _qnSettings& settings, Now now = {},
                           QObject* parent = nullptr);
    ~AutomaticBackupTrigger() override;

public Q_SLOTS:
    void WorkChanged();
    void WorkReplaced();

Q_SIGNALS:
    void backupTaken(const QString& path);
    void backupFailed(const QString& text);
    // Every backup run has ended, taken, skipped or failed.
    void backupEnded();

private:
    void Ended(AutomaticBackupSchedule::Outcome outcome, const QString& result);

    WorkSession& session_;
    const _qnSettings& settings_;
    Now now_;
    AutomaticBackupSchedule schedule_;
    std::thread job_;
};

}  // namespace qn
