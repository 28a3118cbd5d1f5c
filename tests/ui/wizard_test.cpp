#include "app/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "ui/main_window.h"
#include "ui/work_properties_window.h"
#include "ui/wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace qn {

namespace {

// The main window and the wizard on the fixture's folders, with the shipped configuration
// (management on, txt, prefix "data_").
struct Windows {
    test::AppFixture app;
    MainWindow main {app.services, app.windows};
    WorkPropertiesWindow properties {app.services, app.windows, &main};
    Wizard wizard {app.services, app.windows, &main};
    _engine& engine = app.engine;

    Windows()
    {
        app.windows.main = &main;
        app.windows.workProperties = &properties;
        app.windows.wizard = &wizard;
        main.Initialise();
    }

    // "Work" -> "New with Wizard", shown so that the test can click its buttons.
    void Open()
    {
        wizard.InitWizard();
        wizard.show();
    }

    template <class Widget = QWidget>
    Widget* Find(const char* name)
    {
        auto* widget = wizard.findChild<Widget*>(name);
        if (widget == nullptr) qFatal("no widget %s", name);
        return widget;
    }
    void Click(const char* name) { Find<QPushButton>(name)->click(); }
    QCheckBox* Check(const char* name) { return Find<QCheckBox>(name); }
    QString Step() { return Find<QLabel>("Label1")->text(); }

    // Fills the first page and goes on to the last one.
    void EnterBasics(const QString& workName)
    {
        Find<QLineEdit>("Edit1")->setText("Ann Writer");
        Find<QLineEdit>("Edit2")->setText(workName);
        Click("Button2");
        Click("Button2");
    }

    // A work open in the main window, which the wizard must leave alone until it finishes.
    void OpenSomeWork()
    {
        engine.workName = "Open work";
        engine.dataFolder = "data_open";
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->name = "Written";
        if (engine.chapters.Add(std::move(chapter), true) != AddResult::kAdded) qFatal("chapter refused");
        engine.hasFileName = true;
        engine.saved = false;
        engine.workFilePath = Works("open.qnd");
    }

    std::string Works(const std::string& name) const { return app.settings.worksPath + "/" + name; }

    std::vector<std::string> WorksFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(app.settings.worksPath))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The work as the file on disk holds it.
    std::unique_ptr<_engine> Saved(const std::string& fileName)
    {
        auto loaded = std::make_unique<_engine>();
        if (LoadWork(*loaded, Works(fileName), app.settings) != kWorkFileVersion) qFatal("not a work file");
        return loaded;
    }
};

}  // namespace

class WizardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void finishingWithTheDefaultsCreatesTheStartingWork()
    {
        Windows w;
        w.OpenSomeWork();
        w.Open();
        w.Find<QLineEdit>("Edit1")->setText("Ann Writer");
        w.Find<QLineEdit>("Edit2")->setText("Saga");
        w.Click("Button2");
        w.Click("Button2");
        w.Click("Button2");

        QVERIFY(!w.wizard.isVisible());
        QVERIFY(w.app.dialogs.log().empty());
        QCOMPARE(w.WorksFolder(), (std::vector<std::string> {"data_saga", "saga.qnd"}));
        QCOMPARE(test::ReadFile(w.Works("data_saga/graph/notes.txt")), std::string());
        QVERIFY(FileExists(w.Works("data_saga/chpt1/1.txt")));
        QVERIFY(FileExists(w.Works("data_saga/chpt1/snap1.txt")));

        const auto saga = w.Saved("saga.qnd");
        QCOMPARE(saga->workName.str(), std::string("Saga"));
        QCOMPARE(saga->author.str(), std::string("Ann Writer"));
        QCOMPARE(saga->dataFolder.str(), std::string("data_saga"));
        QCOMPARE(saga->workForm, 0);        // "Novel"
        QCOMPARE(saga->genre, 0);           // "Adventure", which has no subgenres
        QCOMPARE(saga->subgenre, 255);
        QCOMPARE(saga->documentFormat, 1);  // the default format, txt
        QVERIFY(saga->editingManagement);
        QVERIFY(saga->description.empty());

        QCOMPARE(saga->characters.count(), 1);
        const CharacterRecord& eva = *saga->characters.Item(1);
        QCOMPARE(eva.name.str(), std::string("Eva"));
        QCOMPARE(eva.nickname.str(), std::string("Heroine"));
        QCOMPARE(eva.profession.str(), std::string("Type heroine profession here"));
        QCOMPARE(eva.picture.str(), std::string("default7.bmp"));
        QCOMPARE(eva.shortDescription.str(), std::string("Main character"));
        QCOMPARE(eva.characterType, 0);
        QVERIFY(eva.female);
        QCOMPARE(eva.description, Description {"This is your main character, please describe it here."});

        QCOMPARE(saga->chapters.count(), 1);
        const ChapterRecord& chapter = *saga->chapters.Item(1);
        QCOMPARE(chapter.id, 1);
        QCOMPARE(saga->chapters.LastId(), 1);
        QCOMPARE(chapter.name.str(), std::string("First chapter"));
        QCOMPARE(chapter.shortDescription.str(), std::string("Introduction chapter."));
        QCOMPARE(chapter.description,
                 (Description {"This is your starting chapter. Please, describe", "it with few sentences."}));
        QCOMPARE(chapter.sceneCount, 1);
        QCOMPARE(chapter.snapshotCount, 1);

        QCOMPARE(saga->scenes.count(), 1);
        const SceneRecord& scene = *saga->scenes.Item(1);
        QCOMPARE(scene.name.str(), std::string("Introduction"));
        QCOMPARE(scene.description,
                 Description {"This is your introduction scene. Describe here, what will happen in the first part "
                              "of your chapter. This is maybe most important part of your work!"});
        QCOMPARE(scene.chapterId, 1);
        QCOMPARE(scene.order, 1);
        QCOMPARE(scene.povCharacter, 1);
        QCOMPARE(scene.importance, 0);
        QCOMPARE(scene.location, 0);
        QCOMPARE(scene.focus, (std::array<bool, 5> {}));

        // The open work is the new one, saved, with its chapter actual and shown.
        QCOMPARE(w.engine.workName.str(), std::string("Saga"));
        QCOMPARE(w.engine.chapters.count(), 1);
        QVERIFY(w.engine.hasFileName);
        QVERIFY(w.engine.saved);
        QVERIFY(!w.engine.noWork);
        QCOMPARE(w.engine.workFilePath, w.Works("saga.qnd"));
        QCOMPARE(w.engine.actualChapter, 1);
        QCOMPARE(w.engine.actualChapterId, 1);
        QCOMPARE(w.main.findChild<QTreeWidget*>("TreeView1")->topLevelItemCount(), 1);
        QVERIFY(w.main.findChild<QWidget*>("SpeedButton1")->isEnabled());
    }

    void theStartingChoicesShapeTheWork()
    {
        struct Case {
            const char* name;
            const char* genre;
            bool management;
            bool character;
            bool female;
            bool chapter;
            bool scene;
            std::uint8_t subgenre;
        };
        const Case cases[] = {
            {"no management", "Fantasy", false, true, true, true, true, 0},
            {"no character", "Other", true, false, false, true, true, 255},
            {"a man, no scene", "Horror", true, true, false, true, false, 0},
            {"no chapter", "Western", true, true, true, false, false, 255},
        };
        for (const Case& c : cases) {
            Windows w;
            w.Open();
            w.Find<QLineEdit>("Edit2")->setText("Saga");
            w.Click("Button2");
            auto* genres = w.Find<QComboBox>("ComboBox2");
            genres->setCurrentIndex(genres->findText(c.genre));
            QVERIFY2(w.Find<QComboBox>("ComboBox3")->isEnabled() == (c.subgenre == 0), c.name);
            w.Click("Button2");
            w.Check("CheckBox1")->setChecked(c.management);
            w.Check("CheckBox4")->setChecked(c.character);
            w.Check("CheckBox5")->setChecked(c.female);
            w.Check("CheckBox2")->setChecked(c.chapter);
            w.Check("CheckBox3")->setChecked(c.scene);
            w.Click("Button2");
            QVERIFY2(!w.wizard.isVisible(), c.name);

            const auto saga = w.Saved("saga.qnd");
            QVERIFY2(saga->subgenre == c.subgenre, c.name);
            QVERIFY2(saga->editingManagement == c.management, c.name);
            QVERIFY2(saga->characters.count() == (c.character ? 1 : 0), c.name);
            if (c.character && !c.female) {
                const CharacterRecord& adam = *saga->characters.Item(1);
                QCOMPARE(adam.name.str(), std::string("Adam"));
                QCOMPARE(adam.nickname.str(), std::string("Hero"));
                QCOMPARE(adam.profession.str(), std::string("Type hero profession here"));
                QCOMPARE(adam.picture.str(), std::string("default1.bmp"));
                QVERIFY(!adam.female);
            }
            QVERIFY2(saga->chapters.count() == (c.chapter ? 1 : 0), c.name);
            QVERIFY2(saga->scenes.count() == (c.scene ? 1 : 0), c.name);
            if (c.chapter) {
                QVERIFY2(saga->chapters.Item(1)->snapshotCount == (c.management ? 1 : 0), c.name);
                QVERIFY2(saga->chapters.Item(1)->sceneCount == (c.scene ? 1 : 0), c.name);
            }
            if (c.scene) QVERIFY2(saga->scenes.Item(1)->povCharacter == (c.character ? 1 : 0), c.name);
            QVERIFY2(FolderExists(w.Works("data_saga/chpt1")) == (c.chapter && c.management), c.name);
        }
    }

    void aSceneNeedsAChapterAndFemaleACharacter()
    {
        Windows w;
        w.Open();
        const std::pair<const char*, const char*> pairs[] = {{"CheckBox2", "CheckBox3"}, {"CheckBox4", "CheckBox5"}};
        for (const auto& [leader, follower] : pairs) {
            QVERIFY(w.Check(leader)->isChecked() && w.Check(follower)->isChecked());
            w.Check(leader)->click();
            QVERIFY2(!w.Check(follower)->isChecked() && !w.Check(follower)->isEnabled(), follower);
            w.Check(leader)->click();
            QVERIFY2(!w.Check(follower)->isChecked() && w.Check(follower)->isEnabled(), follower);
        }
        // Every opening starts afresh.
        w.Find<QLineEdit>("Edit2")->setText("Left over");
        w.Open();
        QVERIFY(w.Check("CheckBox3")->isChecked() && w.Check("CheckBox5")->isChecked());
        QVERIFY(w.Find<QLineEdit>("Edit2")->text().isEmpty());
    }

    void theStepsMoveOnlyByTheButtons()
    {
        Windows w;
        w.Open();
        auto* pages = w.Find<QStackedWidget>("PageControl1");
        QCOMPARE(w.Step(), QString("Step 1/3"));
        QCOMPARE(w.Find<QLabel>("Label2")->text(), QString("As a first, enter some basic information."));
        w.Click("Button3");
        QCOMPARE(w.Step(), QString("Step 1/3"));
        QCOMPARE(pages->currentIndex(), 0);
        w.Click("Button2");
        QCOMPARE(w.Step(), QString("Step 2/3"));
        QCOMPARE(w.Find<QLabel>("Label2")->text(), QString("Now, it is time to decide your direction..."));
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(!w.Find<QLabel>("Image1")->pixmap().isNull());
        w.Click("Button2");
        QCOMPARE(w.Step(), QString("Step 3/3"));
        QCOMPARE(w.Find<QLabel>("Label2")->text(), QString("And last choice - how do we start your work?"));
        QCOMPARE(w.Find<QPushButton>("Button2")->text(), QString(">>"));
        w.Click("Button3");
        QCOMPARE(w.Step(), QString("Step 2/3"));
        QCOMPARE(pages->currentIndex(), 1);
    }

    void aMissingBookPictureLeavesThePictureEmpty()
    {
        Windows w;
        std::filesystem::remove(w.app.settings.dataPath + "/book.png");
        w.Open();
        QVERIFY(w.wizard.isVisible());
        QVERIFY(w.Find<QLabel>("Image1")->pixmap().isNull());
        QVERIFY(w.app.dialogs.log().empty());
    }

    void cancelAtAnyStepLeavesTheOpenWork()
    {
        Windows w;
        w.OpenSomeWork();
        for (int step = 0; step < 3; ++step) {
            w.Open();
            w.Find<QLineEdit>("Edit2")->setText("Saga");
            for (int i = 0; i < step; ++i) w.Click("Button2");
            QCOMPARE(w.Step(), QString("Step %1/3").arg(step + 1));
            if (step == 2)
                QTest::keyClick(&w.wizard, Qt::Key_Escape);
            else
                w.Click("Button1");
            QVERIFY(!w.wizard.isVisible());
            QCOMPARE(w.engine.workName.str(), std::string("Open work"));
            QCOMPARE(w.engine.chapters.count(), 1);
            QVERIFY(!w.engine.saved);
            QVERIFY(w.WorksFolder().empty());
        }
    }

    void aNameOfAnotherWorkIsOverwrittenOnlyWhenThePersonSaysSo()
    {
        Windows w;
        w.OpenSomeWork();
        test::WriteFile(w.Works("saga.qnd"), "another work");
        w.Open();
        w.EnterBasics("Saga");

        w.app.dialogs.QueueAnswer(false);
        w.Click("Button2");
        QCOMPARE(w.app.dialogs.Questions().size(), std::size_t {1});
        QVERIFY(w.wizard.isVisible());
        QCOMPARE(w.Step(), QString("Step 1/3"));  // where the name can be changed
        QCOMPARE(test::ReadFile(w.Works("saga.qnd")), std::string("another work"));
        QCOMPARE(w.WorksFolder(), std::vector<std::string> {"saga.qnd"});
        QCOMPARE(w.engine.workName.str(), std::string("Open work"));

        w.app.dialogs.QueueAnswer(true);
        w.Click("Button2");
        w.Click("Button2");
        w.Click("Button2");
        QVERIFY(!w.wizard.isVisible());
        QCOMPARE(w.Saved("saga.qnd")->workName.str(), std::string("Saga"));
    }

    void aNameThatCannotBeAFileIsRefused()
    {
        Windows w;
        w.OpenSomeWork();
        for (const char* name : {"", "?!", "a/b"}) {
            w.app.dialogs.Clear();
            w.Open();
            w.EnterBasics(name);
            w.Click("Button2");
            QVERIFY2(w.app.dialogs.Errors().size() == 1, name);
            QVERIFY2(w.wizard.isVisible(), name);
            QVERIFY2(w.WorksFolder().empty(), name);
            QCOMPARE(w.engine.workName.str(), std::string("Open work"));
        }
    }

    void aFailedSaveIsToldAndKeepsTheWizardOpen()
    {
        Windows w;
        w.Open();
        w.EnterBasics("Saga");
        {
            const test::ScopedFileSizeLimit limit(16);  // the empty notes file fits, the work file not
            w.Click("Button2");
        }
        QCOMPARE(w.app.dialogs.Errors().size(), std::size_t {1});
        QVERIFY(w.app.dialogs.Errors()[0].find("saga.qnd") != std::string::npos);
        QVERIFY(w.wizard.isVisible());
        QVERIFY(!w.engine.saved);
        QVERIFY(!FileExists(w.Works("saga.qnd")));
    }
};

}  // namespace qn

QTEST_MAIN(qn::WizardTest)
#include "wizard_test.moc"
