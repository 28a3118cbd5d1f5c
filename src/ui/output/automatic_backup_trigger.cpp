/*
 * Turns each change of the work into at most one automatic backup. The schedule decides whether
 * this save is due, and the settings file decides whether backups are on. A worker thread then
 * takes the backup with copies of what it needs. The thread's outcome is posted back to this
 * object's thread, where Ended reports it to the schedule and emits the signals. Only one job runs
 * at a time, and the destructor waits for it.
 */
#include "ui/output/automatic_backup_trigger.h"

#include "model/settings.h"
#include "model/work_session.h"
#include "output/automatic_backups.h"
#include "platform/whole_work_lock.h"

#include <QDateTime>
#include <QLocale>
#include <QMetaObject>
#include <exception>

namespace qn {

// Without a clock given, the system clock is used; a given one lets the schedule be driven at any
// time.
AutomaticBackupTrigger::AutomaticBackupTrigger(WorkSession& session, const _qnSettings& settings, Now now,
                                               QObject* parent)
    : QObject(parent), session_(session), settings_(settings), now_(now ? std::move(now) : Now(&std::chrono::system_clock::now))
{
}

AutomaticBackupTrigger::~AutomaticBackupTrigger()
{
    // The job reads the user's folder and writes into it: the program ends after it.
    if (job_.joinable()) job_.join();
}

void AutomaticBackupTrigger::WorkReplaced()
{
    schedule_.WorkReplaced();
}

void AutomaticBackupTrigger::WorkChanged()
{
    // With no work open there is nothing to observe, and the schedule is left as it was.
    if (!session_.HasWork()) return;
    const auto due = schedule_.Observe(session_.IsModified(), session_.hasFileName(),
                                       session_.work().dataFolder.str(), now_());
    // The deferred notice is taken before the due test, so it is emitted even on a save that takes
    // no backup.
    if (const auto next = schedule_.TakeDeferredNotice()) {
        // The time point goes through time_t to seconds since the epoch; only its local time of
        // day is shown, in the locale's short format.
        const QDateTime at = QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(*next));
        Q_EMIT backupFailed(tr("No automatic backup at this save: the last try was less than ten minutes ago. The "
                               "next one is taken at the first save from %1.")
                                .arg(QLocale().toString(at.time(), QLocale::ShortFormat)));
    }
    if (!due) return;
    AutomaticBackupSettings wanted;
    try {
        wanted = ReadAutomaticBackupSettings(settings_.userPath);
    } catch (const std::exception& error) {
        // A settings file that cannot be read ends the run as failed through Ended, the path a
        // failed backup takes, so the schedule hears of it too.
        Ended(AutomaticBackupSchedule::Outcome::kFailed, QString::fromStdString(error.what()));
        return;
    }
    if (!wanted.enabled) {
        // Switched off: the run ends at once, and is told as every other run is.
        schedule_.Finished(AutomaticBackupSchedule::Outcome::kTaken);
        Q_EMIT backupEnded();
        return;
    }
    if (job_.joinable()) job_.join();  // ended already: the schedule runs one at a time
    // The thread gets its own copies of the work file path, the settings, the time of this save
    // and the wanted settings; it uses this only to post Ended back.
    job_ = std::thread([this, file = session_.workFilePath(), settings = settings_, when = now_(), wanted] {
        auto outcome = AutomaticBackupSchedule::Outcome::kTaken;
        QString result;
        try {
            result = QString::fromStdString(TakeAutomaticBackup(file, settings, when, wanted));
        } catch (const WholeWorkBusy&) {
            // A busy whole-work lock leaves the result empty: only the outcome tells why.
            outcome = AutomaticBackupSchedule::Outcome::kBusy;
        } catch (const AutomaticBackupTooLarge& error) {
            outcome = AutomaticBackupSchedule::Outcome::kTooLarge;
            result = QString::fromStdString(error.what());
        } catch (const std::exception& error) {
            outcome = AutomaticBackupSchedule::Outcome::kFailed;
            result = QString::fromStdString(error.what());
        }
        // Queued on this object, so Ended, the schedule and the signals run on the object's
        // thread, never on the worker.
        QMetaObject::invokeMethod(this, [this, outcome, result] { Ended(outcome, result); }, Qt::QueuedConnection);
    });
}

void AutomaticBackupTrigger::Ended(AutomaticBackupSchedule::Outcome outcome, const QString& result)
{
    // Finished decides whether this outcome is told; a taken backup is signalled with its path
    // whatever Finished returns.
    const bool tell = schedule_.Finished(outcome);
    if (outcome == AutomaticBackupSchedule::Outcome::kTaken) Q_EMIT backupTaken(result);
    const bool tooLarge = outcome == AutomaticBackupSchedule::Outcome::kTooLarge;
    // A too-large result is shown as it stands; every other failure is prefixed.
    if (tell) Q_EMIT backupFailed(tooLarge ? result : tr("Automatic backup failed: %1").arg(result));
    // Emitted for every outcome, told or not.
    Q_EMIT backupEnded();
}

}  // namespace qn
