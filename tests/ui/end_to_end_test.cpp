// Whole stories through the real windows: every window of the program exists, dialogs
// are answered by script, and the work is checked as the file on disk holds it.
#include "model/work_folder.h"
#include "model/work_file.h"
#include "platform/posix_process_runner.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "support/saved_work.h"
#include "ui/main/main_window.h"
#include "ui/common/object_names.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace qn {

using namespace object_names;

namespace {

using Program = test::ProgramFixture;
using test::Click;
using test::Find;
using test::OnModal;
using test::SetText;

// Adds a chapter through the Chapter editor, with scenes added through the Scene editor.
void AddChapterThroughEditors(Program& program, const QString& name, const QStringList& scenes)
{
    program.ShowTab(MainWindow::kChaptersTab);
    // OnModal is handed what to do inside the modal window first and how to open it second, and it
    // returns whether a window came up.
    const bool shown = OnModal(
        [&](QWidget& editor) {
            SetText(editor, chapter_editor::kNameEdit, name);
            SetText(editor, chapter_editor::kShortDescriptionEdit, name + " in short");
            SetText(editor, chapter_editor::kDescriptionMemo, "First line of " + name + "\n\nLast line");
            for (const QString& scene : scenes) {
                // Each scene editor opens nested inside the chapter editor's modal window, from
                // that window's New scene button.
                const bool sceneShown = OnModal(
                    [&](QWidget& sceneEditor) {
                        SetText(sceneEditor, scene_editor::kNameEdit, scene);
                        SetText(sceneEditor, scene_editor::kDescriptionMemo, "What happens in " + scene);
                        Click(sceneEditor, scene_editor::kSaveButton);  // Save
                    },
                    [&] { Click(editor, chapter_editor::kNewSceneButton); });  // New scene
                // qFatal stops the run at once, because a QVERIFY inside this nested lambda would
                // return only from the lambda.
                if (!sceneShown) qFatal("no scene editor came up");
            }
            Click(editor, chapter_editor::kSaveButton);  // Save
        },
        [&] { program.Button(main_window::kAddNewButton); });  // Add new
    // In a void helper, QVERIFY records the failure and returns from the helper only; the calling
    // test carries on.
    QVERIFY(shown);
}

// Adds one character from the Characters tab, deriving its short description from the name.
void AddCharacterThroughEditor(Program& program, const QString& name)
{
    program.ShowTab(MainWindow::kCharactersTab);
    QVERIFY(OnModal(
        [&](QWidget& editor) {
            SetText(editor, character_editor::kNameEdit, name);
            SetText(editor, character_editor::kShortDescriptionEdit, name + ", the ferryman's daughter");
            Click(editor, character_editor::kOkButton);  // Ok
        },
        [&] { program.Button(main_window::kAddNewButton); }));
}

// Runs the wizard for a work of that name with every starting item.
void RunWizard(Program& program, const QString& workName, const QString& author = {})
{
    // The author and work name are typed on the first page, then three Next clicks take the wizard
    // to its end. An empty default author leaves the author box empty.
    QVERIFY(OnModal(
        [&](QWidget& wizard) {
            SetText(wizard, wizard::kAuthorEdit, author);
            SetText(wizard, wizard::kWorkNameEdit, workName);
            Click(wizard, wizard::kNextButton);
            Click(wizard, wizard::kNextButton);
            Click(wizard, wizard::kNextButton);  // Finish
        },
        [&] { program.Menu(main_window::kNewWithWizardItem); }));
}

// Returns the first error shown, or an empty string, for use as a failure message.
std::string FirstError(const Program& program)
{
    const auto errors = program.app.dialogs.Errors();
    return errors.empty() ? std::string() : errors.front();
}

// Reads the work as the file on disk holds it, apart from the work open in the window, using the
// program's settings.
std::unique_ptr<_engine> SavedWork(Program& program, const std::string& file)
{
    return test::ReadSavedWork(file, program.app.settings);
}

}  // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openAddAChapterWithScenesAndACharacterSaveAndReopen()
    {
        Program program;
        {
            // A work with one chapter, on disk.
            _engine work;
            // The work is built and saved inside its own block, so the test afterwards sees only
            // what the program opened.
            work.NewWork();
            work.workName = "Harbour Lights";
            work.dataFolder = "data_harbour";
            test::AddChapter(work, "Departure").snapshotCount = 1;
            program.SaveAndOpen(work, "harbour.qnd");
        }

        AddChapterThroughEditors(program, "Fog", {"The bell buoy", "A light in the fog"});
        AddCharacterThroughEditor(program, "Mira");
        program.Menu(main_window::kSaveItem);  // Save
        QVERIFY2(program.app.dialogs.Errors().empty(), FirstError(program).c_str());

        // Reopened in the window, and read from the file on its own.
        program.app.dialogs.QueueFileName(program.Works("harbour.qnd"));
        program.Menu(main_window::kOpenItem);
        const auto saved = SavedWork(program, program.Works("harbour.qnd"));
        // The same checks run on the work in the window and on a separate read of the file, so the
        // in-memory work and the saved work must agree.
        for (const _engine* work : {&program.app.work(), static_cast<const _engine*>(saved.get())}) {
            QCOMPARE(work->chapters.count(), 2);
            // Item is 1-based here: the chapter added through the editors is item 2.
            const ChapterRecord& fog = *work->chapters.Item(2);
            QCOMPARE(fog.name.str(), std::string("Fog"));
            QCOMPARE(fog.shortDescription.str(), std::string("Fog in short"));
            // The memo's three lines are kept as three description lines, with the blank line kept
            // as an empty string.
            QCOMPARE(fog.description, (Description {"First line of Fog", "", "Last line"}));
            QCOMPARE(fog.id, 2);
            QCOMPARE(fog.sceneCount, 2);
            QCOMPARE(fog.snapshotCount, 1);
            QCOMPARE(work->scenes.count(), 2);
            // Scenes are looked up by chapter id and scene number, and a result of 0 means not
            // found.
            const int bell = work->scenes.PositionOf(2, 1);
            const int light = work->scenes.PositionOf(2, 2);
            QVERIFY(bell != 0 && light != 0);
            QCOMPARE(work->scenes.Item(bell)->name.str(), std::string("The bell buoy"));
            QCOMPARE(work->scenes.Item(light)->name.str(), std::string("A light in the fog"));
            QCOMPARE(work->scenes.Item(light)->description, Description {"What happens in A light in the fog"});
            QCOMPARE(work->characters.count(), 1);
            QCOMPARE(work->characters.Item(1)->name.str(), std::string("Mira"));
            QCOMPARE(work->characters.Item(1)->shortDescription.str(), std::string("Mira, the ferryman's daughter"));
            // No picture was chosen, so the new character carries default1.bmp.
            QCOMPARE(work->characters.Item(1)->picture.str(), std::string("default1.bmp"));
        }
        // The new chapter's first document lies in the data folder under chpt2, which matches its
        // id.
        QVERIFY(std::filesystem::exists(program.Works("data_harbour/chpt2/1.txt")));
        QVERIFY(program.app.dialogs.Errors().empty());
    }

    void quittingAfterNewAsksAndAfterOpenDoesNot()
    {
        {
            Program program;
            // Each answer is queued before the action that asks for it, and the answers are used
            // in order.
            program.app.dialogs.QueueAnswer(true);  // "Start new work?"
            program.Menu(main_window::kNewItem);
            QVERIFY(Find<QWidget>(program.main, work_properties::kWindow).isVisible());
            program.app.dialogs.QueueAnswer(false);  // do not save
            program.main.close();
            // Both questions appear, in order: the confirmation of New, then the save prompt on
            // closing the window.
            QCOMPARE(program.app.dialogs.Questions(),
                     std::vector<std::string>({"Start new work?", "Work  not saved. Save?"}));
        }
        {
            Program program;
            // The wizard's work is closed and its file quiet.qnd is opened again, so the window is
            // closed with nothing unsaved and no question is asked.
            RunWizard(program, "Quiet");
            program.Menu(main_window::kCloseItem);  // Close
            program.app.dialogs.QueueFileName(program.Works("quiet.qnd"));
            program.Menu(main_window::kOpenItem);  // Open
            program.main.close();
            QVERIFY(program.app.dialogs.Questions().empty());
        }
    }

    void afterTheWizardTheWindowShowsTheNewWorkWhole()
    {
        Program program;
        RunWizard(program, "Quiet", "Ann Writer");
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kCountsPanel).text(),
                 QString("Chapters: 1  Characters: 1  Ideas: 0  Locations: 0"));
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kChapterPanel).text(),
                 QString("Actual chapter:  [1] First chapter"));
        // The wizard leaves a chapter to work on, so each of these tool buttons is enabled.
        for (const char* name : {main_window::kWriteChapterButton, main_window::kAddNewButton, main_window::kEditButton,
                                 main_window::kRemoveButton, main_window::kDuplicateButton})
            QVERIFY2(Find<QToolButton>(program.main, name).isEnabled(), name);
        // The tree's first top-level item holds exactly one child.
        QCOMPARE(Find<QTreeWidget>(program.main, main_window::kTree).topLevelItem(0)->childCount(), 1);
        // Qt shows the modified mark in place of "[*]", and only while isWindowModified is true,
        // which it is not here.
        QCOMPARE(program.main.windowTitle(), QString("Quiet[*] \u2014 Quillnest"));
        QVERIFY(!program.main.isWindowModified());

        // A second work from the wizard inherits nothing of the first.
        RunWizard(program, "Second");
        QCOMPARE(program.app.work().author.str(), std::string());
        QCOMPARE(program.app.work().chapters.count(), 1);
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kCountsPanel).text(),
                 QString("Chapters: 1  Characters: 1  Ideas: 0  Locations: 0"));
    }

    void aWorkPropertiesWindowLeftOpenNeverWritesIntoAnotherWork()
    {
        Program program;
        // B is saved and opened first and A second, so A is the open work when its properties
        // window is left open.
        for (const char* name : {"B", "A"}) {
            _engine work;
            work.NewWork();
            work.workName = name;
            work.dataFolder = std::string("data_") + name;
            test::AddChapter(work, std::string("Chapter of ") + name).snapshotCount = 1;
            program.SaveAndOpen(work, std::string(name) + ".qnd");
        }
        program.Menu(main_window::kWorkPropertiesItem);  // Properties of A, left open
        auto& properties = Find<QWidget>(program.main, work_properties::kWindow);
        QVERIFY(properties.isVisible());
        const std::string before = test::ReadFile(program.Works("B.qnd"));
        program.app.dialogs.QueueFileName(program.Works("B.qnd"));
        program.Menu(main_window::kOpenItem);  // Open B
        // Opening another work hides the properties window.
        QVERIFY(!properties.isVisible());
        // A click on Save in the hidden window must not write A's properties into B: B's name, its
        // chapter and its file bytes all stay as they were.
        Click(properties, work_properties::kSaveButton);  // its Save, had it stayed
        QCOMPARE(program.app.work().workName.str(), std::string("B"));
        QCOMPARE(program.app.work().chapters.Item(1)->name.str(), std::string("Chapter of B"));
        QCOMPARE(test::ReadFile(program.Works("B.qnd")), before);
    }

    void fromNothingToAWrittenChapterThroughWizardPreferencesAndEditor()
    {
        // PosixProcessRunner runs real processes, so the editor set in preferences is the shell
        // script written below.
        PosixProcessRunner runner;
        Program program(&runner);
        // An editor of our own: it adds a line to the document it is given.
        const std::string editor = program.app.folder / "fake editor/write";
        std::filesystem::create_directories(program.app.folder / "fake editor");
        // The script exits with 3 unless it gets exactly one argument, and appends one line to the
        // file it is given.
        test::WriteFile(editor, "#!/bin/sh\n[ $# -eq 1 ] || exit 3\necho 'The storm broke at midnight.' >> \"$1\"\n");
        ::chmod(editor.c_str(), 0755);

        RunWizard(program, "Saga", "Ann Writer");
        // The wizard saves the new work in the works folder as the lower-cased name plus ".qnd":
        // "Saga" becomes saga.qnd.
        QCOMPARE(program.app.session.workFilePath(), program.Works("saga.qnd"));

        AddChapterThroughEditors(program, "Storm", {});
        AddCharacterThroughEditor(program, "Tom");

        QVERIFY(OnModal(
            [&](QWidget& preferences) {
                SetText(preferences, preferences::kTxtEditorEdit, QString::fromStdString(editor));
                Click(preferences, preferences::kSaveButton);  // Save
            },
            [&] { program.Menu(main_window::kPreferencesItem); }));
        QCOMPARE(program.app.settings.editorTXT, editor);
        // The config file holds the key on one line and its value on the next.
        QVERIFY(test::ReadFile(program.app.settings.ConfigFilePath()).find("editorTXT\n" + editor + "\n") !=
                std::string::npos);

        // Choosing the chapter's row makes it the actual chapter; write it.
        program.ShowTab(MainWindow::kChaptersTab);
        // Row 1 of the grid is the second chapter, and choosing it makes chapter 2 the actual
        // chapter.
        Find<QTableWidget>(program.main, main_window::kGrid).setCurrentCell(1, 0);
        QCOMPARE(program.app.work().actualChapter, 2);
        program.Button(main_window::kWriteChapterButton);
        QVERIFY2(program.app.dialogs.Errors().empty(), FirstError(program).c_str());

        program.Menu(main_window::kSaveItem);   // Save
        program.Menu(main_window::kCloseItem);  // Close
        QVERIFY(!program.app.session.HasWork());
        program.app.dialogs.QueueFileName(program.Works("saga.qnd"));
        program.Menu(main_window::kOpenItem);   // Open

        const _engine& work = program.app.work();
        QCOMPARE(work.workName.str(), std::string("Saga"));
        QCOMPARE(work.author.str(), std::string("Ann Writer"));
        QCOMPARE(work.chapters.count(), 2);
        QCOMPARE(work.chapters.Item(1)->name.str(), std::string("First chapter"));
        QCOMPARE(work.chapters.Item(2)->name.str(), std::string("Storm"));
        QCOMPARE(work.characters.count(), 2);
        QCOMPARE(work.characters.Item(1)->name.str(), std::string("Eva"));
        QCOMPARE(work.characters.Item(2)->name.str(), std::string("Tom"));
        const std::string storm = program.Works("data_saga/chpt2/1.txt");
        QVERIFY(test::ReadFile(storm).find("The storm broke at midnight.\n") != std::string::npos);
        // Chapter 1 was never written, so its document still equals the default document from the
        // data path.
        QCOMPARE(test::ReadFile(program.Works("data_saga/chpt1/1.txt")),
                 test::ReadFile(program.app.settings.dataPath + "/defaults/1.txt"));
        QVERIFY(program.app.dialogs.Errors().empty());
    }

    // Snapshots through the windows, with an editor that notes every document it opens:
    // writing always opens the chapter's latest snapshot.
    void writeCreateCloneDeleteAndWriteAgain()
    {
        PosixProcessRunner runner;
        Program program(&runner);
        const std::string editor = program.app.folder / "fake editor/write";
        const std::string opened = program.app.folder / "fake editor/opened";
        std::filesystem::create_directories(program.app.folder / "fake editor");
        // This script appends its argument to "opened", then writes "pass N" into the document,
        // where N is the line count of "opened". Each document thus records which write opened it.
        test::WriteFile(editor, "#!/bin/sh\n[ $# -eq 1 ] || exit 3\necho \"$1\" >> '" + opened +
                                    "'\necho \"pass $(wc -l < '" + opened + "')\" >> \"$1\"\n");
        ::chmod(editor.c_str(), 0755);

        RunWizard(program, "Saga");
        QVERIFY(OnModal(
            [&](QWidget& preferences) {
                SetText(preferences, preferences::kTxtEditorEdit, QString::fromStdString(editor));
                Click(preferences, preferences::kSaveButton);  // Save
            },
            [&] { program.Menu(main_window::kPreferencesItem); }));
        program.ShowTab(MainWindow::kChaptersTab);
        // Row 0 is the wizard's first chapter.
        Find<QTableWidget>(program.main, main_window::kGrid).setCurrentCell(0, 0);
        const std::string folder = program.Works("data_saga/chpt1/");
        // This is the first document as the wizard made it, before any write.
        const std::string starting = test::ReadFile(folder + "1.txt");

        // The first write opens 1.txt and appends "pass 1".
        program.Button(main_window::kWriteChapterButton);  // Write
        QVERIFY(Find<QToolButton>(program.main, main_window::kManageChaptersButton).isEnabled());
        program.Button(main_window::kManageChaptersButton);  // Manage chapters
        auto& manage = *program.main.findChild<QDialog*>(manage_chapters::kWindow);
        QVERIFY(manage.isVisible());
        QVERIFY(OnModal(
            [&](QWidget& snapshot) {
                SetText(snapshot, snapshot::kDescriptionMemo, "After the storm");
                Click(snapshot, snapshot::kCreateButton);  // Create
            },
            [&] { Click(manage, manage_chapters::kCreateButton); }));
        // The second write opens the new snapshot 2.txt and appends "pass 2" to it.
        program.Button(main_window::kWriteChapterButton);  // Write: snapshot 2

        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(0);
        Click(manage, manage_chapters::kCloneButton);  // Clone snapshot 1 as 3
        Find<QListWidget>(manage, manage_chapters::kSnapshotList).setCurrentRow(1);
        program.app.dialogs.QueueAnswer(true);
        Click(manage, manage_chapters::kDeleteButton);  // Delete 2: the clone becomes 2
        program.Button(main_window::kWriteChapterButton);  // Write: the clone
        QVERIFY2(program.app.dialogs.Errors().empty(), FirstError(program).c_str());

        // Three writes in order: the first opened 1.txt, the second the new 2.txt, and the third
        // 2.txt again, which by then was the renumbered clone.
        QCOMPARE(test::ReadFile(opened), folder + "1.txt\n" + folder + "2.txt\n" + folder + "2.txt\n");
        QCOMPARE(test::FolderEntries(folder), (std::vector<std::string> {"1.txt", "2.txt", "snap1.txt", "snap2.txt"}));
        QCOMPARE(test::ReadFile(folder + "1.txt"), starting + "pass 1\n");
        // The clone copied 1.txt after pass 1, and pass 2 went away with the deleted snapshot,
        // leaving "pass 1" and then "pass 3".
        QCOMPARE(test::ReadFile(folder + "2.txt"), starting + "pass 1\npass 3\n");
        QCOMPARE(test::ReadFile(folder + "snap2.txt"), test::ReadFile(folder + "snap1.txt"));
        QCOMPARE(SavedWork(program, program.Works("saga.qnd"))->chapters.Item(1)->snapshotCount, 2);
        QCOMPARE(Find<QListWidget>(manage, manage_chapters::kSnapshotList).count(), 2);
        // The list keeps its selection on row 1, where the clone now stands.
        QCOMPARE(Find<QListWidget>(manage, manage_chapters::kSnapshotList).currentRow(), 1);
    }
};

}  // namespace qn

QTEST_MAIN(qn::EndToEndTest)
#include "end_to_end_test.moc"
