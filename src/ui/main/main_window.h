#pragma once

#include "model/record_chain.h"
#include "model/work_view.h"
#include "ui/common/app_services.h"
#include "ui/main/main_grid.h"

#include <QIcon>
#include <QMainWindow>
#include <cstdint>
#include <string>
#include <string_view>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QShortcut;
class QToolButton;

namespace qn {

class AboutWindow;
class MainTree;
class WordCounts;
struct ChapterRecord;

// The hub of the program: the open work's four lists in a tabbed grid (MainGrid), the
// tree of chapters and scenes (MainTree), an information panel, the status bar, and every
// command.
//
// It is a view of the work session: Refresh shows what the session holds, and runs
// whenever the session says the work changed or was replaced. The grid and the tree fill
// themselves and report the person's choices by signals, which this window turns into
// commands (its menus' commands are in main_window_menus.cpp). Commands change the work
// through the session and the model operations; windows that edit something are asked
// for with a signal, which the function that makes the windows connects.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The tabs of the grid, in their order.
    using Tab = MainGrid::Tab;
    static constexpr Tab kChaptersTab = MainGrid::kChaptersTab;
    static constexpr Tab kCharactersTab = MainGrid::kCharactersTab;
    static constexpr Tab kIdeasTab = MainGrid::kIdeasTab;
    static constexpr Tab kLocationsTab = MainGrid::kLocationsTab;

    MainWindow(AppServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The creation handler: reads the configuration and shows that no work is open.
    // Returns false when the configuration could not be read; the person has then been
    // told and the program must end.
    bool Initialise();

    int ShownTab() const;
    // The grid's current row, 1-based; 0 when the grid is empty.
    int GridRow() const;
    // Puts a text into the status bar's second panel until the next refresh.
    void ShowStatusMessage(const QString& text);
    // Where the chapters' word counts come from; without it no counts are shown.
    void SetWordCounts(const WordCounts* counts);
    // A text added to the words in the status bar (the progress toward the goals).
    void SetWordsGoalText(const QString& text);

public Q_SLOTS:
    // Shows the open work as the session holds it: title, status bar, grid, tree,
    // information panel and the state of every command.
    void Refresh();
    // Another work, or none, is open now: the Chapters tab is shown from its first row.
    void WorkReplaced();
    // New word counts: the Words column, the information panel and the status bar.
    void ShowWordCounts();
    // "Write chapter": the actual chapter's latest snapshot in the external editor.
    void WriteActualChapter();
    // A work just made by an import: opened as Open opens a chosen file.
    void OpenImportedWork(const QString& workFile);

Q_SIGNALS:
    // Editing windows this window asks for; a position of 0 asks for a new entry.
    void chapterEditorRequested(int position);
    void sceneEditorRequested(int scenePosition);
    void characterEditorRequested(int position);
    void ideasEditorRequested(int position);
    void locationEditorRequested(int position);
    void workPropertiesRequested();
    void preferencesRequested();
    void graphicsManagerRequested();
    // The Manage chapters window, on the actual chapter with its latest snapshot.
    void manageChaptersRequested();
    void wizardRequested();
    // The Action center, shown not modal on one of its actions (ActionCenterWindow::Action).
    void actionCenterRequested(int action);
    // The printer set-up dialog, modal.
    void printSetupRequested();
    // Work -> "Automatic backups…".
    void automaticBackupsRequested();
    void goalsRequested();
    // Work -> "Search…" and Ctrl+F.
    void searchRequested();
    // Work -> "Compile manuscript…".
    void compileRequested();
    // Work -> "Timeline…".
    void timelineRequested();
    void appearancesRequested();
    // Work -> "Import manuscript…", once the open work's changes are dealt with.
    void importRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A menu entry: the member that keeps its action, objectName, caption and handler;
    // an entry without a name is a separator line.
    struct MenuEntry {
        QAction* MainWindow::*action;
        const char* objectName;
        const char* caption;
        void (MainWindow::*handler)();
    };

    void BuildControls();
    // The grid and the tree report the person's choices; here they become commands.
    void ConnectGrid();
    void ConnectTree();
    void BuildMenus();
    void BuildShortcuts();
    QMenu* BuildMenu(QMenu* menu, std::initializer_list<MenuEntry> entries);
    QToolButton* MakeSpeedButton(const char* objectName, const QString& hint, const QIcon& icon, int size,
                                 void (MainWindow::*handler)());

    // Refreshing.
    void ArrangeControls();
    void ShowItemInfo();
    void UpdateStatusBar();
    QString ActualChapterWords() const;
    void UpdateWordsPanel();
    void UpdateTitle();
    void UpdateControls();
    std::uint16_t ListCount(int tab) const;

    // Questions that guard the open work.
    bool OfferToSave();
    bool SaveWork();
    bool SaveWorkAs();
    bool SaveTo(const std::string& fileName);

    // Work menu.
    void NewWork();
    void NewWorkWithWizard();
    void OpenWork();
    // Opens `fileName` as Open does once a file is chosen: the lock question, the
    // refusal of other files; a work that opened becomes the newest recent work.
    void OpenWorkFile(const std::string& fileName);
    // Work -> Open recent: the list read afresh, and the choice of one entry.
    void FillRecentMenu();
    void OpenRecentWork(const std::string& fileName);
    // Puts the open work's file first in the recent works; a failure only shows in the
    // status bar, since the work itself was opened or saved.
    void RememberRecentWork();
    void SaveCommand();
    void SaveAsCommand();
    void CloseWork();
    void Quit();
    void OpenWorkProperties();
    // Editor and Help menus.
    void OpenGraphicsManager();
    void OpenPreferences();
    void OpenWebPage();
    void OpenOnlineManual();
    // Help -> Open the sample work: the installed sample copied into the works folder (or
    // the copy made before) and opened.
    void OpenSampleWork();
    void ShowAbout();

    // Grid.
    void TabChanged(int tab);
    void GridRowChosen();
    void AddItem();
    void EditItem();
    void DuplicateItem();
    void RemoveItem();
    void RemoveItemAsked();
    void MoveInGrid(bool up);
    // Tree.
    TNodeInfo SelectedNode() const;
    // A chapter, or a scene of it, chosen in the tree: it is the actual chapter and shown.
    void TreeChapterChosen(int position);
    void TreeWrite();
    void TreeEdit();
    void TreeCopy();
    void TreeDelete();
    void TreeMove(bool up);
    void SelectTreeNode(const TNodeInfo& wanted);

    // Chapters.
    void MakeChapterActual(int position);
    void RemoveChapter(int position);
    void DuplicateChapter(int position);
    void ManageChapters();

    // Actions menu, the Action center button and Work -> Print setup.
    void OpenActionCenter();
    void OpenPrintLibrary();
    void OpenBackupWork();
    void OpenRestoreWork();
    void OpenCompletizeWork();
    void OpenAutomaticBackups();
    void OpenGoals();
    void OpenSearch();
    void OpenCompile();
    void OpenTimeline();
    void OpenAppearances();
    void OpenImport();
    void PrintSetup();
    // Tells the person why an entry was not added, when it was refused.
    void TellRefusal(AddResult result, std::string_view refusal);
    std::string_view FullListRefusal(int tab) const;
    void RequestEditor(int position);

    AppServices& services_;
    bool noWork = true;  // no work is open: the work commands are off
    int infoTab_ = kChaptersTab;  // the list whose entry the information panel shows
    bool closing_ = false;

    MainGrid* grid_ = nullptr;
    MainTree* tree_ = nullptr;
    QPlainTextEdit* infoPanel_ = nullptr;
    QLabel* countsPanel_ = nullptr;
    QLabel* chapterPanel_ = nullptr;
    QLabel* wordsPanel_ = nullptr;
    const WordCounts* wordCounts_ = nullptr;
    QString wordsGoalText_;
    QString shownChapterWords_;  // the count the information panel shows

    QToolButton* writeChapterButton_ = nullptr;
    QToolButton* manageChaptersButton_ = nullptr;
    QToolButton* actionCenterButton_ = nullptr;
    QToolButton* addNewButton_ = nullptr;
    QToolButton* editButton_ = nullptr;
    QToolButton* duplicateButton_ = nullptr;
    QToolButton* removeButton_ = nullptr;

    QMenu* workMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    AboutWindow* aboutWindow_ = nullptr;

    // Work menu.
    QAction* newAction_ = nullptr;
    QAction* newWithWizardAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* closeAction_ = nullptr;
    QAction* printSetupAction_ = nullptr;
    QAction* workPropertiesAction_ = nullptr;
    QAction* automaticBackupsAction_ = nullptr;
    QAction* goalsAction_ = nullptr;
    QAction* searchAction_ = nullptr;
    QShortcut* searchShortcut_ = nullptr;  // Ctrl+F, beside the menu entry's Ctrl+Shift+F
    QAction* compileAction_ = nullptr;
    QAction* timelineAction_ = nullptr;
    QAction* appearancesAction_ = nullptr;
    QAction* importAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    // Editor menu.
    QAction* graphicsManagerAction_ = nullptr;
    QAction* preferencesAction_ = nullptr;
    // Actions menu.
    QAction* exportAction_ = nullptr;
    QAction* printLibraryAction_ = nullptr;
    QAction* backupAction_ = nullptr;
    QAction* restoreAction_ = nullptr;
    QAction* completizeAction_ = nullptr;
    // Help menu.
    QAction* webPageAction_ = nullptr;
    QAction* onlineManualAction_ = nullptr;
    QAction* sampleWorkAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
};

}  // namespace qn
