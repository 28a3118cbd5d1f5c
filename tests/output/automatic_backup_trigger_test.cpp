/*
 * Drives AutomaticBackupTrigger the way the program does. The session's Edit and Save calls reach
 * the trigger through a listener, and spies count its backupTaken, backupFailed and backupEnded
 * signals. The trigger's clock is a lambda that reads the test's own `now`, so ten-minute
 * intervals pass by adding to it, not by waiting. Counts of taken or ended runs are awaited with
 * QTRY, which runs the event loop until the count is reached or a minute is out. The listener is
 * removed at the end because the fixture's session outlives both the listener and the trigger it
 * points to.
 */
#include "ui/output/automatic_backup_trigger.h"

#include "output/automatic_backups.h"
#include "support/app_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <filesystem>

namespace qn {

namespace {

// Tells the trigger of the session's changes, as the program connects it.
struct TriggerListener : WorkSessionListener {
    // Held by reference: the trigger must live as long as this listener stays added to the
    // session.
    AutomaticBackupTrigger& trigger;
    explicit TriggerListener(AutomaticBackupTrigger& t) : trigger(t) {}
    void WorkReplaced() override { trigger.WorkReplaced(); }
    void WorkChanged() override { trigger.WorkChanged(); }
};

}  // namespace

class AutomaticBackupTriggerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void SavedChangesAreBackedUpOncePerIntervalAndAFailureIsToldOnce()
    {
        test::AppFixture app;
        app.OpenWork([](_engine& work) { work.dataFolder = "saga_data"; });
        std::filesystem::create_directories(app.settings.worksPath + "/saga_data");
        // Saved once before the trigger exists, so the work is already saved when the trigger
        // starts watching.
        app.session.Save();
        TimePoint now = TimePoint {} + std::chrono::hours(1000);
        // The clock captures `now` by reference, so each change to `now` below moves the trigger's
        // time at once.
        AutomaticBackupTrigger trigger(app.session, app.settings, [&now] { return now; });
        TriggerListener listener(trigger);
        app.session.AddListener(listener);
        QSignalSpy taken(&trigger, &AutomaticBackupTrigger::backupTaken);
        QSignalSpy failed(&trigger, &AutomaticBackupTrigger::backupFailed);
        QSignalSpy ended(&trigger, &AutomaticBackupTrigger::backupEnded);

        // A save with no edit before it takes no backup, which is why the count awaited next is 1.
        app.session.Save();  // nothing changed
        app.session.Edit([](_engine& work) { work.workName = "Saga"; });
        app.session.Save();
        QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, 60000);
        app.session.Edit([](_engine& work) { work.workName = "Saga 2"; });
        app.session.Save();  // too soon
        // Ten minutes after the first backup, so the next saved change is due again and makes two.
        now += std::chrono::minutes(10);
        app.session.Edit([](_engine& work) { work.workName = "Saga 3"; });
        app.session.Save();
        QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 2, 60000);
        // Both runs left a file in the backups folder.
        QCOMPARE(ListAutomaticBackups(app.settings.userPath).size(), std::size_t(2));

        // A backups folder that cannot be made: told once, and the saves go on.
        std::filesystem::remove_all(app.settings.userPath + "/backups");
        // A plain file where the backups folder belongs, so each run fails to make its folder.
        test::WriteFile(app.settings.userPath + "/backups", "a file");
        // Two changed saves ten minutes apart: each is due and each fails.
        for (int i = 0; i < 2; ++i) {
            now += std::chrono::minutes(10);
            app.session.Edit([i](_engine& work) { work.workName = "Saga " + std::to_string(10 + i); });
            app.session.Save();
            // The failing backup still leaves the save itself done.
            QVERIFY(!app.session.IsModified());
            // The second failure is told to nobody: wait for the run itself to end.
            const int runs = ended.count();
            QTRY_COMPARE_WITH_TIMEOUT(ended.count(), runs + 1, 60000);
        }
        // Two failed runs, one signal.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60000);
        QVERIFY(failed.at(0).at(0).toString().startsWith("Automatic backup failed: "));
        app.session.RemoveListener(listener);
    }

    void AWorkLargerThanTheBudgetIsNotCopiedAndThatIsSaidOnce()
    {
        test::AppFixture app;
        app.OpenWork([](_engine& work) { work.dataFolder = "saga_data"; });
        std::filesystem::create_directories(app.settings.worksPath + "/saga_data/graph");
        // 3 × 1024 × 1024 / 2 = 1,572,864 bytes of image data, above the 1 MB budget set next; the
        // message gives the work as 2 MB.
        test::WriteFile(app.settings.worksPath + "/saga_data/graph/big.png", std::string(3 * 1024 * 1024 / 2, 'p'));
        // On, keep 20, budget 1 MB.
        WriteAutomaticBackupSettings(app.settings.userPath, {true, 20, 1});
        app.session.Save();
        TimePoint now = TimePoint {} + std::chrono::hours(1000);
        AutomaticBackupTrigger trigger(app.session, app.settings, [&now] { return now; });
        TriggerListener listener(trigger);
        app.session.AddListener(listener);
        QSignalSpy failed(&trigger, &AutomaticBackupTrigger::backupFailed);
        QSignalSpy ended(&trigger, &AutomaticBackupTrigger::backupEnded);

        // Three saved changes ten minutes apart: each run is due and ends, but only the first
        // refusal is signalled.
        for (int i = 0; i < 3; ++i) {
            now += std::chrono::minutes(10);
            app.session.Edit([i](_engine& work) { work.workName = "Saga " + std::to_string(i); });
            app.session.Save();
            QTRY_COMPARE(ended.count(), i + 1);
        }
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(),
                 QString("No automatic backup of \"opened.qnd\": it takes 2 MB, more than the 1 MB allowed for each "
                         "work's automatic backups (Editor \u2192 Properties \u2192 Automatic backups)."));
        QVERIFY(ListAutomaticBackups(app.settings.userPath).empty());

        // The budget raised, a save within ten minutes of the refusal takes none and says
        // when the next one is taken; the first save after that takes it.
        WriteAutomaticBackupSettings(app.settings.userPath, {true, 20, 10});
        // Counts only backups taken from here on.
        QSignalSpy taken(&trigger, &AutomaticBackupTrigger::backupTaken);
        // Three minutes after the last refusal, within the interval.
        now += std::chrono::minutes(3);
        app.session.Edit([](_engine& work) { work.workName = "Saga raised"; });
        app.session.Save();
        // Compared without waiting: this notice has been signalled by the time Save returns.
        QCOMPARE(failed.count(), 2);
        QVERIFY2(failed.at(1).at(0).toString().startsWith("No automatic backup at this save: the last try was less "
                                                          "than ten minutes ago. The next one is taken at the "
                                                          "first save from "),
                 qPrintable(failed.at(1).at(0).toString()));
        QVERIFY(ListAutomaticBackups(app.settings.userPath).empty());
        // 3 + 7 = 10 minutes after the last refusal: due again, and the raised budget lets it
        // through.
        now += std::chrono::minutes(7);
        app.session.Edit([](_engine& work) { work.workName = "Saga later"; });
        app.session.Save();
        QTRY_COMPARE_WITH_TIMEOUT(taken.count(), 1, 60000);
        // Taking it signals no failure.
        QCOMPARE(failed.count(), 2);
        app.session.RemoveListener(listener);
    }
};

}  // namespace qn

QTEST_MAIN(qn::AutomaticBackupTriggerTest)
#include "automatic_backup_trigger_test.moc"
