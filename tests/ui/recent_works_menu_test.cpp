#include "app/program_windows.h"
#include "model/recent_works.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "ui/main/main_window.h"
#include "ui/common/object_names.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <memory>

namespace qn {

using namespace object_names;
namespace {

// The entries Work -> Open recent shows, as the person sees them.
struct RecentEntry {
    QString caption;
    QString tooltip;
    bool operator==(const RecentEntry&) const = default;
};

QMenu& RecentMenu(MainWindow& main)
{
    // The list is read when the Work menu opens, as it is for the person.
    Q_EMIT test::Find<QMenu>(main, main_window::kWorkMenu).aboutToShow();
    return test::Find<QMenu>(main, own::main_window::kRecentMenu);
}

std::vector<RecentEntry> Entries(MainWindow& main)
{
    std::vector<RecentEntry> entries;
    for (QAction* action : RecentMenu(main).actions())
        if (action->isVisible()) entries.push_back({action->text(), action->toolTip()});
    return entries;
}

void ChooseRecent(MainWindow& main, int index)
{
    QList<QAction*> visible;
    for (QAction* action : RecentMenu(main).actions())
        if (action->isVisible()) visible.push_back(action);
    visible.at(index)->trigger();
}

// A work titled `title`, written as works/<title>.qnd with its data folder and opened
// through Work -> Open.
void OpenNewWork(test::ProgramFixture& f, const std::string& title)
{
    _engine work;
    work.NewWork();
    work.workName = title;
    work.dataFolder = "data_" + title;
    f.SaveAndOpen(work, title + ".qnd");
}

// A second run of the program on the user folder of `first`: its own session, windows
// and dialogs, the same settings.
struct SecondRun {
    _qnSettings settings;
    WorkSession session;
    test::ScriptedUserDialogs dialogs;
    test::FixedClock clock;
    test::RecordingProcessRunner processes;
    AppServices services;
    std::unique_ptr<MainWindow> main;

    explicit SecondRun(const test::ProgramFixture& first)
        : settings(first.app.settings),
          services {session, settings, dialogs, clock, processes},
          main(MakeProgramWindows(services))
    {
    }
};

class RecentWorksMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsOpenedAndSavedWorksNewestFirst()
    {
        test::ProgramFixture f;
        QVERIFY(!RecentMenu(f.main).isEnabled());  // nothing opened yet

        OpenNewWork(f, "Saga");
        OpenNewWork(f, "Ode & Elegy");
        f.app.dialogs.QueueFileName(f.Works("copy.qnd"));
        f.Menu(main_window::kSaveAsItem);  // Save as
        OpenNewWork(f, "Saga");  // again: first, and listed once

        QVERIFY(f.app.dialogs.Errors().empty());
        QVERIFY(RecentMenu(f.main).isEnabled());
        const std::vector<RecentEntry> expected {
            {"Saga.qnd", QString::fromStdString(f.Works("Saga.qnd"))},
            {"copy.qnd", QString::fromStdString(f.Works("copy.qnd"))},
            {"Ode && Elegy.qnd", QString::fromStdString(f.Works("Ode & Elegy.qnd"))},
        };
        QCOMPARE(Entries(f.main), expected);
        // Kept in a file of its own; the configuration file is not touched for it.
        QCOMPARE(RecentWorks::InUserFolder(f.app.settings.userPath).List().size(), std::size_t(3));
    }

    void atMostEightAreListed()
    {
        test::ProgramFixture f;
        for (int n = 1; n <= 9; ++n) OpenNewWork(f, "w" + std::to_string(n));
        const std::vector<RecentEntry> entries = Entries(f.main);
        QCOMPARE(entries.size(), std::size_t(8));
        QCOMPARE(entries.front().caption, QString("w9.qnd"));
        QCOMPARE(entries.back().caption, QString("w2.qnd"));
    }

    void choosingAnEntryOpensItAfterOfferingToSave()
    {
        test::ProgramFixture f;
        OpenNewWork(f, "Saga");
        OpenNewWork(f, "Ode");
        f.app.session.Edit([](_engine& work) { test::AddIdea(work, "A storm"); });

        // Cancel keeps the unsaved work open.
        f.app.dialogs.QueueAnswer(UserDialogs::Answer::kCancel);
        ChooseRecent(f.main, 1);
        QCOMPARE(f.app.session.workFilePath(), f.Works("Ode.qnd"));
        QVERIFY(f.app.session.IsModified());

        // No lets it go, and the chosen work opens and becomes the newest.
        f.app.dialogs.QueueAnswer(UserDialogs::Answer::kNo);
        ChooseRecent(f.main, 1);
        QVERIFY(f.app.dialogs.AllAnswersUsed());
        QCOMPARE(f.app.dialogs.Questions(), (std::vector<std::string>(2, "Work  not saved. Save?")));
        QCOMPARE(f.app.session.workFilePath(), f.Works("Saga.qnd"));
        QCOMPARE(f.app.work().workName.str(), std::string("Saga"));
        QCOMPARE(Entries(f.main).front().caption, QString("Saga.qnd"));
        QVERIFY(f.app.dialogs.Errors().empty());
    }

    void aWorkWhoseFileIsGoneIsDroppedWithAMessage()
    {
        test::ProgramFixture f;
        OpenNewWork(f, "Saga");
        OpenNewWork(f, "Ode");
        std::filesystem::remove(f.Works("Saga.qnd"));

        ChooseRecent(f.main, 1);
        QCOMPARE(f.app.dialogs.Messages(),
                 std::vector<std::string> {"\"" + f.Works("Saga.qnd") +
                                           "\" no longer exists. It was removed from the recent works."});
        QCOMPARE(f.app.session.workFilePath(), f.Works("Ode.qnd"));  // the open work stays
        QCOMPARE(Entries(f.main), (std::vector<RecentEntry> {{"Ode.qnd", QString::fromStdString(f.Works("Ode.qnd"))}}));
    }

    void theListOutlivesTheRun()
    {
        test::ProgramFixture first;
        OpenNewWork(first, "Saga");
        OpenNewWork(first, "Ode");

        SecondRun second(first);
        QVERIFY(second.main);
        QCOMPARE(Entries(*second.main).size(), std::size_t(2));
        ChooseRecent(*second.main, 1);
        QVERIFY(second.dialogs.Errors().empty());
        QCOMPARE(second.session.workFilePath(), first.Works("Saga.qnd"));
        // What the second run opened shows in the first run's menu too.
        QCOMPARE(Entries(first.main).front().caption, QString("Saga.qnd"));
    }
};

}  // namespace
}  // namespace qn

QTEST_MAIN(qn::RecentWorksMenuTest)
#include "recent_works_menu_test.moc"
