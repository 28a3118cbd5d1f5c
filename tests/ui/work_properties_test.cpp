/*
 * Exercises the work properties window and the preferences window, built on a fixture that
 * provides the session, the settings, a temporary works folder and a recorder of dialogs
 * (questions, messages, errors) with queued answers. The Windows helper connects the session's
 * workReplaced and workChanged signals to the properties window; one test removes these
 * connections to see how the window behaves when it is not told. Helpers open a new or named work
 * and only then call ShowWorkProperties. Modal windows are driven by callbacks scheduled before
 * the call that shows them (WhenShown, test::OnModal), and answers to questions are queued on
 * app.dialogs before the click that asks them.
 */
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "support/saved_work.h"
#include "support/records.h"
#include "support/widgets.h"
#include "ui/common/object_names.h"
#include "ui/main/preferences_window.h"
#include "ui/common/session_signals.h"
#include "ui/work/work_properties_window.h"
#include "ui/writing/detected_editors_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace qn {

using namespace object_names;

using test::Click;
using test::Find;

namespace {

// The two windows of this test on the fixture's folders, with the shipped configuration
// (management on, txt, prefix "data_"), told of the session's news as the program tells
// them.
struct Windows {
    // Members are initialised in declaration order, so app exists before signals and the two
    // windows, which are built on app's session and services.
    test::AppFixture app;
    SessionSignals signals {app.session};
    WorkPropertiesWindow properties {app.services, nullptr};
    PreferencesWindow preferences {app.services, nullptr};

    Windows()
    {
        // Only these two notices reach the properties window. A test that disconnects them checks
        // that the window never stores into the wrong work.
        QObject::connect(&signals, &SessionSignals::workReplaced, &properties, &WorkPropertiesWindow::WorkReplaced);
        QObject::connect(&signals, &SessionSignals::workChanged, &properties, &WorkPropertiesWindow::WorkChanged);
    }

    // "Work" -> "New": a new work, then its properties.
    void OpenForNewWork()
    {
        // The session gets its new work before the window is shown, so the window reads the new
        // work.
        app.session.NewWork();
        properties.ShowWorkProperties();
    }

    // A work opened from its file "saga.qnd", shaped by `build`.
    void OpenNamedWork(const std::function<void(_engine&)>& build = {})
    {
        // The work gets a file name and path inside the works folder, and hasFileName is set, so
        // the window treats it as an existing work. build runs last, so it can override any of
        // these fields.
        app.OpenWork([&](_engine& work) {
            work.workName = "Saga";
            work.dataFolder = "data_saga";
            work.workFileName = "saga.qnd";
            work.workFilePath = Works("saga.qnd");
            work.hasFileName = true;
            if (build) build(work);
        });
    }

    // "Work" -> "Properties" on the open work.
    void OpenForOpenWork(const std::function<void(_engine&)>& build = {})
    {
        OpenNamedWork(build);
        properties.ShowWorkProperties();
    }

    const _engine& work() const { return app.work(); }
    // These accessors look up widgets in the properties window by object name.
    QLineEdit& Edit(const char* name) { return Find<QLineEdit>(properties, name); }
    QComboBox& Combo(const char* name) { return Find<QComboBox>(properties, name); }
    QCheckBox& Check(const char* name) { return Find<QCheckBox>(properties, name); }
    QPlainTextEdit& Memo() { return Find<QPlainTextEdit>(properties, work_properties::kDescriptionMemo); }

    void TypeWorkName(const QString& name)
    {
        // The name is cleared first and then typed key by key like a person would type it. Unlike
        // setText, this produces the user edits from which a new work derives its folder and file
        // names.
        Edit(work_properties::kNameEdit).clear();
        QTest::keyClicks(&Edit(work_properties::kNameEdit), name);
    }

    // Every path a test checks lies inside the fixture's settings.worksPath.
    std::string Works(const std::string& name) const { return app.settings.worksPath + "/" + name; }

    std::vector<std::string> WorksFolder(const std::string& under = "") const
    {
        return test::FolderEntries(Works(under));
    }

    // Reads a saved work file back with the fixture's settings, to check what Save wrote.
    std::unique_ptr<_engine> Saved(const std::string& fileName)
    {
        return test::ReadSavedWork(Works(fileName), app.settings);
    }
};

// Collects the combo box's texts in order, so a whole list can be compared in one QCOMPARE.
QStringList Items(const QComboBox& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}

// Runs `act` on the modal window once its event loop runs. The window is closed
// afterwards in any case, so a failed check cannot leave the test waiting.
void WhenShown(QDialog& dialog, std::function<void()> act)
{
    // The zero timer fires once an event loop runs, which is the modal loop started by the click
    // that shows the dialog. Tying the timer to the dialog cancels it if the dialog is destroyed
    // first.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        // act runs only if the dialog really opened; otherwise nothing is done.
        if (dialog.isVisible()) act();
        // Rejecting ends the modal loop, so the call that showed the dialog returns even when act
        // failed a check or left the dialog open.
        if (dialog.isVisible()) dialog.reject();
    });
}

}  // namespace

class WorkPropertiesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewWorkDerivesItsNamesFromTheWorkName()
    {
        Windows w;
        w.OpenForNewWork();
        QVERIFY(w.properties.isVisible());
        // A new work starts as "newWork"; the folder takes the "data_" prefix with the name
        // lower-cased, and the work file takes the ".qnd" extension.
        QCOMPARE(w.Edit(work_properties::kNameEdit).text(), QString("newWork"));
        QCOMPARE(w.Edit(work_properties::kFolderEdit).text(), QString("data_newwork"));
        QCOMPARE(w.Edit(work_properties::kWorkFileEdit).text(), QString("newwork.qnd"));

        w.TypeWorkName("My Novel");
        // "My Novel" becomes "my_novel": lower case, with the space turned into an underscore.
        QCOMPARE(w.Edit(work_properties::kFolderEdit).text(), QString("data_my_novel"));
        QCOMPARE(w.Edit(work_properties::kWorkFileEdit).text(), QString("my_novel.qnd"));
    }

    void anExistingWorkKeepsItsNames()
    {
        Windows w;
        w.OpenForOpenWork();
        QCOMPARE(w.Edit(work_properties::kNameEdit).text(), QString("Saga"));
        w.TypeWorkName("Another Name");
        // The names of a work that is already on disk do not follow the typed work name.
        QCOMPARE(w.Edit(work_properties::kFolderEdit).text(), QString("data_saga"));
        QCOMPARE(w.Edit(work_properties::kWorkFileEdit).text(), QString("saga.qnd"));
    }

    void theGenreDecidesTheSubgenreList()
    {
        struct Case {
            const char* genre;
            QStringList subgenres;
            std::uint8_t stored;  // 255: no subgenre selected
        };
        // Only Fantasy of these genres has subgenres, and choosing it selects the first of them,
        // so 0 is stored.
        const Case cases[] = {
            {"Western", {}, 255},
            {"Adventure", {}, 255},
            {"Other", {}, 255},
            {"Fantasy", {"General", "Sword and sorcery", "Magic users"}, 0},
        };
        Windows w;
        for (const Case& c : cases) {
            const QByteArray trace = QByteArray("genre ") + c.genre;
            // Each case reopens the work with the same genre and subgenre, so every case starts
            // from "Slasher".
            w.OpenForOpenWork([](_engine& work) {
                work.genre = 3;  // "Horror", "Slasher"
                work.subgenre = 2;
            });
            QComboBox& subgenres = w.Combo(work_properties::kSubgenreList);
            QCOMPARE(subgenres.currentText(), QString("Slasher"));

            w.Combo(work_properties::kGenreList)
                .setCurrentIndex(w.Combo(work_properties::kGenreList).findText(c.genre));
            // The subgenre list is enabled only when the chosen genre has subgenres.
            QVERIFY2(subgenres.isEnabled() == !c.subgenres.isEmpty(), trace);
            QCOMPARE(Items(subgenres), c.subgenres);
            // An empty list shows no selection (-1); a filled one selects its first entry.
            QCOMPARE(subgenres.currentIndex(), c.subgenres.isEmpty() ? -1 : 0);

            // Save stores the chosen genre and the subgenre index, or 255 when there is none.
            Click(w.properties, work_properties::kSaveButton);
            QCOMPARE(w.work().genres.GenreName(w.work().genre), std::string(c.genre));
            QCOMPARE(w.work().subgenre, c.stored);
        }
    }

    void theControlsFollowTheOpenerAndTheManagementSwitch()
    {
        Windows w;
        const char* const names[] = {work_properties::kWorkFileEdit, work_properties::kFolderEdit,
                                     work_properties::kFormatList, work_properties::kManagementCheck};
        // Checks whether the widget with the given object name is enabled in the properties
        // window.
        const auto enabled = [&](const char* name) { return Find(w.properties, name).isEnabled(); };

        w.OpenForNewWork();
        // For a new work, the file name, folder, format and management switch can all still be
        // changed.
        for (const char* name : names) QVERIFY2(enabled(name), name);
        QVERIFY(w.Check(work_properties::kManagementCheck).isChecked());
        QCOMPARE(w.Combo(work_properties::kFormatList).currentIndex(), 0);  // txt, the default format

        // The switch is the in-memory preference, and the format list follows it.
        w.Check(work_properties::kManagementCheck).setChecked(false);
        // Toggling the switch writes settings.enableManagement at once, before any Save.
        QVERIFY(!w.app.settings.enableManagement);
        QVERIFY(!enabled(work_properties::kFormatList));
        w.Check(work_properties::kManagementCheck).setChecked(true);
        QVERIFY(w.app.settings.enableManagement);
        QVERIFY(enabled(work_properties::kFormatList));

        w.OpenForOpenWork([](_engine& work) { work.editingManagement = true; });
        // An open work has its file and folder already, so all four controls are locked.
        for (const char* name : names) QVERIFY2(!enabled(name), name);
        // A change of the work elsewhere keeps the rule.
        w.app.session.Edit([](_engine& work) { test::AddIdea(work, "Twist"); });
        for (const char* name : names) QVERIFY2(!enabled(name), name);
    }

    void aWorkWithoutManagementTurnsThePreferenceOffForTheNextNewWork()
    {
        Windows w;
        QVERIFY(w.app.settings.enableManagement);
        w.OpenForOpenWork([](_engine& work) { work.editingManagement = false; });
        // Opening a work without management turns the in-memory preference off as well.
        QVERIFY(!w.app.settings.enableManagement);
        QVERIFY(!w.Check(work_properties::kManagementCheck).isChecked());
        Click(w.properties, work_properties::kCloseButton);

        w.OpenForNewWork();
        // The next new work takes over the switched-off preference. The switch can still be
        // changed, but the format list stays disabled while management is off.
        QVERIFY(!w.Check(work_properties::kManagementCheck).isChecked());
        QVERIFY(w.Check(work_properties::kManagementCheck).isEnabled());
        QVERIFY(!w.Combo(work_properties::kFormatList).isEnabled());
        w.TypeWorkName("Plain");
        Click(w.properties, work_properties::kSaveButton);
        QVERIFY(!w.work().editingManagement);
    }

    void savingANewWorkCreatesItsDataFolderAndWorkFile()
    {
        Windows w;
        w.OpenForNewWork();
        w.TypeWorkName("My Novel");
        w.Edit(work_properties::kAuthorEdit).setText("Ann Writer");
        w.Memo().setPlainText("First line\nSecond line");
        w.Combo(work_properties::kFormatList).setCurrentIndex(3);
        Click(w.properties, work_properties::kSaveButton);

        QVERIFY(!w.properties.isVisible());
        QVERIFY(w.app.dialogs.log().empty());
        // Save creates the work file, its lock file and the data folder in the works folder, and
        // nothing else.
        QCOMPARE(w.WorksFolder(), (std::vector<std::string> {".my_novel.qnd.lock", "data_my_novel", "my_novel.qnd"}));
        QCOMPARE(w.WorksFolder("data_my_novel"), std::vector<std::string> {"graph"});
        // The data folder holds only "graph" with an empty notes.txt.
        QCOMPARE(test::ReadFile(w.Works("data_my_novel/graph/notes.txt")), std::string());
        // The session has it named and saved.
        QVERIFY(w.app.session.hasFileName());
        // After Save the session holds a file name and has no unsaved changes.
        QVERIFY(!w.app.session.IsModified());
        QCOMPARE(w.app.session.workFilePath(), w.Works("my_novel.qnd"));
        QCOMPARE(w.work().workFileName, std::string("my_novel.qnd"));

        const auto loaded = w.Saved("my_novel.qnd");
        QCOMPARE(loaded->workName.str(), std::string("My Novel"));
        QCOMPARE(loaded->author.str(), std::string("Ann Writer"));
        QCOMPARE(loaded->dataFolder.str(), std::string("data_my_novel"));
        QCOMPARE(loaded->documentFormat, 4);
        QVERIFY(loaded->editingManagement);
        QCOMPARE(loaded->description, (Description {"First line", "Second line"}));

        // From now on the window shows it as the existing work it is.
        w.properties.ShowWorkProperties();
        QVERIFY(!w.Edit(work_properties::kFolderEdit).isEnabled());
        QCOMPARE(w.Edit(work_properties::kWorkFileEdit).text(), QString("my_novel.qnd"));
    }

    void saveForTheOpenWorkStoresInMemoryOnly()
    {
        Windows w;
        w.OpenForOpenWork();
        // Both texts are longer than the fields take.
        w.Edit(work_properties::kNameEdit).setText(QString(120, 'n'));
        w.Edit(work_properties::kAuthorEdit).setText(QString(70, 'a'));
        Click(w.properties, work_properties::kSaveButton);

        QVERIFY(!w.properties.isVisible());
        // The name is cut to 96 characters and the author to 64.
        QCOMPARE(w.work().workName.str(), std::string(96, 'n'));
        QCOMPARE(w.work().author.str(), std::string(64, 'a'));
        // For an open work, Save only changes the work in memory: nothing is written and the
        // session is marked modified.
        QVERIFY(w.WorksFolder().empty());
        QVERIFY(w.app.session.IsModified());
    }

    void aNewWorkStartsWithEmptyHeaderFields()
    {
        Windows w;
        w.OpenForOpenWork([](_engine& work) {
            work.author = "Old Author";
            work.shortDescription = "Old short description";
            work.description = {"Old description"};
            // These header values of the old work must not carry over to the next new work.
            work.workForm = 2;
            work.genre = 5;
        });
        Click(w.properties, work_properties::kCloseButton);

        w.OpenForNewWork();
        QCOMPARE(w.Edit(work_properties::kAuthorEdit).text(), QString());
        QCOMPARE(w.Edit(work_properties::kShortDescriptionEdit).text(), QString());
        QCOMPARE(w.Memo().toPlainText(), QString());
        // Form and genre return to index 0 for the new work.
        QCOMPARE(w.Combo(work_properties::kFormList).currentIndex(), 0);
        QCOMPARE(w.Combo(work_properties::kGenreList).currentIndex(), 0);
        // Closed unsaved, the new work holds nothing of the old one either.
        Click(w.properties, work_properties::kCloseButton);
        // Closing the window unsaved must not copy the old values into the new work either.
        QCOMPARE(w.work().author.str(), std::string());
        QCOMPARE(w.work().shortDescription.str(), std::string());
        QVERIFY(w.work().description.empty());

        w.properties.ShowWorkProperties();
        w.TypeWorkName("Fresh");
        Click(w.properties, work_properties::kSaveButton);
        // The file name "fresh.qnd" is derived from the typed name "Fresh".
        const auto fresh = w.Saved("fresh.qnd");
        QCOMPARE(fresh->author.str(), std::string());
        QCOMPARE(fresh->shortDescription.str(), std::string());
        // The saved form is 0, the same first entry the form list showed for the new work.
        QCOMPARE(fresh->workForm, 0);
    }

    void aNewWorkClosedUnsavedIsStillNamedTheNextTime()
    {
        Windows w;
        w.OpenForNewWork();
        Click(w.properties, work_properties::kCloseButton);
        // Closing without saving writes nothing.
        QVERIFY(w.WorksFolder().empty());

        w.properties.ShowWorkProperties();
        // When shown again, the work is still new, so all four controls can still be changed.
        for (const char* name : {work_properties::kWorkFileEdit, work_properties::kFolderEdit,
                                 work_properties::kFormatList, work_properties::kManagementCheck})
            QVERIFY2(Find(w.properties, name).isEnabled(), name);
        w.TypeWorkName("Later");
        QCOMPARE(w.Edit(work_properties::kFolderEdit).text(), QString("data_later"));
        Click(w.properties, work_properties::kSaveButton);
        // The second showing saves just as a first one would, under the names derived from
        // "Later".
        QCOMPARE(w.WorksFolder(), (std::vector<std::string> {".later.qnd.lock", "data_later", "later.qnd"}));
        QVERIFY(w.app.session.hasFileName());
    }

    void aWindowLeftOpenNeverStoresIntoAnotherWork()
    {
        // Told of the replacement, it closes; not told, its Save changes nothing.
        for (const bool told : {true, false}) {
            const QByteArray trace = told ? "told" : "not told";
            for (const bool newWork : {false, true}) {
                Windows w;
                // Removes every connection from signals to the properties window, so the window
                // misses the replacement below.
                if (!told) QObject::disconnect(&w.signals, nullptr, &w.properties, nullptr);
                if (newWork)
                    w.OpenForNewWork();
                else
                    w.OpenForOpenWork();
                // These edits were meant for the first work and must never reach the second.
                w.TypeWorkName("Typed for the first work");
                w.Check(work_properties::kManagementCheck).setChecked(false);

                // A second work replaces the first while the window is still open.
                w.app.OpenWork([&](_engine& work) {
                    work.workName = "Second";
                    work.dataFolder = "data_second";
                    work.editingManagement = true;
                    test::AddChapter(work, "Kept");
                });
                const std::uint64_t generation = w.app.session.generation();
                // A window that is told of the replacement closes itself; a window that is not
                // told stays open.
                QVERIFY2(w.properties.isVisible() == !told, trace);
                if (!told) {
                    // Save in the uninformed window closes it without any dialog and without
                    // touching the second work.
                    Click(w.properties, work_properties::kSaveButton);
                    QVERIFY2(!w.properties.isVisible(), trace);
                    QVERIFY2(w.app.dialogs.log().empty(), trace);
                }
                QCOMPARE(w.app.session.generation(), generation);
                // The second work keeps its name, folder, management setting and its one chapter,
                // and nothing is written to disk.
                QCOMPARE(w.work().workName.str(), std::string("Second"));
                QCOMPARE(w.work().dataFolder.str(), std::string("data_second"));
                QVERIFY(w.work().editingManagement);
                QCOMPARE(w.work().chapters.count(), 1);
                QVERIFY2(!w.app.session.IsModified(), trace);
                QVERIFY2(w.WorksFolder().empty(), trace);
            }
        }
    }

    void aWorkNamedElsewhereIsNoLongerSavedAsANewWork()
    {
        Windows w;
        w.OpenForNewWork();
        w.TypeWorkName("Typed");
        // "Save as" in the main window while this window is open.
        w.app.session.SaveAs(w.Works("elsewhere.qnd"));
        QVERIFY(w.properties.isVisible());
        // The window switches to the saved work's state: the folder is locked and the file name
        // shown is the one from the session.
        QVERIFY(!w.Edit(work_properties::kFolderEdit).isEnabled());
        QCOMPARE(w.Edit(work_properties::kWorkFileEdit).text(), QString("elsewhere.qnd"));
        // The typed name survives the switch.
        QCOMPARE(w.Edit(work_properties::kNameEdit).text(), QString("Typed"));
        Click(w.properties, work_properties::kSaveButton);
        // Save now treats the work as an existing one, so no data folder is created.
        QCOMPARE(w.WorksFolder(), (std::vector<std::string> {".elsewhere.qnd.lock", "elsewhere.qnd"}));
        QCOMPARE(w.work().workName.str(), std::string("Typed"));
        // The data folder keeps the name derived from "newWork", not one derived from "Typed".
        QCOMPARE(w.work().dataFolder.str(), std::string("data_newwork"));
    }

    void anotherWorksFilesAreOverwrittenOnlyWhenThePersonSaysSo()
    {
        Windows w;
        // A file of another work already has the name that "My Novel" derives.
        test::WriteFile(w.Works("my_novel.qnd"), "another work");
        w.OpenForNewWork();
        w.TypeWorkName("My Novel");

        // The overwrite question that Save asks is answered "no".
        w.app.dialogs.QueueAnswer(false);
        Click(w.properties, work_properties::kSaveButton);
        QCOMPARE(w.app.dialogs.Questions().size(), std::size_t {1});
        QCOMPARE(test::ReadFile(w.Works("my_novel.qnd")), std::string("another work"));
        // With "no", the other work's file stays and nothing else is created; the window stays
        // open, and the typed name is not stored.
        QCOMPARE(w.WorksFolder(), std::vector<std::string> {"my_novel.qnd"});
        QVERIFY(w.properties.isVisible());
        QVERIFY(!w.app.session.hasFileName());
        QCOMPARE(w.work().workName.str(), std::string("newWork"));

        // With "yes", the file is overwritten by the new work.
        w.app.dialogs.QueueAnswer(true);
        Click(w.properties, work_properties::kSaveButton);
        QVERIFY(!w.properties.isVisible());
        QCOMPARE(w.Saved("my_novel.qnd")->workName.str(), std::string("My Novel"));
    }

    void anOverwrittenWorksDataFolderIsMovedAsideNotReused()
    {
        Windows w;
        // The existing data folder under the derived name holds another work's picture and
        // chapter.
        for (const char* folder : {"data_my_novel", "data_my_novel/graph", "data_my_novel/chpt2"})
            CreateFolder(w.Works(folder));
        test::WriteFile(w.Works("data_my_novel/graph/notes.txt"), "face.png\nOld face\n");
        test::WriteFile(w.Works("data_my_novel/graph/face.png"), "picture");
        test::WriteFile(w.Works("data_my_novel/chpt2/1.txt"), "another work's chapter");
        test::WriteFile(w.Works("my_novel.qnd"), "another work");
        w.OpenForNewWork();
        w.TypeWorkName("My Novel");

        w.app.dialogs.QueueAnswer(true);
        Click(w.properties, work_properties::kSaveButton);
        QVERIFY(!w.properties.isVisible());
        // The new work gets a fresh data folder with only graph/notes.txt, which is empty.
        QCOMPARE(w.WorksFolder("data_my_novel"), std::vector<std::string> {"graph"});
        QCOMPARE(w.WorksFolder("data_my_novel/graph"), std::vector<std::string> {"notes.txt"});
        QCOMPARE(test::ReadFile(w.Works("data_my_novel/graph/notes.txt")), std::string());
        // The old picture is not taken over into the new work.
        QCOMPARE(w.work().pictures.Count(), 0);
        // The old folder is whole, under the name the message gives.
        const std::string aside = "data_my_novel.old-20261213";
        QCOMPARE(test::ReadFile(w.Works(aside + "/graph/face.png")), std::string("picture"));
        QCOMPARE(test::ReadFile(w.Works(aside + "/chpt2/1.txt")), std::string("another work's chapter"));
        QCOMPARE(w.app.dialogs.Messages().size(), std::size_t {1});
        // The single message names the moved-aside folder in double quotes, with exactly the name
        // checked above.
        QVERIFY(w.app.dialogs.Messages()[0].find("\"" + aside + "\"") != std::string::npos);
        QCOMPARE(w.Saved("my_novel.qnd")->workName.str(), std::string("My Novel"));
    }

    void namesThatCannotBeFilesAreRefused()
    {
        struct Case {
            const char* workName;
            const char* folder;  // typed over the derived folder name; nullptr: kept
        };
        // The cases are an empty name, a name of punctuation only, a name with a slash, and an
        // acceptable name whose folder points outside the works folder.
        const Case cases[] = {{"", nullptr}, {"!?", nullptr}, {"a/b", nullptr}, {"Fine", "../outside"}};
        Windows w;
        for (const Case& c : cases) {
            // The log is cleared for each case, so exactly one error is expected per case.
            w.app.dialogs.Clear();
            w.OpenForNewWork();
            w.TypeWorkName(c.workName);
            if (c.folder != nullptr) w.Edit(work_properties::kFolderEdit).setText(c.folder);
            Click(w.properties, work_properties::kSaveButton);
            // Each refused name gives exactly one error, the window stays open, nothing is written
            // and the work stays unnamed.
            QVERIFY2(w.app.dialogs.Errors().size() == 1, c.workName);
            QVERIFY2(w.properties.isVisible(), c.workName);
            QVERIFY2(w.WorksFolder().empty(), c.workName);
            QVERIFY(!w.app.session.hasFileName());
        }
        // The "../outside" folder must not be created either.
        QVERIFY(!FolderExists(w.app.folder / "outside"));
    }

    void aFailedSaveIsToldAndLeavesNothingBehind()
    {
        Windows w;
        w.OpenForNewWork();
        w.TypeWorkName("My Novel");
        w.Edit(work_properties::kAuthorEdit).setText("Ann Writer");
        {
            const test::ScopedFileSizeLimit limit(16);  // the empty notes file fits, the work file not
            Click(w.properties, work_properties::kSaveButton);
        }
        // The one error names the work file that could not be written.
        QCOMPARE(w.app.dialogs.Errors().size(), std::size_t {1});
        QVERIFY(w.app.dialogs.Errors()[0].find("my_novel.qnd") != std::string::npos);
        QVERIFY(w.properties.isVisible());
        QVERIFY(!w.app.session.hasFileName());
        QVERIFY(w.app.session.IsModified());
        // The failed Save removes everything it created, and the session stays unnamed and
        // modified.
        QVERIFY(w.WorksFolder().empty());
        // The work is as it was before Save.
        QCOMPARE(w.work().workName.str(), std::string("newWork"));
        QCOMPARE(w.work().author.str(), std::string());
        QCOMPARE(w.work().dataFolder.str(), std::string("data_newwork"));

        // Nothing stands in the way of the next try, and there is nothing to ask about.
        Click(w.properties, work_properties::kSaveButton);
        QVERIFY(!w.properties.isVisible());
        QVERIFY(w.app.dialogs.Questions().empty());
        QCOMPARE(w.Saved("my_novel.qnd")->author.str(), std::string("Ann Writer"));
    }

    void preferencesAreShownAndSaved()
    {
        Windows w;
        // The spy counts the preferencesSaved notices.
        QSignalSpy saved(&w.preferences, &PreferencesWindow::preferencesSaved);
        w.app.settings.editorTXT = "/usr/bin/kate -n";
        w.app.settings.defaultWorkFormat = 0;
        w.preferences.FillPreferences();
        w.preferences.show();
        QCOMPARE(Find<QLineEdit>(w.preferences, preferences::kTxtEditorEdit).text(), QString("/usr/bin/kate -n"));
        QCOMPARE(Find<QLineEdit>(w.preferences, preferences::kPrefixEdit).text(), QString("data_"));
        // A default work format of 0 means "not set" and selects nothing in the list.
        QCOMPARE(Find<QComboBox>(w.preferences, preferences::kFormatList).currentIndex(), -1);

        Find<QLineEdit>(w.preferences, preferences::kDocxEditorEdit).setText("/usr/bin/abiword");
        Find<QLineEdit>(w.preferences, preferences::kPrefixEdit).setText("w_");
        Find<QCheckBox>(w.preferences, preferences::kAskCheck).setChecked(false);
        Click(w.preferences, preferences::kSaveButton);
        QVERIFY(!w.preferences.isVisible());
        QCOMPARE(saved.count(), 1);

        // A separate settings object reads the config file from disk, to show what Save wrote.
        _qnSettings reread;
        reread.userPath = w.app.settings.userPath;
        QVERIFY(reread.ReadConfig());
        QCOMPARE(reread.editorTXT, std::string("/usr/bin/kate -n"));
        QCOMPARE(reread.editorDOC, std::string("/usr/bin/abiword"));
        QCOMPARE(reread.workFolderPrefix, std::string("w_"));
        QVERIFY(!reread.askWhenNotSaved);
        // A setting the window does not change keeps its value through Save.
        QVERIFY(w.app.settings.showLabelsInTreeview && reread.showLabelsInTreeview);
        QCOMPARE(w.app.settings.defaultWorkFormat, 0);  // no selection stays "not set"

        // Shown modally by its slot, filled afresh.
        w.app.settings.defaultWorkFormat = 2;
        QVERIFY(test::OnModal(
            [&](QWidget& modal) {
                QCOMPARE(&modal, static_cast<QWidget*>(&w.preferences));
                // A default format of 2 shows as index 1; index 3 is then saved as 4, since the
                // format is the index plus one.
                QCOMPARE(Find<QComboBox>(modal, preferences::kFormatList).currentIndex(), 1);
                Find<QComboBox>(modal, preferences::kFormatList).setCurrentIndex(3);
                Click(modal, preferences::kSaveButton);
            },
            [&] { w.preferences.ShowPreferences(); }));
        QCOMPARE(w.app.settings.defaultWorkFormat, 4);
        QVERIFY(reread.ReadConfig());
        QCOMPARE(reread.defaultWorkFormat, 4);
        // Each Save sends one preferencesSaved notice, so the count is now 2.
        QCOMPARE(saved.count(), 2);

        // "Close" stores nothing and tells nobody.
        QVERIFY(test::OnModal(
            [&](QWidget& modal) {
                // "Close" drops this edit, so the prefix stays "w_" and no notice is sent.
                Find<QLineEdit>(modal, preferences::kPrefixEdit).setText("dropped_");
                Click(modal, preferences::kCloseButton);
            },
            [&] { w.preferences.ShowPreferences(); }));
        QCOMPARE(w.app.settings.workFolderPrefix, std::string("w_"));
        QCOMPARE(saved.count(), 2);
    }

    void automaticBackupsAreSetInThePreferences()
    {
        Windows w;
        // The backup settings are kept in their own file next to the config.
        const std::string file = w.app.settings.userPath + "/autobackup.cfg";
        w.preferences.FillPreferences();
        auto& on = Find<QCheckBox>(w.preferences, own::preferences::kBackupsCheck);
        auto& kept = Find<QSpinBox>(w.preferences, own::preferences::kKeptSpin);
        auto& budget = Find<QSpinBox>(w.preferences, own::preferences::kBudgetSpin);
        w.preferences.show();
        // Never set: on, twenty of each work, 2 GB each, and where they are.
        QVERIFY(on.isChecked());
        QCOMPARE(kept.value(), 20);
        // The budget is given in MB, so 2048 stands for the 2 GB named above.
        QCOMPARE(budget.value(), 2048);
        QCOMPARE(budget.suffix(), QString(" MB"));
        QVERIFY(Find<QLabel>(w.preferences, own::preferences::kBackupsNote)
                    .text()
                    .contains(QString::fromStdString(w.app.settings.userPath + "/backups")));
        // Saving them unchanged writes no file of theirs.
        Click(w.preferences, preferences::kSaveButton);
        QVERIFY(!std::filesystem::exists(file));

        // Each case sets the controls, saves them, and expects the file to hold on/off, the number
        // kept and the budget in MB, each on its own line.
        const struct {
            const char* what;
            bool on;
            int kept, budget;
            const char* written;
        } cases[] = {
            {"switched off", false, 20, 2048, "off\n20\n2048\n"},
            {"on, five of 300 MB", true, 5, 300, "on\n5\n300\n"},
            {"the largest", true, 1000, 16777216, "on\n1000\n16777216\n"},
        };
        for (const auto& c : cases) {
            QVERIFY2(test::OnModal(
                         [&](QWidget&) {
                             on.setChecked(c.on);
                             // The two spin boxes are enabled only while backups are switched on.
                             QCOMPARE(kept.isEnabled(), c.on);
                             QCOMPARE(budget.isEnabled(), c.on);
                             kept.setValue(c.kept);
                             budget.setValue(c.budget);
                             Click(w.preferences, preferences::kSaveButton);
                         },
                         [&] { w.preferences.ShowPreferences(); }),
                     c.what);
            // Each Save rewrites the whole file.
            QCOMPARE(test::ReadFile(file), std::string(c.written));
            // Shown again as written.
            QVERIFY(test::OnModal(
                [&](QWidget&) {
                    QCOMPARE(on.isChecked(), c.on);
                    QCOMPARE(kept.value(), c.kept);
                    QCOMPARE(budget.value(), c.budget);
                    Click(w.preferences, preferences::kCloseButton);
                },
                [&] { w.preferences.ShowPreferences(); }));
        }
        // The spin boxes take nothing the file could not hold.
        kept.setValue(0);
        budget.setValue(0);
        // A value of 0 is raised to the spin boxes' minimum of 1.
        QCOMPARE(kept.value(), 1);
        QCOMPARE(budget.value(), 1);

        // "Close" stores nothing.
        QVERIFY(test::OnModal(
            [&](QWidget&) {
                kept.setValue(3);
                Click(w.preferences, preferences::kCloseButton);
            },
            [&] { w.preferences.ShowPreferences(); }));
        // The file still holds the last saved case.
        QCOMPARE(test::ReadFile(file), std::string("on\n1000\n16777216\n"));

        // A damaged file is said, shown with the defaults, and replaced by Save.
        test::WriteFile(file, "maybe\n");
        QVERIFY(test::OnModal(
            [&](QWidget&) {
                // The damaged file is shown with the defaults, here 20 kept.
                QCOMPARE(kept.value(), 20);
                Click(w.preferences, preferences::kSaveButton);
            },
            [&] { w.preferences.ShowPreferences(); }));
        // One message names the damaged file, and Save replaces the file with the defaults.
        QCOMPARE(w.app.dialogs.Messages().size(), std::size_t(1));
        QVERIFY(w.app.dialogs.Messages()[0].find("autobackup.cfg") != std::string::npos);
        QCOMPARE(test::ReadFile(file), std::string("on\n20\n2048\n"));
    }

    void aDetectedEditorIsKeptOnlyWhenThePreferencesAreSaved()
    {
        Windows w;
        // The detection window is a child of the preferences window and is found by its object
        // name.
        auto& detected = Find<QDialog>(w.preferences, detected_editors::kWindow);
        test::TempFolder bin;
        // Two programs with these names are created in a temporary folder.
        for (const char* program : {"abiword", "kate"}) test::WriteFile(bin / program, "#!/bin/sh\n");
        // Detection looks in that folder instead of a system folder; the path ends with a slash.
        w.preferences.SetEditorFolder(bin.path() + "/");
        w.app.settings.editorTXT = "/opt/old/editor";
        w.preferences.FillPreferences();
        w.preferences.show();
        // The config file is read before the changes, to prove later that "Close" left it
        // untouched.
        const std::string configBefore = test::ReadFile(w.app.settings.ConfigFilePath());

        bool ran = false;
        // The dialog callback is scheduled before the click that shows the detection window
        // modally.
        WhenShown(detected, [&] {
            auto& list = Find<QListWidget>(detected, detected_editors::kEditorList);
            QCOMPARE(list.count(), 2);
            // The list shows the display names with full paths, in a fixed order that differs from
            // the order in which the files were created.
            QCOMPARE(list.item(0)->text(), QString::fromStdString("Kate (" + bin / "kate" + ")"));
            QCOMPARE(list.item(1)->text(), QString::fromStdString("Abiword (" + bin / "abiword" + ")"));
            // The first detected editor is preselected.
            QCOMPARE(list.currentRow(), 0);
            QCOMPARE(Find<QLabel>(detected, detected_editors::kFormatLabel).text(), QString("Plain text (txt)"));
            list.setCurrentRow(1);
            Click(detected, detected_editors::kOkButton);
            ran = true;
        });
        // The click returns only after the modal detection window has closed.
        Click(w.preferences, preferences::kTxtDetectButton);
        QVERIFY(ran);
        QVERIFY(!detected.isVisible());
        // The choice fills the text editor field of the preferences window only.
        QCOMPARE(Find<QLineEdit>(w.preferences, preferences::kTxtEditorEdit).text(),
                 QString::fromStdString(bin / "abiword"));

        Click(w.preferences, preferences::kCloseButton);  // "Close"
        QVERIFY(!w.preferences.isVisible());
        // "Close" discards the detected editor: the setting and the config file stay as they were.
        QCOMPARE(w.app.settings.editorTXT, std::string("/opt/old/editor"));
        QCOMPARE(test::ReadFile(w.app.settings.ConfigFilePath()), configBefore);
        QVERIFY(w.app.dialogs.log().empty());
    }

    void detectionWithoutAChoiceChangesNothing()
    {
        // The three ways to leave the detection window without choosing an editor.
        enum class Leave { CloseButton, Escape, OkOnEmptyList };
        struct Case {
            int format;
            const char* detectButton;
            const char* edit;
            bool installed;
            Leave leave;
        };
        // Each case has its own format, buttons and way of leaving; for the last case no program
        // is installed, so the list is empty.
        const Case cases[] = {
            {2, preferences::kRtfDetectButton, preferences::kRtfEditorEdit, true, Leave::CloseButton},
            {3, preferences::kDocxDetectButton, preferences::kDocxEditorEdit, true, Leave::Escape},
            {4, preferences::kOdtDetectButton, preferences::kOdtEditorEdit, false, Leave::OkOnEmptyList},
        };
        Windows w;
        auto& detected = Find<QDialog>(w.preferences, detected_editors::kWindow);
        for (const Case& c : cases) {
            test::TempFolder bin;
            // The odt case creates no programs.
            if (c.installed)
                for (const char* program : {"abiword", "libreoffice", "kate"}) test::WriteFile(bin / program, "x");
            // Each case uses its own temporary folder, and the preferences are filled afresh.
            w.preferences.SetEditorFolder(bin.path() + "/");
            w.preferences.FillPreferences();
            auto& edit = Find<QLineEdit>(w.preferences, c.edit);
            // A known text in the field shows whether detection changed it.
            edit.setText("unchanged");
            bool ran = false;
            WhenShown(detected, [&] {
                auto& list = Find<QListWidget>(detected, detected_editors::kEditorList);
                // The label shows the format's text as DetectedEditorsWindow::FormatText gives it.
                QCOMPARE(Find<QLabel>(detected, detected_editors::kFormatLabel).text(),
                         DetectedEditorsWindow::FormatText(c.format));
                if (c.installed) {
                    QCOMPARE(list.count(), 2);
                    // The detected editors for this format are listed in a fixed order.
                    QCOMPARE(list.item(0)->text(), QString::fromStdString("Libre office (" + bin / "libreoffice" + ")"));
                    QCOMPARE(list.item(1)->text(), QString::fromStdString("Abiword (" + bin / "abiword" + ")"));
                    // Selecting row 1 without confirming must still change nothing.
                    list.setCurrentRow(1);
                } else {
                    QCOMPARE(list.count(), 0);
                }
                switch (c.leave) {
                case Leave::CloseButton: Click(detected, detected_editors::kCloseButton); break;
                case Leave::Escape: QTest::keyClick(&detected, Qt::Key_Escape); break;
                case Leave::OkOnEmptyList: Click(detected, detected_editors::kOkButton); break;
                }
                ran = true;
            });
            Click(w.preferences, c.detectButton);
            QVERIFY2(ran, c.edit);
            QVERIFY(!detected.isVisible());
            // None of the three ways of leaving changes the editor field.
            QCOMPARE(edit.text(), QString("unchanged"));
        }
    }
};

}  // namespace qn

QTEST_MAIN(qn::WorkPropertiesTest)
#include "work_properties_test.moc"
