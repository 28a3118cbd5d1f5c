#include "ui/main_window.h"

#include "app/settings.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/user_dialogs.h"
#include "ui/about_window.h"
#include "ui/bundled_icons.h"
#include "ui/main_window_layout.h"
#include "ui/web_addresses.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace qn {

namespace {

void Place(QWidget* widget, const ControlRect& rect)
{
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

}  // namespace

MainWindow::MainWindow(_qnSettings& settings, UserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), settings_(settings), dialogs_(dialogs)
{
    setObjectName("Form1");
    setWindowTitle("Quillnest");
    setMinimumSize(640, 420);
    BuildControls();
    BuildMenus();
    aboutWindow_ = new AboutWindow(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);

    const int big = kBigButtonSize;
    const int small = kSmallButtonSize;
    writeChapterButton_ = MakeSpeedButton("SpeedButton1", "Write chapter",
                                          ThemedIcon("accessories-text-editor", "write-chapter", IconSize::Big), big);
    manageChaptersButton_ = MakeSpeedButton("SpeedButton2", "Manage chapters",
                                            ThemedIcon("document-multiple", "manage-chapters", IconSize::Big), big);
    actionCenterButton_ = MakeSpeedButton("SpeedButton6", "Action center",
                                          ThemedIcon("system-run", "action-center", IconSize::Big), big);
    addNewButton_ = MakeSpeedButton("SpeedButton3", "Add new", ThemedIcon("list-add", "add-new", IconSize::Small), small);
    editButton_ = MakeSpeedButton("SpeedButton4", "Edit", ThemedIcon("document-edit", "edit", IconSize::Small), small);
    duplicateButton_ =
        MakeSpeedButton("SpeedButton7", "Duplicate", ThemedIcon("edit-copy", "duplicate", IconSize::Small), small);
    removeButton_ = MakeSpeedButton("SpeedButton5", "Remove", ThemedIcon("list-remove", "remove", IconSize::Small), small);

    tabControl_ = new QWidget(client);
    tabControl_->setObjectName("TabControl1");
    tabBar_ = new QTabBar(tabControl_);
    tabBar_->setObjectName("TabControl1Tabs");
    for (const char* caption : {"Chapters", "Characters", "Ideas", "Locations"}) tabBar_->addTab(caption);
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    auto* page = new QFrame(tabControl_);
    page->setFrameShape(QFrame::StyledPanel);
    tabPage_ = page;

    grid_ = new QTableWidget(tabControl_);
    grid_->setObjectName("StringGrid1");
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setHighlightSections(false);

    tree_ = new QTreeWidget(client);
    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    infoPanel_ = new QPlainTextEdit(client);
    infoPanel_->setObjectName("Memo1");
    infoPanel_->setReadOnly(true);
    infoPanel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    countsPanel_ = new QLabel(this);
    countsPanel_->setObjectName("StatusBar1Panel0");
    // At least the classic 280 pixels, wider when the font needs it to show the largest counts whole.
    const int countsWidth =
        countsPanel_->fontMetrics().horizontalAdvance("Chapters: 255  Characters: 255  Ideas: 255  Locations: 255") + 16;
    countsPanel_->setFixedWidth(std::max(280, countsWidth));
    chapterPanel_ = new QLabel(this);
    chapterPanel_->setObjectName("StatusBar1Panel1");
    chapterPanel_->setMinimumWidth(50);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->addWidget(countsPanel_);
    statusBar()->addWidget(chapterPanel_, 1);
}

QToolButton* MainWindow::MakeSpeedButton(const char* objectName, const QString& hint, const QIcon& icon,
                                         int size)
{
    auto* button = new QToolButton(centralWidget());
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(size == kBigButtonSize ? QSize(40, 40) : QSize(20, 20));
    button->resize(size, size);
    return button;
}

QAction* MainWindow::AddMenuItem(QMenu* menu, const char* objectName, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(objectName);
    return action;
}

void MainWindow::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    workMenu_ = bar->addMenu("&Work");
    workMenu_->setObjectName("MenuItem1");
    newAction_ = AddMenuItem(workMenu_, "MenuItem10", "New");
    newWithWizardAction_ = AddMenuItem(workMenu_, "MenuItem42", "New with Wizard");
    openAction_ = AddMenuItem(workMenu_, "MenuItem3", "Open");
    saveAction_ = AddMenuItem(workMenu_, "MenuItem4", "Save");
    saveAsAction_ = AddMenuItem(workMenu_, "MenuItem5", "Save as");
    closeAction_ = AddMenuItem(workMenu_, "MenuItem40", "Close");
    workMenu_->addSeparator();
    printSetupAction_ = AddMenuItem(workMenu_, "MenuItem17", "Print setup");
    propertiesAction_ = AddMenuItem(workMenu_, "MenuItem9", "Properties");
    workMenu_->addSeparator();
    quitAction_ = AddMenuItem(workMenu_, "MenuItem6", "Quit");

    QMenu* editorMenu = bar->addMenu("&Editor");
    editorMenu->setObjectName("MenuItem2");
    graphicsManagerAction_ = AddMenuItem(editorMenu, "MenuItem39", "Graphics manager");
    preferencesAction_ = AddMenuItem(editorMenu, "MenuItem14", "Properties");

    QMenu* actionsMenu = bar->addMenu("&Actions");
    actionsMenu->setObjectName("MenuItem18");
    exportAction_ = AddMenuItem(actionsMenu, "MenuItem19", "Export to TXT");
    printLibraryAction_ = AddMenuItem(actionsMenu, "MenuItem20", "Print library");
    backupAction_ = AddMenuItem(actionsMenu, "MenuItem21", "BackUp work");
    restoreAction_ = AddMenuItem(actionsMenu, "MenuItem22", "Restore work");
    completizeAction_ = AddMenuItem(actionsMenu, "MenuItem23", "Completize work");

    QMenu* helpMenu = bar->addMenu("&Help");
    helpMenu->setObjectName("MenuItem13");
    webPageAction_ = AddMenuItem(helpMenu, "MenuItem16", "Web page");
    onlineManualAction_ = AddMenuItem(helpMenu, "MenuItem43", "Online manual");
    aboutAction_ = AddMenuItem(helpMenu, "MenuItem15", "About QN");

    // Ctrl+W opens the Work menu; the usual shortcuts of a Linux program work beside it.
    auto* workMenuShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(workMenuShortcut, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(workMenu_->menuAction()); });
    newAction_->setShortcut(QKeySequence::New);
    openAction_->setShortcut(QKeySequence::Open);
    saveAction_->setShortcut(QKeySequence::Save);
    saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction_->setMenuRole(QAction::QuitRole);

    connect(quitAction_, &QAction::triggered, this, &QWidget::close);
    connect(webPageAction_, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(kWebPageAddress)); });
    connect(onlineManualAction_, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(kOnlineManualAddress)); });
    connect(aboutAction_, &QAction::triggered, this, [this] { RunGuarded(dialogs_, [this] { ShowAbout(); }); });

    // Commands whose windows are not part of the program yet stay switched off rather
    // than pretend to work.
    for (QAction* pending : {newAction_, newWithWizardAction_, openAction_, printSetupAction_,
                             preferencesAction_, restoreAction_})
        pending->setEnabled(false);
}

bool MainWindow::Initialise()
{
    bool configured = false;
    RunGuarded(dialogs_, [&] { configured = settings_.ReadConfig(); });
    if (!configured) {
        dialogs_.ShowError("Error: unable to load configuration from \"qnest.cfg\" file!");
        return false;
    }
    ArrangeControls();
    UpdateStatusBar();
    DisableWorkControls();
    return true;
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ArrangeControls();
}

void MainWindow::ArrangeControls()
{
    const MainWindowLayout layout = ArrangeMainWindow(width(), height());
    Place(writeChapterButton_, layout.writeChapter);
    Place(manageChaptersButton_, layout.manageChapters);
    Place(actionCenterButton_, layout.actionCenter);
    Place(addNewButton_, layout.addNew);
    Place(editButton_, layout.edit);
    Place(duplicateButton_, layout.duplicate);
    Place(removeButton_, layout.remove);
    Place(tabControl_, layout.tabControl);
    const int tabsHeight = tabBar_->sizeHint().height();
    tabBar_->setGeometry(0, 0, layout.tabControl.width, tabsHeight);
    tabPage_->setGeometry(0, tabsHeight - 1, layout.tabControl.width, layout.tabControl.height - tabsHeight + 1);
    Place(grid_, layout.grid);
    Place(tree_, layout.tree);
    Place(infoPanel_, layout.infoPanel);
    infoPanel_->clear();
}

void MainWindow::UpdateStatusBar()
{
    countsPanel_->setText("Chapters: 0  Characters: 0  Ideas: 0  Locations: 0");
    chapterPanel_->setText("Actual chapter: none selected");
}

void MainWindow::UpdateEditButtons()
{
    for (QToolButton* button : {editButton_, removeButton_, duplicateButton_}) button->setEnabled(false);
}

void MainWindow::UpdateManagementControls()
{
    writeChapterButton_->setEnabled(false);
    manageChaptersButton_->setEnabled(false);
}

void MainWindow::EnableWorkControls()
{
    for (QAction* action : {saveAction_, saveAsAction_, propertiesAction_, closeAction_,
                            graphicsManagerAction_, exportAction_, printLibraryAction_, backupAction_,
                            completizeAction_})
        action->setEnabled(true);
    for (QToolButton* button : {writeChapterButton_, manageChaptersButton_, actionCenterButton_,
                                addNewButton_, editButton_, duplicateButton_, removeButton_})
        button->setEnabled(true);
    noWork_ = false;
}

void MainWindow::DisableWorkControls()
{
    for (QAction* action : {saveAction_, saveAsAction_, propertiesAction_, closeAction_,
                            graphicsManagerAction_, exportAction_, printLibraryAction_, backupAction_,
                            completizeAction_})
        action->setEnabled(false);
    for (QToolButton* button : {writeChapterButton_, manageChaptersButton_, actionCenterButton_,
                                addNewButton_, editButton_, duplicateButton_, removeButton_})
        button->setEnabled(false);
    noWork_ = true;
}

void MainWindow::ShowAbout()
{
    const std::string text = ReadWholeFile(settings_.docsPath + "/readme.txt");
    aboutWindow_->SetReadmeText(QString::fromStdString(text));
    aboutWindow_->show();
    aboutWindow_->raise();
}

}  // namespace qn
