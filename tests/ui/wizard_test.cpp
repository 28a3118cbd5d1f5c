/*
 * Drives the new-work wizard through its three steps and checks what each outcome leaves behind:
 * the files in the works folder, the work read back from disk, and the work open in the session.
 * The outcomes covered are finishing, cancelling, refusing a name, overwriting and a failed write.
 * Each test builds its own Windows helper, which owns the fixture and a wizard on the fixture's
 * services. Open must run before any widget is found or clicked, and OpenSomeWork, where used,
 * runs before Open so the session already holds a modified work to compare against. Widgets are
 * reached by object name, and questions are answered from answers queued in the fixture's dialogs,
 * whose log records every error, question and message.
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
#include "ui/work/wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace qn {

using namespace object_names;

namespace {

// The wizard on the fixture's folders, with the shipped configuration (management on,
// txt, prefix "data_").
struct Windows {
    // Declared before wizard so that it is constructed first: the wizard's initializer reads
    // app.services, so swapping the two members would hand it an unconstructed fixture.
    test::AppFixture app;
    // No parent, so the wizard is a top-level window and isVisible follows its own show, hide and
    // close.
    Wizard wizard {app.services, nullptr};

    // "Work" -> "New with Wizard", shown so that the test can click its buttons.
    void Open()
    {
        // InitWizard runs on every Open; the tests rely on it to clear the name field, re-check
        // the starting boxes and return to step 1, even after an earlier visit left other values.
        wizard.InitWizard();
        wizard.show();
    }

    template <class Widget = QWidget>
    Widget* Find(const char* name)
    {
        return &test::Find<Widget>(wizard, name);
    }
    void Click(const char* name) { test::Click(wizard, name); }
    QCheckBox* Check(const char* name) { return Find<QCheckBox>(name); }
    // The step label reads "Step n/3", which is how the tests tell which page is current.
    QString Step() { return Find<QLabel>(wizard::kStepLabel)->text(); }
    const _engine& work() const { return app.work(); }

    // Fills the first page and goes on to the last one.
    void EnterBasics(const QString& workName)
    {
        Find<QLineEdit>(wizard::kAuthorEdit)->setText("Ann Writer");
        Find<QLineEdit>(wizard::kWorkNameEdit)->setText(workName);
        // From step 1, two clicks reach step 3. The caller's next click on the same button is then
        // Finish.
        Click(wizard::kNextButton);
        Click(wizard::kNextButton);
    }

    // An open work with unsaved changes, which the wizard must leave alone until it
    // finishes.
    void OpenSomeWork()
    {
        // The work gets a file name and path under the works folder, so the session holds a named
        // work rather than an untitled one.
        app.OpenWork([&](_engine& work) {
            work.workName = "Open work";
            work.author = "Old Author";
            work.dataFolder = "data_open";
            work.workFileName = "open.qnd";
            work.workFilePath = Works("open.qnd");
            work.hasFileName = true;
            test::AddChapter(work, "Written");
        });
        // Editing after opening is what makes the session report unsaved changes, which
        // CheckOpenWorkUntouched then expects to survive.
        app.session.Edit([](_engine& work) { work.shortDescription = "Old short description"; });
    }

    // The open work is still the one OpenSomeWork opened, with its unsaved change.
    void CheckOpenWorkUntouched(std::uint64_t generation)
    {
        // The generation captured after OpenSomeWork must be unchanged. Together with the name,
        // the single chapter and the modified flag, this is what counts here as the session still
        // holding the same work.
        QCOMPARE(app.session.generation(), generation);
        QCOMPARE(work().workName.str(), std::string("Open work"));
        QCOMPARE(work().chapters.count(), 1);
        QVERIFY(app.session.IsModified());
    }

    // Joins with a slash, so Works("saga.qnd") is worksPath + "/saga.qnd" and an empty name gives
    // worksPath + "/".
    std::string Works(const std::string& name) const { return app.settings.worksPath + "/" + name; }

    std::vector<std::string> WorksFolder(const std::string& under = "") const
    {
        // With the default empty argument this lists the works folder itself, which several tests
        // expect to be empty after a cancel or a failure.
        return test::FolderEntries(Works(under));
    }

    std::unique_ptr<_engine> Saved(const std::string& fileName)
    {
        // Reads the file from disk with the fixture's settings, so the checks see what was written
        // rather than the session's copy in memory.
        return test::ReadSavedWork(Works(fileName), app.settings);
    }
};

}  // namespace

class WizardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Finishes with the name and author filled in and every other choice left at its starting
    // value, over a work that is open and modified.
    void finishingWithTheDefaultsCreatesTheStartingWork()
    {
        Windows w;
        w.OpenSomeWork();
        w.Open();
        w.Find<QLineEdit>(wizard::kAuthorEdit)->setText("Ann Writer");
        w.Find<QLineEdit>(wizard::kWorkNameEdit)->setText("Saga");
        w.Click(wizard::kNextButton);
        w.Click(wizard::kNextButton);
        // This third click is Finish, because the button is on step 3.
        w.Click(wizard::kNextButton);

        QVERIFY(!w.wizard.isVisible());
        // An empty log means the finish raised no error, no question and no message.
        QVERIFY(w.app.dialogs.log().empty());
        QCOMPARE(w.WorksFolder("data_saga"), (std::vector<std::string> {"chpt1", "graph"}));
        // The data folder is the configured prefix "data_" followed by the work name in lower
        // case. A lock file sits beside the new work file, and the old work's "open.qnd" is not
        // written here.
        QCOMPARE(w.WorksFolder(), (std::vector<std::string> {".saga.qnd.lock", "data_saga", "saga.qnd"}));
        // The notes file for pictures is created empty, because the new work has no pictures.
        QCOMPARE(test::ReadFile(w.Works("data_saga/graph/notes.txt")), std::string());
        QVERIFY(FileExists(w.Works("data_saga/chpt1/1.txt")));
        QVERIFY(FileExists(w.Works("data_saga/chpt1/snap1.txt")));

        const auto saga = w.Saved("saga.qnd");
        QCOMPARE(saga->workName.str(), std::string("Saga"));
        QCOMPARE(saga->author.str(), std::string("Ann Writer"));
        QCOMPARE(saga->dataFolder.str(), std::string("data_saga"));
        QCOMPARE(saga->workForm, 0);        // "Novel"
        QCOMPARE(saga->genre, 0);           // "Adventure", which has no subgenres
        // 255 is the subgenre stored when the chosen genre has none; the case table below pairs it
        // with a disabled subgenre list.
        QCOMPARE(saga->subgenre, 255);
        QCOMPARE(saga->documentFormat, 1);  // the default format, txt
        QVERIFY(saga->editingManagement);
        // The work's description stays empty even though the author was typed in.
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
        // No focus flag is set on the starting scene.
        QCOMPARE(scene.focus, (std::array<bool, 5> {}));

        // The open work is the new one, named and saved, with its chapter actual; nothing
        // of the work open before is in it.
        QCOMPARE(w.work().workName.str(), std::string("Saga"));
        QCOMPARE(w.work().chapters.count(), 1);
        QCOMPARE(w.work().characters.count(), 1);
        QVERIFY(w.app.session.HasWork());
        QVERIFY(w.app.session.hasFileName());
        QVERIFY(!w.app.session.IsModified());
        QCOMPARE(w.app.session.workFilePath(), w.Works("saga.qnd"));
        QCOMPARE(w.work().actualChapter, 1);
        QCOMPARE(w.work().actualChapterId, 1);
        // The old work's unsaved short description reaches neither the saved file nor the session.
        QCOMPARE(saga->shortDescription.str(), std::string());
        QCOMPARE(w.work().shortDescription.str(), std::string());
    }

    // Visits each of the three steps and checks that no two mnemonics clash on it. Next is clicked
    // only after the first two steps, so the wizard never finishes.
    void everyStepHasUniqueShortcuts()
    {
        Windows w;
        w.Open();
        w.Find<QLineEdit>(wizard::kWorkNameEdit)->setText("Saga");
        for (int step = 0; step < 3; ++step) {
            QVERIFY2(test::ClashingMnemonics(w.wizard).isEmpty(),
                     qPrintable(w.Step() + ": " + test::ClashingMnemonics(w.wizard).join(", ")));
            if (step < 2) w.Click(wizard::kNextButton);
        }
    }

    // The author is left blank here, so the new work must not take the open work's "Old Author" or
    // its other header text.
    void aNewWorkStartsWithEmptyHeaderFields()
    {
        Windows w;
        w.OpenSomeWork();
        w.Open();
        w.Find<QLineEdit>(wizard::kWorkNameEdit)->setText("Saga");
        w.Click(wizard::kNextButton);
        w.Click(wizard::kNextButton);
        w.Click(wizard::kNextButton);
        QVERIFY(!w.wizard.isVisible());
        const auto saved = w.Saved("saga.qnd");
        // The same header checks run on the session's work and on the saved file.
        for (const _engine* work : std::initializer_list<const _engine*> {&w.work(), saved.get()}) {
            QCOMPARE(work->author.str(), std::string());
            QCOMPARE(work->shortDescription.str(), std::string());
            QVERIFY(work->description.empty());
        }
    }

    void theStartingChoicesShapeTheWork()
    {
        // Each case is one run of the wizard. The subgenre field is the expected stored value: 0
        // when the genre's subgenre list is enabled and its first entry stays chosen, 255 when the
        // genre has no subgenres.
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
            w.Find<QLineEdit>(wizard::kWorkNameEdit)->setText("Saga");
            w.Click(wizard::kNextButton);
            auto* genres = w.Find<QComboBox>(wizard::kGenreList);
            genres->setCurrentIndex(genres->findText(c.genre));
            // The subgenre list must be enabled exactly when a subgenre is expected. For example,
            // "Other" expects 255, so its list must be disabled.
            QVERIFY2(w.Find<QComboBox>(wizard::kSubgenreList)->isEnabled() == (c.subgenre == 0), c.name);
            w.Click(wizard::kNextButton);
            w.Check(wizard::kManagementCheck)->setChecked(c.management);
            w.Check(wizard::kCharacterCheck)->setChecked(c.character);
            // Female is set after Character. In the "no character" case, unchecking Character has
            // already disabled the female box, and the case expects it unchecked.
            w.Check(wizard::kFemaleCheck)->setChecked(c.female);
            w.Check(wizard::kChapterCheck)->setChecked(c.chapter);
            w.Check(wizard::kSceneCheck)->setChecked(c.scene);
            w.Click(wizard::kNextButton);
            QVERIFY2(!w.wizard.isVisible(), c.name);

            const auto saga = w.Saved("saga.qnd");
            QVERIFY2(saga->subgenre == c.subgenre, c.name);
            QVERIFY2(saga->editingManagement == c.management, c.name);
            QVERIFY2(saga->characters.count() == (c.character ? 1 : 0), c.name);
            // Without the female box the starting character is the male default, "Adam", with its
            // own picture.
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
                // A snapshot is written only with editing management on, so "no management"
                // expects a snapshot count of 0.
                QVERIFY2(saga->chapters.Item(1)->snapshotCount == (c.management ? 1 : 0), c.name);
                QVERIFY2(saga->chapters.Item(1)->sceneCount == (c.scene ? 1 : 0), c.name);
            }
            // The scene's point-of-view character is 1 when the starting character exists and 0
            // otherwise.
            if (c.scene) QVERIFY2(saga->scenes.Item(1)->povCharacter == (c.character ? 1 : 0), c.name);
            // The chapter folder on disk needs both a chapter and management. For example, "no
            // management" has a chapter but no chpt1 folder.
            QVERIFY2(FolderExists(w.Works("data_saga/chpt1")) == (c.chapter && c.management), c.name);
        }
    }

    void aSceneNeedsAChapterAndFemaleACharacter()
    {
        Windows w;
        w.Open();
        const std::pair<const char*, const char*> pairs[] = {{wizard::kChapterCheck, wizard::kSceneCheck},
                                                             {wizard::kCharacterCheck, wizard::kFemaleCheck}};
        // Each leader box controls its follower: a scene needs a chapter, and the female choice
        // needs a character.
        for (const auto& [leader, follower] : pairs) {
            QVERIFY(w.Check(leader)->isChecked() && w.Check(follower)->isChecked());
            // Unchecking the leader both unchecks and disables the follower.
            w.Check(leader)->click();
            QVERIFY2(!w.Check(follower)->isChecked() && !w.Check(follower)->isEnabled(), follower);
            // Checking the leader again re-enables the follower but leaves it unchecked; it does
            // not restore the earlier choice.
            w.Check(leader)->click();
            QVERIFY2(!w.Check(follower)->isChecked() && w.Check(follower)->isEnabled(), follower);
        }
        // Every opening starts afresh.
        w.Find<QLineEdit>(wizard::kWorkNameEdit)->setText("Left over");
        // Opening again, without a finish or cancel in between, still restores the checked boxes
        // and clears the leftover name.
        w.Open();
        QVERIFY(w.Check(wizard::kSceneCheck)->isChecked() && w.Check(wizard::kFemaleCheck)->isChecked());
        QVERIFY(w.Find<QLineEdit>(wizard::kWorkNameEdit)->text().isEmpty());
    }

    void theStepsMoveOnlyByTheButtons()
    {
        Windows w;
        w.Open();
        auto* pages = w.Find<QStackedWidget>(wizard::kPages);
        QCOMPARE(w.Step(), QString("Step 1/3"));
        QCOMPARE(w.Find<QLabel>(wizard::kStepTextLabel)->text(), QString("As a first, enter some basic information."));
        // Back on step 1 has nothing to return to, so the page stays at index 0.
        w.Click(wizard::kBackButton);
        QCOMPARE(w.Step(), QString("Step 1/3"));
        QCOMPARE(pages->currentIndex(), 0);
        w.Click(wizard::kNextButton);
        QCOMPARE(w.Step(), QString("Step 2/3"));
        QCOMPARE(w.Find<QLabel>(wizard::kStepTextLabel)->text(),
                 QString("Now, it is time to decide your direction..."));
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(!w.Find<QLabel>(wizard::kBookImage)->pixmap().isNull());
        w.Click(wizard::kNextButton);
        QCOMPARE(w.Step(), QString("Step 3/3"));
        QCOMPARE(w.Find<QLabel>(wizard::kStepTextLabel)->text(),
                 QString("And last choice - how do we start your work?"));
        // On the last step the Next button reads "Finish". Going back to step 2 restores ">>".
        QCOMPARE(w.Find<QPushButton>(wizard::kNextButton)->text(), QString("Finish"));
        w.Click(wizard::kBackButton);
        QCOMPARE(w.Step(), QString("Step 2/3"));
        QCOMPARE(w.Find<QPushButton>(wizard::kNextButton)->text(), QString(">>"));
        QCOMPARE(pages->currentIndex(), 1);
    }

    void aMissingBookPictureLeavesThePictureEmpty()
    {
        Windows w;
        // Removes the picture shown on step 2 before the wizard opens.
        std::filesystem::remove(w.app.settings.dataPath + "/book.png");
        w.Open();
        // A missing picture is not an error: the wizard opens, the label has no pixmap, and no
        // dialog is logged.
        QVERIFY(w.wizard.isVisible());
        QVERIFY(w.Find<QLabel>(wizard::kBookImage)->pixmap().isNull());
        QVERIFY(w.app.dialogs.log().empty());
    }

    void cancelAtAnyStepLeavesTheOpenWork()
    {
        Windows w;
        w.OpenSomeWork();
        const std::uint64_t generation = w.app.session.generation();
        for (int step = 0; step < 3; ++step) {
            w.Open();
            w.Find<QLineEdit>(wizard::kWorkNameEdit)->setText("Saga");
            // Clicking Next `step` times reaches step step+1, so the three passes cancel from
            // steps 1, 2 and 3.
            for (int i = 0; i < step; ++i) w.Click(wizard::kNextButton);
            QCOMPARE(w.Step(), QString("Step %1/3").arg(step + 1));
            // Step 3 is closed with Escape instead of the Cancel button, so both ways of leaving
            // are covered.
            if (step == 2)
                QTest::keyClick(&w.wizard, Qt::Key_Escape);
            else
                w.Click(wizard::kCancelButton);
            QVERIFY(!w.wizard.isVisible());
            w.CheckOpenWorkUntouched(generation);
            // Nothing is written, not even a lock file or a data folder.
            QVERIFY(w.WorksFolder().empty());
        }
    }

    void runWizardShowsItModallyFromTheStart()
    {
        Windows w;
        w.Open();
        w.Find<QLineEdit>(wizard::kWorkNameEdit)->setText("Left over");
        w.Click(wizard::kNextButton);
        // Hidden on step 2 with a name typed, so the check inside the modal shows that RunWizard
        // starts again from step 1 with an empty name.
        w.wizard.hide();
        // OnModal runs the first callback while the wizard is the modal widget that the second
        // callback, RunWizard, has opened. The three clicks inside finish it, which ends the modal
        // run.
        QVERIFY(test::OnModal(
            [&](QWidget& modal) {
                QCOMPARE(&modal, static_cast<QWidget*>(&w.wizard));
                QCOMPARE(w.Step(), QString("Step 1/3"));
                QVERIFY(w.Find<QLineEdit>(wizard::kWorkNameEdit)->text().isEmpty());
                w.Find<QLineEdit>(wizard::kWorkNameEdit)->setText("Saga");
                for (int i = 0; i < 3; ++i) w.Click(wizard::kNextButton);
            },
            [&] { w.wizard.RunWizard(); }));
        QVERIFY(!w.wizard.isVisible());
        QCOMPARE(w.work().workName.str(), std::string("Saga"));
    }

    void aNameOfAnotherWorkIsOverwrittenOnlyWhenThePersonSaysSo()
    {
        Windows w;
        w.OpenSomeWork();
        // A file already holds the name "saga.qnd" before the wizard opens.
        test::WriteFile(w.Works("saga.qnd"), "another work");
        w.Open();
        w.EnterBasics("Saga");

        // The answer is queued before the click because the overwrite question is asked during
        // Finish.
        w.app.dialogs.QueueAnswer(false);
        w.Click(wizard::kNextButton);
        QCOMPARE(w.app.dialogs.Questions().size(), std::size_t {1});
        QVERIFY(w.wizard.isVisible());
        // A "no" sends the wizard back to step 1, where the name can be changed. The old file, the
        // works folder and the open work stay as they were.
        QCOMPARE(w.Step(), QString("Step 1/3"));  // where the name can be changed
        QCOMPARE(test::ReadFile(w.Works("saga.qnd")), std::string("another work"));
        QCOMPARE(w.WorksFolder(), std::vector<std::string> {"saga.qnd"});
        QCOMPARE(w.work().workName.str(), std::string("Open work"));

        w.app.dialogs.QueueAnswer(true);
        // The name field still holds "Saga". The queued "yes" is used by the Finish that these
        // clicks reach on step 3.
        w.Click(wizard::kNextButton);
        w.Click(wizard::kNextButton);
        w.Click(wizard::kNextButton);
        QVERIFY(!w.wizard.isVisible());
        QCOMPARE(w.Saved("saga.qnd")->workName.str(), std::string("Saga"));
    }

    void anOverwrittenWorksDataFolderIsMovedAsideNotReused()
    {
        Windows w;
        // Another work of the same name, with an imported picture and a chapter 2.
        for (const char* folder : {"data_saga", "data_saga/graph", "data_saga/chpt1", "data_saga/chpt2"})
            CreateFolder(w.Works(folder));
        // The old work lists an imported picture in its notes file, while the new work's notes
        // file must start empty.
        test::WriteFile(w.Works("data_saga/graph/notes.txt"), "face.png\nOld face\n");
        test::WriteFile(w.Works("data_saga/graph/face.png"), "picture");
        test::WriteFile(w.Works("data_saga/chpt1/1.txt"), "another work's first chapter");
        test::WriteFile(w.Works("data_saga/chpt2/1.txt"), "another work's second chapter");
        test::WriteFile(w.Works("saga.qnd"), "another work");
        w.Open();
        w.EnterBasics("Saga");
        w.app.dialogs.QueueAnswer(true);
        w.Click(wizard::kNextButton);
        QVERIFY(!w.wizard.isVisible());

        // The new work shows neither the picture nor the chapter of the other.
        QCOMPARE(w.WorksFolder("data_saga"), (std::vector<std::string> {"chpt1", "graph"}));
        QCOMPARE(w.WorksFolder("data_saga/graph"), std::vector<std::string> {"notes.txt"});
        QCOMPARE(w.WorksFolder("data_saga/chpt1"), (std::vector<std::string> {"1.txt", "snap1.txt"}));
        // The new chapter's text is a copy of the default chapter file from the data path, not the
        // old work's chapter 1.
        QCOMPARE(test::ReadFile(w.Works("data_saga/chpt1/1.txt")),
                 test::ReadFile(w.app.settings.dataPath + "/defaults/1.txt"));
        QCOMPARE(w.work().pictures.Count(), 0);
        QCOMPARE(w.work().importedPicturesCount, 0);
        QCOMPARE(w.Saved("saga.qnd")->workName.str(), std::string("Saga"));

        // The other work's folder is whole, under the name the message gives.
        const std::string aside = "data_saga.old-20261213";
        QCOMPARE(test::ReadFile(w.Works(aside + "/graph/face.png")), std::string("picture"));
        QCOMPARE(test::ReadFile(w.Works(aside + "/chpt1/1.txt")), std::string("another work's first chapter"));
        QCOMPARE(test::ReadFile(w.Works(aside + "/chpt2/1.txt")), std::string("another work's second chapter"));
        QCOMPARE(w.app.dialogs.Messages().size(), std::size_t {1});
        QVERIFY(w.app.dialogs.Messages()[0].find("\"" + aside + "\"") != std::string::npos);
    }

    void aNameThatCannotBeAFileIsRefused()
    {
        Windows w;
        w.OpenSomeWork();
        // An empty name, a name of punctuation only and a name with a slash are each refused when
        // Finish is clicked.
        for (const char* name : {"", "?!", "a/b"}) {
            // The log is cleared for each name so that exactly one error is counted per attempt.
            w.app.dialogs.Clear();
            w.Open();
            w.EnterBasics(name);
            w.Click(wizard::kNextButton);
            QVERIFY2(w.app.dialogs.Errors().size() == 1, name);
            QVERIFY2(w.wizard.isVisible(), name);
            // A refused name writes nothing, and the wizard stays open for another try.
            QVERIFY2(w.WorksFolder().empty(), name);
            QCOMPARE(w.work().workName.str(), std::string("Open work"));
        }
    }

    void aFailedFinishLeavesTheOpenWorkAndNothingOfTheNewOne()
    {
        // With management the chapter's snapshot fails first, without it the work file.
        for (const bool management : {true, false}) {
            // This text labels the failing checks so they show which of the two runs failed.
            const QByteArray trace = management ? "management" : "no management";
            Windows w;
            w.OpenSomeWork();
            const std::uint64_t generation = w.app.session.generation();
            w.Open();
            w.EnterBasics("Saga");
            w.Check(wizard::kManagementCheck)->setChecked(management);
            {
                // The limit lasts only for this block, so it is lifted before the second try
                // further down. The comment on the line sets the limit at 16 bytes.
                const test::ScopedFileSizeLimit limit(16);  // the empty notes file fits, little else
                w.Click(wizard::kNextButton);
            }
            QCOMPARE(w.app.dialogs.Errors().size(), std::size_t {1});
            // rfind with position 0 matches only at the start, so this is a prefix check on the
            // error text.
            QVERIFY2(w.app.dialogs.Errors()[0].rfind("The new work could not be written", 0) == 0, trace);
            // The error names the first file that fails: the snapshot when management is on, the
            // work file when it is off.
            QVERIFY2(w.app.dialogs.Errors()[0].find(management ? "snap1.txt" : "saga.qnd") != std::string::npos,
                     trace);
            QVERIFY2(w.wizard.isVisible(), trace);
            // After the failure the wizard stays on step 3 rather than going back to step 1.
            QCOMPARE(w.Step(), QString("Step 3/3"));
            w.CheckOpenWorkUntouched(generation);
            // No part of the new work stays in the works folder, neither files nor folders.
            QVERIFY2(w.WorksFolder().empty(), trace);

            // Cancel keeps nothing of it; a second try works.
            w.Click(wizard::kCancelButton);
            QVERIFY(!w.wizard.isVisible());
            w.CheckOpenWorkUntouched(generation);
            QVERIFY2(w.WorksFolder().empty(), trace);
            w.Open();
            w.EnterBasics("Saga");
            w.Click(wizard::kNextButton);
            QVERIFY2(!w.wizard.isVisible(), trace);
            QCOMPARE(w.work().workName.str(), std::string("Saga"));
            // The retry asks no overwrite question, because the failed attempt left no "saga.qnd"
            // behind.
            QVERIFY(w.app.dialogs.Questions().empty());
        }
    }
};

}  // namespace qn

// QTEST_MAIN creates the application object that the widgets need and runs each private slot as a
// test. The included moc file is needed because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(qn::WizardTest)
#include "wizard_test.moc"
