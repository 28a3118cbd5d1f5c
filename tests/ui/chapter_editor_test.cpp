#include "app/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "support/app_fixture.h"
#include "ui/chapter_editor.h"
#include "ui/main_window.h"
#include "ui/scene_editor.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>

namespace qn {

namespace {

// The main window and both editors on a work with chapter management on, whose data
// folder "d" and work file "w.qnd" lie in the fixture's works folder. The shared data
// folder holds a starting document of our own, so its copy can be recognised.
struct Editors {
    test::AppFixture app;
    MainWindow main {app.services, app.windows};
    ChapterEditor chapterEditor {app.services, app.windows, &main};
    SceneEditor sceneEditor {app.services, app.windows, &main};
    _engine& engine = app.engine;

    Editors()
    {
        app.windows.main = &main;
        app.windows.chapterEditor = &chapterEditor;
        app.windows.sceneEditor = &sceneEditor;
        main.Initialise();
        main.EnableWorkControls();
        app.settings.dataPath = app.folder / "shared";
        std::filesystem::create_directories(app.settings.dataPath + "/defaults");
        test::WriteFile(app.settings.dataPath + "/defaults/1.txt", "Once upon a time\n");
        engine.editingManagement = true;
        engine.documentFormat = 1;
        engine.dataFolder = "d";
        std::filesystem::create_directories(Works("d"));
        engine.workFilePath = Works("w.qnd");
        engine.hasFileName = true;
    }

    std::string Works(const std::string& name) const { return app.settings.worksPath + "/" + name; }

    ChapterRecord& AddChapter(const std::string& name, std::uint8_t sceneCount = 0)
    {
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->name = name;
        chapter->sceneCount = sceneCount;
        ChapterRecord& added = *chapter;
        if (engine.chapters.Add(std::move(chapter), true) != AddResult::kAdded) qFatal("chapter refused");
        return added;
    }

    void AddScene(std::uint16_t chapterId, std::uint16_t order, const std::string& name, std::uint16_t importance = 0)
    {
        auto scene = std::make_unique<SceneRecord>();
        scene->chapterId = chapterId;
        scene->order = order;
        scene->name = name;
        scene->importance = importance;
        if (engine.scenes.Add(std::move(scene)) != AddResult::kAdded) qFatal("scene refused");
    }

    // What the main window does before it shows the editor.
    void OpenNewChapter()
    {
        engine.editExisting = false;
        engine.actualChapterId = static_cast<std::uint16_t>(engine.chapters.LastId() + 1);
        chapterEditor.PrepareChapterEditor();
        chapterEditor.show();
    }
    void OpenChapter(int position)
    {
        engine.editExisting = true;
        engine.editIndex = position;
        engine.actualChapter = static_cast<std::uint16_t>(position);
        engine.actualChapterId = engine.chapters.IdAt(position);
        chapterEditor.PrepareChapterEditor();
        chapterEditor.LoadChapter(position);
        chapterEditor.show();
    }

    template <class Widget>
    Widget& Find(QWidget& window, const char* name)
    {
        auto* widget = window.findChild<Widget*>(name);
        if (widget == nullptr) qFatal("no widget %s", name);
        return *widget;
    }
    QPushButton& CloseButton() { return Find<QPushButton>(chapterEditor, "Button1"); }
    void Click(const char* name) { Find<QAbstractButton>(chapterEditor, name).click(); }
    void SelectRow(int order) { Find<QTableWidget>(chapterEditor, "StringGrid1").setCurrentCell(order - 1, 0); }

    // Clicks `button` of the Chapter editor, which opens the Scene editor modally, and runs
    // `act` on the open Scene editor. False when the Scene editor did not open.
    bool WithSceneEditor(const char* button, const std::function<void(SceneEditor&)>& act)
    {
        bool opened = false;
        QTimer::singleShot(0, &sceneEditor, [&] {
            opened = sceneEditor.isVisible();
            if (opened) act(sceneEditor);
            if (sceneEditor.isVisible()) sceneEditor.reject();
        });
        Click(button);
        QCoreApplication::processEvents();
        return opened;
    }
    // Adds a scene named `name` through the Scene editor.
    bool AddSceneThroughEditor(const QString& name)
    {
        return WithSceneEditor("SpeedButton1", [&](SceneEditor& editor) {
            Find<QLineEdit>(editor, "Edit1").setText(name);
            Find<QPushButton>(editor, "Button1").click();
        });
    }

    // (order, name) of the chapter's scenes, in scene-list order.
    std::vector<std::pair<int, std::string>> ScenesOf(std::uint16_t chapterId) const
    {
        std::vector<std::pair<int, std::string>> scenes;
        for (const SceneRecord* scene = engine.scenes.first(); scene != nullptr; scene = scene->next.get())
            if (scene->chapterId == chapterId) scenes.emplace_back(scene->order, scene->name.str());
        return scenes;
    }
    QStringList GridColumn(int column)
    {
        auto& grid = Find<QTableWidget>(chapterEditor, "StringGrid1");
        QStringList cells;
        for (int row = 0; row < grid.rowCount(); ++row)
            cells << (grid.item(row, column) != nullptr ? grid.item(row, column)->text() : QString());
        return cells;
    }
};

using Scenes = std::vector<std::pair<int, std::string>>;

}  // namespace

class ChapterEditorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addingAChapterGivesTheNextIdAndFollowsManagement()
    {
        for (const bool management : {true, false}) {
            Editors editors;
            _engine& engine = editors.engine;
            engine.editingManagement = management;
            editors.AddChapter("One");
            editors.AddChapter("Two");
            editors.AddChapter("Three");
            engine.chapters.Delete(2);  // IDs are never handed out twice
            editors.main.FillGrid(MainWindow::kChaptersTab);

            editors.OpenNewChapter();
            QCOMPARE(engine.actualChapterId, std::uint16_t(4));
            editors.Find<QLineEdit>(editors.chapterEditor, "Edit1").setText("The storm");
            editors.Find<QLineEdit>(editors.chapterEditor, "Edit2").setText("Ship lost");
            editors.Find<QPlainTextEdit>(editors.chapterEditor, "Memo1").setPlainText("Night.\n\nWind.");
            editors.Click("Button2");

            QVERIFY(!editors.chapterEditor.isVisible());
            QVERIFY(editors.app.dialogs.log().empty());
            QCOMPARE(int(engine.chapters.count()), 3);
            const ChapterRecord& added = *engine.chapters.Item(3);
            QCOMPARE(added.id, std::uint16_t(4));
            QCOMPARE(added.name.str(), std::string("The storm"));
            QCOMPARE(added.shortDescription.str(), std::string("Ship lost"));
            QCOMPARE(added.description, Description({"Night.", "", "Wind."}));
            QCOMPARE(added.snapshotCount, std::uint16_t(management ? 1 : 0));
            QCOMPARE(editors.chapterEditor.EditedChapter(), nullptr);
            // The main window's grid shows the new chapter.
            QCOMPARE(editors.Find<QTableWidget>(editors.main, "StringGrid1").rowCount(), 3);

            const std::string folder = editors.Works("d/chpt4");
            if (management) {
                QCOMPARE(test::ReadFile(folder + "/1.txt"), std::string("Once upon a time\n"));
                QVERIFY(test::ReadFile(folder + "/snap1.txt").find("13 12 2026") != std::string::npos);
                // The work file on disk already holds the chapter.
                _engine reread;
                LoadWork(reread, engine.workFilePath, editors.app.settings);
                QCOMPARE(int(reread.chapters.count()), 3);
                QCOMPARE(reread.chapters.Item(3)->name.str(), std::string("The storm"));
                QCOMPARE(reread.chapters.LastId(), std::uint16_t(4));
            } else {
                QVERIFY(!std::filesystem::exists(folder));
                QVERIFY(!std::filesystem::exists(engine.workFilePath));
            }
        }
    }

    void aFailedWorkFileSaveIsReportedAndTheChapterKept()
    {
        Editors editors;
        editors.engine.workFilePath = editors.Works("missing/w.qnd");
        editors.OpenNewChapter();
        editors.Find<QLineEdit>(editors.chapterEditor, "Edit1").setText("Kept");
        editors.Click("Button2");

        QCOMPARE(editors.app.dialogs.Errors().size(), std::size_t(1));
        QVERIFY(editors.app.dialogs.Errors()[0].find("missing/w.qnd") != std::string::npos);
        QCOMPARE(int(editors.engine.chapters.count()), 1);
        QCOMPARE(editors.engine.chapters.Item(1)->name.str(), std::string("Kept"));
        QVERIFY(std::filesystem::exists(editors.Works("d/chpt1/snap1.txt")));
        QVERIFY(!editors.chapterEditor.isVisible());
    }

    void aWorkWithoutAFileNameIsNotWrittenWhereverTheProgramRuns()
    {
        Editors editors;
        test::ScopedCurrentFolder here(editors.app.folder.path());
        editors.engine.workFilePath = "newwork.qnd";
        editors.engine.hasFileName = false;
        editors.OpenNewChapter();
        editors.Find<QLineEdit>(editors.chapterEditor, "Edit1").setText("First");
        editors.Click("Button2");

        QVERIFY(editors.app.dialogs.log().empty());
        QCOMPARE(int(editors.engine.chapters.count()), 1);
        QVERIFY(!std::filesystem::exists(editors.app.folder / "newwork.qnd"));
    }

    void emptyNamesAreRefusedAndTheWindowsStayOpen()
    {
        Editors editors;
        editors.OpenNewChapter();
        editors.Find<QPlainTextEdit>(editors.chapterEditor, "Memo1").setPlainText("typed");
        editors.Click("Button2");
        QCOMPARE(editors.app.dialogs.Messages(), std::vector<std::string>({"Please, enter any name for this chapter!"}));
        QVERIFY(editors.chapterEditor.isVisible());
        QCOMPARE(editors.Find<QPlainTextEdit>(editors.chapterEditor, "Memo1").toPlainText(), QString("typed"));
        QCOMPARE(int(editors.engine.chapters.count()), 0);

        editors.app.dialogs.Clear();
        bool stayedOpen = false;
        QVERIFY(editors.WithSceneEditor("SpeedButton1", [&](SceneEditor& editor) {
            editors.Find<QPushButton>(editor, "Button1").click();
            stayedOpen = editor.isVisible();
        }));
        QVERIFY(stayedOpen);
        QCOMPARE(editors.app.dialogs.Messages(), std::vector<std::string>({"Please, enter any name for this scene!"}));
        QCOMPARE(int(editors.engine.scenes.count()), 0);
        QVERIFY(editors.CloseButton().isEnabled());
    }

    void editingAnExistingChapterChangesItInPlace()
    {
        Editors editors;
        _engine& engine = editors.engine;
        editors.AddChapter("First");
        ChapterRecord& chapter = editors.AddChapter("Second");
        chapter.shortDescription = "old";
        chapter.description = {"old line 1", "old line 2"};
        chapter.snapshotCount = 5;
        editors.OpenChapter(2);

        auto& name = editors.Find<QLineEdit>(editors.chapterEditor, "Edit1");
        QCOMPARE(name.text(), QString("Second"));
        QCOMPARE(editors.Find<QPlainTextEdit>(editors.chapterEditor, "Memo1").toPlainText(),
                 QString("old line 1\nold line 2"));
        QCOMPARE(editors.chapterEditor.EditedChapter(), &chapter);
        const QString longName = QString(70, QChar('x'));
        name.setText(longName);
        editors.Find<QPlainTextEdit>(editors.chapterEditor, "Memo1").setPlainText("new");
        editors.Click("Button2");

        QCOMPARE(int(engine.chapters.count()), 2);
        QCOMPARE(engine.chapters.Item(2), &chapter);
        QCOMPARE(chapter.id, std::uint16_t(2));
        QCOMPARE(chapter.name.str(), std::string(64, 'x'));
        QCOMPARE(chapter.shortDescription.str(), std::string("old"));
        QCOMPARE(chapter.description, Description({"new"}));
        QCOMPARE(chapter.snapshotCount, std::uint16_t(5));
        // Editing writes no folder and no work file.
        QVERIFY(!std::filesystem::exists(editors.Works("d/chpt2")));
        QVERIFY(!std::filesystem::exists(editors.engine.workFilePath));

        // Close leaves the fields as they were.
        editors.OpenChapter(1);
        editors.Find<QLineEdit>(editors.chapterEditor, "Edit1").setText("Changed");
        editors.Click("Button1");
        QVERIFY(!editors.chapterEditor.isVisible());
        QCOMPARE(engine.chapters.Item(1)->name.str(), std::string("First"));
    }

    void closeIsDisabledOnceScenesChangeUntilSave()
    {
        struct Case {
            const char* what;
            std::function<void(Editors&)> act;
            bool closeEnabled;
        };
        const Case cases[] = {
            {"scene saved", [](Editors& e) { QVERIFY(e.AddSceneThroughEditor("New")); }, false},
            {"Scene editor closed",
             [](Editors& e) {
                 QVERIFY(e.WithSceneEditor("SpeedButton2", [&](SceneEditor& editor) {
                     e.Find<QLineEdit>(editor, "Edit1").setText("not stored");
                     e.Find<QPushButton>(editor, "Button2").click();
                 }));
             },
             true},
            {"scene moved", [](Editors& e) { e.Click("SpeedButton6"); }, true},
            {"scene deleted", [](Editors& e) { e.Click("SpeedButton3"); }, false},
            {"scene duplicated", [](Editors& e) { e.Click("SpeedButton4"); }, false},
            {"all scenes deleted", [](Editors& e) { e.Click("SpeedButton7"); }, false},
        };
        for (const Case& c : cases) {
            Editors editors;
            editors.AddChapter("Chapter", 2);
            editors.AddScene(1, 1, "A");
            editors.AddScene(1, 2, "B");
            editors.OpenChapter(1);
            QVERIFY2(editors.CloseButton().isEnabled(), c.what);

            c.act(editors);
            QVERIFY2(editors.CloseButton().isEnabled() == c.closeEnabled, c.what);
            QCOMPARE(editors.engine.sceneChanged, std::string_view(c.what) == "scene saved");
            // Escape acts as Close, and not while Close is disabled.
            QTest::keyClick(&editors.chapterEditor, Qt::Key_Escape);
            QVERIFY2(editors.chapterEditor.isVisible() != c.closeEnabled, c.what);
            if (!c.closeEnabled) {
                editors.Click("Button2");
                QVERIFY2(!editors.chapterEditor.isVisible(), c.what);
                QVERIFY2(editors.CloseButton().isEnabled(), c.what);
                QVERIFY(!editors.engine.sceneChanged);
            }
        }
    }

    void scenesOfANewChapterTakeItsIdAndOrders()
    {
        Editors editors;
        _engine& engine = editors.engine;
        editors.AddChapter("Other", 1);
        editors.AddScene(1, 1, "Other's scene");
        editors.OpenNewChapter();
        QVERIFY(editors.AddSceneThroughEditor("Dawn"));
        QVERIFY(editors.AddSceneThroughEditor("Noon"));
        QCOMPARE(editors.ScenesOf(2), Scenes({{1, "Dawn"}, {2, "Noon"}}));
        QCOMPARE(editors.Find<QLabel>(editors.chapterEditor, "Label5").text(), QString("2"));

        // Delete all on the unsaved chapter removes only its scenes.
        editors.Click("SpeedButton7");
        QCOMPARE(editors.ScenesOf(2), Scenes());
        QCOMPARE(editors.ScenesOf(1), Scenes({{1, "Other's scene"}}));
        QVERIFY(!editors.Find<QToolButton>(editors.chapterEditor, "SpeedButton2").isEnabled());
        QVERIFY(editors.Find<QToolButton>(editors.chapterEditor, "SpeedButton1").isEnabled());

        QVERIFY(editors.AddSceneThroughEditor("Dusk"));
        QVERIFY(editors.AddSceneThroughEditor("Night"));
        editors.Find<QLineEdit>(editors.chapterEditor, "Edit1").setText("Day");
        editors.Click("Button2");
        QCOMPARE(engine.chapters.Item(2)->id, std::uint16_t(2));
        QCOMPARE(int(engine.chapters.Item(2)->sceneCount), 2);
        QCOMPARE(editors.ScenesOf(2), Scenes({{1, "Dusk"}, {2, "Night"}}));
        QCOMPARE(int(engine.chapters.Item(1)->sceneCount), 1);
    }

    void sceneOperationsKeepOrdersAndTheSceneCount()
    {
        Editors editors;
        _engine& engine = editors.engine;
        editors.AddChapter("Other", 1);
        ChapterRecord& chapter = editors.AddChapter("Chapter", 4);
        // The chapter's scenes, out of list order and between another chapter's.
        editors.AddScene(2, 3, "C");
        editors.AddScene(2, 1, "A");
        editors.AddScene(1, 1, "X");
        editors.AddScene(2, 4, "D");
        editors.AddScene(2, 2, "B");
        editors.OpenChapter(2);
        QCOMPARE(editors.GridColumn(0), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(editors.GridColumn(1), QStringList({"A", "B", "C", "D"}));

        editors.SelectRow(2);
        editors.Click("SpeedButton3");  // delete "B"
        QCOMPARE(int(chapter.sceneCount), 3);
        QCOMPARE(editors.ScenesOf(2), Scenes({{2, "C"}, {1, "A"}, {3, "D"}}));
        QCOMPARE(editors.GridColumn(1), QStringList({"A", "C", "D"}));

        editors.SelectRow(1);
        editors.Click("SpeedButton4");  // duplicate "A"
        QCOMPARE(int(chapter.sceneCount), 4);
        QCOMPARE(editors.ScenesOf(2), Scenes({{2, "C"}, {1, "A"}, {3, "D"}, {4, "A"}}));

        // The popup's Move down on row 2 swaps rows 2 and 3; the current row stays.
        editors.SelectRow(2);
        editors.Find<QAction>(editors.chapterEditor, "MenuItem6").trigger();
        QCOMPARE(editors.GridColumn(1), QStringList({"A", "D", "C", "A"}));
        QCOMPARE(editors.Find<QTableWidget>(editors.chapterEditor, "StringGrid1").currentRow(), 1);

        // Editing the scene in row 2 changes that scene in place.
        QVERIFY(editors.WithSceneEditor("SpeedButton2", [&](SceneEditor& editor) {
            QCOMPARE(editors.Find<QLineEdit>(editor, "Edit1").text(), QString("D"));
            editors.Find<QLineEdit>(editor, "Edit1").setText("D2");
            editors.Find<QPushButton>(editor, "Button1").click();
        }));
        QCOMPARE(int(engine.scenes.count()), 5);
        QCOMPARE(editors.GridColumn(1), QStringList({"A", "D2", "C", "A"}));

        editors.Find<QAction>(editors.chapterEditor, "MenuItem7").trigger();  // remove all
        QCOMPARE(int(chapter.sceneCount), 0);
        QCOMPARE(editors.ScenesOf(2), Scenes());
        QCOMPARE(editors.ScenesOf(1), Scenes({{1, "X"}}));
        QCOMPARE(editors.Find<QTableWidget>(editors.chapterEditor, "StringGrid1").rowCount(), 0);
        QCOMPARE(editors.Find<QLabel>(editors.chapterEditor, "Label5").text(), QString("0"));
        for (const char* button : {"SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7"})
            QVERIFY2(!editors.Find<QToolButton>(editors.chapterEditor, button).isEnabled(), button);
    }

    void aRowWithoutASceneChangesNothing()
    {
        // A damaged work: sceneCount 3, but no scene of order 2.
        Editors editors;
        ChapterRecord& chapter = editors.AddChapter("Gappy", 3);
        editors.AddScene(1, 1, "A");
        editors.AddScene(1, 3, "C");
        editors.OpenChapter(1);
        QCOMPARE(editors.GridColumn(1), QStringList({"A", "", "C"}));
        editors.SelectRow(2);
        for (const char* button : {"SpeedButton3", "SpeedButton4"}) editors.Click(button);
        QVERIFY(!editors.WithSceneEditor("SpeedButton2", [](SceneEditor&) {}));
        QCOMPARE(int(chapter.sceneCount), 3);
        QCOMPARE(editors.ScenesOf(1), Scenes({{1, "A"}, {3, "C"}}));
    }

    void theGridSaysMainPlotWhereTheListSaysPlot()
    {
        Editors editors;
        editors.AddChapter("Chapter", 3);
        editors.AddScene(1, 1, "Duel", 0);
        editors.AddScene(1, 2, "Letter", 1);
        editors.AddScene(1, 3, "Rain", 2);
        editors.OpenChapter(1);
        auto& grid = editors.Find<QTableWidget>(editors.chapterEditor, "StringGrid1");
        QStringList titles;
        for (int column = 0; column < grid.columnCount(); ++column) titles << grid.horizontalHeaderItem(column)->text();
        QCOMPARE(titles, QStringList({"No", "Name", "Importance"}));
        QCOMPARE(editors.GridColumn(2), QStringList({"Main plot", "Subplot", "Other"}));

        editors.sceneEditor.PrepareSceneEditor();
        auto& importance = editors.Find<QComboBox>(editors.sceneEditor, "ComboBox2");
        QStringList entries;
        for (int i = 0; i < importance.count(); ++i) entries << importance.itemText(i);
        QCOMPARE(entries, QStringList({"Plot", "Subplot", "Other"}));
    }

    void theSceneEditorShowsAndStoresEveryField()
    {
        Editors editors;
        _engine& engine = editors.engine;
        for (const char* name : {"Ann", "Bob", "Cid"}) {
            auto character = std::make_unique<CharacterRecord>();
            character->name = name;
            (void)engine.characters.Add(std::move(character));
        }
        auto location = std::make_unique<LocationRecord>();
        location->name = "Harbour";
        (void)engine.locations.Add(std::move(location));
        editors.AddChapter("Chapter", 2);
        editors.AddScene(1, 1, "Arrival");
        editors.AddScene(1, 2, "Broken");
        SceneRecord& scene = *engine.scenes.Item(1);
        scene.povCharacter = 3;
        scene.location = 1;
        scene.importance = 1;
        scene.focus = {false, true, false, false, true};
        scene.description = {"Fog.", "Bells."};
        engine.scenes.Item(2)->povCharacter = 9;  // names no character

        SceneEditor& editor = editors.sceneEditor;
        auto& pov = editors.Find<QComboBox>(editor, "ComboBox1");
        auto& places = editors.Find<QComboBox>(editor, "ComboBox3");
        auto& focus = editors.Find<QListWidget>(editor, "CheckListBox1");
        editor.editMode = true;
        editor.scenePos = 1;
        editor.PrepareSceneEditor();
        editor.LoadScene(1);
        QCOMPARE(pov.count(), 4);
        QCOMPARE(pov.currentIndex(), 3);
        QCOMPARE(pov.currentText(), QString("Cid"));
        QCOMPARE(places.currentText(), QString("Harbour"));
        QCOMPARE(editors.Find<QComboBox>(editor, "ComboBox2").currentText(), QString("Subplot"));
        QCOMPARE(editors.Find<QPlainTextEdit>(editor, "Memo1").toPlainText(), QString("Fog.\nBells."));
        QStringList checked;
        for (int i = 0; i < focus.count(); ++i)
            if (focus.item(i)->checkState() == Qt::Checked) checked << focus.item(i)->text();
        QCOMPARE(checked, QStringList({"Dialog", "Storyteling"}));

        pov.setCurrentIndex(1);
        places.setCurrentIndex(0);
        focus.item(0)->setCheckState(Qt::Checked);
        editor.show();
        editors.Find<QPushButton>(editor, "Button1").click();
        QVERIFY(!editor.isVisible());
        QCOMPARE(int(engine.scenes.count()), 2);
        QCOMPARE(scene.povCharacter, std::uint16_t(1));
        QCOMPARE(scene.location, std::uint16_t(0));
        QCOMPARE(scene.focus, (std::array<bool, 5>{true, true, false, false, true}));
        QCOMPARE(scene.description, Description({"Fog.", "Bells."}));
        QCOMPARE(scene.order, std::uint16_t(1));
        QVERIFY(engine.sceneChanged);

        // A reference to no character shows and stores "None".
        editor.scenePos = 2;
        editor.PrepareSceneEditor();
        editor.LoadScene(2);
        QCOMPARE(pov.currentIndex(), 0);
        editor.SaveScene();
        QCOMPARE(engine.scenes.Item(2)->povCharacter, std::uint16_t(0));
    }

    void fullListsAreRefusedWithoutLosingAnything()
    {
        Editors editors;
        _engine& engine = editors.engine;
        for (int i = 0; i < 255; ++i) editors.AddChapter("Chapter " + std::to_string(i + 1));
        editors.OpenNewChapter();
        QVERIFY(editors.AddSceneThroughEditor("Scene of no chapter"));
        editors.Find<QLineEdit>(editors.chapterEditor, "Edit1").setText("One too many");
        editors.Click("Button2");
        QCOMPARE(editors.app.dialogs.Messages(), std::vector<std::string>({"A work can hold at most 255 chapters."}));
        QVERIFY(editors.chapterEditor.isVisible());
        QCOMPARE(editors.Find<QLineEdit>(editors.chapterEditor, "Edit1").text(), QString("One too many"));
        QCOMPARE(int(engine.chapters.count()), 255);
        // Close is the way out, and takes the scenes of the chapter that never was with it.
        QVERIFY(editors.CloseButton().isEnabled());
        editors.Click("Button1");
        QVERIFY(!editors.chapterEditor.isVisible());
        QCOMPARE(int(engine.scenes.count()), 0);
        QCOMPARE(engine.chapters.LastId(), std::uint16_t(255));

        // A full scene list: New scene says so before anything is typed, and a Scene editor
        // opened all the same keeps what was typed.
        Editors full;
        ChapterRecord& chapter = full.AddChapter("Crowded", 255);
        for (int order = 1; order <= 255; ++order) full.AddScene(1, static_cast<std::uint16_t>(order), "S");
        full.OpenChapter(1);
        QVERIFY(!full.WithSceneEditor("SpeedButton1", [](SceneEditor&) {}));
        full.Click("SpeedButton4");
        QCOMPARE(full.app.dialogs.Messages(), std::vector<std::string>(2, "A work can hold at most 255 scenes."));
        QCOMPARE(int(chapter.sceneCount), 255);
        QVERIFY(full.CloseButton().isEnabled());

        full.sceneEditor.editMode = false;
        full.sceneEditor.PrepareSceneEditor();
        full.sceneEditor.show();
        full.Find<QLineEdit>(full.sceneEditor, "Edit1").setText("Typed");
        full.Find<QPushButton>(full.sceneEditor, "Button1").click();
        QVERIFY(full.sceneEditor.isVisible());
        QCOMPARE(full.Find<QLineEdit>(full.sceneEditor, "Edit1").text(), QString("Typed"));
        QCOMPARE(int(full.engine.scenes.count()), 255);
        QVERIFY(!full.engine.sceneChanged);
    }

    void bothWindowsHaveTheirCaptionsAndSizes()
    {
        Editors editors;
        QCOMPARE(editors.chapterEditor.windowTitle(), QString("Chapter editor"));
        QCOMPARE(editors.chapterEditor.size(), QSize(827, 482));
        QCOMPARE(editors.sceneEditor.windowTitle(), QString("Scene editor"));
        QCOMPARE(editors.sceneEditor.size(), QSize(682, 384));
        const std::pair<const char*, const char*> hints[] = {
            {"SpeedButton1", "New scene"}, {"SpeedButton2", "Edit scene"}, {"SpeedButton3", "Delete scene"},
            {"SpeedButton4", "Duplicate"}, {"SpeedButton5", "Move up"},    {"SpeedButton6", "Move down"},
            {"SpeedButton7", "Delete all scenes"}};
        for (const auto& [name, hint] : hints) {
            auto& button = editors.Find<QToolButton>(editors.chapterEditor, name);
            QCOMPARE(button.toolTip(), QString(hint));
            QVERIFY2(!button.icon().isNull(), name);
        }
        QStringList popup;
        for (QAction* item : editors.Find<QMenu>(editors.chapterEditor, "PopupMenu1").actions())
            popup << (item->isSeparator() ? QString("-") : item->text());
        QCOMPARE(popup, QStringList({"Add", "Edit", "Remove", "Remove all", "-", "Move up", "Move down"}));
    }
};

}  // namespace qn

QTEST_MAIN(qn::ChapterEditorTest)
#include "chapter_editor_test.moc"
