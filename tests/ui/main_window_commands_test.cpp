#include "model/data_folder.h"
#include "model/work_file.h"
#include "support/app_fixture.h"
#include "ui/main_window.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <memory>

namespace qn {

namespace {

void AddChapter(_engine& engine, const char* name, std::uint8_t sceneCount = 0)
{
    auto chapter = std::make_unique<ChapterRecord>();
    chapter->name = name;
    chapter->sceneCount = sceneCount;
    chapter->snapshotCount = 1;
    QVERIFY(engine.chapters.Add(std::move(chapter), true) == AddResult::kAdded);
}

void AddScene(_engine& engine, std::uint16_t chapterId, std::uint16_t order, const char* name,
              std::uint16_t povCharacter = 0, std::uint16_t location = 0)
{
    auto scene = std::make_unique<SceneRecord>();
    scene->name = name;
    scene->chapterId = chapterId;
    scene->order = order;
    scene->povCharacter = povCharacter;
    scene->location = location;
    QVERIFY(engine.scenes.Add(std::move(scene)) == AddResult::kAdded);
}

void AddCharacter(_engine& engine, const char* name)
{
    auto character = std::make_unique<CharacterRecord>();
    character->name = name;
    QVERIFY(engine.characters.Add(std::move(character)) == AddResult::kAdded);
}

void AddLocation(_engine& engine, const char* name)
{
    auto location = std::make_unique<LocationRecord>();
    location->name = name;
    QVERIFY(engine.locations.Add(std::move(location)) == AddResult::kAdded);
}

std::vector<std::uint16_t> Field(const _engine& engine, std::uint16_t SceneRecord::*field)
{
    std::vector<std::uint16_t> values;
    for (const SceneRecord* scene = engine.scenes.first(); scene; scene = scene->next.get())
        values.push_back(scene->*field);
    return values;
}

// A saved work of three chapters ("One" with scenes of orders 1 and 3 but sceneCount 3,
// "Two" with one scene, "Three" without), two characters and locations, opened in the window.
struct OpenWorkFixture {
    test::AppFixture app;
    MainWindow window {app.services, app.windows};
    std::string workFile = app.settings.worksPath + "/saga.qnd";

    OpenWorkFixture()
    {
        _engine& engine = app.engine;
        engine.workName = "Saga";
        engine.dataFolder = "data_saga";
        AddChapter(engine, "One", 3);
        AddChapter(engine, "Two", 1);
        AddChapter(engine, "Three");
        AddScene(engine, 1, 3, "Third of one", 1, 3);
        AddScene(engine, 2, 1, "Only of two", 2, 2);
        AddScene(engine, 1, 1, "First of one", 3, 1);
        AddCharacter(engine, "Anna");
        AddCharacter(engine, "Boris");
        AddCharacter(engine, "Clara");
        AddLocation(engine, "Harbour");
        AddLocation(engine, "Mill");
        AddLocation(engine, "Tower");
        PrepareDataFolder(engine, app.settings);
        test::WriteFile(app.settings.worksPath + "/data_saga/graph/notes.txt", "");
        for (std::uint16_t id = 1; id <= 3; ++id) PrepareChapterFolder(engine, app.settings, app.clock, id);
        SaveWork(engine, workFile);
        engine.ResetWork();

        window.Initialise();
        window.resize(930, 527);
        app.dialogs.QueueFileName(workFile);
        window.findChild<QAction*>("MenuItem3")->trigger();
    }
};

}  // namespace

class MainWindowCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingFillsTheWindowAndMakesTheLastChapterActual()
    {
        OpenWorkFixture f;
        QVERIFY(f.app.dialogs.Errors().empty());
        QCOMPARE(f.app.engine.chapters.count(), 3);
        QCOMPARE(f.app.engine.actualChapter, 3);
        QVERIFY(f.app.engine.hasFileName);
        QCOMPARE(f.window.findChild<QLabel*>("StatusBar1Panel0")->text(),
                 QString("Chapters: 3  Characters: 3  Ideas: 0  Locations: 3"));
        QCOMPARE(f.window.findChild<QLabel*>("StatusBar1Panel1")->text(), QString("Actual chapter:  [3] Three"));
        QVERIFY(f.window.findChild<QAction*>("MenuItem4")->isEnabled());
        auto* tree = f.window.findChild<QTreeWidget*>("TreeView1");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QString("Work: Saga"));
        QCOMPARE(tree->topLevelItem(0)->child(0)->childCount(), 2);
    }

    void aRefusedFileLeavesTheOpenWorkAsItWas()
    {
        OpenWorkFixture f;
        const std::string bytes = test::ReadFile(f.workFile);
        test::WriteFile(f.app.settings.worksPath + "/cut.qnd", bytes.substr(0, bytes.size() / 2));
        f.app.dialogs.QueueFileName(f.app.settings.worksPath + "/cut.qnd");
        f.window.findChild<QAction*>("MenuItem3")->trigger();
        QCOMPARE(f.app.dialogs.Errors().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(f.app.dialogs.Errors()[0]).contains("cut.qnd"));
        QCOMPARE(f.app.engine.workFilePath, f.workFile);
        QCOMPARE(f.app.engine.chapters.count(), 3);
    }

    void theNodeMapFollowsTheTreeAndSkipsMissingOrders()
    {
        OpenWorkFixture f;
        f.window.BuildNodeMap();
        using N = MainWindow::TNodeInfo;
        const std::vector<N> expected = {
            {0, 0, 0, 0}, {1, 1, 0, 0}, {2, 3, 1, 1}, {2, 1, 1, 3}, {1, 2, 0, 0}, {2, 2, 2, 1}, {1, 3, 0, 0},
        };
        const auto& map = f.window.NodeMap();
        QCOMPARE(map.size(), std::size_t(7));  // three chapters, three scenes and the work
        QVERIFY(std::equal(expected.begin(), expected.end(), map.begin()));
    }

    void removingACharacterOrLocationRenumbersTheScenes()
    {
        OpenWorkFixture f;
        auto* tabs = f.window.findChild<QTabBar*>("TabControl1Tabs");
        tabs->setCurrentIndex(MainWindow::kCharactersTab);
        f.window.findChild<QTableWidget*>("StringGrid1")->setCurrentCell(1, 0);
        f.window.RemoveItem();
        QCOMPARE(f.app.engine.characters.count(), 2);
        QCOMPARE(Field(f.app.engine, &SceneRecord::povCharacter), (std::vector<std::uint16_t> {1, 0, 2}));

        tabs->setCurrentIndex(MainWindow::kLocationsTab);
        f.window.findChild<QTableWidget*>("StringGrid1")->setCurrentCell(1, 0);
        f.window.RemoveItem();
        QCOMPARE(Field(f.app.engine, &SceneRecord::location), (std::vector<std::uint16_t> {2, 0, 1}));
        QVERIFY(f.app.dialogs.Questions().empty());
    }

    void decliningToRemoveAChapterKeepsItButStillWritesTheWork()
    {
        OpenWorkFixture f;
        std::filesystem::remove(f.workFile);
        f.window.findChild<QTableWidget*>("StringGrid1")->setCurrentCell(0, 0);
        f.app.dialogs.QueueAnswer(false);
        f.window.RemoveItem();
        QCOMPARE(f.app.dialogs.Questions(), std::vector<std::string>({"Really remove chapter?"}));
        QCOMPARE(f.app.engine.chapters.count(), 3);
        QCOMPARE(f.app.engine.scenes.count(), 3);
        QVERIFY(std::filesystem::exists(f.workFile));
    }

    void aWorkWithoutAFileNameIsNotWrittenWhenAChapterGoes()
    {
        test::AppFixture app;
        MainWindow window(app.services, app.windows);
        window.Initialise();
        window.EnableWorkControls();
        AddChapter(app.engine, "Draft");
        window.FillGrid(MainWindow::kChaptersTab);
        QVERIFY(!app.engine.hasFileName);
        test::ScopedCurrentFolder here(app.folder.path());
        app.dialogs.QueueAnswer(true);
        window.RemoveItem();
        QCOMPARE(app.engine.chapters.count(), 0);
        QVERIFY(!std::filesystem::exists(app.folder / app.engine.workFilePath));
    }

    void removingAChapterTakesItsScenesAndFolder()
    {
        OpenWorkFixture f;
        const std::string folder = ChapterFolderPath(f.app.engine, f.app.settings, 1);
        QVERIFY(std::filesystem::exists(folder + "/snap1.txt"));
        f.window.findChild<QTableWidget*>("StringGrid1")->setCurrentCell(0, 0);
        f.app.dialogs.QueueAnswer(true);
        f.window.RemoveItem();
        QCOMPARE(f.app.engine.chapters.count(), 2);
        QCOMPARE(f.app.engine.scenes.count(), 1);
        QCOMPARE(f.app.engine.scenes.first()->chapterId, 2);
        QVERIFY(!std::filesystem::exists(folder));
        // The row that stays current shows its chapter, which becomes the actual one.
        QCOMPARE(f.app.engine.actualChapter, 1);
        QCOMPARE(f.app.engine.actualChapterId, 2);
    }

    void copyingAChapterInTheTreeGivesANewIdAndFolder()
    {
        OpenWorkFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto* tree = f.window.findChild<QTreeWidget*>("TreeView1");
        QTreeWidgetItem* two = tree->topLevelItem(0)->child(1);
        const QPoint at = tree->visualItemRect(two).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f.app.engine.actualChapter, 2);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
        QVERIFY(f.window.findChild<QAction*>("MenuItem27")->isEnabled());
        f.window.findChild<QAction*>("MenuItem30")->trigger();

        QCOMPARE(f.app.engine.chapters.count(), 4);
        QCOMPARE(f.app.engine.chapters.IdAt(4), 4);
        QVERIFY(std::filesystem::exists(ChapterFolderPath(f.app.engine, f.app.settings, 4) + "/1.txt"));
        QVERIFY(std::filesystem::exists(ChapterFolderPath(f.app.engine, f.app.settings, 4) + "/snap1.txt"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 4);
    }

    void onTheWorkNodeOnlyEditIsOffered()
    {
        OpenWorkFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto* tree = f.window.findChild<QTreeWidget*>("TreeView1");
        const QPoint at = tree->visualItemRect(tree->topLevelItem(0)).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
        QVERIFY(f.window.findChild<QAction*>("MenuItem29")->isEnabled());
        for (const char* name : {"MenuItem27", "MenuItem30", "MenuItem31", "MenuItem33", "MenuItem34"})
            QVERIFY2(!f.window.findChild<QAction*>(name)->isEnabled(), name);
    }

    void deletingASceneInTheTreeClosesTheGap()
    {
        OpenWorkFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto* tree = f.window.findChild<QTreeWidget*>("TreeView1");
        const QPoint at = tree->visualItemRect(tree->topLevelItem(0)->child(0)->child(0)).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f.app.engine.actualChapter, 1);  // a scene makes its chapter actual
        f.window.findChild<QAction*>("MenuItem31")->trigger();
        QCOMPARE(f.app.engine.scenes.count(), 2);
        QCOMPARE(f.app.engine.chapters.Item(1)->sceneCount, 2);
    }

    void saveAsToAnotherNameTellsAboutTheDataFolder()
    {
        OpenWorkFixture f;
        f.app.dialogs.QueueFileName(f.workFile);
        f.window.findChild<QAction*>("MenuItem5")->trigger();
        QVERIFY(f.app.dialogs.Messages().empty());
        QCOMPARE(f.window.findChild<QLabel*>("StatusBar1Panel1")->text(), QString("Work successfully saved."));

        const std::string other = f.app.settings.worksPath + "/saga2.qnd";
        f.app.dialogs.QueueFileName(other);
        f.window.findChild<QAction*>("MenuItem5")->trigger();
        QCOMPARE(f.app.dialogs.Messages(),
                 std::vector<std::string>({"Work was saved with new name, but data folder remains \"data_saga\" !"}));
        QCOMPARE(f.app.engine.workFilePath, other);
        QCOMPARE(test::ReadFile(other), test::ReadFile(f.workFile));
    }

    void aFailedSaveIsToldAndNotCalledSuccessful()
    {
        OpenWorkFixture f;
        {
            test::ScopedFileSizeLimit limit(100);
            f.window.findChild<QAction*>("MenuItem4")->trigger();
        }
        QCOMPARE(f.app.dialogs.Errors().size(), std::size_t(1));
        QVERIFY(f.window.findChild<QLabel*>("StatusBar1Panel1")->text() != QString("Work successfully saved."));
    }

    void unsavedEditsAreOfferedBeforeTheWorkGoesAway()
    {
        {
            // Close, Open and New replace the work: an edit is offered for saving first.
            OpenWorkFixture f;
            f.app.engine.chapters.MoveDown(1);
            f.app.dialogs.QueueAnswer(false);
            f.window.findChild<QAction*>("MenuItem40")->trigger();
            QCOMPARE(f.app.dialogs.Questions(), std::vector<std::string>({"Work  not saved. Save?"}));
            QVERIFY(f.app.engine.noWork);
        }
        {
            // Wanting it saved, then cancelling the dialog, keeps the window and the work.
            OpenWorkFixture f;
            f.window.show();
            f.app.engine.chapters.MoveDown(1);
            f.app.dialogs.QueueAnswer(true);
            f.app.dialogs.QueueFileName(std::nullopt);
            QVERIFY(!f.window.close());
            QVERIFY(f.window.isVisible());
            QCOMPARE(f.app.engine.chapters.Item(2)->name.str(), std::string("One"));
        }
    }

    void quittingAsksOnlyWhenSomethingIsUnsaved()
    {
        {
            OpenWorkFixture f;
            f.window.close();
            QVERIFY(f.app.dialogs.Questions().empty());
        }
        {
            // An edit after opening is unsaved even though the work was opened from disk.
            OpenWorkFixture f;
            f.app.engine.chapters.MoveDown(1);
            f.app.dialogs.QueueAnswer(false);
            f.window.close();
            QCOMPARE(f.app.dialogs.Questions(), std::vector<std::string>({"Work  not saved. Save?"}));
        }
        {
            OpenWorkFixture f;
            f.app.engine.saved = false;  // as after Work -> New
            f.app.dialogs.QueueAnswer(true);
            f.app.dialogs.QueueFileName(f.app.settings.worksPath + "/asked.qnd");
            f.window.close();
            QVERIFY(std::filesystem::exists(f.app.settings.worksPath + "/asked.qnd"));
        }
    }
};

}  // namespace qn

QTEST_MAIN(qn::MainWindowCommandsTest)
#include "main_window_commands_test.moc"
