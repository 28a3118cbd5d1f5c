/*
 * Checks what the automatic backups window shows: its status line and the Work column of its list.
 * It covers three states: no backups, backups switched off, and backups of several works. Show
 * opens the window as the menu does and reads it from a zero-delay timer, which fires once the
 * window processes events, then rejects it so the showing call comes back. BackUp saves the
 * fixture's open work under a name and data folder, then takes one backup of it at a given minute
 * with default settings.
 */
#include "ui/output/automatic_backups_window.h"

#include "output/automatic_backups.h"
#include "support/app_fixture.h"
#include "ui/common/object_names.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

namespace qn {

namespace names = object_names::own::automatic_backups;

class AutomaticBackupsWindowTest : public QObject {
    Q_OBJECT

    struct Shown {
        QString status;
        QStringList works;  // the Work column, top to bottom
    };

    // Opens the window as the menu does and reads it while it is up.
    static Shown Show(test::AppFixture& app)
    {
        AutomaticBackupsWindow window(app.services);
        Shown shown;
        QTimer::singleShot(0, &window, [&] {
            shown.status = window.findChild<QLabel*>(names::kStatusLabel)->text();
            const auto* list = window.findChild<QTreeWidget*>(names::kBackupList);
            for (int i = 0; i < list->topLevelItemCount(); ++i) shown.works << list->topLevelItem(i)->text(0);
            window.reject();
        });
        window.ShowAutomaticBackups();
        return shown;
    }

    // Saves the open work as `name` with the data folder `dataFolder` and backs it up at `minute`.
    static void BackUp(test::AppFixture& app, const std::string& name, const std::string& dataFolder, int minute)
    {
        std::filesystem::create_directories(app.settings.worksPath + "/" + dataFolder);
        app.session.Edit([&](_engine& work) {
            work.workName = name;
            work.dataFolder = dataFolder;
        });
        app.session.Save();
        // Each call's minute gives its backup a distinct time, and so a distinct file name.
        TakeAutomaticBackup(app.work().workFilePath, app.settings,
                            TimePoint {} + std::chrono::hours(1000) + std::chrono::minutes(minute), {});
    }

private Q_SLOTS:
    void AnEmptyListSaysWhenBackupsAreTakenOrThatTheyAreOff()
    {
        test::AppFixture app;
        const Shown empty = Show(app);
        QVERIFY(empty.works.isEmpty());
        // With no backups, the status line also says none exist yet.
        QCOMPARE(empty.status, QString("No automatic backups yet. A backup is taken when you save a changed work, at "
                                       "most once every ten minutes for each work."));
        // Switched off, the status line says so instead of saying when backups are taken.
        WriteAutomaticBackupSettings(app.settings.userPath, {false, 20, 2048});
        QCOMPARE(Show(app).status, QString("Automatic backups are off; switch them on in Editor \u2192 Properties "
                                           "\u2192 Automatic backups."));
    }

    void BackupsAreListedUnderTheirWorksNamesWithTheFolderWhereNeeded()
    {
        test::AppFixture app;
        app.OpenWork([](_engine&) {});
        BackUp(app, "Saga", "saga_data", 0);
        // Same work name, another data folder: the window tells the two apart by the folder in
        // brackets.
        BackUp(app, "Saga", "saga2_data", 10);  // a second work of the same name
        BackUp(app, "Winter Tales", "tales_data", 20);
        // A backup that cannot be read shows its data folder.
        std::filesystem::create_directories(app.settings.userPath + "/backups/lost_data");
        // Content that is no backup, so the window cannot read a work name from it.
        test::WriteFile(app.settings.userPath + "/backups/lost_data/2000-01-01 00-00-00.qnb", "damaged");

        const Shown shown = Show(app);
        // The unreadable backup shows only its folder name; the two works named Saga get their
        // folders added, and the other name stands alone.
        QCOMPARE(shown.works, QStringList({"lost_data", "Winter Tales", "Saga (saga2_data)", "Saga (saga_data)"}));
        // With backups listed, the status line keeps only when backups are taken.
        QCOMPARE(shown.status, QString("A backup is taken when you save a changed work, at most once every ten "
                                       "minutes for each work."));
    }
};

}  // namespace qn

QTEST_MAIN(qn::AutomaticBackupsWindowTest)
#include "automatic_backups_window_test.moc"
