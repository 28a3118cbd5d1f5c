#include "model/work_session.h"
#include "ui/main_window.h"

#include "app/settings.h"
#include "graphics/graphics_manager.h"
#include "model/data_folder.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_view.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/user_dialogs.h"
#include "ui/about_window.h"
#include "ui/bundled_icons.h"
#include "ui/chapter_editor.h"
#include "ui/character_editor.h"
#include "ui/ideas_editor.h"
#include "ui/location_editor.h"
#include "ui/main_window_layout.h"
#include "ui/preferences_window.h"
#include "ui/scene_editor.h"
#include "ui/web_addresses.h"
#include "ui/wizard.h"
#include "ui/work_properties_window.h"
#include "writing/chapter_writer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace qn {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void Place(QWidget* widget, const ControlRect& rect)
{
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

// The position of an item among all items of the tree, top to bottom, expanded or not;
// the first top-level item is 0.
int AbsoluteIndex(QTreeWidget& tree, const QTreeWidgetItem* item)
{
    int index = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it, ++index)
        if (*it == item) return index;
    return -1;
}

void AddTreeItems(QTreeWidgetItem& parent, const TreeNode& node, const std::vector<QIcon>& images)
{
    auto* item = new QTreeWidgetItem(&parent, QStringList(Q(node.text)));
    item->setIcon(0, images[static_cast<std::size_t>(node.imageIndex)]);
    for (const TreeNode& child : node.children) AddTreeItems(*item, child, images);
}

const char* const kInfoPrefixes[] = {"[ chapter ", "[ character ", "[ idea ", "[ location "};

}  // namespace

template <typename Body>
void MainWindow::Guarded(Body body)
{
    RunGuarded(services_.dialogs, body);
}

MainWindow::MainWindow(AppServices& services, AppWindows& windows, QWidget* parent)
    : QMainWindow(parent), services_(services), windows_(windows)
{
    setObjectName("Form1");
    setWindowTitle("Quillnest");
    setMinimumSize(640, 420);
    BuildControls();
    BuildMenus();
    BuildPopupMenus();
    aboutWindow_ = new AboutWindow(this);
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------------------------------
// Building the window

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

    connect(writeChapterButton_, &QToolButton::clicked, this, [this] { Guarded([this] { WriteActualChapter(); }); });
    connect(addNewButton_, &QToolButton::clicked, this, [this] { Guarded([this] { AddItem(); }); });
    connect(editButton_, &QToolButton::clicked, this, [this] { Guarded([this] { EditItem(); }); });
    connect(duplicateButton_, &QToolButton::clicked, this, [this] { Guarded([this] { DuplicateItem(); }); });
    connect(removeButton_, &QToolButton::clicked, this, [this] { Guarded([this] { RemoveItem(); }); });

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
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int tab) { Guarded([&] { TabChanged(tab); }); });

    grid_ = new QTableWidget(tabControl_);
    grid_->setObjectName("StringGrid1");
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->setContextMenuPolicy(Qt::NoContextMenu);
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0) Guarded([this] { GridClicked(); });
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Guarded([this] { EditItem(); }); });

    tree_ = new QTreeWidget(client);
    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setContextMenuPolicy(Qt::NoContextMenu);
    tree_->setIconSize(QSize(20, 20));
    tree_->viewport()->installEventFilter(this);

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

QToolButton* MainWindow::MakeSpeedButton(const char* objectName, const QString& hint, const QIcon& icon, int size)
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
    newAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction_->setMenuRole(QAction::QuitRole);

    connect(newAction_, &QAction::triggered, this, [this] { Guarded([this] { NewWork(); }); });
    connect(newWithWizardAction_, &QAction::triggered, this, [this] { Guarded([this] { NewWorkWithWizard(); }); });
    connect(propertiesAction_, &QAction::triggered, this, [this] { Guarded([this] { OpenWorkProperties(); }); });
    connect(openAction_, &QAction::triggered, this, [this] { Guarded([this] { OpenWork(); }); });
    connect(saveAction_, &QAction::triggered, this, [this] { Guarded([this] { SaveWork(); }); });
    connect(saveAsAction_, &QAction::triggered, this, [this] { Guarded([this] { SaveWorkAs(); }); });
    connect(closeAction_, &QAction::triggered, this, [this] { Guarded([this] { CloseWork(); }); });
    connect(quitAction_, &QAction::triggered, this, &QWidget::close);
    connect(graphicsManagerAction_, &QAction::triggered, this, [this] { Guarded([this] { OpenGraphicsManager(); }); });
    connect(preferencesAction_, &QAction::triggered, this, [this] { Guarded([this] { OpenPreferences(); }); });
    connect(webPageAction_, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(kWebPageAddress)); });
    connect(onlineManualAction_, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(kOnlineManualAddress)); });
    connect(aboutAction_, &QAction::triggered, this, [this] { Guarded([this] { ShowAbout(); }); });
}

void MainWindow::BuildPopupMenus()
{
    gridPopup_ = new QMenu(this);
    gridPopup_->setObjectName("PopupMenu1");
    gridAddAction_ = AddMenuItem(gridPopup_, "MenuItem7", "Add new");
    gridPopup_->addSeparator();
    gridEditAction_ = AddMenuItem(gridPopup_, "MenuItem8", "Edit");
    gridDuplicateAction_ = AddMenuItem(gridPopup_, "MenuItem35", "Duplicate");
    gridRemoveAction_ = AddMenuItem(gridPopup_, "MenuItem11", "Remove");
    gridPopup_->addSeparator();
    gridMoveUpAction_ = AddMenuItem(gridPopup_, "MenuItem36", "Move Up");
    gridMoveDownAction_ = AddMenuItem(gridPopup_, "MenuItem37", "Move Down");
    gridPopup_->addSeparator();
    gridWriteAction_ = AddMenuItem(gridPopup_, "MenuItem12", "Write");
    connect(gridAddAction_, &QAction::triggered, this, [this] { Guarded([this] { AddItem(); }); });
    connect(gridEditAction_, &QAction::triggered, this, [this] { Guarded([this] { EditItem(); }); });
    connect(gridDuplicateAction_, &QAction::triggered, this, [this] { Guarded([this] { DuplicateItem(); }); });
    connect(gridRemoveAction_, &QAction::triggered, this, [this] { Guarded([this] { RemoveItem(); }); });
    connect(gridMoveUpAction_, &QAction::triggered, this, [this] { Guarded([this] { MoveChapterInGrid(true); }); });
    connect(gridMoveDownAction_, &QAction::triggered, this, [this] { Guarded([this] { MoveChapterInGrid(false); }); });
    connect(gridWriteAction_, &QAction::triggered, this, [this] { Guarded([this] { WriteActualChapter(); }); });

    treePopup_ = new QMenu(this);
    treePopup_->setObjectName("PopupMenu2");
    treeWriteAction_ = AddMenuItem(treePopup_, "MenuItem27", "Write");
    treePopup_->addSeparator();
    treeEditAction_ = AddMenuItem(treePopup_, "MenuItem29", "Edit");
    treeCopyAction_ = AddMenuItem(treePopup_, "MenuItem30", "Copy");
    treeDeleteAction_ = AddMenuItem(treePopup_, "MenuItem31", "Delete");
    treePopup_->addSeparator();
    treeMoveUpAction_ = AddMenuItem(treePopup_, "MenuItem33", "Move up");
    treeMoveDownAction_ = AddMenuItem(treePopup_, "MenuItem34", "Move down");
    connect(treeWriteAction_, &QAction::triggered, this, [this] { Guarded([this] { TreeWrite(); }); });
    connect(treeEditAction_, &QAction::triggered, this, [this] { Guarded([this] { TreeEdit(); }); });
    connect(treeCopyAction_, &QAction::triggered, this, [this] { Guarded([this] { TreeCopy(); }); });
    connect(treeDeleteAction_, &QAction::triggered, this, [this] { Guarded([this] { TreeDelete(); }); });
    connect(treeMoveUpAction_, &QAction::triggered, this, [this] { Guarded([this] { TreeMove(true); }); });
    connect(treeMoveDownAction_, &QAction::triggered, this, [this] { Guarded([this] { TreeMove(false); }); });
}

// ---------------------------------------------------------------------------------------
// Creation, closing

bool MainWindow::Initialise()
{
    bool configured = false;
    RunGuarded(services_.dialogs, [&] { configured = services_.settings.ReadConfig(); });
    services_.session.MutableWork().NewWork();
    if (!configured) {
        services_.dialogs.ShowError("Error: unable to load configuration from \"qnest.cfg\" file!");
        return false;
    }
    ArrangeControls();
    UpdateStatusBar();
    DisableWorkControls();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    bool goOn = false;
    Guarded([&] { goOn = OfferToSave(); });
    if (!goOn) {
        event->ignore();
        return;
    }
    closing_ = true;
    QApplication::closeAllWindows();
    event->accept();
}

// Before the open work goes away (quit, close, open, new): offers to save what is not
// saved. False when the person wanted it saved and that did not happen, so the work must
// stay where it is.
bool MainWindow::OfferToSave()
{
    if (!services_.settings.askWhenNotSaved || services_.session.MutableWork().noWork || !HasUnsavedChanges()) return true;
    if (!services_.dialogs.AskYesNo("Work  not saved. Save?")) return true;
    return SaveWorkAs();
}

// Edits after the last open or save are unsaved too: the work counts as saved only while
// it is what its work file holds (other windows write the file as well), or what an older
// version's file held when it was opened.
bool MainWindow::HasUnsavedChanges() const
{
    const _engine& engine = services_.session.MutableWork();
    if (!engine.saved) return true;
    const std::string current = EncodeWorkFile(engine);
    if (!savedImage_.empty() && current == savedImage_) return false;
    if (!engine.hasFileName) return true;
    try {
        return ReadWholeFile(engine.workFilePath) != current;
    } catch (const FileError&) {
        return true;
    }
}

// ---------------------------------------------------------------------------------------
// Refreshing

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
    FillGrid(ShownTab());
}

int MainWindow::ShownTab() const
{
    return tabBar_->currentIndex();
}

void MainWindow::ShowChaptersTab()
{
    if (ShownTab() != kChaptersTab)
        tabBar_->setCurrentIndex(kChaptersTab);  // the change handler fills the grid
    else
        FillGrid(kChaptersTab);
}

void MainWindow::FillGrid(int tab)
{
    const auto content = WorkGridContent(services_.session.MutableWork(), tab, grid_->width());
    if (!content) return;

    const int oldRow = grid_->currentRow();
    const QSignalBlocker blocker(grid_);
    grid_->setUpdatesEnabled(false);
    grid_->clearContents();
    grid_->setColumnCount(static_cast<int>(content->titles.size()));
    QStringList titles;
    for (const auto& title : content->titles) titles << Q(title);
    grid_->setHorizontalHeaderLabels(titles);
    for (int column = 0; column < grid_->columnCount(); ++column)
        grid_->setColumnWidth(column, std::max(0, content->columnWidths[static_cast<std::size_t>(column)]));
    grid_->setRowCount(static_cast<int>(content->rows.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const auto& cells = content->rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            grid_->setItem(row, column, new QTableWidgetItem(Q(cells[static_cast<std::size_t>(column)])));
    }
    // The current row stays where it was, as far as the list still reaches.
    if (grid_->rowCount() > 0) grid_->setCurrentCell(std::clamp(oldRow, 0, grid_->rowCount() - 1), 0);
    grid_->setUpdatesEnabled(true);
}

void MainWindow::FillTree()
{
    const TreeNode work = WorkTreeContent(services_.session.MutableWork(), services_.settings.showLabelsInTreeview);
    if (treeImages_.empty())
        treeImages_ = {ThemedIcon("text-x-generic", "tree-chapter", IconSize::Tree),
                       ThemedIcon("media-playlist-shuffle", "tree-scene", IconSize::Tree),
                       ThemedIcon("accessories-dictionary", "tree-work", IconSize::Tree)};
    // Built apart from the tree and handed over whole: the tree then lays itself out once.
    auto* root = new QTreeWidgetItem(QStringList(Q(work.text)));
    root->setIcon(0, treeImages_[static_cast<std::size_t>(work.imageIndex)]);
    for (const TreeNode& chapter : work.children) AddTreeItems(*root, chapter, treeImages_);
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    tree_->addTopLevelItem(root);
    tree_->expandAll();
    tree_->setUpdatesEnabled(true);
}

void MainWindow::ClearTree()
{
    tree_->clear();
}

std::uint16_t MainWindow::ListCount(int tab) const
{
    const _engine& engine = services_.session.MutableWork();
    switch (tab) {
    case kChaptersTab: return engine.chapters.count();
    case kCharactersTab: return engine.characters.count();
    case kIdeasTab: return engine.ideas.count();
    case kLocationsTab: return engine.locations.count();
    default: return 0;
    }
}

int MainWindow::GridRow() const
{
    if (grid_->rowCount() == 0) return 0;
    return std::max(grid_->currentRow(), 0) + 1;
}

void MainWindow::ShowItemInfo(int tab, std::uint8_t position)
{
    _engine& engine = services_.session.MutableWork();
    infoPanel_->clear();
    if (ListCount(tab) != 0 && tab >= 0 && tab <= 3) {
        const std::string* name = nullptr;
        const Description* description = nullptr;
        std::string nameText;
        auto take = [&](const auto* record) {
            if (!record) return;
            nameText = std::string(record->name.view());
            name = &nameText;
            description = &record->description;
        };
        switch (tab) {
        case kChaptersTab: take(engine.chapters.Item(position)); break;
        case kCharactersTab: take(engine.characters.Item(position)); break;
        case kIdeasTab: take(engine.ideas.Item(position)); break;
        case kLocationsTab: take(engine.locations.Item(position)); break;
        }
        QStringList lines;
        lines << QString("%1%2 : %3 ]").arg(kInfoPrefixes[tab]).arg(position).arg(name ? Q(*name) : QString());
        lines << QString();
        if (description)
            for (const auto& line : *description) lines << Q(line);
        infoPanel_->setPlainText(lines.join('\n'));
    }
    if (tab == kChaptersTab && engine.chapters.count() != 0) {
        engine.actualChapter = position;
        engine.actualChapterId = engine.chapters.IdAt(position);
        UpdateStatusBar();
    }
}

void MainWindow::UpdateStatusBar()
{
    const _engine& engine = services_.session.MutableWork();
    countsPanel_->setText(QString("Chapters: %1  Characters: %2  Ideas: %3  Locations: %4")
                              .arg(engine.chapters.count())
                              .arg(engine.characters.count())
                              .arg(engine.ideas.count())
                              .arg(engine.locations.count()));
    if (engine.actualChapter > 0) {
        const ChapterRecord* chapter = engine.chapters.Item(engine.actualChapter);
        chapterPanel_->setText(QString("Actual chapter:  [%1] %2")
                                   .arg(engine.actualChapter)
                                   .arg(chapter ? Q(chapter->name.view()) : QString()));
    } else {
        chapterPanel_->setText("Actual chapter: none selected");
    }
}

void MainWindow::ShowStatusMessage(const QString& text)
{
    chapterPanel_->setText(text);
}

void MainWindow::UpdateEditButtons()
{
    const bool filled = ListCount(ShownTab()) != 0;
    for (QToolButton* button : {editButton_, removeButton_, duplicateButton_}) button->setEnabled(filled);
}

void MainWindow::UpdateManagementControls()
{
    const _engine& engine = services_.session.MutableWork();
    const bool writable = engine.editingManagement && engine.chapters.count() != 0;
    writeChapterButton_->setEnabled(writable);
    manageChaptersButton_->setEnabled(writable && manageChaptersAvailable_);
    if (windows_.workProperties) windows_.workProperties->ApplyManagementRule();
}

void MainWindow::SetWorkControls(bool enabled)
{
    for (QAction* action : {saveAction_, saveAsAction_, propertiesAction_, closeAction_, graphicsManagerAction_,
                            exportAction_, printLibraryAction_, backupAction_, completizeAction_})
        action->setEnabled(enabled);
    for (QToolButton* button : {writeChapterButton_, manageChaptersButton_, actionCenterButton_, addNewButton_,
                                editButton_, duplicateButton_, removeButton_})
        button->setEnabled(enabled);
    restoreAction_->setEnabled(true);
    services_.session.MutableWork().noWork = !enabled;
    ApplyMissingWindows();
}

void MainWindow::EnableWorkControls()
{
    SetWorkControls(true);
}

void MainWindow::DisableWorkControls()
{
    SetWorkControls(false);
}

// Commands whose windows the program does not have yet stay switched off rather than
// pretend to work.
void MainWindow::ApplyMissingWindows()
{
    const bool workProperties = windows_.workProperties != nullptr;
    newAction_->setEnabled(workProperties);
    if (!workProperties) propertiesAction_->setEnabled(false);
    newWithWizardAction_->setEnabled(windows_.wizard != nullptr);
    preferencesAction_->setEnabled(windows_.preferences != nullptr);
    if (!windows_.graphicsManager) graphicsManagerAction_->setEnabled(false);
    for (QAction* action : {exportAction_, printLibraryAction_, backupAction_, restoreAction_, completizeAction_,
                            printSetupAction_})
        action->setEnabled(false);
    actionCenterButton_->setEnabled(false);
    if (!manageChaptersAvailable_) manageChaptersButton_->setEnabled(false);
}

// ---------------------------------------------------------------------------------------
// Work menu

void MainWindow::NewWork()
{
    WorkPropertiesWindow* properties = windows_.workProperties;
    if (!properties) return;
    if (!services_.dialogs.AskYesNo("Start new work?")) return;
    if (!OfferToSave()) return;
    _engine& engine = services_.session.MutableWork();
    EnableWorkControls();
    engine.editExisting = false;
    engine.ResetWork();
    ShowChaptersTab();
    UpdateEditButtons();
    ClearTree();
    properties->FillNewWorkProperties();
    engine.saved = false;
    properties->show();
    properties->raise();
}

void MainWindow::NewWorkWithWizard()
{
    Wizard* wizard = windows_.wizard;
    if (!wizard) return;
    if (!OfferToSave()) return;
    wizard->InitWizard();
    wizard->exec();
    // A work the wizard wrote is compared with its file from now on.
    savedImage_.clear();
}

void MainWindow::OpenWork()
{
    _engine& engine = services_.session.MutableWork();
    if (!OfferToSave()) return;
    const auto chosen = services_.dialogs.OpenFileName(
        {"Open work from file", services_.settings.worksPath + "/", "", "Quillnest (*.qnd);;All files (*)", "qnd"});
    if (!chosen) return;

    // The file is read into a scratch engine first: a file that is refused leaves the
    // window and the open work as they were.
    auto loaded = std::make_unique<_engine>();
    loaded->NewWork();
    std::uint8_t version = 0;
    try {
        // Another kind of file would open as an empty work bound to its name, and the
        // next Save would overwrite it: it is refused instead.
        version = LoadWork(*loaded, *chosen, services_.settings);
        if (version == 0) {
            services_.dialogs.ShowError("\"" + *chosen + "\" is not a Quillnest work file of a version this program reads.");
            return;
        }
    } catch (const FileError& error) {
        services_.dialogs.ShowError(error.what());
        return;
    }

    EnableWorkControls();
    engine.editExisting = false;
    engine.ResetWork();
    engine.TakeStoredWork(*loaded);
    engine.workFilePath = *chosen;
    engine.workFileName = LastPathComponent(*chosen);
    engine.hasFileName = true;
    engine.saved = true;

    const std::string graph = DataFolderPath(engine, services_.settings) + "/graph";
    engine.pictures.LoadFromFile(graph + "/notes.txt", services_.dialogs);
    engine.importedPicturesCount = CountImportedPictures(graph);

    ShowChaptersTab();
    FillTree();
    if (engine.chapters.count() != 0) {
        engine.actualChapter = engine.chapters.count();
        engine.actualChapterId = engine.chapters.IdAt(engine.actualChapter);
    } else {
        engine.actualChapter = 0;
    }
    UpdateStatusBar();
    UpdateEditButtons();
    UpdateManagementControls();
    // A file of an older version differs from what Save would write; that alone is no
    // unsaved change.
    savedImage_ = version < kWorkFileVersion ? EncodeWorkFile(engine) : std::string();
}

std::uint16_t MainWindow::CountImportedPictures(const std::string& graphFolder)
{
    std::error_code error;
    std::uint16_t count = 0;
    for (std::filesystem::directory_iterator it(graphFolder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename() != "notes.txt" && count < 65535) ++count;
    return count;
}

bool MainWindow::SaveWorkTo(const std::string& fileName)
{
    try {
        qn::SaveWork(services_.session.MutableWork(), fileName);
    } catch (const FileError& error) {
        services_.dialogs.ShowError(std::string("The work was not saved. ") + error.what());
        return false;
    }
    return true;
}

void MainWindow::SaveWork()
{
    _engine& engine = services_.session.MutableWork();
    if (!engine.hasFileName) {
        SaveWorkAs();
        return;
    }
    if (!SaveWorkTo(engine.workFilePath)) return;
    engine.saved = true;
    savedImage_.clear();
    ShowStatusMessage("Work successfully saved.");
}

bool MainWindow::SaveWorkAs()
{
    _engine& engine = services_.session.MutableWork();
    const auto chosen = services_.dialogs.SaveFileName({"Save work to file", services_.settings.worksPath + "/",
                                                        engine.workFilePath, "Quillnest (*.qnd);;All files (*)",
                                                        "qnd"});
    if (!chosen) return false;
    const bool differs = *chosen != engine.workFilePath;
    if (!SaveWorkTo(*chosen)) return false;
    engine.workFilePath = *chosen;
    engine.workFileName = LastPathComponent(*chosen);
    engine.hasFileName = true;
    engine.saved = true;
    savedImage_.clear();
    ShowStatusMessage("Work successfully saved.");
    if (differs)
        services_.dialogs.ShowMessage("Work was saved with new name, but data folder remains \"" +
                                      std::string(engine.dataFolder.view()) + "\" !");
    return true;
}

void MainWindow::CloseWork()
{
    _engine& engine = services_.session.MutableWork();
    if (!OfferToSave()) return;
    DisableWorkControls();
    engine.editExisting = false;
    engine.ResetWork();
    ShowChaptersTab();
    FillGrid(kChaptersTab);
    FillTree();
    UpdateEditButtons();
    savedImage_.clear();
}

// ---------------------------------------------------------------------------------------
// Editor and Help menus

void MainWindow::OpenGraphicsManager()
{
    GraphicsManager* manager = windows_.graphicsManager;
    if (!manager) return;
    // From here it only manages pictures; choosing one is for the editors.
    manager->PrepareGraphicsManager();
    manager->SetUseEnabled(false);
    manager->exec();
    manager->SetUseEnabled(true);
}

void MainWindow::OpenPreferences()
{
    PreferencesWindow* preferences = windows_.preferences;
    if (!preferences) return;
    preferences->FillPreferences();
    preferences->exec();
    FillTree();
}

void MainWindow::ShowAbout()
{
    const std::string text = ReadWholeFile(services_.settings.docsPath + "/readme.txt");
    aboutWindow_->SetReadmeText(Q(text));
    aboutWindow_->show();
    aboutWindow_->raise();
}

// ---------------------------------------------------------------------------------------
// Grid and tree

void MainWindow::TabChanged(int tab)
{
    FillGrid(tab);
    ShowItemInfo(tab, static_cast<std::uint8_t>(GridRow()));
    UpdateEditButtons();
}

void MainWindow::GridClicked()
{
    ShowItemInfo(ShownTab(), static_cast<std::uint8_t>(GridRow()));
}

void MainWindow::GridRightClicked(const QPoint& position)
{
    const _engine& engine = services_.session.MutableWork();
    const int tab = ShownTab();
    const bool filled = ListCount(tab) != 0;
    gridAddAction_->setEnabled(true);
    gridWriteAction_->setEnabled(tab == kChaptersTab && filled && engine.editingManagement);
    for (QAction* action : {gridEditAction_, gridDuplicateAction_, gridRemoveAction_, gridMoveUpAction_,
                            gridMoveDownAction_})
        action->setEnabled(filled);
    if (tab != kChaptersTab) {
        gridMoveUpAction_->setEnabled(false);
        gridMoveDownAction_->setEnabled(false);
    }
    if (!engine.noWork) gridPopup_->popup(position);
}

void MainWindow::MoveChapterInGrid(bool up)
{
    if (ShownTab() != kChaptersTab) return;
    _engine& engine = services_.session.MutableWork();
    if (up)
        engine.chapters.MoveUp(GridRow());
    else
        engine.chapters.MoveDown(GridRow());
    FillTree();
    FillGrid(kChaptersTab);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool onTree = watched == tree_->viewport();
    const bool onGrid = watched == grid_->viewport();
    if ((onTree || onGrid) && (event->type() == QEvent::MouseButtonPress ||
                               event->type() == QEvent::MouseButtonDblClick)) {
        // The right button opens a popup for the chosen entry; it never chooses one.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
    }
    if ((onTree || onGrid) && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        if (onTree) {
            Guarded([&] { TreeReleased(mouse->button(), global); });
        } else if (mouse->button() == Qt::RightButton) {
            Guarded([&] { GridRightClicked(global); });
            return true;
        }
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete && removeButton_->isEnabled()) {
            Guarded([this] { RemoveItem(); });
            return true;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editButton_->isEnabled()) {
            Guarded([this] { EditItem(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::BuildNodeMap()
{
    const _engine& engine = services_.session.MutableWork();
    nodeMap_.assign(static_cast<std::size_t>(engine.chapters.count()) + engine.scenes.count() + 1, TNodeInfo {});
    std::size_t next = 1;
    int position = 1;
    for (const ChapterRecord* chapter = engine.chapters.first(); chapter; chapter = chapter->next.get(), ++position) {
        nodeMap_[next++] = {1, static_cast<std::uint16_t>(position), 0, 0};
        for (std::uint16_t order = 1; order <= chapter->sceneCount; ++order) {
            const int scene = engine.scenes.PositionOf(chapter->id, order);
            if (scene != 0 && next < nodeMap_.size())
                nodeMap_[next++] = {2, static_cast<std::uint16_t>(scene), chapter->id, order};
        }
    }
}

void MainWindow::TreeReleased(Qt::MouseButton button, const QPoint& position)
{
    _engine& engine = services_.session.MutableWork();
    QTreeWidgetItem* selected = tree_->currentItem();
    if (engine.noWork || !selected) return;
    const int index = AbsoluteIndex(*tree_, selected);
    if (index < 0) return;
    nodeIndex_ = static_cast<std::uint16_t>(index);
    BuildNodeMap();
    if (nodeIndex_ >= nodeMap_.size()) return;
    const TNodeInfo node = nodeMap_[nodeIndex_];

    if (node.kind == 1 && engine.chapters.count() != 0) {
        engine.actualChapter = node.pos;
        engine.actualChapterId = engine.chapters.IdAt(node.pos);
        UpdateStatusBar();
        ShowItemInfo(kChaptersTab, static_cast<std::uint8_t>(node.pos));
    } else if (node.kind == 2) {
        ShowItemInfo(kChaptersTab, static_cast<std::uint8_t>(engine.chapters.PositionOfId(node.chapterId)));
    }

    if (button != Qt::RightButton) return;
    BuildNodeMap();
    const bool entry = node.kind != 0;
    treeEditAction_->setEnabled(true);
    for (QAction* action : {treeCopyAction_, treeDeleteAction_, treeMoveUpAction_, treeMoveDownAction_})
        action->setEnabled(entry);
    treeWriteAction_->setEnabled(node.kind == 1 && engine.editingManagement);
    treePopup_->popup(position);
}

MainWindow::TNodeInfo MainWindow::SelectedNode() const
{
    return nodeIndex_ < nodeMap_.size() ? nodeMap_[nodeIndex_] : TNodeInfo {};
}

void MainWindow::TreeWrite()
{
    _engine& engine = services_.session.MutableWork();
    engine.actualChapter = SelectedNode().pos;
    engine.actualChapterId = engine.chapters.IdAt(engine.actualChapter);
    if (ShownTab() == kChaptersTab) FillGrid(kChaptersTab);
    WriteActualChapter();
}

void MainWindow::TreeEdit()
{
    _engine& engine = services_.session.MutableWork();
    const TNodeInfo node = SelectedNode();
    engine.editExisting = true;
    engine.editIndex = node.pos;
    switch (node.kind) {
    case 0: OpenWorkProperties(); break;
    case 1:
        engine.actualChapter = node.pos;
        engine.actualChapterId = engine.chapters.IdAt(node.pos);
        OpenChapterEditor(true, node.pos);
        break;
    case 2:
        engine.actualChapterId = node.chapterId;
        engine.actualChapter = static_cast<std::uint16_t>(engine.chapters.PositionOfId(node.chapterId));
        OpenSceneEditor(node.pos);
        break;
    }
    UpdateStatusBar();
    FillTree();
}

void MainWindow::TreeCopy()
{
    _engine& engine = services_.session.MutableWork();
    const TNodeInfo node = SelectedNode();
    if (node.kind == 1) {
        if (!RefuseWhenNotAdded(engine.chapters.Duplicate(node.pos), cChapter::RefusalText)) {
            if (engine.editingManagement)
                PrepareChapterFolder(engine, services_.settings, services_.clock, engine.chapters.LastId());
        }
    } else if (node.kind == 2) {
        if (!RefuseWhenNotAdded(engine.scenes.Duplicate(node.pos), cScene::RefusalText)) {
            const int chapter = engine.chapters.PositionOfId(node.chapterId);
            if (ChapterRecord* record = engine.chapters.Item(chapter)) ++record->sceneCount;
        }
    }
    UpdateStatusBar();
    FillTree();
    FillGrid(ShownTab());
}

void MainWindow::TreeDelete()
{
    _engine& engine = services_.session.MutableWork();
    const TNodeInfo node = SelectedNode();
    if (node.kind == 1) {
        RemoveChapter(node.pos);
        SaveAfterChapterRemoval();
        UpdateManagementControls();
    } else if (node.kind == 2) {
        ChapterRecord* chapter = engine.chapters.Item(engine.chapters.PositionOfId(node.chapterId));
        const std::uint16_t count = chapter ? chapter->sceneCount : 0;
        engine.scenes.CloseGap(node.chapterId, count, node.order);
        engine.scenes.Delete(node.pos);
        if (chapter && chapter->sceneCount > 0) --chapter->sceneCount;
    }
    UpdateStatusBar();
    FillTree();
    FillGrid(ShownTab());
}

void MainWindow::TreeMove(bool up)
{
    _engine& engine = services_.session.MutableWork();
    const TNodeInfo node = SelectedNode();
    if (node.kind == 1) {
        if (up)
            engine.chapters.MoveUp(node.pos);
        else
            engine.chapters.MoveDown(node.pos);
        FillTree();
        if (ShownTab() == kChaptersTab) FillGrid(kChaptersTab);
    } else if (node.kind == 2) {
        if (up)
            engine.scenes.OrderUp(node.chapterId, node.order);
        else
            engine.scenes.OrderDown(node.chapterId, node.order);
        FillTree();
    }
}

// ---------------------------------------------------------------------------------------
// List operations on the shown tab

bool MainWindow::RefuseWhenNotAdded(AddResult result, std::string_view (*refusalText)(AddResult))
{
    if (result == AddResult::kAdded) return false;
    if (result != AddResult::kNoRecord) services_.dialogs.ShowMessage(std::string(refusalText(result)));
    return true;
}

bool MainWindow::RefuseWhenFull(int tab)
{
    const _engine& engine = services_.session.MutableWork();
    switch (tab) {
    case kChaptersTab:
        return engine.chapters.IsFull() && RefuseWhenNotAdded(AddResult::kListFull, cChapter::RefusalText);
    case kCharactersTab:
        return engine.characters.IsFull() && RefuseWhenNotAdded(AddResult::kListFull, cCharacter::RefusalText);
    case kIdeasTab: return engine.ideas.IsFull() && RefuseWhenNotAdded(AddResult::kListFull, cIdea::RefusalText);
    case kLocationsTab:
        return engine.locations.IsFull() && RefuseWhenNotAdded(AddResult::kListFull, cLocation::RefusalText);
    default: return false;
    }
}

void MainWindow::AddItem()
{
    _engine& engine = services_.session.MutableWork();
    const int tab = ShownTab();
    // A full list is refused before an editor opens, so nothing typed is lost.
    if (RefuseWhenFull(tab)) return;
    engine.editExisting = false;
    switch (tab) {
    case kChaptersTab:
        engine.actualChapter = static_cast<std::uint16_t>(engine.chapters.count() + 1);
        engine.actualChapterId = static_cast<std::uint16_t>(engine.chapters.LastId() + 1);
        OpenChapterEditor(false, 0);
        engine.actualChapter = engine.chapters.count();
        UpdateManagementControls();
        break;
    case kCharactersTab: OpenCharacterEditor(false, 0); break;
    case kIdeasTab: OpenIdeasEditor(false, 0); break;
    case kLocationsTab: OpenLocationEditor(false, 0); break;
    }
    UpdateStatusBar();
    ShowItemInfo(tab, static_cast<std::uint8_t>(GridRow()));
    UpdateEditButtons();
}

void MainWindow::EditItem()
{
    _engine& engine = services_.session.MutableWork();
    const int tab = ShownTab();
    const int row = GridRow();
    engine.editExisting = true;
    engine.editIndex = row;
    if (ListCount(tab) != 0) {
        switch (tab) {
        case kChaptersTab:
            engine.actualChapter = static_cast<std::uint16_t>(row);
            engine.actualChapterId = engine.chapters.IdAt(row);
            OpenChapterEditor(true, row);
            break;
        case kCharactersTab: OpenCharacterEditor(true, row); break;
        case kIdeasTab: OpenIdeasEditor(true, row); break;
        case kLocationsTab: OpenLocationEditor(true, row); break;
        }
    }
    UpdateStatusBar();
}

void MainWindow::DuplicateItem()
{
    _engine& engine = services_.session.MutableWork();
    const int tab = ShownTab();
    const int row = GridRow();
    switch (tab) {
    case kChaptersTab:
        if (!RefuseWhenNotAdded(engine.chapters.Duplicate(row), cChapter::RefusalText) && engine.editingManagement)
            PrepareChapterFolder(engine, services_.settings, services_.clock, engine.chapters.LastId());
        break;
    case kCharactersTab: RefuseWhenNotAdded(engine.characters.Duplicate(row), cCharacter::RefusalText); break;
    case kIdeasTab: RefuseWhenNotAdded(engine.ideas.Duplicate(row), cIdea::RefusalText); break;
    case kLocationsTab: RefuseWhenNotAdded(engine.locations.Duplicate(row), cLocation::RefusalText); break;
    }
    FillGrid(tab);
    FillTree();
    ShowItemInfo(tab, static_cast<std::uint8_t>(row));
}

void MainWindow::RemoveItem()
{
    _engine& engine = services_.session.MutableWork();
    const int tab = ShownTab();
    const auto row = static_cast<std::uint16_t>(GridRow());
    // Scenes point at characters and locations by position: the ones after the removed
    // entry move up by one, and a scene that pointed at it points at none.
    auto renumber = [&](std::uint16_t SceneRecord::*field) {
        for (SceneRecord* scene = engine.scenes.first(); scene; scene = scene->next.get()) {
            if (scene->*field == row)
                scene->*field = 0;
            else if (scene->*field > row)
                --(scene->*field);
        }
    };
    switch (tab) {
    case kChaptersTab:
        RemoveChapter(row);
        SaveAfterChapterRemoval();
        UpdateManagementControls();
        break;
    case kCharactersTab:
        if (engine.characters.count() != 0) {
            engine.characters.Delete(row);
            renumber(&SceneRecord::povCharacter);
        }
        break;
    case kIdeasTab:
        if (engine.ideas.count() != 0) engine.ideas.Delete(row);
        break;
    case kLocationsTab:
        if (engine.locations.count() != 0) {
            engine.locations.Delete(row);
            renumber(&SceneRecord::location);
        }
        break;
    }
    FillGrid(tab);
    FillTree();
    ShowItemInfo(tab, static_cast<std::uint8_t>(row));
    UpdateEditButtons();
}

// With chapter management the work file follows the chapter folders at once, asked or
// not. A work without a file name yet is left for Save: its default name is relative and
// would land in whatever folder the program runs in.
void MainWindow::SaveAfterChapterRemoval()
{
    const _engine& engine = services_.session.MutableWork();
    if (engine.editingManagement && engine.hasFileName) SaveWorkTo(engine.workFilePath);
}

void MainWindow::RemoveChapter(std::uint16_t position)
{
    _engine& engine = services_.session.MutableWork();
    if (engine.chapters.count() == 0) return;
    if (!services_.dialogs.AskYesNo("Really remove chapter?")) return;

    const std::uint16_t id = engine.chapters.IdAt(position);
    // Worked out first: a data folder name that cannot be used stops the removal before
    // anything is gone.
    const std::string folder = engine.editingManagement && id != 0
                                   ? ChapterFolderPath(engine, services_.settings, id)
                                   : std::string();
    for (int scene = engine.scenes.count(); scene >= 1; --scene)
        if (engine.scenes.ChapterOf(scene) == id) engine.scenes.Delete(scene);
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    engine.chapters.Delete(position);
    engine.actualChapter = engine.chapters.count();
    if (engine.chapters.count() != 0) engine.actualChapterId = engine.chapters.IdAt(engine.chapters.count());
}

// ---------------------------------------------------------------------------------------
// The windows this one opens

void MainWindow::OpenWorkProperties()
{
    WorkPropertiesWindow* properties = windows_.workProperties;
    if (!properties) return;
    services_.session.MutableWork().editExisting = true;
    properties->FillNewWorkProperties();
    properties->FillWorkProperties();
    UpdateManagementControls();
    properties->show();
    properties->raise();
}

void MainWindow::OpenChapterEditor(bool existing, int position)
{
    ChapterEditor* editor = windows_.chapterEditor;
    if (!editor) return;
    editor->PrepareChapterEditor();
    if (existing) editor->LoadChapter(position);
    editor->exec();
}

void MainWindow::OpenSceneEditor(int scenePosition)
{
    SceneEditor* editor = windows_.sceneEditor;
    if (!editor) return;
    editor->editMode = true;
    editor->scenePos = static_cast<std::uint16_t>(scenePosition);
    editor->PrepareSceneEditor();
    editor->LoadScene(scenePosition);
    editor->exec();
}

void MainWindow::OpenCharacterEditor(bool existing, int position)
{
    CharacterEditor* editor = windows_.characterEditor;
    if (!editor) return;
    if (existing)
        editor->LoadCharacter(position);
    else
        editor->PrepareCharacterEditor();
    editor->exec();
}

void MainWindow::OpenIdeasEditor(bool existing, int position)
{
    IdeasEditor* editor = windows_.ideasEditor;
    if (!editor) return;
    editor->ClearIdeaEditor();
    if (existing) editor->LoadIdea(position);
    editor->exec();
}

void MainWindow::OpenLocationEditor(bool existing, int position)
{
    LocationEditor* editor = windows_.locationEditor;
    if (!editor) return;
    editor->ClearLocationEditor();
    if (existing) editor->LoadLocation(position);
    editor->exec();
}

void MainWindow::WriteActualChapter()
{
    const _engine& engine = services_.session.MutableWork();
    const ChapterRecord* chapter = engine.chapters.Item(engine.actualChapter);
    if (!chapter) return;
    const std::string editor = EditorCommand(engine, services_.settings);
    if (!editor.empty()) {
        ShowStatusMessage(QString("Writing chapter %1 \u201c%2\u201d in %3; Quillnest waits until it is closed.")
                              .arg(engine.actualChapter)
                              .arg(Q(chapter->name.view()))
                              .arg(Q(editor)));
        chapterPanel_->repaint();
    }
    // The panel shows the actual chapter again however the editor ends.
    struct RestoreStatus {
        MainWindow* window;
        ~RestoreStatus() { window->UpdateStatusBar(); }
    } restore {this};
    WriteChapter(engine, services_.settings, services_.clock, services_.dialogs, services_.processes);
}

}  // namespace qn
