#pragma once

#include <QMainWindow>

class QAction;
class QIcon;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTabBar;
class QTableWidget;
class QToolButton;
class QTreeWidget;

namespace qn {

class _qnSettings;
class UserDialogs;
class AboutWindow;

// The hub of the program: the open work's four lists in a tabbed grid, the tree of
// chapters and scenes, an information panel, the status bar, and every command.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(_qnSettings& settings, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The creation handler: reads the configuration and puts the window in its state
    // without a work. Returns false when the configuration could not be read; the
    // person has then been told and the program must end.
    bool Initialise();

    void ArrangeControls();
    void UpdateStatusBar();
    void UpdateEditButtons();
    void EnableWorkControls();
    void DisableWorkControls();
    void UpdateManagementControls();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    QToolButton* MakeSpeedButton(const char* objectName, const QString& hint, const QIcon& icon, int size);
    QAction* AddMenuItem(QMenu* menu, const char* objectName, const QString& caption);

    void ShowAbout();

    _qnSettings& settings_;
    UserDialogs& dialogs_;
    bool noWork_ = true;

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

    AboutWindow* aboutWindow_ = nullptr;
};

}  // namespace qn
