#pragma once

#include "model/record_chain.h"
#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QIcon>
#include <QMainWindow>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabBar;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace qn {

class AboutWindow;

// The hub of the program: the open work's four lists in a tabbed grid, the tree of
// chapters and scenes, an information panel, the status bar, and every command.
// It holds no model data of its own: everything lives in the engine and the settings.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The tabs of the grid, in their order.
    enum Tab : int { kChaptersTab = 0, kCharactersTab = 1, kIdeasTab = 2, kLocationsTab = 3 };

    // What a tree node stands for: the work, a chapter (pos = its position) or a scene
    // (pos = its position in the scene list, with its chapter's ID and its order).
    struct TNodeInfo {
        std::uint16_t kind = 0;  // 0 work, 1 chapter, 2 scene
        std::uint16_t pos = 0;
        std::uint16_t chapterId = 0;
        std::uint16_t order = 0;
        bool operator==(const TNodeInfo&) const = default;
    };

    MainWindow(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The creation handler: reads the configuration, sets up a new, empty work and puts
    // the window in its state without a work. Returns false when the configuration could
    // not be read; the person has then been told and the program must end.
    bool Initialise();

    // Refreshing, called by this window and by the other windows after they change the work.
    void ArrangeControls();
    void FillGrid(int tab);  // shows that tab's list in the grid, whichever tab is shown
    void FillTree();
    void ClearTree();
    int ShownTab() const;
    // Shows the Chapters tab (its change handler runs); when it is shown already, refills it.
    void ShowChaptersTab();
    void ShowItemInfo(int tab, std::uint8_t position);
    void UpdateStatusBar();
    void UpdateEditButtons();
    void UpdateManagementControls();
    void EnableWorkControls();
    void DisableWorkControls();
    // Puts a text into the status bar's second panel until the next UpdateStatusBar.
    void ShowStatusMessage(const QString& text);

    // The "Save as" dialogue; false when cancelled or when the save failed (the person
    // has been told).
    bool SaveWorkAs();

    // The tree's node map and the commands behind the grid, the tree and the buttons.
    void BuildNodeMap();
    const std::vector<TNodeInfo>& NodeMap() const { return nodeMap_; }
    void AddItem();
    void EditItem();
    void DuplicateItem();
    void RemoveItem();
    void RemoveChapter(std::uint16_t position);
    void WriteActualChapter();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void BuildPopupMenus();
    QToolButton* MakeSpeedButton(const char* objectName, const QString& hint, const QIcon& icon, int size);
    QAction* AddMenuItem(QMenu* menu, const char* objectName, const QString& caption);
    // Runs a handler's body inside the error guard.
    template <typename Body>
    void Guarded(Body body);

    int GridRow() const;
    std::uint16_t ListCount(int tab) const;
    TNodeInfo SelectedNode() const;
    bool SaveWorkTo(const std::string& fileName);
    void SaveAfterChapterRemoval();
    void ShowAbout();
    void SetWorkControls(bool enabled);
    void ApplyMissingWindows();
    bool HasUnsavedChanges() const;
    bool OfferToSave();
    static std::uint16_t CountImportedPictures(const std::string& graphFolder);
    // Tells the person why an entry was not added; true when it was not.
    bool RefuseWhenNotAdded(AddResult result, std::string_view (*refusalText)(AddResult));
    bool RefuseWhenFull(int tab);

    // Prepare, load and show the other windows.
    void OpenWorkProperties();
    void OpenChapterEditor(bool existing, int position);
    void OpenSceneEditor(int scenePosition);
    void OpenCharacterEditor(bool existing, int position);
    void OpenIdeasEditor(bool existing, int position);
    void OpenLocationEditor(bool existing, int position);

    // Handlers of the window's controls.
    void NewWork();
    void NewWorkWithWizard();
    void OpenWork();
    void SaveWork();
    void CloseWork();
    void TabChanged(int tab);
    void GridClicked();
    void GridRightClicked(const QPoint& position);
    void TreeReleased(Qt::MouseButton button, const QPoint& position);
    void MoveChapterInGrid(bool up);
    void TreeWrite();
    void TreeEdit();
    void TreeCopy();
    void TreeDelete();
    void TreeMove(bool up);
    void OpenGraphicsManager();
    void OpenPreferences();

    bool eventFilter(QObject* watched, QEvent* event) override;

    AppServices& services_;
    AppWindows& windows_;
    std::vector<TNodeInfo> nodeMap_;
    std::vector<QIcon> treeImages_;  // chapter, scene, work
    std::uint16_t nodeIndex_ = 0;
    bool closing_ = false;
    bool manageChaptersAvailable_ = false;  // the Manage chapters window is not part of the program yet
    std::string savedImage_;                // an older-version work as it was opened, in this version's bytes

    QWidget* tabControl_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    QWidget* tabPage_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QPlainTextEdit* infoPanel_ = nullptr;
    QLabel* countsPanel_ = nullptr;
    QLabel* chapterPanel_ = nullptr;

    QToolButton* writeChapterButton_ = nullptr;
    QToolButton* manageChaptersButton_ = nullptr;
    QToolButton* actionCenterButton_ = nullptr;
    QToolButton* addNewButton_ = nullptr;
    QToolButton* editButton_ = nullptr;
    QToolButton* duplicateButton_ = nullptr;
    QToolButton* removeButton_ = nullptr;

    QMenu* workMenu_ = nullptr;
    QAction* newAction_ = nullptr;
    QAction* newWithWizardAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* closeAction_ = nullptr;
    QAction* printSetupAction_ = nullptr;
    QAction* propertiesAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* graphicsManagerAction_ = nullptr;
    QAction* preferencesAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* printLibraryAction_ = nullptr;
    QAction* backupAction_ = nullptr;
    QAction* restoreAction_ = nullptr;
    QAction* completizeAction_ = nullptr;
    QAction* webPageAction_ = nullptr;
    QAction* onlineManualAction_ = nullptr;
    QAction* aboutAction_ = nullptr;

    QMenu* gridPopup_ = nullptr;
    QAction* gridAddAction_ = nullptr;
    QAction* gridEditAction_ = nullptr;
    QAction* gridDuplicateAction_ = nullptr;
    QAction* gridRemoveAction_ = nullptr;
    QAction* gridMoveUpAction_ = nullptr;
    QAction* gridMoveDownAction_ = nullptr;
    QAction* gridWriteAction_ = nullptr;
    QMenu* treePopup_ = nullptr;
    QAction* treeWriteAction_ = nullptr;
    QAction* treeEditAction_ = nullptr;
    QAction* treeCopyAction_ = nullptr;
    QAction* treeDeleteAction_ = nullptr;
    QAction* treeMoveUpAction_ = nullptr;
    QAction* treeMoveDownAction_ = nullptr;

    AboutWindow* aboutWindow_ = nullptr;
};

}  // namespace qn
