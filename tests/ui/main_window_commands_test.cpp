/*
 * Qt Test cases that drive the main window through its menus, buttons, keys and tree and grid
 * clicks, then check the work model, the files on disk, the status panels and the scripted
 * dialogs. OpenWorkFixture builds a small work, saves it and opens it in the program's windows.
 * Every test slot builds its own fixture, so no state carries from one test to the next. Answers
 * and file names are queued on app.dialogs before the command that asks for them. The questions,
 * errors and messages recorded there, and the launches in app.processes.calls, are read back
 * afterwards.
 */
#include "model/work_folder.h"
#include "model/work_file.h"
#include "model/work_session.h"
#include "support/child_process.h"
#include "support/lock_files.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "ui/main/main_window.h"
#include "ui/common/object_names.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <memory>

namespace qn {

using namespace object_names;

namespace {

using test::Find;

// Reads one 16-bit field of every scene, in list order, through a pointer to member, so a test can
// compare pov or location numbers in one go. An empty scene list gives an empty vector. With the
// fixture's scenes, povCharacter reads {1, 2, 3}; after character 2 goes it reads {1, 0, 2}.
std::vector<std::uint16_t> Field(const _engine& work, std::uint16_t SceneRecord::*field)
{
    std::vector<std::uint16_t> values;
    // Walks the list from first() along next until it reaches null.
    for (const SceneRecord* scene = work.scenes.first(); scene; scene = scene->next.get()) values.push_back(scene->*field);
    return values;
}

// A saved work of three chapters ("One" with scenes of orders 1 and 3 but sceneCount 3,
// "Two" with one scene, "Three" without), three characters and locations, opened in the
// program's windows.
struct OpenWorkFixture : test::ProgramFixture {
    // The saved work's path in the works folder. Tests compare the session's path and the file's
    // bytes against it.
    std::string workFile = Works("saga.qnd");

    OpenWorkFixture()
    {
        // Gives Write chapter an editor program to start. The test reads that launch back from
        // app.processes.calls.
        app.settings.editorTXT = "/usr/bin/editor";
        _engine work;
        // NewWork resets the record before the name, data folder and lists are set on it.
        work.NewWork();
        work.workName = "Saga";
        // Chapter folders are named chptN under this folder (data_saga/chpt1 and so on), by
        // chapter id.
        work.dataFolder = "data_saga";
        // The third argument is the chapter's sceneCount. "One" claims 3 but gets scenes only at
        // orders 1 and 3, which leaves order 2 empty.
        test::AddChapter(work, "One", 3);
        test::AddChapter(work, "Two", 1);
        test::AddChapter(work, "Three");
        // Every chapter gets one snapshot. Several tests expect snap1.txt in a chapter's folder.
        for (ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get())
            chapter->snapshotCount = 1;
        // Adds a scene and sets its pov and location. Both are positions 1 to 3 in the character
        // and location lists added below.
        auto scene = [&](std::uint16_t chapter, std::uint16_t order, const char* name, std::uint16_t pov,
                         std::uint16_t location) {
            SceneRecord& added = test::AddScene(work, chapter, order, name);
            added.povCharacter = pov;
            added.location = location;
        };
        // The scenes are added out of order: chapter 1's order 3 first, then chapter 2's, then
        // chapter 1's order 1. Field returns them in this order, while the tree lists "First of
        // one" as chapter 1's first scene.
        scene(1, 3, "Third of one", 1, 3);
        scene(2, 1, "Only of two", 2, 2);
        scene(1, 1, "First of one", 3, 1);
        for (const char* name : {"Anna", "Boris", "Clara"}) test::AddCharacter(work, name);
        for (const char* name : {"Harbour", "Mill", "Tower"}) test::AddLocation(work, name);
        // Saves the work under saga.qnd and opens it, so the tests start from a work that has a
        // file name and no changes.
        SaveAndOpen(work, "saga.qnd");
    }

    const _engine& work() const { return app.work(); }
    QTableWidget& grid() { return Find<QTableWidget>(main, main_window::kGrid); }
    QTreeWidget& tree() { return Find<QTreeWidget>(main, main_window::kTree); }
    QString Panel(int number)
    {
        // Number 0 reads the counts panel; any other number reads the chapter panel.
        return Find<QLabel>(main, number == 0 ? own::main_window::kCountsPanel : own::main_window::kChapterPanel)
            .text();
    }
    bool Enabled(const char* name)
    {
        // Menu entries are looked up as actions first. When no action has the name, a tool button
        // of that name is read instead.
        if (auto* action = main.findChild<QAction*>(name)) return action->isEnabled();
        return Find<QToolButton>(main, name).isEnabled();
    }
    // Rows are counted from 1 here, so ChooseRow(2) makes grid row 1 current.
    void ChooseRow(int row) { grid().setCurrentCell(row - 1, 0); }
    void Key(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&widget, static_cast<Qt::Key>(key), modifiers);
    }
    // A change the person made: the work is not saved now.
    void Touch()
    {
        // A real change, moving chapter 1 down, made through the session so that the window counts
        // the work as modified.
        app.session.Edit([](_engine& work) { work.chapters.MoveDown(1); });
    }
    void ClickTree(QTreeWidgetItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        // Clicks the centre of the item's visual rectangle. The item needs a laid-out, visible
        // tree, which is why the tests using this show the window and wait for it first.
        QTest::mouseClick(tree().viewport(), button, {}, tree().visualItemRect(item).center());
    }
    // The tree's only top-level item is the work node and chapters are its children. Positions are
    // counted from 1.
    QTreeWidgetItem* ChapterNode(int position) { return tree().topLevelItem(0)->child(position - 1); }
};

}  // namespace

// Qt Test runs every private slot below as one test, in the order declared. Each slot builds its
// own fixture.
class MainWindowCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Opening makes the last of the three chapters the actual one and fills the panels, the
    // information memo, the tree and the title from it.
    void openingFillsTheWindowAndMakesTheLastChapterActual()
    {
        OpenWorkFixture f;
        QVERIFY(f.app.dialogs.Errors().empty());
        QCOMPARE(f.work().chapters.count(), 3);
        QCOMPARE(f.work().actualChapter, 3);
        // The work opened from saga.qnd, so the session knows its file name.
        QVERIFY(f.app.session.hasFileName());
        QCOMPARE(f.Panel(0), QString("Chapters: 3  Characters: 3  Ideas: 0  Locations: 3"));
        QCOMPARE(f.Panel(1), QString("Actual chapter:  [3] Three"));
        // The highlighted row is the actual chapter.
        QCOMPARE(f.grid().currentRow(), 2);
        // The heading, the chapter's words (counted apart, so perhaps not yet) and its empty description.
        const QStringList info = Find<QPlainTextEdit>(f.main, main_window::kInformationMemo).toPlainText().split('\n');
        QCOMPARE(info.value(0), QString("[ chapter 3 : Three ]"));
        QVERIFY2(info.value(1).startsWith("Words: "), qPrintable(info.value(1)));
        // Exactly three lines: the heading, the words line and the empty description.
        QCOMPARE(info.size(), 3);
        QVERIFY(f.Enabled(main_window::kSaveItem));
        QCOMPARE(f.tree().topLevelItemCount(), 1);
        QCOMPARE(f.tree().topLevelItem(0)->text(0), QString("Work: Saga"));
        // Chapter 1 shows its two scenes, although its sceneCount says 3.
        QCOMPARE(f.ChapterNode(1)->childCount(), 2);
        // The "[*]" marks where Qt shows the modified sign. isWindowModified is false, so no sign
        // shows.
        QCOMPARE(f.main.windowTitle(), QString("Saga[*] \u2014 Quillnest"));
        QVERIFY(!f.main.isWindowModified());
    }

    // Opening a damaged file reports an error that names the file, and the work that was open
    // stays open.
    void aRefusedFileLeavesTheOpenWorkAsItWas()
    {
        OpenWorkFixture f;
        const std::string bytes = test::ReadFile(f.workFile);
        // Half of a valid work file, so that reading it fails partway through.
        test::WriteFile(f.Works("cut.qnd"), bytes.substr(0, bytes.size() / 2));
        f.app.dialogs.QueueFileName(f.Works("cut.qnd"));
        f.Menu(main_window::kOpenItem);
        QCOMPARE(f.app.dialogs.Errors().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(f.app.dialogs.Errors()[0]).contains("cut.qnd"));
        // The session still points at the saga file, not at cut.qnd.
        QCOMPARE(f.app.session.workFilePath(), f.workFile);
        QCOMPARE(f.work().chapters.count(), 3);
    }

    // Opening a work whose notes file is missing succeeds quietly and counts no pictures. A notes
    // path that cannot be read still opens the work, but reports the path and the reason in plain
    // words.
    void aMissingPictureNotesFileIsAnEmptyOneAndAFileErrorIsShownInPlainWords()
    {
        OpenWorkFixture f;
        const std::string notes = f.Works("data_saga/graph/notes.txt");
        // The same work is opened again from disk after its notes file is deleted.
        std::filesystem::remove(notes);
        f.app.dialogs.QueueFileName(f.workFile);
        f.Menu(main_window::kOpenItem);
        QVERIFY(f.app.dialogs.Errors().empty() && f.app.dialogs.Messages().empty());
        QCOMPARE(f.work().chapters.count(), 3);
        QCOMPARE(f.work().pictures.Count(), 0);
        QVERIFY(!std::filesystem::exists(notes));  // opening writes nothing

        // A notes file that cannot be read: the work opens, and the error names the file
        // and the reason, not a kind of error the program knows it by.
        std::filesystem::create_directory(notes);
        f.app.dialogs.QueueFileName(f.workFile);
        f.Menu(main_window::kOpenItem);
        QCOMPARE(f.app.dialogs.Errors().size(), std::size_t(1));
        const QString error = QString::fromStdString(f.app.dialogs.Errors()[0]);
        QVERIFY2(error.contains(QString::fromStdString(notes)), qPrintable(error));
        QVERIFY2(error.contains("not a regular file"), qPrintable(error));
        QVERIFY2(!error.contains("FileError") && !error.contains("qn::"), qPrintable(error));
        // The work still opened with all three chapters despite the error.
        QCOMPARE(f.work().chapters.count(), 3);
    }

    void aWorkAnotherProgramHasOpenIsOpenedOnlyWhenThePersonSaysSo()
    {
        // The whole scenario runs twice with a fresh fixture each time: first the question is
        // declined, then it is accepted.
        for (const bool openAnyway : {false, true}) {
            OpenWorkFixture f;
            _engine other;
            other.NewWork();
            other.workName = "Other";
            other.dataFolder = "data_other";
            // Prepare makes the other work's data folder; its notes file is then written empty.
            WorkFolder(other, f.app.settings).Prepare();
            test::WriteFile(f.Works("data_other/graph/notes.txt"), "");
            SaveWork(other, f.Works("other.qnd"));
            // A live child process supplies a running pid, so the lock file names a holder that is
            // still alive.
            test::ChildProcess holder;
            // The lock sits beside the work as ".other.qnd.lock" and names the other program, not
            // this one.
            test::WriteFile(f.Works(".other.qnd.lock"), LockFileText(test::OtherProgram(holder.pid())));

            f.app.dialogs.QueueFileName(f.Works("other.qnd"));
            // One answer for the one question that opening asks.
            f.app.dialogs.QueueAnswer(openAnyway);
            f.Menu(main_window::kOpenItem);
            QVERIFY(f.app.dialogs.AllAnswersUsed());
            QCOMPARE(f.app.dialogs.Questions().size(), std::size_t(1));
            const QString question = QString::fromStdString(f.app.dialogs.Questions()[0]);
            // The expected question starts with the file, the holder's user, this host and the
            // child's pid. Only the start and the end of the text are compared, so the time after
            // "since" may be anything.
            const QString who = QString("\"other.qnd\" is already open by ann on %1 (process %2) since ")
                                    .arg(QString::fromStdString(ThisProcessAsHolder().host))
                                    .arg(holder.pid());
            QVERIFY2(question.startsWith(who), qPrintable(question));
            QVERIFY2(question.endsWith("Open it anyway?"), qPrintable(question));
            QVERIFY(f.app.dialogs.Errors().empty());

            // The other program keeps its lock either way; opened anyway, this one holds
            // the work beside it.
            QVERIFY(!test::NamesThisProcess(test::ReadFile(f.Works(".other.qnd.lock"))));
            if (openAnyway) {
                QCOMPARE(f.app.session.workFilePath(), f.Works("other.qnd"));
                QCOMPARE(f.main.windowTitle(), QString("Other[*] \u2014 Quillnest"));
                // Opened anyway, this program writes its own lock under the ".lock.2" name and
                // leaves the other's lock in place.
                QVERIFY(test::NamesThisProcess(test::ReadFile(f.Works(".other.qnd.lock.2"))));
            } else {
                QCOMPARE(f.app.session.workFilePath(), f.workFile);
                QCOMPARE(f.main.windowTitle(), QString("Saga[*] \u2014 Quillnest"));
                QCOMPARE(f.work().chapters.count(), 3);
                QVERIFY(!std::filesystem::exists(f.Works(".other.qnd.lock.2")));
            }
        }
    }

    // Removing character 2 sets the scenes that pointed at it to 0 and moves character 3's scenes
    // down to 2. Removing location 2 works the same way for locations.
    void removingACharacterOrLocationRenumbersTheScenes()
    {
        OpenWorkFixture f;
        f.ShowTab(MainWindow::kCharactersTab);
        f.ChooseRow(2);
        f.Button(main_window::kRemoveButton);
        QCOMPARE(f.work().characters.count(), 2);
        QCOMPARE(Field(f.work(), &SceneRecord::povCharacter), (std::vector<std::uint16_t> {1, 0, 2}));
        QCOMPARE(f.Panel(0), QString("Chapters: 3  Characters: 2  Ideas: 0  Locations: 3"));

        f.ShowTab(MainWindow::kLocationsTab);
        f.ChooseRow(2);
        f.Button(main_window::kRemoveButton);
        QCOMPARE(Field(f.work(), &SceneRecord::location), (std::vector<std::uint16_t> {2, 0, 1}));
        // The Remove button took both entries away without a question.
        QVERIFY(f.app.dialogs.Questions().empty());
    }

    // The Delete key asks first and names the entry by its number and name. A declined answer
    // keeps all rows, and an accepted one removes the row.
    void theDeleteKeyAsksBeforeRemovingAnEntryAndNamesIt()
    {
        struct Case {
            int tab;
            const char* question;
        };
        for (const Case& c : {Case {MainWindow::kCharactersTab, "Really remove character 2 \"Boris\"?"},
                              Case {MainWindow::kLocationsTab, "Really remove location 2 \"Mill\"?"}}) {
            OpenWorkFixture f;
            f.ShowTab(c.tab);
            f.ChooseRow(2);
            // The first Delete is declined: the question is recorded, but the grid keeps its three
            // rows.
            f.app.dialogs.QueueAnswer(false);
            f.Key(f.grid(), Qt::Key_Delete);
            QCOMPARE(f.app.dialogs.Questions(), std::vector<std::string>({c.question}));
            QCOMPARE(f.grid().rowCount(), 3);
            f.app.dialogs.QueueAnswer(true);
            f.Key(f.grid(), Qt::Key_Delete);
            QCOMPARE(f.grid().rowCount(), 2);
        }
        // A fresh fixture with one idea added through the session. Delete on the Ideas tab then
        // asks about that idea, the list's only entry.
        OpenWorkFixture f;
        f.app.session.Edit([](_engine& work) { test::AddIdea(work, "A storm"); });
        f.ShowTab(MainWindow::kIdeasTab);
        f.app.dialogs.QueueAnswer(true);
        f.Key(f.grid(), Qt::Key_Delete);
        QCOMPARE(f.app.dialogs.Questions(), std::vector<std::string>({"Really remove idea 1 \"A storm\"?"}));
        QCOMPARE(f.work().ideas.count(), 0);
    }

    // Removing a chapter asks a question that names the chapter, its scenes and its folder.
    // Declining it changes nothing on disk or in memory.
    void theChapterRemovalQuestionNamesTheChapterAndItsFiles()
    {
        OpenWorkFixture f;
        f.ChooseRow(2);
        // An edit not yet saved, which a declined removal must leave unsaved.
        f.app.session.Edit([](_engine& work) { work.workName = "Saga, retitled"; });
        // The file's bytes are taken after the unsaved edit, so the comparison below shows that
        // the declined removal saved nothing.
        const std::string onDisk = test::ReadFile(f.workFile);
        f.app.dialogs.QueueAnswer(false);
        f.Button(main_window::kRemoveButton);
        QCOMPARE(f.app.dialogs.Questions(),
                 std::vector<std::string>({"Really remove chapter?\n\nChapter 2 \"Two\" will be removed with its scenes, "
                                           "and its text files (the folder \"chpt2\" with all its snapshots) will be "
                                           "deleted."}));
        QCOMPARE(f.work().chapters.count(), 3);
        QCOMPARE(f.work().scenes.count(), 3);
        // Declined, nothing changed: nothing is saved.
        QCOMPARE(test::ReadFile(f.workFile), onDisk);
        // The retitle is still pending: the work stays modified.
        QVERIFY(f.app.session.IsModified());
        // The chapter's snapshot is still on disk.
        QVERIFY(std::filesystem::exists(WorkFolder(f.work(), f.app.settings).ChapterFolder(2) + "/snap1.txt"));
    }

    // Removing a chapter from a work that was never named writes no work file.
    void aWorkWithoutAFileNameIsNotWrittenWhenAChapterGoes()
    {
        test::ProgramFixture f;
        f.app.session.NewWork();
        f.app.session.Edit([](_engine& work) {
            work.editingManagement = false;
            test::AddChapter(work, "Draft");
        });
        // Makes the program's folder the current one while the fixture lives, so the check below
        // looks for a file at the session's path inside that folder.
        test::ScopedCurrentFolder here(f.app.folder.path());
        f.app.dialogs.QueueAnswer(true);
        f.Button(main_window::kRemoveButton);
        QCOMPARE(f.app.work().chapters.count(), 0);
        // No file exists at the session's path under the program's folder after the removal.
        QVERIFY(!std::filesystem::exists(f.app.folder / f.app.session.workFilePath()));
    }

    // Removing chapters one by one takes their scenes and folders with them. After each removal,
    // an actual chapter that still exists is shown and written.
    void removingAChapterTakesItsScenesAndFolderAndTheActualChapterStaysReal()
    {
        OpenWorkFixture f;
        // The folder path is taken while chapter 1 still exists.
        const std::string folder = WorkFolder(f.work(), f.app.settings).ChapterFolder(1);
        QVERIFY(std::filesystem::exists(folder + "/snap1.txt"));
        f.ChooseRow(1);
        f.app.dialogs.QueueAnswer(true);
        f.Button(main_window::kRemoveButton);
        QCOMPARE(f.work().chapters.count(), 2);
        QCOMPARE(f.work().scenes.count(), 1);
        // The one scene left belongs to chapter id 2, "Two".
        QCOMPARE(f.work().scenes.first()->chapterId, 2);
        QVERIFY(!std::filesystem::exists(folder));
        QCOMPARE(f.Panel(0), QString("Chapters: 2  Characters: 3  Ideas: 0  Locations: 3"));

        // Removing the last chapter, the actual one: the new last chapter is actual,
        // highlighted, named in the status bar and the one Write chapter writes.
        f.ChooseRow(2);
        f.app.dialogs.QueueAnswer(true);
        f.Button(main_window::kRemoveButton);
        QCOMPARE(f.work().actualChapter, 1);
        // Position and id now differ: "Two" is first but keeps id 2, so its files stay in chpt2.
        QCOMPARE(f.work().actualChapterId, 2);
        QCOMPARE(f.grid().currentRow(), 0);
        QCOMPARE(f.Panel(1), QString("Actual chapter:  [1] Two"));
        QCOMPARE(Find<QPlainTextEdit>(f.main, main_window::kInformationMemo).toPlainText().section('\n', 0, 0),
                 QString("[ chapter 1 : Two ]"));
        // Clears the recorded dialogs so that Write chapter starts from none.
        f.app.dialogs.Clear();
        f.Button(main_window::kWriteChapterButton);
        QCOMPARE(f.app.processes.calls.size(), std::size_t(1));
        // The editor is handed the chapter's text file, found by its id.
        QVERIFY(QString::fromStdString(f.app.processes.calls[0].arguments.back()).endsWith("/chpt2/1.txt"));

        // And the very last one: none is actual and there is nothing to write.
        f.app.dialogs.QueueAnswer(true);
        // Removes "Two", the only chapter left.
        f.Button(main_window::kRemoveButton);
        QCOMPARE(f.work().actualChapter, 0);
        QCOMPARE(f.Panel(1), QString("Actual chapter: none selected"));
        QVERIFY(Find<QPlainTextEdit>(f.main, main_window::kInformationMemo).toPlainText().isEmpty());
        for (const char* name : {main_window::kWriteChapterButton, main_window::kEditButton, main_window::kRemoveButton,
                                 main_window::kDuplicateButton})
            QVERIFY2(!f.Enabled(name), name);
    }

    // The copy's folder takes the place of a leftover of no chapter, which is kept and told.
    void aCopysLeftoverFolderIsKeptAndTold()
    {
        OpenWorkFixture f;
        const std::string leftover = f.Works("data_saga/chpt4");
        std::filesystem::create_directories(leftover);
        test::WriteFile(leftover + "/1.txt", "a copy never saved");
        f.ChooseRow(2);
        f.Button(main_window::kDuplicateButton);
        QCOMPARE(int(f.work().chapters.count()), 4);
        // The leftover is moved aside under a suffixed name, and its file keeps its text.
        const std::string aside = f.Works("data_saga/chpt4.old-20261213");
        QCOMPARE(test::ReadFile(aside + "/1.txt"), std::string("a copy never saved"));
        QCOMPARE(f.app.dialogs.Messages().size(), std::size_t(1));
        // The message quotes both the old path and the path it was moved to.
        const std::string told = f.app.dialogs.Messages()[0];
        QVERIFY2(told.find("\"" + leftover + "\"") != std::string::npos &&
                     told.find("\"" + aside + "\".") != std::string::npos,
                 told.c_str());
    }

    // Moving a chapter keeps it the actual one. Write chapter still opens that chapter's own file,
    // found by its id and not by its new position.
    void movingAChapterKeepsItActualAndWritesTheChapterNamed()
    {
        OpenWorkFixture f;
        f.ChooseRow(1);
        // Ctrl+Down on the grid moves chapter "One" from position 1 to position 2.
        f.Key(f.grid(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(f.work().chapters.Item(2)->name.str(), std::string("One"));
        QCOMPARE(f.grid().currentRow(), 1);
        QCOMPARE(f.Panel(1), QString("Actual chapter:  [2] One"));
        f.Button(main_window::kWriteChapterButton);
        // "One" is at position 2 but keeps id 1, so the editor gets chpt1.
        QVERIFY(QString::fromStdString(f.app.processes.calls.at(0).arguments.back()).endsWith("/chpt1/1.txt"));

        // The popup's Move Up, and nothing on the first row.
        f.Menu(main_window::kGridMoveUpItem);
        // The second Move Up is made on the first row and leaves the order as it is.
        f.Menu(main_window::kGridMoveUpItem);
        QCOMPARE(f.work().chapters.Item(1)->name.str(), std::string("One"));
        QCOMPARE(f.Panel(1), QString("Actual chapter:  [1] One"));
        // The moves are unsaved changes.
        QVERIFY(f.main.isWindowModified());
    }

    // Choosing a chapter or a scene in the tree makes that chapter actual and highlights its row
    // in the grid. Choosing alone changes nothing in the work.
    void aChapterChosenInTheTreeIsTheOneTheGridHighlights()
    {
        OpenWorkFixture f;
        // The window must be shown and exposed before ClickTree, because clicks go to item
        // rectangles that exist only after layout.
        f.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main, 60000));
        f.ClickTree(f.ChapterNode(2));
        QCOMPARE(f.work().actualChapter, 2);
        QCOMPARE(f.grid().currentRow(), 1);
        // A scene makes its chapter actual; arrow keys choose as clicks do.
        f.ClickTree(f.ChapterNode(1)->child(0));
        QCOMPARE(f.work().actualChapter, 1);
        f.tree().setFocus();
        // From chapter 1's first scene, the first Down reaches its second scene and the second
        // Down reaches chapter 2.
        f.Key(f.tree(), Qt::Key_Down);
        f.Key(f.tree(), Qt::Key_Down);
        QCOMPARE(f.tree().currentItem(), f.ChapterNode(2));
        QCOMPARE(f.Panel(1), QString("Actual chapter:  [2] Two"));
        QCOMPARE(Find<QPlainTextEdit>(f.main, main_window::kInformationMemo).toPlainText().section('\n', 0, 0),
                 QString("[ chapter 2 : Two ]"));
        // Choosing is not an edit, so the window stays unmodified.
        QVERIFY(!f.main.isWindowModified());
    }

    // Copying a chapter from the tree adds a fourth chapter with id 4 and its own folder. The
    // folder holds both the text and the snapshot file.
    void copyingAChapterInTheTreeGivesANewIdAndFolder()
    {
        OpenWorkFixture f;
        f.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main, 60000));
        f.ClickTree(f.ChapterNode(2));
        // The right button opens the tree popup. The popup is closed before Copy is invoked
        // through Menu.
        f.ClickTree(f.ChapterNode(2), Qt::RightButton);
        QVERIFY(f.Enabled(main_window::kTreeWriteItem));
        Find<QMenu>(f.main, main_window::kTreePopup).close();
        f.Menu(main_window::kTreeCopyItem);

        QCOMPARE(f.work().chapters.count(), 4);
        // The copy is added at the end, and position 4 holds id 4.
        QCOMPARE(f.work().chapters.IdAt(4), 4);
        QVERIFY(std::filesystem::exists(WorkFolder(f.work(), f.app.settings).ChapterFolder(4) + "/1.txt"));
        QVERIFY(std::filesystem::exists(WorkFolder(f.work(), f.app.settings).ChapterFolder(4) + "/snap1.txt"));
        QCOMPARE(f.tree().topLevelItem(0)->childCount(), 4);
        QCOMPARE(f.Panel(0), QString("Chapters: 4  Characters: 3  Ideas: 0  Locations: 3"));
    }

    // With the work node chosen, the tree popup enables Edit only.
    void onTheWorkNodeOnlyEditIsOffered()
    {
        OpenWorkFixture f;
        f.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main, 60000));
        f.ClickTree(f.tree().topLevelItem(0));
        f.ClickTree(f.tree().topLevelItem(0), Qt::RightButton);
        QVERIFY(f.Enabled(main_window::kTreeEditItem));
        for (const char* name : {main_window::kTreeWriteItem, main_window::kTreeCopyItem, main_window::kTreeDeleteItem,
                                 main_window::kTreeMoveUpItem, main_window::kTreeMoveDownItem})
            QVERIFY2(!f.Enabled(name), name);
    }

    // The grid shows each list as it is after every change; a resize, or a refresh that
    // changes nothing, leaves every cell alone.
    void theGridFollowsChangesAndAResizeChangesNoCell()
    {
        OpenWorkFixture f;
        // A known size before showing, so that the later resize changes the layout.
        f.main.resize(1000, 700);
        f.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main, 60000));
        QTableWidget& grid = f.grid();
        const auto column = [&](int index) {
            QStringList texts;
            for (int row = 0; row < grid.rowCount(); ++row)
                texts << (grid.item(row, index) ? grid.item(row, index)->text() : QString("(none)"));
            return texts;
        };
        QCOMPARE(column(1), QStringList({"One", "Two", "Three"}));
        // The words are counted on a thread of their own: their cells change once they
        // arrive, which is no refill.
        const int words = grid.columnCount() - 1;
        // Waits until no Words cell still shows the ellipsis. Otherwise the late counts would be
        // caught by the spies below.
        QTRY_VERIFY_WITH_TIMEOUT(!column(words).contains(QStringLiteral("\u2026")), 60000);

        QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy removed(grid.model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
        f.main.resize(1100, 760);
        // Waits until the grid has its width at 1100 wide: 1100 - 366 - 20 = 714. That shows the
        // resize has been laid out.
        QTRY_COMPARE_WITH_TIMEOUT(grid.width(), 1100 - 1100 / 3 - 10 - 10, 60000);
        // An edit that changes nothing, to show that a refresh without changes rewrites no cell.
        f.app.session.Edit([](_engine&) {});
        QCOMPARE(changed.count() + removed.count() + inserted.count(), 0);
        QCOMPARE(column(1), QStringList({"One", "Two", "Three"}));

        // The steps apply one after another, so each expected list carries the changes of the
        // steps before it.
        const struct {
            const char* what;
            std::function<void(_engine&)> change;
            QStringList names;
        } steps[] = {
            {"renamed", [](_engine& work) { work.chapters.Item(2)->name = "Deux"; }, {"One", "Deux", "Three"}},
            {"moved", [](_engine& work) { work.chapters.MoveDown(1); }, {"Deux", "One", "Three"}},
            {"added", [](_engine& work) { test::AddChapter(work, "Four"); }, {"Deux", "One", "Three", "Four"}},
        };
        for (const auto& step : steps) {
            f.app.session.Edit(step.change);
            QVERIFY2(column(1) == step.names, step.what);
            // The number column always runs from 1 up to the row count, whatever the order of the
            // names.
            QVERIFY2(column(0) == QStringList({"1", "2", "3", "4"}).mid(0, step.names.size()), step.what);
        }

        // Another tab's cells are its own: nothing of the chapters' Words column stays.
        f.ShowTab(MainWindow::kCharactersTab);
        QCOMPARE(column(1), QStringList({"Anna", "Boris", "Clara"}));
        // On the Characters tab, every cell has no tooltip and the default alignment. Nothing of
        // the chapters' Words column is left behind.
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int index = 0; index < grid.columnCount(); ++index) {
                QVERIFY(grid.item(row, index)->toolTip().isEmpty());
                QCOMPARE(grid.item(row, index)->textAlignment(), QTableWidgetItem().textAlignment());
            }
        f.ShowTab(MainWindow::kChaptersTab);
        QCOMPARE(column(1), QStringList({"Deux", "One", "Three", "Four"}));
    }

    // Copying, moving and deleting scenes in the tree renumbers them within their chapter. The
    // chapter's sceneCount and the grid's scene column follow these changes.
    void deletingAndMovingScenesInTheTreeKeepOrdersAndCounts()
    {
        OpenWorkFixture f;
        f.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main, 60000));
        f.ClickTree(f.ChapterNode(2)->child(0));
        // The copy of chapter 2's only scene becomes its second scene and the last scene in the
        // list. The rename below picks it out that way.
        f.Menu(main_window::kTreeCopyItem);  // Copy: the copy is the chapter's second scene
        QCOMPARE(f.work().chapters.Item(2)->sceneCount, 2);
        f.app.session.Edit([](_engine& work) { work.scenes.last()->name = "Copy"; });
        f.ClickTree(f.ChapterNode(2)->child(1));
        f.Menu(main_window::kTreeMoveUpItem);  // Move up
        // Move Up swapped the scenes' orders, and the tree's labels follow the orders.
        QCOMPARE(f.ChapterNode(2)->child(0)->text(0), QString("Scene 1: Copy"));
        QCOMPARE(f.tree().currentItem(), f.ChapterNode(2)->child(0));
        f.Key(f.tree(), Qt::Key_Down, Qt::ControlModifier);  // and down again
        QCOMPARE(f.ChapterNode(2)->child(1)->text(0), QString("Scene 2: Copy"));
        // Delete removes the current item, which is the copy after Ctrl+Down moved it back to
        // scene 2.
        f.Menu(main_window::kTreeDeleteItem);  // Delete
        QCOMPARE(f.work().scenes.count(), 3);
        QCOMPARE(f.work().chapters.Item(2)->sceneCount, 1);
        QCOMPARE(f.ChapterNode(2)->child(0)->text(0), QString("Scene 1: Only of two"));
        // Grid row 2 (index 1), column 2 shows chapter 2's scene count.
        QCOMPARE(f.grid().item(1, 2)->text(), QString("1"));
        // Moving a scene into an order that holds none changes nothing.
        f.ClickTree(f.ChapterNode(1)->child(0));
        // Chapter 1 has scenes at orders 1 and 3 only. Moving "First of one" down toward order 2,
        // which holds no scene, leaves it first.
        f.Menu(main_window::kTreeMoveDownItem);
        QCOMPARE(f.ChapterNode(1)->child(0)->text(0), QString("Scene 1: First of one"));
    }

    void keyboardHabitsOfTheGrid()
    {
        OpenWorkFixture f;
        f.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main, 60000));
        f.ShowTab(MainWindow::kIdeasTab);
        f.grid().setFocus();
        // Insert adds, F2 edits: the editor comes up each time.
        QVERIFY(test::OnModal([](QWidget& editor) { editor.close(); }, [&] { f.Key(f.grid(), Qt::Key_Insert); }));
        f.ShowTab(MainWindow::kChaptersTab);
        QVERIFY(test::OnModal([](QWidget& editor) { editor.close(); }, [&] { f.Key(f.grid(), Qt::Key_F2); }));
        // Shift+F10 and the Menu key open the popup of the list that has the focus.
        auto& popup = Find<QMenu>(f.main, main_window::kGridPopup);
        // The popup may open on a later event, so visibility is polled rather than checked at
        // once.
        f.Key(f.grid(), Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY_WITH_TIMEOUT(popup.isVisible(), 60000);
        popup.close();
        f.ClickTree(f.ChapterNode(2));
        // The Menu key on the focused tree opens the tree's popup, not the grid's.
        f.Key(f.tree(), Qt::Key_Menu);
        QTRY_VERIFY_WITH_TIMEOUT(Find<QMenu>(f.main, main_window::kTreePopup).isVisible(), 60000);
    }

    // The right button on the grid opens its popup with only what the shown list allows:
    // moving and writing are for chapters, an empty list has nothing to edit.
    void theGridPopupOffersWhatTheShownListAllows()
    {
        struct Case {
            const char* name;
            int tab;
            // Add new, Edit, Duplicate, Remove, Move Up, Move Down, Write.
            std::vector<bool> enabled;
        };
        // Same order as each Case's enabled list.
        const char* const entries[] = {main_window::kGridAddItem,       main_window::kGridEditItem,
                                       main_window::kGridDuplicateItem, main_window::kGridRemoveItem,
                                       main_window::kGridMoveUpItem,    main_window::kGridMoveDownItem,
                                       main_window::kGridWriteItem};
        const Case cases[] = {
            {"chapters", MainWindow::kChaptersTab, {true, true, true, true, true, true, true}},
            {"characters", MainWindow::kCharactersTab, {true, true, true, true, false, false, false}},
            {"no ideas", MainWindow::kIdeasTab, {true, false, false, false, false, false, false}},
        };
        OpenWorkFixture f;
        f.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.main, 60000));
        auto& popup = Find<QMenu>(f.main, main_window::kGridPopup);
        for (const Case& c : cases) {
            f.ShowTab(c.tab);
            // The first row, which is not the current one on the Chapters tab.
            const QRect cell = f.grid().visualRect(f.grid().model()->index(0, 0));
            // An empty list has no valid cell rectangle, so the click goes near the viewport's
            // top-left corner instead.
            QTest::mouseClick(f.grid().viewport(), Qt::RightButton, {}, cell.isValid() ? cell.center() : QPoint(5, 5));
            QTRY_VERIFY_WITH_TIMEOUT(popup.isVisible(), 60000);
            std::vector<bool> enabled;
            for (const char* entry : entries) enabled.push_back(f.Enabled(entry));
            QVERIFY2(enabled == c.enabled, c.name);
            popup.close();
        }
        // The right button chooses no row: the actual chapter stays the third.
        QCOMPARE(f.work().actualChapter, 3);
    }

    // Save As under the same name saves without a message. A new name saves an identical file,
    // moves the session to that name and warns that the data folder keeps its old name.
    void saveAsToAnotherNameTellsAboutTheDataFolder()
    {
        OpenWorkFixture f;
        f.app.dialogs.QueueFileName(f.workFile);
        f.Menu(main_window::kSaveAsItem);
        QVERIFY(f.app.dialogs.Messages().empty());
        QCOMPARE(f.Panel(1), QString("Work successfully saved."));

        const std::string other = f.Works("saga2.qnd");
        f.app.dialogs.QueueFileName(other);
        f.Menu(main_window::kSaveAsItem);
        QCOMPARE(f.app.dialogs.Messages(),
                 std::vector<std::string>({"Work was saved with new name, but data folder remains \"data_saga\" !"}));
        QCOMPARE(f.app.session.workFilePath(), other);
        // Both files hold the same bytes.
        QCOMPARE(test::ReadFile(other), test::ReadFile(f.workFile));
    }

    // A save that fails is reported as an error, the status does not say it succeeded and the work
    // stays modified.
    void aFailedSaveIsToldAndNotCalledSuccessful()
    {
        OpenWorkFixture f;
        f.Touch();
        {
            // The size limit holds only within this block, which is long enough for the save to
            // fail on it.
            test::ScopedFileSizeLimit limit(100);
            f.Menu(main_window::kSaveItem);
        }
        QCOMPARE(f.app.dialogs.Errors().size(), std::size_t(1));
        QVERIFY(f.Panel(1) != QString("Work successfully saved."));
        QVERIFY(f.main.isWindowModified());
    }

    // The title shows the modified sign after a change and loses it after Save. Close leaves only
    // the program's name in the title.
    void theTitleShowsTheWorkAndWhetherItIsSaved()
    {
        OpenWorkFixture f;
        QVERIFY(!f.main.isWindowModified());
        f.Touch();
        QVERIFY(f.main.isWindowModified());
        f.Menu(main_window::kSaveItem);
        QVERIFY(!f.main.isWindowModified());
        f.Menu(main_window::kCloseItem);
        QCOMPARE(f.main.windowTitle(), QString("Quillnest"));
    }

    // The save question on Close offers Cancel, No and Yes. Each case checks whether the work
    // closed and whether the work's file changed on disk.
    void theSaveQuestionHasAWayBack()
    {
        struct Case {
            const char* name;
            UserDialogs::Answer answer;
            bool closed;      // the work went away
            bool fileChanged;  // the edit reached the work's own file
        };
        for (const Case& c : {Case {"cancel", UserDialogs::Answer::kCancel, false, false},
                              Case {"no", UserDialogs::Answer::kNo, true, false},
                              Case {"yes", UserDialogs::Answer::kYes, true, true}}) {
            OpenWorkFixture f;
            const std::string before = test::ReadFile(f.workFile);
            f.Touch();
            f.app.dialogs.QueueAnswer(c.answer);
            f.Menu(main_window::kCloseItem);  // Close
            // Close asks exactly one question, with this text.
            QCOMPARE(f.app.dialogs.Questions(), std::vector<std::string>({"Work  not saved. Save?"}));
            QVERIFY2(f.app.session.HasWork() != c.closed, c.name);
            QVERIFY2((test::ReadFile(f.workFile) != before) == c.fileChanged, c.name);
            // Yes saved straight to the work's own file: no file dialog came up.
            QVERIFY2(f.app.dialogs.AllAnswersUsed(), c.name);
            if (!c.closed) QVERIFY2(f.main.isWindowModified(), c.name);
        }
        // Quit, cancelled, keeps the program.
        OpenWorkFixture f;
        f.main.show();
        f.Touch();
        f.app.dialogs.QueueAnswer(UserDialogs::Answer::kCancel);
        // With Cancel answered, QWidget::close returns false and the window stays visible.
        QVERIFY(!f.main.close());
        QVERIFY(f.main.isVisible());
    }

    // Quitting with nothing changed asks nothing. Quitting with a work that was never saved asks,
    // and Yes then saves it under a name picked in the file dialog.
    void quittingAsksOnlyWhenSomethingIsUnsaved()
    {
        {
            OpenWorkFixture f;
            f.main.close();
            QVERIFY(f.app.dialogs.Questions().empty());
        }
        {
            // A work that was never saved asks for a name.
            OpenWorkFixture f;
            // Answers the question that New asks before it makes the new work.
            f.app.dialogs.QueueAnswer(true);
            f.Menu(main_window::kNewItem);  // New
            // Drops New's recorded question, so that only Quit's question is compared below.
            f.app.dialogs.Clear();
            f.app.dialogs.QueueAnswer(UserDialogs::Answer::kYes);
            // The file name the save dialog returns after Yes.
            f.app.dialogs.QueueFileName(f.Works("asked.qnd"));
            f.main.close();
            QCOMPARE(f.app.dialogs.Questions(), std::vector<std::string>({"Work  not saved. Save?"}));
            QVERIFY(std::filesystem::exists(f.Works("asked.qnd")));
        }
    }

    // Close empties the tree, panels, memo and grid and turns Save off. New shows an empty,
    // modified work named newWork.
    void closeAndNewLeaveNothingOfTheOldWorkShown()
    {
        OpenWorkFixture f;
        f.Menu(main_window::kCloseItem);
        QCOMPARE(f.tree().topLevelItemCount(), 0);
        QCOMPARE(f.Panel(0), QString("Chapters: 0  Characters: 0  Ideas: 0  Locations: 0"));
        QCOMPARE(f.Panel(1), QString("Actual chapter: none selected"));
        QVERIFY(Find<QPlainTextEdit>(f.main, main_window::kInformationMemo).toPlainText().isEmpty());
        QCOMPARE(f.grid().rowCount(), 0);
        QVERIFY(!f.Enabled(main_window::kSaveItem));

        // A second fixture, so that New starts from an open work rather than a closed one.
        OpenWorkFixture g;
        g.app.dialogs.QueueAnswer(true);
        g.Menu(main_window::kNewItem);
        QCOMPARE(g.Panel(0), QString("Chapters: 0  Characters: 0  Ideas: 0  Locations: 0"));
        QCOMPARE(g.tree().topLevelItem(0)->text(0), QString("Work: newWork"));
        // A new work counts as unsaved from the start.
        QVERIFY(g.main.isWindowModified());
        // A work without its data folder takes no chapters until it is named.
        QVERIFY(!g.Enabled(main_window::kAddNewButton));
        g.ShowTab(MainWindow::kCharactersTab);
        QVERIFY(g.Enabled(main_window::kAddNewButton));
    }

    // At the smallest window size, with a long goal text, every listed control fits in the central
    // widget and is bigger than 20 by 20. No two controls overlap, and neither do the status bar's
    // panels.
    void nothingOverlapsAtTheSmallestWindow()
    {
        OpenWorkFixture f;
        // However long the words and goals get, the window stays as small as it was.
        f.main.SetWordsGoalText("Goal: 1,234,567 of 2,000,000 words (61 %)  \u00b7  Today: 12,345 of 20,000 words");
        f.main.show();
        f.main.resize(f.main.minimumSize());
        QVERIFY(QTest::qWaitForWindowExposed(&f.main, 60000));
        // Waits until the window has taken its minimum size, before any geometry is read.
        QTRY_COMPARE_WITH_TIMEOUT(f.main.size(), f.main.minimumSize(), 60000);
        QWidget* client = f.main.centralWidget();
        std::vector<QRect> areas;
        for (const char* name : {main_window::kWriteChapterButton, main_window::kManageChaptersButton,
                                 main_window::kActionCenterButton, main_window::kAddNewButton, main_window::kEditButton,
                                 main_window::kDuplicateButton, main_window::kRemoveButton,
                                 main_window::kGridTabControl, main_window::kTree, main_window::kInformationMemo}) {
            const QRect area = Find<QWidget>(f.main, name).geometry();
            QVERIFY2(client->rect().contains(area), name);
            QVERIFY2(area.width() > 20 && area.height() > 20, name);
            // Compared against every control placed before it, so each pair is checked once.
            for (const QRect& other : areas) QVERIFY2(!other.intersects(area), name);
            areas.push_back(area);
        }
        const QWidget& statusBar = Find<QWidget>(f.main, main_window::kStatusBar);
        std::vector<QRect> panels;
        for (const char* name :
             {own::main_window::kCountsPanel, own::main_window::kChapterPanel, own::main_window::kWordsPanel}) {
            const QRect panel = Find<QWidget>(f.main, name).geometry();
            // Each panel lies inside the status bar and overlaps no other panel.
            QVERIFY2(statusBar.rect().contains(panel), name);
            for (const QRect& other : panels) QVERIFY2(!other.intersects(panel), name);
            panels.push_back(panel);
        }
    }

    // Help -> Open the sample work: the installed sample is copied into the works folder
    // and the copy opened; a second time opens that copy again, changes and all, and
    // never writes over it or makes another. The installed sample stays as it was.
    void theSampleWorkIsCopiedAndTheCopyOpened()
    {
        test::ProgramFixture f;
        const std::string installed = f.app.settings.dataPath + "/sample/salt_and_lantern.qnd";
        // The installed sample's bytes, to show at the end that it was never written to.
        const std::string installedBytes = test::ReadFile(installed);
        const auto status = [&] {
            // Newlines become spaces, so the contains checks can match words across a line break.
            return Find<QLabel>(f.main, own::main_window::kChapterPanel).text().replace('\n', ' ');
        };
        f.Menu(main_window::kSampleWorkItem);
        QVERIFY(f.app.session.HasWork());
        QCOMPARE(f.app.session.workFilePath(), f.Works("salt_and_lantern.qnd"));
        QCOMPARE(f.app.session.work().workName.str(), std::string("Salt and Lantern"));
        QCOMPARE(f.app.session.work().chapters.count(), 3);
        QVERIFY2(status().contains("copied"), qPrintable(status()));
        f.WaitForWordCounts();
        // A screenshot is saved only when QN_SCREENSHOT_DIR is set. The word counts are awaited
        // first, so the picture shows them.
        if (const QByteArray folder = qgetenv("QN_SCREENSHOT_DIR"); !folder.isEmpty()) {
            f.main.resize(1100, 680);
            f.main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.main));
            f.main.grab().save(QString::fromLocal8Bit(folder) + "/sample-work.png");
        }

        // The writer's change to the copy is kept, and the copy is what opens again.
        const std::string notes = f.Works("data_salt_and_lantern/chpt1/mine.txt");
        test::WriteFile(notes, "mine");
        f.Menu(main_window::kCloseItem);
        QVERIFY(!f.app.session.HasWork());
        f.Menu(main_window::kSampleWorkItem);
        QCOMPARE(f.app.session.workFilePath(), f.Works("salt_and_lantern.qnd"));
        QVERIFY2(status().contains("your copy"), qPrintable(status()));
        QCOMPARE(test::ReadFile(notes), std::string("mine"));
        // No numbered second copy of the file or the data folder was made.
        QVERIFY(!std::filesystem::exists(f.Works("salt_and_lantern-2.qnd")));
        QVERIFY(!std::filesystem::exists(f.Works("data_salt_and_lantern-2")));
        QCOMPARE(test::ReadFile(installed), installedBytes);
    }
};

}  // namespace qn

// QTEST_MAIN supplies main() for this test class. The .moc include follows it because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(qn::MainWindowCommandsTest)
#include "main_window_commands_test.moc"
