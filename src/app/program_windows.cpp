/*
 * Builds the main window and every other window of the program, then connects them with Qt signals
 * so that changes to the open work reach each window and requests made in one window open another.
 * MakeProgramWindows creates the main window first and returns null if its Initialise fails,
 * before any other window exists. A single SessionSignals object emits workChanged and
 * workReplaced, and the helpers ConnectWorkWindows, MakeWordCounts, ConnectGoals and
 * MakeBackupTrigger each attach their listeners to it. Word counts feed both the goals progress
 * and the Goals window, and the Search and Appearances windows share one cache of document texts.
 * Lifetime follows Qt's parent tree rooted at the main window, the only object held by the
 * returned unique_ptr.
 */
#include "app/program_windows.h"

#include "ui/graphics/graphics_manager.h"
#include "model/work_session.h"
#include "platform/guard.h"
#include "ui/common/object_names.h"
#include "ui/output/action_center_window.h"
#include "ui/output/automatic_backup_trigger.h"
#include "ui/output/automatic_backups_window.h"
#include "ui/output/compile_window.h"
#include "ui/common/app_services.h"
#include "ui/entries/chapter_editor.h"
#include "ui/goals/goals_progress.h"
#include "ui/goals/goals_window.h"
#include "ui/entries/character_editor.h"
#include "ui/entries/ideas_editor.h"
#include "ui/entries/location_editor.h"
#include "ui/main/main_window.h"
#include "ui/main/preferences_window.h"
#include "ui/entries/scene_editor.h"
#include "ui/search/appearances_window.h"
#include "ui/search/search_window.h"
#include "ui/common/session_signals.h"
#include "ui/timeline/timeline_window.h"
#include "ui/work/import_window.h"
#include "ui/work/wizard.h"
#include "ui/common/word_counts.h"
#include "ui/work/work_properties_window.h"
#include "ui/writing/manage_chapters_window.h"
#include "ui/writing/snapshot_window.h"
#include "words/document_text_cache.h"

namespace qn {

namespace {

// Every window shows the open work as the session holds it.
void ConnectWorkWindows(SessionSignals* session, MainWindow* window, WorkPropertiesWindow* workProperties,
                        ManageChaptersWindow* manageChapters, ActionCenterWindow* actionCenter, SearchWindow* search)
{
    // Most of these windows take both signals, but ActionCenterWindow is connected to workReplaced
    // only, so it is not called for workChanged.
    QObject::connect(session, &SessionSignals::workChanged, window, &MainWindow::Refresh);
    QObject::connect(session, &SessionSignals::workReplaced, window, &MainWindow::WorkReplaced);
    QObject::connect(session, &SessionSignals::workReplaced, workProperties, &WorkPropertiesWindow::WorkReplaced);
    QObject::connect(session, &SessionSignals::workChanged, workProperties, &WorkPropertiesWindow::WorkChanged);
    QObject::connect(session, &SessionSignals::workReplaced, manageChapters, &ManageChaptersWindow::WorkReplaced);
    QObject::connect(session, &SessionSignals::workChanged, manageChapters, &ManageChaptersWindow::WorkChanged);
    QObject::connect(session, &SessionSignals::workReplaced, actionCenter, &ActionCenterWindow::WorkReplaced);
    QObject::connect(session, &SessionSignals::workReplaced, search, &SearchWindow::WorkReplaced);
    QObject::connect(session, &SessionSignals::workChanged, search, &SearchWindow::WorkChanged);
}

// Word counts follow the work's documents; the windows show them as they come.
WordCounts* MakeWordCounts(AppServices& services, SessionSignals* session, MainWindow* window,
                           ManageChaptersWindow* manageChapters)
{
    // The counter is parented to the main window, so Qt deletes it together with that window. Both
    // session signals lead to the same WorkChanged slot, so a replaced work is recounted by the
    // same path as a changed one.
    auto* wordCounts = new WordCounts(services.session, services.settings, window);
    wordCounts->setObjectName(object_names::own::word_counts::kCounter);
    QObject::connect(session, &SessionSignals::workChanged, wordCounts, &WordCounts::WorkChanged);
    QObject::connect(session, &SessionSignals::workReplaced, wordCounts, &WordCounts::WorkChanged);
    // The main window and the Manage Chapters window each get countsChanged and are also handed
    // the counter itself by SetWordCounts.
    QObject::connect(wordCounts, &WordCounts::countsChanged, window, &MainWindow::ShowWordCounts);
    window->SetWordCounts(wordCounts);
    QObject::connect(wordCounts, &WordCounts::countsChanged, manageChapters, &ManageChaptersWindow::ShowWordCounts);
    manageChapters->SetWordCounts(wordCounts);
    return wordCounts;
}

// The goals: each complete total goes into the day's history, the status bar shows
// the progress, and the Goals window the total.
void ConnectGoals(AppServices& services, SessionSignals* session, MainWindow* window, GoalsWindow* goals,
                  WordCounts* wordCounts)
{
    // GoalsProgress is parented to the main window and keeps no other owner. It is given each
    // complete total, and it recomputes through Update when the work changes or the goals are
    // edited.
    auto* goalsProgress = new GoalsProgress(services, window);
    QObject::connect(wordCounts, &WordCounts::completeTotalChanged, goalsProgress, &GoalsProgress::WorkTotalCounted);
    QObject::connect(session, &SessionSignals::workReplaced, goalsProgress, &GoalsProgress::WorkReplaced);
    // A work saved under a name for the first time can have goals from now on.
    QObject::connect(session, &SessionSignals::workChanged, goalsProgress, &GoalsProgress::Update);
    QObject::connect(goals, &GoalsWindow::goalsChanged, goalsProgress, &GoalsProgress::Update);
    QObject::connect(goalsProgress, &GoalsProgress::progressChanged, window, &MainWindow::SetWordsGoalText);
    // A lambda with goals as its context object: Qt drops this connection if the Goals window is
    // destroyed before the counter.
    QObject::connect(wordCounts, &WordCounts::completeTotalChanged, goals,
                     [goals](std::int64_t total) { goals->SetWorkTotal(total); });
    QObject::connect(session, &SessionSignals::workReplaced, goals, &GoalsWindow::WorkReplaced);
    QObject::connect(session, &SessionSignals::workChanged, goals, &GoalsWindow::WorkChanged);
    // Before the Goals window appears, it is given the total GoalsProgress holds at that moment,
    // so it does not wait for the next completeTotalChanged.
    QObject::connect(window, &MainWindow::goalsRequested, goals, [goals, goalsProgress] {
        goals->SetWorkTotal(goalsProgress->workTotal());
        goals->ShowGoals();
    });
}

// A saved change is backed up by itself; a failure is told in the status bar.
void MakeBackupTrigger(AppServices& services, SessionSignals* session, MainWindow* window)
{
    // Nothing keeps this pointer; the trigger lives as a child of the main window, and only its
    // backupFailed text reaches the main window, through ShowStatusMessage.
    auto* backupTrigger = new AutomaticBackupTrigger(services.session, services.settings, {}, window);
    QObject::connect(session, &SessionSignals::workChanged, backupTrigger, &AutomaticBackupTrigger::WorkChanged);
    QObject::connect(session, &SessionSignals::workReplaced, backupTrigger, &AutomaticBackupTrigger::WorkReplaced);
    QObject::connect(backupTrigger, &AutomaticBackupTrigger::backupFailed, window, &MainWindow::ShowStatusMessage);
}

}  // namespace

// Every window below is created with the same services and a Qt parent, so destroying the returned
// main window deletes them all. The raw pointers are never deleted here.
std::unique_ptr<MainWindow> MakeProgramWindows(AppServices& services)
{
    auto main = std::make_unique<MainWindow>(services);
    // Initialise runs while the main window has no child windows. On failure the unique_ptr
    // destroys it as the function returns, and the caller gets null.
    if (!main->Initialise()) return nullptr;
    MainWindow* window = main.get();

    // Children of the main window, in the program's fixed order.
    auto* chapterEditor = new ChapterEditor(services, window);
    auto* characterEditor = new CharacterEditor(services, window);
    auto* ideasEditor = new IdeasEditor(services, window);
    auto* workProperties = new WorkPropertiesWindow(services, window);
    auto* preferences = new PreferencesWindow(services, window);
    auto* sceneEditor = new SceneEditor(services, window);
    auto* locationEditor = new LocationEditor(services, window);
    auto* graphicsManager = new GraphicsManager(services, window);
    auto* wizard = new Wizard(services, window);
    auto* manageChapters = new ManageChaptersWindow(services, window);
    // The Snapshot window's parent is the Manage Chapters window, not the main window, so it is
    // deleted when that window is.
    auto* snapshotWindow = new SnapshotWindow(services, manageChapters);
    auto* actionCenter = new ActionCenterWindow(services, window);
    auto* automaticBackups = new AutomaticBackupsWindow(services, window);
    auto* goals = new GoalsWindow(services, window);
    // The Search and Appearances windows read the same documents: their texts are kept once.
    const auto keptTexts = std::make_shared<DocumentTextCache>(DocumentTextCacheFolder());
    // Both windows hold the same shared_ptr, so the one DocumentTextCache lives until the later of
    // the two is destroyed.
    auto* search = new SearchWindow(services, window, keptTexts);
    auto* compile = new CompileWindow(services, window);
    auto* timeline = new TimelineWindow(services, window);
    auto* importWindow = new ImportWindow(services, window);
    auto* appearances = new AppearancesWindow(services, window, keptTexts);

    // Created after all of its receivers, so each connection made by the helpers has a live object
    // on both ends. Qt calls direct connections to one signal in the order they were made, so the
    // main window hears workReplaced before the other windows.
    auto* session = new SessionSignals(services.session, window);
    ConnectWorkWindows(session, window, workProperties, manageChapters, actionCenter, search);
    // The counter must exist before ConnectGoals, which connects its completeTotalChanged signal.
    WordCounts* wordCounts = MakeWordCounts(services, session, window, manageChapters);
    ConnectGoals(services, session, window, goals, wordCounts);
    MakeBackupTrigger(services, session, window);

    // What the main window asks for.
    QObject::connect(window, &MainWindow::chapterEditorRequested, chapterEditor, &ChapterEditor::EditChapter);
    QObject::connect(window, &MainWindow::sceneEditorRequested, sceneEditor, &SceneEditor::EditScene);
    QObject::connect(window, &MainWindow::characterEditorRequested, characterEditor, &CharacterEditor::EditCharacter);
    QObject::connect(window, &MainWindow::ideasEditorRequested, ideasEditor, &IdeasEditor::EditIdea);
    QObject::connect(window, &MainWindow::locationEditorRequested, locationEditor, &LocationEditor::EditLocation);
    QObject::connect(window, &MainWindow::workPropertiesRequested, workProperties,
                     &WorkPropertiesWindow::ShowWorkProperties);
    QObject::connect(window, &MainWindow::preferencesRequested, preferences, &PreferencesWindow::ShowPreferences);
    QObject::connect(window, &MainWindow::graphicsManagerRequested, graphicsManager, &GraphicsManager::ManagePictures);
    QObject::connect(window, &MainWindow::wizardRequested, wizard, &Wizard::RunWizard);
    QObject::connect(window, &MainWindow::manageChaptersRequested, manageChapters,
                     &ManageChaptersWindow::ManageChapters);
    // Two different main-window requests go to the one Action Center window, each to its own slot.
    QObject::connect(window, &MainWindow::actionCenterRequested, actionCenter, &ActionCenterWindow::OpenOnAction);
    QObject::connect(window, &MainWindow::printSetupRequested, actionCenter, &ActionCenterWindow::PrinterSetup);
    QObject::connect(window, &MainWindow::automaticBackupsRequested, automaticBackups,
                     &AutomaticBackupsWindow::ShowAutomaticBackups);
    QObject::connect(window, &MainWindow::searchRequested, search, &SearchWindow::ShowSearch);
    // A hit found by the search is edited where the main window would edit it.
    QObject::connect(search, &SearchWindow::chapterEditorRequested, chapterEditor, &ChapterEditor::EditChapter);
    QObject::connect(search, &SearchWindow::sceneEditorRequested, sceneEditor, &SceneEditor::EditScene);
    QObject::connect(search, &SearchWindow::characterEditorRequested, characterEditor, &CharacterEditor::EditCharacter);
    QObject::connect(search, &SearchWindow::ideasEditorRequested, ideasEditor, &IdeasEditor::EditIdea);
    QObject::connect(search, &SearchWindow::locationEditorRequested, locationEditor, &LocationEditor::EditLocation);
    QObject::connect(search, &SearchWindow::workPropertiesRequested, workProperties,
                     &WorkPropertiesWindow::ShowWorkProperties);
    QObject::connect(search, &SearchWindow::graphicsManagerRequested, graphicsManager, &GraphicsManager::ManagePictures);
    // WriteActualChapter runs inside RunGuarded with the program's dialogs. The lambda keeps
    // services by reference, so services must outlive the main window.
    QObject::connect(search, &SearchWindow::writeChapterRequested, window, [window, &services] {
        RunGuarded(services.dialogs, [window] { window->WriteActualChapter(); });
    });
    QObject::connect(window, &MainWindow::compileRequested, compile, &CompileWindow::ShowCompile);
    // The timeline follows the work; a scene chosen on it is edited in the scene editor.
    QObject::connect(window, &MainWindow::timelineRequested, timeline, &TimelineWindow::ShowTimeline);
    QObject::connect(session, &SessionSignals::workReplaced, timeline, &TimelineWindow::WorkReplaced);
    QObject::connect(session, &SessionSignals::workChanged, timeline, &TimelineWindow::WorkChanged);
    // Scenes chosen on the timeline go to the same EditScene slot as the main window's scene
    // requests.
    QObject::connect(timeline, &TimelineWindow::sceneEditorRequested, sceneEditor, &SceneEditor::EditScene);
    // The appearances follow the work; a cell's mentions are shown by the Search window.
    QObject::connect(window, &MainWindow::appearancesRequested, appearances, &AppearancesWindow::ShowAppearances);
    QObject::connect(session, &SessionSignals::workReplaced, appearances, &AppearancesWindow::WorkReplaced);
    QObject::connect(session, &SessionSignals::workChanged, appearances, &AppearancesWindow::WorkChanged);
    // A cell's request becomes a SearchFor call on the shared Search window, which reads the same
    // text cache.
    QObject::connect(appearances, &AppearancesWindow::searchRequested, search, &SearchWindow::SearchFor);
    // An imported work is opened as Open opens one.
    QObject::connect(window, &MainWindow::importRequested, importWindow, &ImportWindow::ShowImport);
    // The wizard was asked for with the open work's changes dealt with, as the import is.
    QObject::connect(wizard, &Wizard::importRequested, importWindow, &ImportWindow::ShowImport);
    // The imported file's name is passed to the main window's OpenImportedWork, again under
    // RunGuarded.
    QObject::connect(importWindow, &ImportWindow::workImported, window, [window, &services](const QString& workFile) {
        RunGuarded(services.dialogs, [window, &workFile] { window->OpenImportedWork(workFile); });
    });
    // A new snapshot is described in the Snapshot window.
    QObject::connect(manageChapters, &ManageChaptersWindow::newSnapshotRequested, snapshotWindow,
                     &SnapshotWindow::CreateNewSnapshot);
    // The tree's labels follow the preference at once.
    QObject::connect(preferences, &PreferencesWindow::preferencesSaved, window, &MainWindow::Refresh);

    // The chapter editor's scenes go through the scene editor.
    QObject::connect(chapterEditor, &ChapterEditor::sceneEditRequested, sceneEditor, &SceneEditor::EditDraftScene);

    // Pictures are chosen in the Graphics manager.
    const auto choosePicture = [graphicsManager] { return graphicsManager->ChoosePicture(); };
    // Both editors get the same chooser, which keeps the Graphics manager pointer. That manager is
    // a sibling child of the main window.
    characterEditor->SetPictureChooser(choosePicture);
    locationEditor->SetPictureChooser(choosePicture);
    // Ownership of the whole window tree passes to the caller with this unique_ptr.
    return main;
}

}  // namespace qn
