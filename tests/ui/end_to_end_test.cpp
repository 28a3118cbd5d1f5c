// Whole stories through the real windows: every window of the program exists, dialogs
// are answered by script, and the work is checked as the file on disk holds it.
#include "graphics/edit_note_window.h"
#include "graphics/graphics_manager.h"
#include "model/data_folder.h"
#include "model/work_file.h"
#include "platform/posix_process_runner.h"
#include "support/app_fixture.h"
#include "ui/chapter_editor.h"
#include "ui/character_editor.h"
#include "ui/ideas_editor.h"
#include "ui/location_editor.h"
#include "ui/main_window.h"
#include "ui/preferences_window.h"
#include "ui/scene_editor.h"
#include "ui/wizard.h"
#include "ui/work_properties_window.h"
#include "writing/detected_editors_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace qn {

namespace {

// The program's windows on a temporary folder, with the process runner given.
struct Program {
    test::AppFixture app;
    AppServices services;
    MainWindow main;
    ChapterEditor chapterEditor;
    CharacterEditor characterEditor;
    IdeasEditor ideasEditor;
    WorkPropertiesWindow workProperties;
    PreferencesWindow preferences;
    DetectedEditorsWindow detectedEditors;
    SceneEditor sceneEditor;
    LocationEditor locationEditor;
    GraphicsManager graphicsManager;
    EditNoteWindow editNote;
    Wizard wizard;

    explicit Program(ProcessRunner& runner)
        : services {app.session, app.settings, app.dialogs, app.clock, runner},
          main(services, app.windows),
          chapterEditor(services, app.windows, &main),
          characterEditor(services, app.windows, &main),
          ideasEditor(services, app.windows, &main),
          workProperties(services, app.windows, &main),
          preferences(services, app.windows, &main),
          detectedEditors(services, app.windows, &main),
          sceneEditor(services, app.windows, &main),
          locationEditor(services, app.windows, &main),
          graphicsManager(services, app.windows, &main),
          editNote(services, app.windows, &main),
          wizard(services, app.windows, &main)
    {
        app.windows = {&main,        &chapterEditor,   &characterEditor, &ideasEditor,     &workProperties,
                       &preferences, &detectedEditors, &sceneEditor,     &locationEditor, &graphicsManager,
                       &editNote,    &wizard};
        if (!main.Initialise()) qFatal("the configuration was not read");
        main.DisableWorkControls();
        main.resize(1000, 700);
    }

    template <class Widget = QWidget>
    static Widget* In(QWidget* window, const char* name)
    {
        auto* widget = window->findChild<Widget*>(name);
        if (!widget) qFatal("no widget %s in %s", name, qPrintable(window->objectName()));
        return widget;
    }
    void Menu(const char* name) { In<QAction>(&main, name)->trigger(); }
    void MainButton(const char* name) { In<QToolButton>(&main, name)->click(); }
    void ShowTab(int tab) { In<QTabBar>(&main, "TabControl1Tabs")->setCurrentIndex(tab); }
    std::string Works(const std::string& name) const { return app.settings.worksPath + "/" + name; }
};

// Runs `act` on the modal window that `open` shows, once it is up; `open` returns when the
// window has closed. Fails the test when no modal window came up.
void OnModal(const std::function<void(QWidget&)>& act, const std::function<void()>& open)
{
    bool acted = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) qFatal("no modal window came up");
        act(*modal);
        acted = true;
    });
    open();
    QVERIFY(acted);
}

void SetText(QWidget& window, const char* name, const QString& text)
{
    if (auto* line = window.findChild<QLineEdit*>(name))
        line->setText(text);
    else
        Program::In<QPlainTextEdit>(&window, name)->setPlainText(text);
}

void Click(QWidget& window, const char* name)
{
    if (auto* button = window.findChild<QPushButton*>(name))
        button->click();
    else
        Program::In<QToolButton>(&window, name)->click();
}

// Adds a chapter through the Chapter editor, with scenes added through the Scene editor.
void AddChapterThroughEditors(Program& program, const QString& name, const QStringList& scenes)
{
    program.ShowTab(MainWindow::kChaptersTab);
    OnModal(
        [&](QWidget& editor) {
            SetText(editor, "Edit1", name);
            SetText(editor, "Edit2", name + " in short");
            SetText(editor, "Memo1", "First line of " + name + "\n\nLast line");
            for (const QString& scene : scenes) {
                OnModal(
                    [&](QWidget& sceneEditor) {
                        SetText(sceneEditor, "Edit1", scene);
                        SetText(sceneEditor, "Memo1", "What happens in " + scene);
                        Click(sceneEditor, "Button1");  // Save
                    },
                    [&] { Click(editor, "SpeedButton1"); });  // New scene
            }
            Click(editor, "Button2");  // Save
        },
        [&] { program.MainButton("SpeedButton3"); });  // Add new
}

void AddCharacterThroughEditor(Program& program, const QString& name)
{
    program.ShowTab(MainWindow::kCharactersTab);
    OnModal(
        [&](QWidget& editor) {
            SetText(editor, "Edit1", name);
            SetText(editor, "Edit4", name + ", the ferryman's daughter");
            Click(editor, "Button2");  // Ok
        },
        [&] { program.MainButton("SpeedButton3"); });
}

std::string FirstError(const Program& program)
{
    const auto errors = program.app.dialogs.Errors();
    return errors.empty() ? std::string() : errors.front();
}

std::unique_ptr<_engine> SavedWork(Program& program, const std::string& file)
{
    auto work = std::make_unique<_engine>();
    work->NewWork();
    if (LoadWork(*work, file, program.app.settings) != kWorkFileVersion) qFatal("not a version 3 work file");
    return work;
}

}  // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openAddAChapterWithScenesAndACharacterSaveAndReopen()
    {
        test::RecordingProcessRunner runner;
        Program program(runner);
        {
            // A work with one chapter, on disk.
            _engine& engine = program.app.engine;
            engine.workName = "Harbour Lights";
            engine.dataFolder = "data_harbour";
            auto first = std::make_unique<ChapterRecord>();
            first->name = "Departure";
            first->snapshotCount = 1;
            QVERIFY(engine.chapters.Add(std::move(first), true) == AddResult::kAdded);
            PrepareDataFolder(engine, program.app.settings);
            test::WriteFile(program.Works("data_harbour/graph/notes.txt"), "");
            PrepareChapterFolder(engine, program.app.settings, program.app.clock, 1);
            SaveWork(engine, program.Works("harbour.qnd"));
            engine.ResetWork();
        }
        program.app.dialogs.QueueFileName(program.Works("harbour.qnd"));
        program.Menu("MenuItem3");  // Open

        AddChapterThroughEditors(program, "Fog", {"The bell buoy", "A light in the fog"});
        AddCharacterThroughEditor(program, "Mira");
        program.Menu("MenuItem4");  // Save
        QVERIFY2(program.app.dialogs.Errors().empty(), FirstError(program).c_str());

        // Reopened in the window, and read from the file on its own.
        program.app.dialogs.QueueFileName(program.Works("harbour.qnd"));
        program.Menu("MenuItem3");
        const auto saved = SavedWork(program, program.Works("harbour.qnd"));
        for (const _engine* work : {&program.app.engine, saved.get()}) {
            QCOMPARE(work->chapters.count(), 2);
            const ChapterRecord& fog = *work->chapters.Item(2);
            QCOMPARE(fog.name.str(), std::string("Fog"));
            QCOMPARE(fog.shortDescription.str(), std::string("Fog in short"));
            QCOMPARE(fog.description, (Description {"First line of Fog", "", "Last line"}));
            QCOMPARE(fog.id, 2);
            QCOMPARE(fog.sceneCount, 2);
            QCOMPARE(fog.snapshotCount, 1);
            QCOMPARE(work->scenes.count(), 2);
            const int bell = work->scenes.PositionOf(2, 1);
            const int light = work->scenes.PositionOf(2, 2);
            QVERIFY(bell != 0 && light != 0);
            QCOMPARE(work->scenes.Item(bell)->name.str(), std::string("The bell buoy"));
            QCOMPARE(work->scenes.Item(light)->name.str(), std::string("A light in the fog"));
            QCOMPARE(work->scenes.Item(light)->description, Description {"What happens in A light in the fog"});
            QCOMPARE(work->characters.count(), 1);
            QCOMPARE(work->characters.Item(1)->name.str(), std::string("Mira"));
            QCOMPARE(work->characters.Item(1)->shortDescription.str(), std::string("Mira, the ferryman's daughter"));
            QCOMPARE(work->characters.Item(1)->picture.str(), std::string("default1.bmp"));
        }
        QVERIFY(std::filesystem::exists(program.Works("data_harbour/chpt2/1.txt")));
        QVERIFY(program.app.dialogs.Errors().empty());
    }

    void quittingAfterNewAsksAndAfterOpenDoesNot()
    {
        test::RecordingProcessRunner runner;
        {
            Program program(runner);
            program.app.dialogs.QueueAnswer(true);  // "Start new work?"
            program.Menu("MenuItem10");
            QVERIFY(program.workProperties.isVisible());
            program.app.dialogs.QueueAnswer(false);  // do not save
            program.main.close();
            QCOMPARE(program.app.dialogs.Questions(),
                     std::vector<std::string>({"Start new work?", "Work  not saved. Save?"}));
        }
        {
            Program program(runner);
            OnModal(
                [&](QWidget& wizard) {
                    SetText(wizard, "Edit2", "Quiet");
                    Click(wizard, "Button2");
                    Click(wizard, "Button2");
                    Click(wizard, "Button2");
                },
                [&] { program.Menu("MenuItem42"); });
            program.Menu("MenuItem40");  // Close
            program.app.dialogs.QueueFileName(program.Works("quiet.qnd"));
            program.Menu("MenuItem3");  // Open
            program.main.close();
            QVERIFY(program.app.dialogs.Questions().empty());
        }
    }

    void fromNothingToAWrittenChapterThroughWizardPreferencesAndEditor()
    {
        PosixProcessRunner runner;
        Program program(runner);
        // An editor of our own: it adds a line to the document it is given.
        const std::string editor = program.app.folder / "fake editor/write";
        std::filesystem::create_directories(program.app.folder / "fake editor");
        test::WriteFile(editor, "#!/bin/sh\n[ $# -eq 1 ] || exit 3\necho 'The storm broke at midnight.' >> \"$1\"\n");
        ::chmod(editor.c_str(), 0755);

        OnModal(
            [&](QWidget& wizard) {
                SetText(wizard, "Edit1", "Ann Writer");
                SetText(wizard, "Edit2", "Saga");
                Click(wizard, "Button2");
                Click(wizard, "Button2");
                Click(wizard, "Button2");  // Finish
            },
            [&] { program.Menu("MenuItem42"); });
        QCOMPARE(program.app.engine.workFilePath, program.Works("saga.qnd"));

        AddChapterThroughEditors(program, "Storm", {});
        AddCharacterThroughEditor(program, "Tom");

        OnModal(
            [&](QWidget& preferences) {
                SetText(preferences, "Edit1", QString::fromStdString(editor));
                Click(preferences, "Button2");  // Save
            },
            [&] { program.Menu("MenuItem14"); });
        QCOMPARE(program.app.settings.editorTXT, editor);
        QVERIFY(test::ReadFile(program.app.settings.ConfigFilePath()).find("editorTXT\n" + editor + "\n") !=
                std::string::npos);

        // Choosing the chapter's row makes it the actual chapter; write it.
        program.ShowTab(MainWindow::kChaptersTab);
        Program::In<QTableWidget>(&program.main, "StringGrid1")->setCurrentCell(1, 0);
        QCOMPARE(program.app.engine.actualChapter, 2);
        program.MainButton("SpeedButton1");
        QVERIFY2(program.app.dialogs.Errors().empty(), FirstError(program).c_str());

        program.Menu("MenuItem4");   // Save
        program.Menu("MenuItem40");  // Close
        QVERIFY(program.app.engine.noWork);
        program.app.dialogs.QueueFileName(program.Works("saga.qnd"));
        program.Menu("MenuItem3");   // Open

        const _engine& work = program.app.engine;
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
        QCOMPARE(test::ReadFile(program.Works("data_saga/chpt1/1.txt")),
                 test::ReadFile(program.app.settings.dataPath + "/defaults/1.txt"));
        QVERIFY(program.app.dialogs.Errors().empty());
    }
};

}  // namespace qn

QTEST_MAIN(qn::EndToEndTest)
#include "end_to_end_test.moc"
