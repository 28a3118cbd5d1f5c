/*
 * Drives the Chapter editor and the Scene editor through their widgets, found by object name, and
 * checks what each action leaves in the fixture's work: its chapter and scene records, the folders
 * and files on disk, the session's modified flag and the dialog log. Editors builds both windows
 * on one AppFixture and connects them so that the scene buttons of the Chapter editor open the
 * Scene editor on the chapter's draft. Each test makes a fresh Editors, calls Open again with the
 * records it needs, and then acts inside EditChapter, WithSceneEditor or test::WhileOpen while a
 * window is shown. Changes made through the Chapter editor stay in its draft until Save, so the
 * tests compare the grid and the work before and after that click.
 */
#include "model/settings.h"
#include "model/story_time_file.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "support/app_fixture.h"
#include "support/records.h"
#include "support/modal_windows.h"
#include "support/widgets.h"
#include "ui/entries/chapter_editor.h"
#include "ui/common/object_names.h"
#include "ui/entries/scene_editor.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <optional>

namespace qn {

using namespace object_names;

namespace {

using test::Find;
using Scenes = std::vector<std::pair<int, std::string>>;

// Both editors, connected as the program connects them, on a work with chapter
// management whose data folder "d" and work file "w.qnd" lie in the fixture's works
// folder. The shared data folder holds a starting document of our own, so its copy can be
// recognised.
struct Editors {
    // Declared first so that it is built before the two editors, which take its services in their
    // initialisers; members are built in declaration order.
    test::AppFixture app;
    // A null parent makes each editor its own window, which is what the isVisible checks observe.
    ChapterEditor chapterEditor {app.services, nullptr};
    SceneEditor sceneEditor {app.services, nullptr};

    Editors()
    {
        // Without this connection the Chapter editor's New scene and Edit scene buttons would open
        // nothing, and WithSceneEditor would return false.
        QObject::connect(&chapterEditor, &ChapterEditor::sceneEditRequested, &sceneEditor,
                         &SceneEditor::EditDraftScene);
        // Points the shared data folder into the fixture's folder so that a new managed chapter
        // copies defaults/1.txt from here and not from a real installation.
        app.settings.dataPath = app.folder / "shared";
        std::filesystem::create_directories(app.settings.dataPath + "/defaults");
        // The copy found later in a chapter folder holds this exact line, which shows that it came
        // from this file.
        test::WriteFile(app.settings.dataPath + "/defaults/1.txt", "Once upon a time\n");
        // Chapter folders are made inside the data folder "d", so it must exist; the tests of
        // unnamed works use another data folder that is not created.
        std::filesystem::create_directories(Works("d"));
        // Starts on an empty work; a test that needs records calls Open again, which replaces it.
        Open();
    }

    // Joins with "/", so Works("d/chpt4") gives the works folder followed by "/d/chpt4".
    std::string Works(const std::string& name) const { return app.settings.worksPath + "/" + name; }
    const _engine& work() const { return app.work(); }

    // Opens the work, unmodified, with the records `build` adds.
    void Open(const std::function<void(_engine&)>& build = {})
    {
        // Sets every field a named, managed work needs first, so that `build`, which runs last,
        // can override any of them, as the tests do for management, the file path and hasFileName.
        app.OpenWork([&](_engine& work) {
            work.editingManagement = true;
            work.documentFormat = 1;
            work.dataFolder = "d";
            work.workFilePath = Works("w.qnd");
            work.workFileName = "w.qnd";
            work.hasFileName = true;
            if (build) build(work);
        });
    }

    // Runs `act` while the Chapter editor is open on the chapter at `position` (0: a new
    // one). False when the window did not open.
    bool EditChapter(int position, const std::function<void()>& act)
    {
        // Position 0 opens a new chapter; any other value is the 1-based position of an existing
        // chapter.
        return test::WhileOpen(chapterEditor, [&] { chapterEditor.EditChapter(position); }, act);
    }
    // Clicks `button` of the Chapter editor and runs `act` on the Scene editor it opens.
    // False when the Scene editor did not open.
    bool WithSceneEditor(const char* button, const std::function<void()>& act)
    {
        // The click reaches the Scene editor only through the sceneEditRequested connection made
        // in the constructor.
        return test::WhileOpen(sceneEditor, [&] { Click(button); }, act);
    }
    // Adds a scene named `name` through the Scene editor.
    bool AddSceneThroughEditor(const QString& name)
    {
        // True only when the Scene editor opened; whether the scene was stored is checked by the
        // caller.
        return WithSceneEditor(chapter_editor::kNewSceneButton, [&] {
            test::SetText(sceneEditor, scene_editor::kNameEdit, name);
            test::Click(sceneEditor, scene_editor::kSaveButton);
        });
    }

    QPushButton& CloseButton() { return Find<QPushButton>(chapterEditor, chapter_editor::kCloseButton); }
    void Click(const char* name) { test::Click(chapterEditor, name); }
    void SetText(const char* name, const QString& text) { test::SetText(chapterEditor, name, text); }
    // `order` is the 1-based scene order shown in the grid's first column, while rows count from
    // 0, so SelectRow(2) makes row 1 current.
    void SelectRow(int order)
    {
        Find<QTableWidget>(chapterEditor, chapter_editor::kSceneGrid).setCurrentCell(order - 1, 0);
    }

    // Walks the work's scene list from first() along next, so the pairs come out in list position
    // and not sorted by order; several expectations depend on this, for example {{3, "C"}, {1,
    // "A"}, ...}.
    Scenes ScenesOf(std::uint16_t chapterId) const
    {
        Scenes scenes;
        for (const SceneRecord* scene = work().scenes.first(); scene != nullptr; scene = scene->next.get())
            if (scene->chapterId == chapterId) scenes.emplace_back(scene->order, scene->name.str());
        return scenes;
    }
    // A row without an item in `column` gives an empty string, so a grid row that has no scene
    // shows up as "" in the result.
    QStringList GridColumn(int column)
    {
        auto& grid = Find<QTableWidget>(chapterEditor, chapter_editor::kSceneGrid);
        QStringList cells;
        for (int row = 0; row < grid.rowCount(); ++row)
            cells << (grid.item(row, column) != nullptr ? grid.item(row, column)->text() : QString());
        return cells;
    }
};

}  // namespace

// Each private slot is one test function, which QTest runs in turn.
class ChapterEditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addingAChapterGivesTheNextIdAndFollowsManagement()
    {
        // Each pass builds its own Editors, so the two passes share no work, folder or dialog log.
        for (const bool management : {true, false}) {
            Editors editors;
            editors.Open([&](_engine& work) {
                work.editingManagement = management;
                test::AddChapter(work, "One");
                test::AddChapter(work, "Two");
                test::AddChapter(work, "Three");
                // Ids 1 to 3 exist and 2 is removed, leaving two chapters, so the new chapter
                // lands at position 3 but gets id 4, not 3.
                work.chapters.Delete(2);  // IDs are never handed out twice
            });

            QVERIFY(editors.EditChapter(0, [&] {
                editors.SetText(chapter_editor::kNameEdit, "The storm");
                editors.SetText(chapter_editor::kShortDescriptionEdit, "Ship lost");
                editors.SetText(chapter_editor::kDescriptionMemo, "Night.\n\nWind.");
                editors.Click(chapter_editor::kSaveButton);
                QVERIFY(!editors.chapterEditor.isVisible());
            }));

            const _engine& work = editors.work();
            // An empty log means the save raised neither a message nor an error.
            QVERIFY(editors.app.dialogs.log().empty());
            QCOMPARE(int(work.chapters.count()), 3);
            // Position 3 is the new chapter: the two that remain hold positions 1 and 2.
            const ChapterRecord& added = *work.chapters.Item(3);
            QCOMPARE(added.id, std::uint16_t(4));
            QCOMPARE(added.name.str(), std::string("The storm"));
            QCOMPARE(added.shortDescription.str(), std::string("Ship lost"));
            // The memo's text is split into one entry per line, and the blank line between the two
            // paragraphs stays as an empty entry.
            QCOMPARE(added.description, Description({"Night.", "", "Wind."}));
            // Only a managed work takes a first snapshot of the new chapter.
            QCOMPARE(added.snapshotCount, std::uint16_t(management ? 1 : 0));
            // The new chapter is the actual one.
            QCOMPARE(work.actualChapter, std::uint16_t(3));
            QCOMPARE(work.actualChapterId, std::uint16_t(4));

            // The folder name is built from the id, so chpt4 and not chpt3.
            const std::string folder = editors.Works("d/chpt4");
            if (management) {
                // The chapter's first document is the copy of the shared defaults/1.txt.
                QCOMPARE(test::ReadFile(folder + "/1.txt"), std::string("Once upon a time\n"));
                // The first snapshot file exists and holds the stamp text the fixture produces.
                QVERIFY(test::ReadFile(folder + "/snap1.txt").find("13 12 2026") != std::string::npos);
                // The work file on disk already holds the chapter.
                QVERIFY(!editors.app.session.IsModified());
                // Loading the file into a separate engine shows what was written on disk, not what
                // is held in memory.
                _engine reread;
                LoadWork(reread, work.workFilePath, editors.app.settings);
                QCOMPARE(int(reread.chapters.count()), 3);
                QCOMPARE(reread.chapters.Item(3)->name.str(), std::string("The storm"));
                // LastId 4 being read back shows that the id counter is stored too, so id 3, once
                // deleted, cannot return on the next load.
                QCOMPARE(reread.chapters.LastId(), std::uint16_t(4));
            } else {
                // Without management a new chapter gets no folder and the work file is not
                // written; the session only becomes modified.
                QVERIFY(!std::filesystem::exists(folder));
                QVERIFY(!std::filesystem::exists(work.workFilePath));
                QVERIFY(editors.app.session.IsModified());
            }
        }
    }

    // The work file path points into a folder that does not exist, so writing it fails while the
    // data folder "d" is still usable.
    void aFailedWorkFileSaveIsReportedAndTheChapterKept()
    {
        Editors editors;
        editors.Open([&](_engine& work) { work.workFilePath = editors.Works("missing/w.qnd"); });
        QVERIFY(editors.EditChapter(0, [&] {
            editors.SetText(chapter_editor::kNameEdit, "Kept");
            editors.Click(chapter_editor::kSaveButton);
            QVERIFY(!editors.chapterEditor.isVisible());
        }));

        // One error only, and it names the path that could not be written.
        QCOMPARE(editors.app.dialogs.Errors().size(), std::size_t(1));
        QVERIFY(editors.app.dialogs.Errors()[0].find("missing/w.qnd") != std::string::npos);
        QCOMPARE(int(editors.work().chapters.count()), 1);
        QCOMPARE(editors.work().chapters.Item(1)->name.str(), std::string("Kept"));
        // The chapter's folder and snapshot were made in "d" before the failed write of the work
        // file, and they are left in place.
        QVERIFY(std::filesystem::exists(editors.Works("d/chpt1/snap1.txt")));
        // The chapter exists only in memory, so the session stays modified and can be saved later.
        QVERIFY(editors.app.session.IsModified());
    }

    // A folder of the new chapter's name, left by no chapter of the work, is kept aside,
    // and the writer is told where; the chapter starts afresh, and the work is saved.
    void aLeftoverFolderInTheNewChaptersWayIsKeptAndTold()
    {
        Editors editors;
        editors.Open([&](_engine& work) { test::AddChapter(work, "One"); });
        // The next id is 2, so a folder named chpt2 stands where the new chapter's folder would
        // go.
        std::filesystem::create_directories(editors.Works("d/chpt2"));
        test::WriteFile(editors.Works("d/chpt2/1.txt"), "a copy never saved");
        QVERIFY(editors.EditChapter(0, [&] {
            editors.SetText(chapter_editor::kNameEdit, "Two");
            editors.Click(chapter_editor::kSaveButton);
            QVERIFY(!editors.chapterEditor.isVisible());
        }));

        // The leftover folder is renamed with a suffix the fixture's clock decides; the expected
        // message below quotes this exact path.
        const std::string aside = editors.Works("d/chpt2.old-20261213");
        QCOMPARE(editors.app.dialogs.Messages(),
                 std::vector<std::string>({"The work's data folder already had a folder \"" + editors.Works("d/chpt2") +
                                           "\", which belongs to no chapter of the work. The new chapter does not use "
                                           "it: it was kept, with everything in it, as \"" + aside + "\"."}));
        QVERIFY(editors.app.dialogs.Errors().empty());
        // The old content is moved whole, not copied over or merged into the new folder.
        QCOMPARE(test::ReadFile(aside + "/1.txt"), std::string("a copy never saved"));
        // The new chapter's folder is made afresh with the shared default document.
        QCOMPARE(test::ReadFile(editors.Works("d/chpt2/1.txt")), std::string("Once upon a time\n"));
        // The work was written after the chapter was added, so nothing is left unsaved.
        QVERIFY(!editors.app.session.IsModified());
    }

    void aChapterWhoseFolderCannotBePreparedIsNotAdded()
    {
        // A work never saved, whose data folder does not exist yet.
        Editors editors;
        // Without a file name and with a data folder that was never created, the chapter's folder
        // cannot be made.
        editors.Open([](_engine& work) {
            work.hasFileName = false;
            work.workFilePath = "newwork.qnd";
            work.dataFolder = "data_newwork";
        });
        QVERIFY(editors.EditChapter(0, [&] {
            // The scene lives only in the chapter's draft, so it must survive the refused save
            // along with the name.
            QVERIFY(editors.AddSceneThroughEditor("Dawn"));
            editors.SetText(chapter_editor::kNameEdit, "First");
            editors.Click(chapter_editor::kSaveButton);

            // Told why, with everything typed still there, and nothing added.
            QCOMPARE(editors.app.dialogs.Errors().size(), std::size_t(1));
            QVERIFY(editors.chapterEditor.isVisible());
            QCOMPARE(Find<QLineEdit>(editors.chapterEditor, chapter_editor::kNameEdit).text(), QString("First"));
            QCOMPARE(editors.GridColumn(1), QStringList({"Dawn"}));
            QCOMPARE(int(editors.work().chapters.count()), 0);
            // LastId stays 0: a refused chapter uses up no id.
            QCOMPARE(editors.work().chapters.LastId(), std::uint16_t(0));

            // Close lets the chapter go with its scene.
            editors.Click(chapter_editor::kCloseButton);
            QVERIFY(!editors.chapterEditor.isVisible());
        }));
        // Closing after the refused save drops the draft scene as well, so the work has no orphan
        // scene.
        QCOMPARE(int(editors.work().chapters.count()), 0);
        QCOMPARE(int(editors.work().scenes.count()), 0);
        // The failed attempt left no folder behind.
        QVERIFY(!std::filesystem::exists(editors.Works("data_newwork")));
    }

    void aWorkWithoutAFileNameIsNotWrittenWhereverTheProgramRuns()
    {
        Editors editors;
        // Makes the fixture folder the process's current folder for this test, so a relative
        // "newwork.qnd" would land inside it if anything wrote it.
        test::ScopedCurrentFolder here(editors.app.folder.path());
        editors.Open([](_engine& work) {
            work.workFilePath = "newwork.qnd";
            work.hasFileName = false;
        });
        QVERIFY(editors.EditChapter(0, [&] {
            editors.SetText(chapter_editor::kNameEdit, "First");
            editors.Click(chapter_editor::kSaveButton);
        }));

        // Its default data folder name may be another unnamed work's: no chapter, no file.
        QCOMPARE(editors.app.dialogs.Errors().size(), std::size_t(1));
        QCOMPARE(int(editors.work().chapters.count()), 0);
        // Nothing was written to the current folder under the work's default name.
        QVERIFY(!std::filesystem::exists(editors.app.folder / "newwork.qnd"));
    }

    void emptyNamesAreRefusedAndTheWindowsStayOpen()
    {
        Editors editors;
        QVERIFY(editors.EditChapter(0, [&] {
            // Only the description is filled in, leaving the name empty.
            editors.SetText(chapter_editor::kDescriptionMemo, "typed");
            editors.Click(chapter_editor::kSaveButton);
            QCOMPARE(editors.app.dialogs.Messages(),
                     std::vector<std::string>({"Please, enter any name for this chapter!"}));
            // The refusal leaves the window open and what was typed untouched.
            QVERIFY(editors.chapterEditor.isVisible());
            QCOMPARE(Find<QPlainTextEdit>(editors.chapterEditor, chapter_editor::kDescriptionMemo).toPlainText(),
                     QString("typed"));
            QCOMPARE(int(editors.work().chapters.count()), 0);

            // Clears the log so that the next comparison sees only the Scene editor's message.
            editors.app.dialogs.Clear();
            bool stayedOpen = false;
            // Saving a scene with an empty name is refused in the same way, and the Scene editor
            // stays open.
            QVERIFY(editors.WithSceneEditor(chapter_editor::kNewSceneButton, [&] {
                test::Click(editors.sceneEditor, scene_editor::kSaveButton);
                stayedOpen = editors.sceneEditor.isVisible();
            }));
            QVERIFY(stayedOpen);
            QCOMPARE(editors.app.dialogs.Messages(),
                     std::vector<std::string>({"Please, enter any name for this scene!"}));
            QCOMPARE(int(editors.work().scenes.count()), 0);
            // Close stays enabled because the refused scene changed nothing in the draft.
            QVERIFY(editors.CloseButton().isEnabled());
        }));
    }

    void editingAnExistingChapterChangesItInPlace()
    {
        Editors editors;
        editors.Open([](_engine& work) {
            test::AddChapter(work, "First");
            ChapterRecord& chapter = test::AddChapter(work, "Second");
            chapter.shortDescription = "old";
            chapter.description = {"old line 1", "old line 2"};
            chapter.snapshotCount = 5;
        });
        // The pointer is kept so that the edited chapter can be shown to be the same record,
        // changed in place rather than replaced.
        const ChapterRecord* chapter = editors.work().chapters.Item(2);

        // Opening and closing, an existing chapter or a new one, changes nothing.
        for (const int position : {1, 0}) {
            QVERIFY(editors.EditChapter(position, [&] {
                editors.SetText(chapter_editor::kNameEdit, "Changed");
                editors.Click(chapter_editor::kCloseButton);
            }));
            QVERIFY(!editors.app.session.IsModified());
        }
        QCOMPARE(editors.work().chapters.Item(1)->name.str(), std::string("First"));
        QCOMPARE(int(editors.work().chapters.count()), 2);

        QVERIFY(editors.EditChapter(2, [&] {
            auto& name = Find<QLineEdit>(editors.chapterEditor, chapter_editor::kNameEdit);
            QCOMPARE(name.text(), QString("Second"));
            QCOMPARE(Find<QPlainTextEdit>(editors.chapterEditor, chapter_editor::kDescriptionMemo).toPlainText(),
                     QString("old line 1\nold line 2"));
            // A 70-character name is stored cut to 64 characters, as the comparison after Save
            // shows.
            name.setText(QString(70, QChar('x')));
            editors.SetText(chapter_editor::kDescriptionMemo, "new");
            editors.Click(chapter_editor::kSaveButton);
        }));

        const _engine& work = editors.work();
        QCOMPARE(int(work.chapters.count()), 2);
        // Same address: the record was changed where it stands in the list.
        QCOMPARE(work.chapters.Item(2), chapter);
        QCOMPARE(chapter->id, std::uint16_t(2));
        QCOMPARE(chapter->name.str(), std::string(64, 'x'));
        // Fields left untouched in the window keep their stored values, and so does the snapshot
        // count.
        QCOMPARE(chapter->shortDescription.str(), std::string("old"));
        QCOMPARE(chapter->description, Description({"new"}));
        QCOMPARE(chapter->snapshotCount, std::uint16_t(5));
        QVERIFY(editors.app.session.IsModified());
        // Editing writes no folder and no work file.
        QVERIFY(!std::filesystem::exists(editors.Works("d/chpt2")));
        QVERIFY(!std::filesystem::exists(work.workFilePath));
    }

    void closeIsDisabledOnceScenesChangeUntilSave()
    {
        // One row per action on the chapter's two scenes: its name for the failure text, the
        // action itself, and whether Close should still be enabled afterwards.
        struct Case {
            const char* what;
            std::function<void(Editors&)> act;
            bool closeEnabled;
        };
        // Saving, editing, deleting or duplicating a scene disables Close; a move and a Scene
        // editor left through Close keep it enabled.
        const Case cases[] = {
            {"scene saved", [](Editors& e) { QVERIFY(e.AddSceneThroughEditor("New")); }, false},
            {"scene edited",
             [](Editors& e) {
                 QVERIFY(e.WithSceneEditor(chapter_editor::kEditSceneButton,
                                           [&] { test::Click(e.sceneEditor, scene_editor::kSaveButton); }));
             },
             false},
            {"Scene editor closed",
             [](Editors& e) {
                 QVERIFY(e.WithSceneEditor(chapter_editor::kEditSceneButton, [&] {
                     test::SetText(e.sceneEditor, scene_editor::kNameEdit, "not stored");
                     test::Click(e.sceneEditor, scene_editor::kCloseButton);
                 }));
             },
             true},
            {"scene moved", [](Editors& e) { e.Click(chapter_editor::kMoveDownButton); }, true},
            {"scene deleted", [](Editors& e) { e.Click(chapter_editor::kDeleteSceneButton); }, false},
            {"scene duplicated", [](Editors& e) { e.Click(chapter_editor::kDuplicateSceneButton); }, false},
            {"all scenes deleted", [](Editors& e) { e.Click(chapter_editor::kDeleteAllScenesButton); }, false},
        };
        // Each case gets its own Editors with a chapter holding scenes A and B at orders 1 and 2.
        for (const Case& c : cases) {
            Editors editors;
            editors.Open([](_engine& work) {
                test::AddChapter(work, "Chapter", 2);
                test::AddScene(work, 1, 1, "A");
                test::AddScene(work, 1, 2, "B");
            });
            QVERIFY(editors.EditChapter(1, [&] {
                // Close starts out enabled before any action.
                QVERIFY2(editors.CloseButton().isEnabled(), c.what);
                c.act(editors);
                QVERIFY2(editors.CloseButton().isEnabled() == c.closeEnabled, c.what);
                // Escape acts as Close, and not while Close is disabled.
                QTest::keyClick(&editors.chapterEditor, Qt::Key_Escape);
                // Escape closes the window exactly when Close is enabled, so the window stays
                // visible only in the cases that disable Close.
                QVERIFY2(editors.chapterEditor.isVisible() != c.closeEnabled, c.what);
                if (!c.closeEnabled) {
                    // A disabled Close leaves Save as the only way out, and Save closes the
                    // window.
                    editors.Click(chapter_editor::kSaveButton);
                    QVERIFY2(!editors.chapterEditor.isVisible(), c.what);
                }
            }));
            // Only the "scene saved" case adds a scene, so after Save the chapter holds three.
            QVERIFY2(!std::string_view(c.what).starts_with("scene saved") || editors.ScenesOf(1).size() == 3, c.what);
            // Left through Close, the chapter's scenes are as they were: a move included.
            if (c.closeEnabled) {
                // Close discards even a move, so A and B still have orders 1 and 2.
                QVERIFY2(editors.ScenesOf(1) == Scenes({{1, "A"}, {2, "B"}}), c.what);
                QVERIFY2(!editors.app.session.IsModified(), c.what);
            }
            // The next chapter opened starts with Close enabled.
            QVERIFY(editors.EditChapter(1, [&] { QVERIFY2(editors.CloseButton().isEnabled(), c.what); }));
        }
    }

    void aSceneSavedFromElsewhereLeavesTheChapterEditorAlone()
    {
        // The Scene editor opened from the main window's tree while no chapter is edited.
        Editors editors;
        editors.Open([](_engine& work) {
            test::AddChapter(work, "Chapter", 1);
            test::AddScene(work, 1, 1, "A");
        });
        // EditScene edits the stored scene directly, without a chapter draft.
        QVERIFY(test::WhileOpen(editors.sceneEditor, [&] { editors.sceneEditor.EditScene(1); }, [&] {
            test::SetText(editors.sceneEditor, scene_editor::kNameEdit, "A2");
            test::Click(editors.sceneEditor, scene_editor::kSaveButton);
        }));
        // The new name is in the work right away, with no chapter save needed.
        QCOMPARE(editors.ScenesOf(1), Scenes({{1, "A2"}}));
        // A scene saved this way does not leave the Chapter editor with Close disabled.
        QVERIFY(editors.EditChapter(1, [&] { QVERIFY(editors.CloseButton().isEnabled()); }));
    }

    void scenesOfANewChapterTakeItsIdAndOrders()
    {
        Editors editors;
        // One chapter already exists, so the new chapter gets id 2 and its scenes must carry that
        // id.
        editors.Open([](_engine& work) {
            test::AddChapter(work, "Other", 1);
            test::AddScene(work, 1, 1, "Other's scene");
        });
        QVERIFY(editors.EditChapter(0, [&] {
            QVERIFY(editors.AddSceneThroughEditor("Dawn"));
            QVERIFY(editors.AddSceneThroughEditor("Noon"));
            // The count label and the grid reflect the draft's two scenes.
            QCOMPARE(Find<QLabel>(editors.chapterEditor, chapter_editor::kSceneCountLabel).text(), QString("2"));
            QCOMPARE(editors.GridColumn(1), QStringList({"Dawn", "Noon"}));
            // The work sees the scenes only once the chapter is saved.
            QCOMPARE(editors.ScenesOf(2), Scenes());
            // Only the other chapter's scene is in the work while the draft is unsaved.
            QCOMPARE(int(editors.work().scenes.count()), 1);

            // Delete all on the unsaved chapter removes only its scenes.
            editors.Click(chapter_editor::kDeleteAllScenesButton);
            QCOMPARE(editors.GridColumn(1), QStringList());
            // Deleting all scenes in the draft leaves the other chapter's scene in place.
            QCOMPARE(editors.ScenesOf(1), Scenes({{1, "Other's scene"}}));
            // With the grid empty, Edit scene is disabled while New scene stays enabled.
            QVERIFY(!Find<QToolButton>(editors.chapterEditor, chapter_editor::kEditSceneButton).isEnabled());
            QVERIFY(Find<QToolButton>(editors.chapterEditor, chapter_editor::kNewSceneButton).isEnabled());

            QVERIFY(editors.AddSceneThroughEditor("Dusk"));
            QVERIFY(editors.AddSceneThroughEditor("Night"));
            editors.SetText(chapter_editor::kNameEdit, "Day");
            editors.Click(chapter_editor::kSaveButton);
        }));
        const _engine& work = editors.work();
        // After Save the chapter is at position 2 with id 2, and only the two scenes added after
        // the delete are kept, at orders 1 and 2.
        QCOMPARE(work.chapters.Item(2)->id, std::uint16_t(2));
        QCOMPARE(int(work.chapters.Item(2)->sceneCount), 2);
        QCOMPARE(editors.ScenesOf(2), Scenes({{1, "Dusk"}, {2, "Night"}}));
        QCOMPARE(int(work.chapters.Item(1)->sceneCount), 1);
    }

    void sceneOperationsKeepOrdersAndTheSceneCount()
    {
        Editors editors;
        // Scene records are added in the list order C, A, X, D, B, with orders that do not follow
        // that order.
        editors.Open([](_engine& work) {
            test::AddChapter(work, "Other", 1);
            test::AddChapter(work, "Chapter", 4);
            // The chapter's scenes, out of list order and between another chapter's.
            test::AddScene(work, 2, 3, "C");
            test::AddScene(work, 2, 1, "A");
            test::AddScene(work, 1, 1, "X");
            test::AddScene(work, 2, 4, "D");
            test::AddScene(work, 2, 2, "B");
        });
        // The work as it was, until Save.
        const Scenes untouched = {{3, "C"}, {1, "A"}, {4, "D"}, {2, "B"}};
        QVERIFY(editors.EditChapter(2, [&] {
            // The grid sorts the chapter's scenes by order, whatever their positions in the list.
            QCOMPARE(editors.GridColumn(0), QStringList({"1", "2", "3", "4"}));
            QCOMPARE(editors.GridColumn(1), QStringList({"A", "B", "C", "D"}));

            // Order 2 is scene B, in row index 1.
            editors.SelectRow(2);
            editors.Click(chapter_editor::kDeleteSceneButton);  // delete "B"
            QCOMPARE(Find<QLabel>(editors.chapterEditor, chapter_editor::kSceneCountLabel).text(), QString("3"));
            QCOMPARE(editors.GridColumn(1), QStringList({"A", "C", "D"}));

            editors.SelectRow(1);
            // The duplicate of A is added at the end of the grid, as the fourth scene.
            editors.Click(chapter_editor::kDuplicateSceneButton);  // duplicate "A"
            QCOMPARE(Find<QLabel>(editors.chapterEditor, chapter_editor::kSceneCountLabel).text(), QString("4"));
            QCOMPARE(editors.GridColumn(1), QStringList({"A", "C", "D", "A"}));
            QCOMPARE(editors.ScenesOf(2), untouched);
            editors.Click(chapter_editor::kSaveButton);
        }));
        // Saved, the scenes that stay keep their place in the scene list with new orders.
        QCOMPARE(int(editors.work().chapters.Item(2)->sceneCount), 4);
        // After Save, B is gone and the new A is appended to the list; the others keep their list
        // positions but are renumbered by grid row: A 1, C 2, D 3, new A 4.
        QCOMPARE(editors.ScenesOf(2), Scenes({{2, "C"}, {1, "A"}, {3, "D"}, {4, "A"}}));

        QVERIFY(editors.EditChapter(2, [&] {
            // The popup's Move down on row 2 swaps rows 2 and 3; the current row stays.
            editors.SelectRow(2);
            // The popup item is triggered directly, with no menu shown; it acts on the current
            // row.
            Find<QAction>(editors.chapterEditor, chapter_editor::kPopupMoveDownItem).trigger();
            QCOMPARE(editors.GridColumn(1), QStringList({"A", "D", "C", "A"}));
            // Row index 1 stays current and now holds D, so Edit scene below opens D.
            QCOMPARE(Find<QTableWidget>(editors.chapterEditor, chapter_editor::kSceneGrid).currentRow(), 1);

            // Editing the scene in row 2 changes that scene.
            QVERIFY(editors.WithSceneEditor(chapter_editor::kEditSceneButton, [&] {
                QCOMPARE(Find<QLineEdit>(editors.sceneEditor, scene_editor::kNameEdit).text(), QString("D"));
                test::SetText(editors.sceneEditor, scene_editor::kNameEdit, "D2");
                test::Click(editors.sceneEditor, scene_editor::kSaveButton);
            }));
            // Saving from the Scene editor changes the existing scene record's name and adds no
            // record: X plus the chapter's four.
            QCOMPARE(int(editors.work().scenes.count()), 5);
            QCOMPARE(editors.GridColumn(1), QStringList({"A", "D2", "C", "A"}));
            editors.Click(chapter_editor::kSaveButton);
        }));
        QCOMPARE(int(editors.work().scenes.count()), 5);
        // The move is stored as new orders, D 2 and C 3, while list positions stay the same.
        QCOMPARE(editors.ScenesOf(2), Scenes({{3, "C"}, {1, "A"}, {2, "D2"}, {4, "A"}}));

        QVERIFY(editors.EditChapter(2, [&] {
            // Remove all acts on every row, so no row needs to be selected first.
            Find<QAction>(editors.chapterEditor, chapter_editor::kPopupRemoveAllItem).trigger();  // remove all
            QCOMPARE(Find<QTableWidget>(editors.chapterEditor, chapter_editor::kSceneGrid).rowCount(), 0);
            QCOMPARE(Find<QLabel>(editors.chapterEditor, chapter_editor::kSceneCountLabel).text(), QString("0"));
            // With no rows, every button that acts on a scene is disabled.
            for (const char* button : {chapter_editor::kEditSceneButton, chapter_editor::kDeleteSceneButton,
                                       chapter_editor::kDuplicateSceneButton, chapter_editor::kMoveUpButton,
                                       chapter_editor::kMoveDownButton, chapter_editor::kDeleteAllScenesButton})
                QVERIFY2(!Find<QToolButton>(editors.chapterEditor, button).isEnabled(), button);
            editors.Click(chapter_editor::kSaveButton);
        }));
        QCOMPARE(int(editors.work().chapters.Item(2)->sceneCount), 0);
        QCOMPARE(editors.ScenesOf(2), Scenes());
        // Only the edited chapter's scenes are removed.
        QCOMPARE(editors.ScenesOf(1), Scenes({{1, "X"}}));
    }

    void aRowWithoutASceneChangesNothing()
    {
        // A damaged work: sceneCount 3, but no scene of order 2.
        Editors editors;
        editors.Open([](_engine& work) {
            // The chapter says it has 3 scenes, but only orders 1 and 3 exist, so the grid's
            // second row has no scene behind it.
            test::AddChapter(work, "Gappy", 3);
            test::AddScene(work, 1, 1, "A");
            test::AddScene(work, 1, 3, "C");
        });
        QVERIFY(editors.EditChapter(1, [&] {
            // The row with no scene shows an empty name.
            QCOMPARE(editors.GridColumn(1), QStringList({"A", "", "C"}));
            editors.SelectRow(2);
            // Each of these buttons, clicked on the empty row, must do nothing and must not crash.
            for (const char* button : {chapter_editor::kDeleteSceneButton, chapter_editor::kDuplicateSceneButton,
                                       chapter_editor::kMoveUpButton, chapter_editor::kMoveDownButton})
                editors.Click(button);
            // Edit scene opens no Scene editor for a row with no scene.
            QVERIFY(!editors.WithSceneEditor(chapter_editor::kEditSceneButton, [] {}));
            // Close still enabled shows that none of the clicks changed the draft.
            QVERIFY(editors.CloseButton().isEnabled());
        }));
        QCOMPARE(int(editors.work().chapters.Item(1)->sceneCount), 3);
        QCOMPARE(editors.ScenesOf(1), Scenes({{1, "A"}, {3, "C"}}));
        // The damaged count and orders are left as they were, and nothing is marked modified.
        QVERIFY(!editors.app.session.IsModified());
    }

    void theGridSaysMainPlotWhereTheListSaysPlot()
    {
        Editors editors;
        editors.Open([](_engine& work) {
            test::AddChapter(work, "Chapter", 3);
            // Importance 0, 1 and 2 are the three values the grid and the Scene editor's list show
            // by name.
            test::AddScene(work, 1, 1, "Duel").importance = 0;
            test::AddScene(work, 1, 2, "Letter").importance = 1;
            test::AddScene(work, 1, 3, "Rain").importance = 2;
        });
        QVERIFY(editors.EditChapter(1, [&] {
            auto& grid = Find<QTableWidget>(editors.chapterEditor, chapter_editor::kSceneGrid);
            QStringList titles;
            for (int column = 0; column < grid.columnCount(); ++column)
                titles << grid.horizontalHeaderItem(column)->text();
            QCOMPARE(titles, QStringList({"No", "Name", "Importance"}));
            // The grid uses the label "Main plot" for importance 0, while the Scene editor's list
            // uses "Plot".
            QCOMPARE(editors.GridColumn(2), QStringList({"Main plot", "Subplot", "Other"}));

            QVERIFY(editors.WithSceneEditor(chapter_editor::kEditSceneButton, [&] {
                auto& importance = Find<QComboBox>(editors.sceneEditor, scene_editor::kImportanceList);
                QStringList entries;
                for (int i = 0; i < importance.count(); ++i) entries << importance.itemText(i);
                QCOMPARE(entries, QStringList({"Plot", "Subplot", "Other"}));
            }));
        }));
    }

    void theSceneEditorShowsAndStoresEveryField()
    {
        Editors editors;
        editors.Open([](_engine& work) {
            // The characters get numbers 1 to 3 in this order, and the location gets number 1.
            for (const char* name : {"Ann", "Bob", "Cid"}) test::AddCharacter(work, name);
            test::AddLocation(work, "Harbour");
            test::AddChapter(work, "Chapter", 2);
            SceneRecord& scene = test::AddScene(work, 1, 1, "Arrival");
            scene.povCharacter = 3;
            scene.location = 1;
            scene.importance = 1;
            scene.focus = {false, true, false, false, true};
            scene.description = {"Fog.", "Bells."};
            // Character number 9 does not exist in this work.
            test::AddScene(work, 1, 2, "Broken").povCharacter = 9;  // names no character
        });
        SceneEditor& editor = editors.sceneEditor;
        // Counts sceneSaved emissions, to check that Save sends one and Close sends none.
        QSignalSpy saved(&editor, &SceneEditor::sceneSaved);
        const auto editScene = [&](int position, const std::function<void()>& act) {
            return test::WhileOpen(editor, [&] { editor.EditScene(position); }, act);
        };

        QVERIFY(editScene(1, [&] {
            auto& pov = Find<QComboBox>(editor, scene_editor::kPovCharacterList);
            auto& places = Find<QComboBox>(editor, scene_editor::kLocationList);
            auto& focus = Find<QListWidget>(editor, scene_editor::kFocusList);
            // The point-of-view list has one entry more than there are characters, at index 0, so
            // a character's number matches its index; number 3 is index 3.
            QCOMPARE(pov.count(), 4);
            QCOMPARE(pov.currentIndex(), 3);
            QCOMPARE(pov.currentText(), QString("Cid"));
            QCOMPARE(places.currentText(), QString("Harbour"));
            QCOMPARE(Find<QComboBox>(editor, scene_editor::kImportanceList).currentText(), QString("Subplot"));
            QCOMPARE(Find<QPlainTextEdit>(editor, scene_editor::kDescriptionMemo).toPlainText(),
                     QString("Fog.\nBells."));
            QStringList checked;
            for (int i = 0; i < focus.count(); ++i)
                if (focus.item(i)->checkState() == Qt::Checked) checked << focus.item(i)->text();
            // The labels the list shows for the checked focus flags 1 and 4 of the stored array.
            QCOMPARE(checked, QStringList({"Dialog", "Storyteling"}));

            // Index 1 stores character 1, and index 0 of the location list stores location 0.
            pov.setCurrentIndex(1);
            places.setCurrentIndex(0);
            // Checking the first item sets focus flag 0, giving {true, true, false, false, true}.
            focus.item(0)->setCheckState(Qt::Checked);
            test::Click(editor, scene_editor::kSaveButton);
            QVERIFY(!editor.isVisible());
        }));
        const SceneRecord& scene = *editors.work().scenes.Item(1);
        QCOMPARE(int(editors.work().scenes.count()), 2);
        QCOMPARE(scene.povCharacter, std::uint16_t(1));
        QCOMPARE(scene.location, std::uint16_t(0));
        QCOMPARE(scene.focus, (std::array<bool, 5>{true, true, false, false, true}));
        QCOMPARE(scene.description, Description({"Fog.", "Bells."}));
        // Saving through EditScene keeps the scene's order.
        QCOMPARE(scene.order, std::uint16_t(1));
        QCOMPARE(saved.count(), 1);

        // A reference to no character shows and stores "None".
        QVERIFY(editScene(2, [&] {
            // A reference to a missing character shows index 0, and saving stores 0 in its place.
            QCOMPARE(Find<QComboBox>(editor, scene_editor::kPovCharacterList).currentIndex(), 0);
            test::Click(editor, scene_editor::kSaveButton);
        }));
        QCOMPARE(editors.work().scenes.Item(2)->povCharacter, std::uint16_t(0));

        // Close stores nothing and tells nobody.
        QVERIFY(editScene(2, [&] {
            test::SetText(editor, scene_editor::kNameEdit, "not stored");
            test::Click(editor, scene_editor::kCloseButton);
        }));
        QCOMPARE(editors.work().scenes.Item(2)->name.str(), std::string("Broken"));
        // Still two: the Close just above emitted nothing and the name was not stored.
        QCOMPARE(saved.count(), 2);
    }

    void theSceneEditorSetsTheStoryTimeAndShowsTheAge()
    {
        Editors editors;
        editors.Open([](_engine& work) {
            test::AddCharacter(work, "Eva");
            test::AddChapter(work, "Chapter", 2);
            test::AddScene(work, 1, 1, "Arrival");
            test::AddScene(work, 1, 2, "Storm");
        });
        // Gives the first character a birth time, so the age label has something to compute from.
        editors.app.session.Edit([](_engine& work) { SetBirth(work.storyTimes, 1, "Eva", DaysOfDate(1990, 2, 28)); });
        SceneEditor& editor = editors.sceneEditor;
        auto& messages = editors.app.dialogs;
        // Reads the stored timing of the scene with `order` in chapter 1, or nullopt when there is
        // none.
        const auto timing = [&](std::uint16_t order) {
            return StoryTimingOf(editors.work().storyTimes, editors.work(), 1, order);
        };

        QVERIFY(test::WhileOpen(editor, [&] { editor.EditScene(1); }, [&] {
            // Chooses the character with the birth time as point of view, so the age label can
            // name them.
            Find<QComboBox>(editor, scene_editor::kPovCharacterList).setCurrentIndex(1);
            auto& age = Find<QLabel>(editor, scene_editor::kStoryAgeLabel);
            // Each start is typed and the label checked: one day before the birthday anniversary
            // gives the lower age, on the anniversary the higher one, a start before the birth
            // says "not born", and a start that is not a calendar time (relative or unreadable)
            // shows nothing.
            const std::pair<const char*, const char*> ages[] = {
                {"2024-02-27", "Eva is 33 years old."}, {"2024-02-28 09:00", "Eva is 34 years old."},
                {"1991-02-28", "Eva is 1 year old."},   {"1980-01-01", "Eva is not born yet."},
                {"day 3", ""},                          {"nonsense", ""},
            };
            for (const auto& [start, shown] : ages) {
                test::SetText(editor, scene_editor::kStoryStartEdit, start);
                QCOMPARE(age.text(), QString(shown));
            }
            // Refused, with the window kept open and nothing stored: a start that is none,
            // a duration that is none, a duration without a start.
            const std::pair<const char*, const char*> refused[] = {
                {"tomorrow", ""}, {"2024-03-01", "soon"}, {"", "2h"}};
            // Each case clears the log first, so exactly one message must come from that Save.
            for (const auto& [start, duration] : refused) {
                messages.Clear();
                test::SetText(editor, scene_editor::kStoryStartEdit, start);
                test::SetText(editor, scene_editor::kStoryDurationEdit, duration);
                test::Click(editor, scene_editor::kSaveButton);
                QVERIFY(editor.isVisible());
                QCOMPARE(int(messages.Messages().size()), 1);
            }
            // 150 minutes is stored as the duration, in minutes.
            test::SetText(editor, scene_editor::kStoryStartEdit, "2024-03-01 14:00");
            test::SetText(editor, scene_editor::kStoryDurationEdit, "150m");
            test::Click(editor, scene_editor::kSaveButton);
            QVERIFY(!editor.isVisible());
        }));
        QCOMPARE(timing(1), std::optional(StoryTiming {*ParseStoryMoment("2024-03-01T14:00"), 150}));

        // Shown as typed back; emptied, the time is removed.
        QVERIFY(test::WhileOpen(editor, [&] { editor.EditScene(1); }, [&] {
            QCOMPARE(Find<QLineEdit>(editor, scene_editor::kStoryStartEdit).text(), QString("2024-03-01 14:00"));
            // A stored duration is shown in hours and minutes: 150 minutes becomes "2h 30m".
            QCOMPARE(Find<QLineEdit>(editor, scene_editor::kStoryDurationEdit).text(), QString("2h 30m"));
            QCOMPARE(Find<QLabel>(editor, scene_editor::kStoryAgeLabel).text(), QString("Eva is 34 years old."));
            test::SetText(editor, scene_editor::kStoryStartEdit, "");
            test::SetText(editor, scene_editor::kStoryDurationEdit, "");
            test::Click(editor, scene_editor::kSaveButton);
        }));
        // Emptying both fields removes the scene's timing instead of storing an empty one.
        QCOMPARE(timing(1), std::nullopt);

        // Through the Chapter editor the time is kept in its draft until the chapter is saved.
        QVERIFY(editors.EditChapter(1, [&] {
            editors.SelectRow(2);
            QVERIFY(editors.WithSceneEditor(chapter_editor::kEditSceneButton, [&] {
                test::SetText(editor, scene_editor::kStoryStartEdit, "day 3");
                test::Click(editor, scene_editor::kSaveButton);
            }));
            // Saving from the Scene editor here changes only the chapter's draft, so nothing is in
            // the story times yet.
            QCOMPARE(timing(2), std::nullopt);
            editors.Click(chapter_editor::kSaveButton);
        }));
        // A relative start with no duration is stored with a duration of nullopt.
        QCOMPARE(timing(2), std::optional(StoryTiming {*ParseStoryMoment("day 3"), std::nullopt}));
    }

    void aDamagedStoryTimeFileLeavesTheTimesAlone()
    {
        Editors editors;
        // The file is written into the data folder before the work is opened; its second line
        // cannot be read as a time.
        test::WriteFile(editors.Works("d/storytime.txt"), "quillnest-story-time=1\nscene.1.1=when?\t-\tArrival\n");
        editors.Open([](_engine& work) {
            test::AddChapter(work, "Chapter", 1);
            test::AddScene(work, 1, 1, "Arrival");
        });
        SceneEditor& editor = editors.sceneEditor;
        QVERIFY(test::WhileOpen(editor, [&] { editor.EditScene(1); }, [&] {
            auto& start = Find<QLineEdit>(editor, scene_editor::kStoryStartEdit);
            // The start field is disabled, and its tooltip gives the line that failed.
            QVERIFY(!start.isEnabled());
            QVERIFY(start.toolTip().contains("is damaged at line 2"));
            QCOMPARE(Find<QLabel>(editor, scene_editor::kStoryAgeLabel).text(),
                     QString("Story times cannot be changed now."));
            test::SetText(editor, scene_editor::kNameEdit, "Arrival at dawn");
            test::Click(editor, scene_editor::kSaveButton);
        }));
        // The other fields of the scene are still stored; only the times are left alone.
        QCOMPARE(editors.work().scenes.Item(1)->name.str(), std::string("Arrival at dawn"));
    }

    void fullListsAreRefusedWithoutLosingAnything()
    {
        Editors editors;
        editors.Open([](_engine& work) {
            // Management is off, so adding the chapters touches no folders.
            work.editingManagement = false;
            for (int i = 0; i < 255; ++i) test::AddChapter(work, "Chapter " + std::to_string(i + 1));
        });
        QVERIFY(editors.EditChapter(0, [&] {
            // The draft can take a scene even though the chapter itself cannot be added.
            QVERIFY(editors.AddSceneThroughEditor("Scene of no chapter"));
            editors.SetText(chapter_editor::kNameEdit, "One too many");
            editors.Click(chapter_editor::kSaveButton);
            // The limit is checked on Save, and the window keeps what was typed.
            QCOMPARE(editors.app.dialogs.Messages(), std::vector<std::string>({"A work can hold at most 255 chapters."}));
            QVERIFY(editors.chapterEditor.isVisible());
            QCOMPARE(Find<QLineEdit>(editors.chapterEditor, chapter_editor::kNameEdit).text(), QString("One too many"));
            QCOMPARE(int(editors.work().chapters.count()), 255);
            // Close is the way out, and takes the scenes of the chapter that never was with it.
            QVERIFY(editors.CloseButton().isEnabled());
            editors.Click(chapter_editor::kCloseButton);
            QVERIFY(!editors.chapterEditor.isVisible());
        }));
        // Close drops the draft and its scene, so the work has no scenes at all.
        QCOMPARE(int(editors.work().scenes.count()), 0);
        // LastId stays at the 255 used by the existing chapters: the refused chapter used up no
        // id.
        QCOMPARE(editors.work().chapters.LastId(), std::uint16_t(255));

        // A full scene list: New scene says so before anything is typed, and a Scene editor
        // opened all the same keeps what was typed.
        Editors full;
        full.Open([](_engine& work) {
            // A chapter with 255 scenes fills the scene list of the whole work.
            test::AddChapter(work, "Crowded", 255);
            for (int order = 1; order <= 255; ++order) test::AddScene(work, 1, static_cast<std::uint16_t>(order), "S");
        });
        QVERIFY(full.EditChapter(1, [&] {
            // New scene refuses before the Scene editor opens, and Duplicate refuses in the same
            // way: two identical messages.
            QVERIFY(!full.WithSceneEditor(chapter_editor::kNewSceneButton, [] {}));
            full.Click(chapter_editor::kDuplicateSceneButton);
            QCOMPARE(full.app.dialogs.Messages(), std::vector<std::string>(2, "A work can hold at most 255 scenes."));
            QCOMPARE(int(full.work().chapters.Item(1)->sceneCount), 255);
            QVERIFY(full.CloseButton().isEnabled());
        }));

        // The Scene editor keeps what was typed when the draft refuses the new scene.
        std::optional<ChapterDraft> draft = ChapterDraft::OfChapter(full.work(), 1);
        SceneEdit edit;
        edit.isNew = true;
        // The callback returns an empty string when the draft takes the scene, and otherwise the
        // draft's text for the refusal, which the Scene editor shows.
        edit.store = [&](const SceneFields& scene, const std::optional<StoryTiming>& timing) {
            return draft->AddScene(full.work(), scene, timing) == AddResult::kAdded ? std::string()
                                                                                    : draft->SceneRefusal(full.work());
        };
        full.app.dialogs.Clear();
        QSignalSpy saved(&full.sceneEditor, &SceneEditor::sceneSaved);
        QVERIFY(test::WhileOpen(full.sceneEditor, [&] { full.sceneEditor.EditDraftScene(edit); }, [&] {
            test::SetText(full.sceneEditor, scene_editor::kNameEdit, "Typed");
            test::Click(full.sceneEditor, scene_editor::kSaveButton);
            // A refused store keeps the window open with the typed name.
            QVERIFY(full.sceneEditor.isVisible());
            QCOMPARE(Find<QLineEdit>(full.sceneEditor, scene_editor::kNameEdit).text(), QString("Typed"));
        }));
        QCOMPARE(full.app.dialogs.Messages(), std::vector<std::string>({"A work can hold at most 255 scenes."}));
        QCOMPARE(draft->sceneCount(), 255);
        QCOMPARE(int(full.work().scenes.count()), 255);
        // No sceneSaved, because the store was refused.
        QCOMPARE(saved.count(), 0);
        // The draft is separate from the work, so nothing in the work or the session changed.
        QVERIFY(!full.app.session.IsModified());
    }

    void bothWindowsHaveTheirCaptionsSizesAndButtonRows()
    {
        Editors editors;
        QCOMPARE(editors.chapterEditor.windowTitle(), QString("Chapter editor"));
        QCOMPARE(editors.chapterEditor.size(), QSize(827, 482));
        QCOMPARE(editors.sceneEditor.windowTitle(), QString("Scene editor"));
        QCOMPARE(editors.sceneEditor.size(), QSize(682, 384));
        // One button box each, its buttons in the order the window has always had them.
        QCOMPARE(test::ButtonRow(editors.chapterEditor), QStringList({"Button1 &Close", "Button2 &Save"}));
        QCOMPARE(test::ButtonRow(editors.sceneEditor), QStringList({"Button1 &Save", "Button2 &Close"}));
        // Both Save buttons are the default, so Enter in either window saves.
        QVERIFY(Find<QPushButton>(editors.chapterEditor, chapter_editor::kSaveButton).isDefault());
        QVERIFY(Find<QPushButton>(editors.sceneEditor, scene_editor::kSaveButton).isDefault());

        // Each tool button of the Chapter editor with its tooltip; each must also have an icon.
        const std::pair<const char*, const char*> hints[] = {
            {chapter_editor::kNewSceneButton, "New scene"},
            {chapter_editor::kEditSceneButton, "Edit scene"},
            {chapter_editor::kDeleteSceneButton, "Delete scene"},
            {chapter_editor::kDuplicateSceneButton, "Duplicate"},
            {chapter_editor::kMoveUpButton, "Move up"},
            {chapter_editor::kMoveDownButton, "Move down"},
            {chapter_editor::kDeleteAllScenesButton, "Delete all scenes"}};
        for (const auto& [name, hint] : hints) {
            auto& button = Find<QToolButton>(editors.chapterEditor, name);
            QCOMPARE(button.toolTip(), QString(hint));
            QVERIFY2(!button.icon().isNull(), name);
        }
        QStringList popup;
        // Separators are recorded as "-" so that they take a place in the expected list.
        for (QAction* item : Find<QMenu>(editors.chapterEditor, chapter_editor::kScenePopup).actions())
            popup << (item->isSeparator() ? QString("-") : item->text());
        QCOMPARE(popup, QStringList({"Add", "Edit", "Remove", "Remove all", "-", "Move up", "Move down"}));
    }
};

}  // namespace qn

// QTEST_MAIN supplies main() to run the class's slots; the moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(qn::ChapterEditorTest)
#include "chapter_editor_test.moc"
