/*
 * Runs the main window. It builds the command buttons, a tab bar over one shared list grid, the
 * work tree, a read-only information panel and a three-part status bar, and it wires every menu
 * action and key through guarded slots. Changes to the work go through the session; other windows
 * are asked for by emitting signals. Refresh rebuilds the grid, tree, information panel, status
 * bar, title and command states from the session's work, and reads noWork first. Word counts come
 * from a WordCounts object set from outside, and each reader of it treats null as "no counts".
 * Initialise must run after construction, because it reads the configuration before the first
 * layout and fill.
 */
#include "ui/main_window.h"

#include "model/recent_works.h"
#include "model/settings.h"
#include "model/chapter_changes.h"
#include "model/data_folder.h"
#include "model/work_lock.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "ui/output/action_center_window.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/about_window.h"
#include "ui/bundled_icons.h"
#include "ui/guarded_slot.h"
#include "ui/list_grid.h"
#include "ui/main_window_layout.h"
#include "ui/web_addresses.h"
#include "ui/word_counts.h"
#include "writing/chapter_writer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QFrame>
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
#include <type_traits>

namespace qn {

namespace {

// Room for "Words" and every count in `cells` whole, and at least for a six-digit count.
int WordsColumnWidth(const QTableWidget& grid, const QStringList& cells)
{
    // Example: if the six-digit sample measures 48 px, "Words" 40 px and the widest cell 62 px,
    // the result is 62 plus the advance of two spaces plus 16.
    const QFontMetrics metrics = grid.fontMetrics();
    int widest = std::max(metrics.horizontalAdvance(WordsNumber(999999)),
                          metrics.horizontalAdvance(QStringLiteral("Words")));
    for (const QString& cell : cells) widest = std::max(widest, metrics.horizontalAdvance(cell));
    // The two spaces and the 16 pixels leave room for the cell's margins and the grid lines around
    // the text.
    return widest + metrics.horizontalAdvance(QStringLiteral("  ")) + 16;
}

void Place(QWidget* widget, const ControlRect& rect)
{
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

// The position of an item among all items of the tree, top to bottom, expanded or not;
// the first top-level item is 0.
int AbsoluteIndex(QTreeWidget& tree, const QTreeWidgetItem* item)
{
    // The iterator walks parents before children whatever is expanded, and TreeNodeChosen uses
    // this position as the index into nodeMap_. An item not in the tree gives -1.
    int index = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it, ++index)
        if (*it == item) return index;
    return -1;
}

QTreeWidgetItem* ItemAtIndex(QTreeWidget& tree, int index)
{
    // Takes the same walk `index` steps; past the last item the iterator yields null, so a
    // position beyond the tree returns nullptr.
    QTreeWidgetItemIterator it(&tree);
    for (int i = 0; *it && i < index; ++i) ++it;
    return *it;
}

void AddTreeItems(QTreeWidgetItem& parent, const TreeNode& node, const std::vector<QIcon>& images)
{
    // node.imageIndex must be a valid index into `images`; children are added depth-first in the
    // order of node.children.
    auto* item = new QTreeWidgetItem(&parent, QStringList(Q(node.text)));
    item->setIcon(0, images[static_cast<std::size_t>(node.imageIndex)]);
    for (const TreeNode& child : node.children) AddTreeItems(*item, child, images);
}

// Indexed by tab number, in the tab bar's order: Chapters, Characters, Ideas, Locations.
const char* const kInfoPrefixes[] = {"[ chapter ", "[ character ", "[ idea ", "[ location "};
const char* const kEntryKinds[] = {"chapter", "character", "idea", "location"};
constexpr const char* kChapterFullText = "A chapter can hold at most 255 scenes.";

// The name of the entry at `position` of a tab's list; empty when there is none.
std::string EntryName(const _engine& work, int tab, int position)
{
    // `position` is 1-based, as GridRow gives it; a position with no record gives an empty name
    // instead of failing.
    auto name = [](const auto* record) { return record != nullptr ? record->name.str() : std::string(); };
    switch (tab) {
    case MainWindow::kChaptersTab: return name(work.chapters.Item(position));
    case MainWindow::kCharactersTab: return name(work.characters.Item(position));
    case MainWindow::kIdeasTab: return name(work.ideas.Item(position));
    case MainWindow::kLocationsTab: return name(work.locations.Item(position));
    default: return {};
    }
}

const Description* EntryDescription(const _engine& work, int tab, int position)
{
    // The returned pointer refers into the record itself, so it is only usable until the work
    // changes.
    auto description = [](const auto* record) { return record != nullptr ? &record->description : nullptr; };
    switch (tab) {
    case MainWindow::kChaptersTab: return description(work.chapters.Item(position));
    case MainWindow::kCharactersTab: return description(work.characters.Item(position));
    case MainWindow::kIdeasTab: return description(work.ideas.Item(position));
    case MainWindow::kLocationsTab: return description(work.locations.Item(position));
    default: return nullptr;
    }
}

}  // namespace

MainWindow::MainWindow(AppServices& services, QWidget* parent) : QMainWindow(parent), services_(services)
{
    setObjectName("Form1");
    setWindowTitle("Quillnest");
    // Below this the tree, the lists and the information panel would overlap.
    setMinimumSize(640, 420);
    // BuildControls comes first because the buttons are parented to the central widget.
    // BuildShortcuts comes after BuildMenus because Action() looks the menu entries up in
    // actions_.
    BuildControls();
    BuildMenus();
    BuildShortcuts();
    // Made once and reused by ShowAbout, which only refills and raises it.
    aboutWindow_ = new AboutWindow(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::Run(void (MainWindow::*handler)())
{
    // Calls the member handler through RunGuarded, so that whatever the handler raises is dealt
    // with through the dialogs and does not reach the signal that called it.
    RunGuarded(services_.dialogs, [this, handler] { (this->*handler)(); });
}

// ---------------------------------------------------------------------------------------
// Building the window

void MainWindow::BuildControls()
{
    // The speed buttons use centralWidget() as their parent, so this widget must be set before
    // MakeSpeedButton runs.
    auto* client = new QWidget(this);
    setCentralWidget(client);

    const int big = kBigButtonSize;
    const int small = kSmallButtonSize;
    writeChapterButton_ =
        MakeSpeedButton("SpeedButton1", "Write chapter", ThemedIcon("accessories-text-editor", "write-chapter", IconSize::Big),
                        big, &MainWindow::WriteActualChapter);
    manageChaptersButton_ = MakeSpeedButton("SpeedButton2", "Manage chapters",
                                            ThemedIcon("document-multiple", "manage-chapters", IconSize::Big), big,
                                            &MainWindow::ManageChapters);
    actionCenterButton_ = MakeSpeedButton("SpeedButton6", "Action center",
                                          ThemedIcon("system-run", "action-center", IconSize::Big), big,
                                          &MainWindow::OpenActionCenter);
    addNewButton_ = MakeSpeedButton("SpeedButton3", "Add new", ThemedIcon("list-add", "add-new", IconSize::Small), small,
                                    &MainWindow::AddItem);
    editButton_ = MakeSpeedButton("SpeedButton4", "Edit", ThemedIcon("document-edit", "edit", IconSize::Small), small,
                                  &MainWindow::EditItem);
    duplicateButton_ = MakeSpeedButton("SpeedButton7", "Duplicate", ThemedIcon("edit-copy", "duplicate", IconSize::Small),
                                       small, &MainWindow::DuplicateItem);
    removeButton_ = MakeSpeedButton("SpeedButton5", "Remove", ThemedIcon("list-remove", "remove", IconSize::Small), small,
                                    &MainWindow::RemoveItem);

    // The tab control is a plain widget holding a tab bar and a framed page. ArrangeControls
    // places them by hand, and the grid lies over the page.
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
    // A tab switch moves the information panel to that tab and refreshes everything.
    connect(tabBar_, &QTabBar::currentChanged, this,
            [this](int tab) { RunGuarded(services_.dialogs, [&] { TabChanged(tab); }); });

    grid_ = new QTableWidget(tabControl_);
    grid_->setObjectName("StringGrid1");
    SetUpListGrid(*grid_);
    // With Qt's context menu off, a right click reaches MouseOnList, which opens this window's own
    // popups.
    grid_->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events arrive at the viewport and key events at the widget itself, so both are
    // filtered; eventFilter tells them apart.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    // A row chosen by mouse or keyboard, and a click on the row that is current already.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0) Run(&MainWindow::GridRowChosen);
    });
    // A click that also changes the row reaches GridRowChosen twice, once from each signal.
    connect(grid_, &QTableWidget::cellClicked, this, GuardedSlot(services_.dialogs, this, &MainWindow::GridRowChosen));
    connect(grid_, &QTableWidget::cellDoubleClicked, this, GuardedSlot(services_.dialogs, this, &MainWindow::EditItem));

    tree_ = new QTreeWidget(client);
    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setContextMenuPolicy(Qt::NoContextMenu);
    tree_->setIconSize(QSize(20, 20));
    tree_->viewport()->installEventFilter(this);
    tree_->installEventFilter(this);
    // Arrow keys move the selection as a click does.
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current != nullptr) Run(&MainWindow::TreeNodeChosen);
    });

    infoPanel_ = new QPlainTextEdit(client);
    infoPanel_->setObjectName("Memo1");
    infoPanel_->setReadOnly(true);
    infoPanel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    countsPanel_ = new QLabel(this);
    countsPanel_->setObjectName("StatusBar1Panel0");
    // At least the classic 280 pixels, wider when the font needs it to show the largest counts whole.
    const int countsWidth =
        countsPanel_->fontMetrics().horizontalAdvance("Chapters: 255  Characters: 255  Ideas: 255  Locations: 255") + 16;
    // The fixed width takes the larger of 280 px and the measured sample text plus 16 px of
    // padding.
    countsPanel_->setFixedWidth(std::max(280, countsWidth));
    chapterPanel_ = new QLabel(this);
    chapterPanel_->setObjectName("StatusBar1Panel1");
    chapterPanel_->setMinimumWidth(50);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->addWidget(countsPanel_);
    // A stretch of 1 gives the chapter panel all the width the counts panel and the words panel
    // leave.
    statusBar()->addWidget(chapterPanel_, 1);
    wordsPanel_ = new QLabel(this);
    wordsPanel_->setObjectName("WordsPanel");
    // A long goal text never widens the window: it is cut, and its tool tip has it whole.
    // The count before it always shows whole (see UpdateWordsPanel).
    wordsPanel_->setMinimumWidth(50);
    // A permanent widget sits at the right end and is not covered by temporary status messages.
    statusBar()->addPermanentWidget(wordsPanel_);
}

QToolButton* MainWindow::MakeSpeedButton(const char* objectName, const QString& hint, const QIcon& icon, int size,
                                         void (MainWindow::*handler)())
{
    auto* button = new QToolButton(centralWidget());
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    button->setIcon(icon);
    // Any size other than the big one gets the small 20-pixel icon.
    button->setIconSize(size == kBigButtonSize ? QSize(40, 40) : QSize(20, 20));
    button->resize(size, size);
    // A null handler makes a button that does nothing when clicked.
    if (handler != nullptr) connect(button, &QToolButton::clicked, this, GuardedSlot(services_.dialogs, this, handler));
    return button;
}

QMenu* MainWindow::BuildMenu(QMenu* menu, std::initializer_list<MenuEntry> entries)
{
    for (const MenuEntry& entry : entries) {
        // An entry with no object name stands for a separator and is not recorded.
        if (entry.objectName == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.caption);
        action->setObjectName(entry.objectName);
        // Each named action is kept by its object name for Action(); a second entry with the same
        // name would replace the first in the map.
        actions_[entry.objectName] = action;
        if (entry.handler != nullptr)
            connect(action, &QAction::triggered, this, GuardedSlot(services_.dialogs, this, entry.handler));
    }
    // The menu is returned so the callers can name it or keep it in one expression.
    return menu;
}

QAction* MainWindow::Action(const char* objectName) const
{
    // at() throws std::out_of_range for a name BuildMenu never recorded.
    return actions_.at(objectName);
}

void MainWindow::BuildMenus()
{
    constexpr MenuEntry separator {nullptr, nullptr, nullptr};
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    workMenu_ = BuildMenu(bar->addMenu("&Work"), {
                                                     {"MenuItem10", "New", &MainWindow::NewWork},
                                                     {"MenuItem42", "New with Wizard", &MainWindow::NewWorkWithWizard},
                                                     {"MenuItem3", "Open", &MainWindow::OpenWork},
                                                     {"MenuItem4", "Save", &MainWindow::SaveCommand},
                                                     {"MenuItem5", "Save as", &MainWindow::SaveAsCommand},
                                                     {"MenuItem40", "Close", &MainWindow::CloseWork},
                                                     separator,
                                                     {"MenuItem17", "Print setup", &MainWindow::PrintSetup},
                                                     {"MenuItem9", "Properties", &MainWindow::OpenWorkProperties},
                                                     {"AutomaticBackupsItem", "Automatic backups\u2026",
                                                      &MainWindow::OpenAutomaticBackups},
                                                     {"GoalsItem", "Goals\u2026", &MainWindow::OpenGoals},
                                                     separator,
                                                     {"MenuItem6", "Quit", &MainWindow::Quit},
                                                 });
    workMenu_->setObjectName("MenuItem1");
    // Open recent follows Open; it is filled each time the Work menu opens, so that
    // works another run opened meanwhile show too.
    recentMenu_ = new QMenu("Open &recent", workMenu_);
    recentMenu_->setObjectName("openRecentMenu");
    recentMenu_->setToolTipsVisible(true);
    // Inserted before Save, which places it right after Open.
    workMenu_->insertMenu(Action("MenuItem4"), recentMenu_);
    // Entries are made once and refilled, never deleted: the one chosen may still be
    // delivering its signal when the list changes.
    for (std::size_t i = 0; i < RecentWorks::kMaxCount; ++i) {
        QAction* entry = recentMenu_->addAction(QString());
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, [this, entry] {
            // The path is copied out of the entry first, because OpenRecentWork may call
            // FillRecentMenu and change the entry's data while the call is still running.
            const std::string work = S(entry->data().toString());
            RunGuarded(services_.dialogs, [this, &work] { OpenRecentWork(work); });
        });
    }
    connect(workMenu_, &QMenu::aboutToShow, this, [this] { RunGuarded(services_.dialogs, [this] { FillRecentMenu(); }); });
    BuildMenu(bar->addMenu("&Editor"), {
                                           {"MenuItem39", "Graphics manager", &MainWindow::OpenGraphicsManager},
                                           {"MenuItem14", "Properties", &MainWindow::OpenPreferences},
                                       })
        ->setObjectName("MenuItem2");
    BuildMenu(bar->addMenu("&Actions"), {
                                            {"MenuItem19", "Export to TXT", &MainWindow::OpenActionCenter},
                                            {"MenuItem20", "Print library", &MainWindow::OpenPrintLibrary},
                                            {"MenuItem21", "BackUp work", &MainWindow::OpenBackupWork},
                                            {"MenuItem22", "Restore work", &MainWindow::OpenRestoreWork},
                                            {"MenuItem23", "Completize work", &MainWindow::OpenCompletizeWork},
                                        })
        ->setObjectName("MenuItem18");
    BuildMenu(bar->addMenu("&Help"), {
                                         {"MenuItem16", "Web page", &MainWindow::OpenWebPage},
                                         {"MenuItem43", "Online manual", &MainWindow::OpenOnlineManual},
                                         {"MenuItem15", "About QN", &MainWindow::ShowAbout},
                                     })
        ->setObjectName("MenuItem13");

    // ShowGridPopup sets which of these entries are on each time, just before it shows the menu.
    gridPopup_ = BuildMenu(new QMenu(this), {
                                                {"MenuItem7", "Add new", &MainWindow::AddItem},
                                                separator,
                                                {"MenuItem8", "Edit", &MainWindow::EditItem},
                                                {"MenuItem35", "Duplicate", &MainWindow::DuplicateItem},
                                                {"MenuItem11", "Remove", &MainWindow::RemoveItem},
                                                separator,
                                                {"MenuItem36", "Move Up", &MainWindow::MoveUpInGrid},
                                                {"MenuItem37", "Move Down", &MainWindow::MoveDownInGrid},
                                                separator,
                                                {"MenuItem12", "Write", &MainWindow::WriteActualChapter},
                                            });
    gridPopup_->setObjectName("PopupMenu1");
    // ShowTreePopup chooses the node under the popup first, then sets which of these entries are
    // on.
    treePopup_ = BuildMenu(new QMenu(this), {
                                                {"MenuItem27", "Write", &MainWindow::TreeWrite},
                                                separator,
                                                {"MenuItem29", "Edit", &MainWindow::TreeEdit},
                                                {"MenuItem30", "Copy", &MainWindow::TreeCopy},
                                                {"MenuItem31", "Delete", &MainWindow::TreeDelete},
                                                separator,
                                                {"MenuItem33", "Move up", &MainWindow::TreeMoveUp},
                                                {"MenuItem34", "Move down", &MainWindow::TreeMoveDown},
                                            });
    treePopup_->setObjectName("PopupMenu2");
}

void MainWindow::BuildShortcuts()
{
    // Ctrl+W opens the Work menu; the usual shortcuts of a Linux program work beside it.
    auto* workMenuShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    // Opening the Work menu this way makes it the active menu bar entry, as a click on it would.
    connect(workMenuShortcut, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(workMenu_->menuAction()); });
    Action("MenuItem10")->setShortcut(QKeySequence::New);
    Action("MenuItem3")->setShortcut(QKeySequence::Open);
    Action("MenuItem4")->setShortcut(QKeySequence::Save);
    Action("MenuItem5")->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    Action("MenuItem6")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The quit role lets the platform's own Quit command trigger this action.
    Action("MenuItem6")->setMenuRole(QAction::QuitRole);
}

// ---------------------------------------------------------------------------------------
// Creation, closing

bool MainWindow::Initialise()
{
    bool configured = false;
    // configured stays false unless ReadConfig returns true inside the guard.
    RunGuarded(services_.dialogs, [&] { configured = services_.settings.ReadConfig(); });
    if (!configured) {
        services_.dialogs.ShowError("Error: unable to load configuration from \"qnest.cfg\" file!");
        return false;
    }
    // Layout comes before Refresh, because FillGrid sizes its columns from the grid's width.
    ArrangeControls();
    Refresh();
    RunGuarded(services_.dialogs, [this] { FillRecentMenu(); });
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // closing_ is set once the person has agreed to close. QApplication::closeAllWindows closes
    // this window again, and that second close is accepted here without asking twice.
    if (closing_) {
        event->accept();
        return;
    }
    bool goOn = false;
    RunGuarded(services_.dialogs, [&] { goOn = OfferToSave(); });
    if (!goOn) {
        event->ignore();
        return;
    }
    closing_ = true;
    // Closes the other windows too, so that none stays open after the main window.
    QApplication::closeAllWindows();
    event->accept();
}

void MainWindow::Quit()
{
    close();
}

// Before the open work goes away (quit, close, open, new, the wizard): offers to save
// what is not saved. False when the person cancelled, or wanted it saved and that did not
// happen, so the work must stay where it is.
bool MainWindow::OfferToSave()
{
    const WorkSession& session = services_.session;
    // No question is asked when the setting is off or nothing is unsaved.
    if (!services_.settings.askWhenNotSaved || !session.IsModified()) return true;
    switch (services_.dialogs.AskYesNoCancel("Work  not saved. Save?")) {
    // Yes returns what SaveWork returns, so a save that fails or whose file dialog is cancelled
    // keeps the work where it is.
    case UserDialogs::Answer::kYes: return SaveWork();
    case UserDialogs::Answer::kNo: return true;
    case UserDialogs::Answer::kCancel: return false;
    }
    // Reached only by an answer value outside the three cases, and treated as Cancel.
    return false;
}

// ---------------------------------------------------------------------------------------
// Refreshing

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Each resize places every control again from the layout computed for the new size.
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
    // Example: a 24 px tab bar in a 300 px tab control puts the page at y 23 with height 277, so
    // that the page's top frame line lies under the tab bar's bottom edge.
    const int tabsHeight = tabBar_->sizeHint().height();
    tabBar_->setGeometry(0, 0, layout.tabControl.width, tabsHeight);
    tabPage_->setGeometry(0, tabsHeight - 1, layout.tabControl.width, layout.tabControl.height - tabsHeight + 1);
    Place(grid_, layout.grid);
    Place(tree_, layout.tree);
    Place(infoPanel_, layout.infoPanel);
    // The column widths follow the grid's width.
    FillGrid();
}

void MainWindow::Refresh()
{
    // Computed first, because each of the fillers below reads noWork.
    noWork = !services_.session.HasWork();
    FillGrid();
    FillTree();
    ShowItemInfo();
    UpdateStatusBar();
    UpdateTitle();
    UpdateControls();
}

void MainWindow::WorkReplaced()
{
    // The new work's information starts at its chapters.
    infoTab_ = kChaptersTab;
    // Clearing the current cell keeps FillGrid from carrying the old work's row into the new one.
    grid_->setCurrentCell(-1, -1);
    if (ShownTab() != kChaptersTab) {
        // Blocked so that TabChanged does not refresh a second time; Refresh runs right after.
        const QSignalBlocker blocker(tabBar_);
        tabBar_->setCurrentIndex(kChaptersTab);
    }
    Refresh();
}

int MainWindow::ShownTab() const
{
    return tabBar_->currentIndex();
}

int MainWindow::GridRow() const
{
    // GridRow is 1-based, and 0 means the grid is empty. With rows but no current row (-1) it
    // gives 1; current row 2 gives 3.
    if (grid_->rowCount() == 0) return 0;
    return std::max(grid_->currentRow(), 0) + 1;
}

std::uint16_t MainWindow::ListCount(int tab) const
{
    const _engine& work = services_.session.work();
    switch (tab) {
    case kChaptersTab: return work.chapters.count();
    case kCharactersTab: return work.characters.count();
    case kIdeasTab: return work.ideas.count();
    case kLocationsTab: return work.locations.count();
    // An unknown tab counts as an empty list.
    default: return 0;
    }
}

void MainWindow::FillGrid()
{
    const _engine& work = services_.session.work();
    const int tab = ShownTab();
    // The chapters' Words column comes after the others, which make room for it.
    const bool wordsColumn = tab == kChaptersTab;
    // The Words column's width is taken off first, so the other columns share only what is left of
    // the grid.
    const int wordsWidth = wordsColumn ? WordsColumnWidth(*grid_, WordsCells()) : 0;
    const auto content = WorkGridContent(work, tab, grid_->width() - wordsWidth);
    // When WorkGridContent gives nothing, the grid keeps what it showed before.
    if (!content) return;
    const int columns = static_cast<int>(content->titles.size()) + (wordsColumn ? 1 : 0);

    // On the Chapters tab the highlighted row is the actual chapter; elsewhere the
    // current row stays where it was, as far as the list still reaches.
    int row = grid_->currentRow();
    // actualChapter is 1-based and 0 means none is chosen. Example: actual chapter 3 highlights
    // row 2.
    if (tab == kChaptersTab && work.actualChapter != 0) row = work.actualChapter - 1;

    // Signals are blocked so that rebuilding does not call GridRowChosen. Updates are off so that
    // the grid is painted once, at the end.
    const QSignalBlocker blocker(grid_);
    grid_->setUpdatesEnabled(false);
    grid_->clearContents();
    grid_->setColumnCount(columns);
    QStringList titles;
    for (const auto& title : content->titles) titles << Q(title);
    if (wordsColumn) titles << QStringLiteral("Words");
    grid_->setHorizontalHeaderLabels(titles);
    for (int column = 0; column < static_cast<int>(content->columnWidths.size()); ++column)
        grid_->setColumnWidth(column, std::max(0, content->columnWidths[static_cast<std::size_t>(column)]));
    if (wordsColumn) grid_->setColumnWidth(columns - 1, wordsWidth);
    grid_->setRowCount(static_cast<int>(content->rows.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const auto& cells = content->rows[static_cast<std::size_t>(r)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            grid_->setItem(r, column, new QTableWidgetItem(Q(cells[static_cast<std::size_t>(column)])));
    }
    // Runs after the rows exist, since FillWordsColumn only writes when the row count equals the
    // chapter count.
    if (wordsColumn) FillWordsColumn();
    // Example: a remembered row 7 with 5 rows becomes row 4, and -1 becomes 0; an empty grid keeps
    // no current cell.
    if (grid_->rowCount() > 0) grid_->setCurrentCell(std::clamp(row, 0, grid_->rowCount() - 1), 0);
    grid_->setUpdatesEnabled(true);
}

void MainWindow::FillTree()
{
    std::optional<TreeNode> root;
    // With no work the tree is empty and the shown tree becomes the empty optional.
    if (!noWork) root = WorkTreeContent(services_.session.work(), services_.settings.showLabelsInTreeview);
    // Choosing an entry changes nothing in the tree: it keeps its scroll position.
    if (root == shownTree_) return;
    shownTree_ = root;

    const QSignalBlocker blocker(tree_);
    tree_->setUpdatesEnabled(false);
    // The selection is remembered by position, because the items are about to be deleted.
    const int selected = tree_->currentItem() != nullptr ? AbsoluteIndex(*tree_, tree_->currentItem()) : -1;
    tree_->clear();
    nodeMap_.clear();
    if (root) {
        const _engine& work = services_.session.work();
        // The icons are made once, on the first tree shown, and kept for later rebuilds.
        if (treeImages_.empty())
            treeImages_ = {ThemedIcon("text-x-generic", "tree-chapter", IconSize::Tree),
                           ThemedIcon("media-playlist-shuffle", "tree-scene", IconSize::Tree),
                           ThemedIcon("accessories-dictionary", "tree-work", IconSize::Tree)};
        // Built apart from the tree and handed over whole: the tree then lays itself out once.
        auto* top = new QTreeWidgetItem(QStringList(Q(root->text)));
        top->setIcon(0, treeImages_[static_cast<std::size_t>(root->imageIndex)]);
        for (const TreeNode& chapter : root->children) AddTreeItems(*top, chapter, treeImages_);
        tree_->addTopLevelItem(top);
        tree_->expandAll();
        // nodeMap_ is rebuilt with the items, so that a position in the tree stays an index into
        // it.
        nodeMap_ = WorkNodeMap(work);
        // Example: node 12 was selected and the new map has 10 nodes, so node 9 is selected. The
        // tree's signals are still blocked, so TreeNodeChosen does not run.
        if (selected >= 0)
            tree_->setCurrentItem(ItemAtIndex(*tree_, std::min(selected, static_cast<int>(nodeMap_.size()) - 1)));
    }
    tree_->setUpdatesEnabled(true);
}

void MainWindow::ShowItemInfo()
{
    const _engine& work = services_.session.work();
    const int tab = infoTab_;
    // Chapters show the actual chapter whatever tab is shown. Another tab's entry shows only while
    // that tab is shown; otherwise the position is 0 and the panel stays empty.
    const int position = tab == kChaptersTab ? work.actualChapter : (tab == ShownTab() ? GridRow() : 0);
    infoPanel_->clear();
    if (noWork || ListCount(tab) == 0 || position == 0) return;
    QStringList lines;
    // Example: "[ idea 2 : <name> ]"; the prefix arrays are indexed by the tab.
    lines << QString("%1%2 : %3 ]").arg(kInfoPrefixes[tab]).arg(position).arg(Q(EntryName(work, tab, position)));
    if (tab == kChaptersTab) {
        // Kept so that ShowWordCounts can rewrite the panel only when this line changes.
        shownChapterWords_ = ActualChapterWords();
        if (!shownChapterWords_.isEmpty()) lines << shownChapterWords_;
    }
    // An empty line separates the heading from the description's lines.
    lines << QString();
    if (const Description* description = EntryDescription(work, tab, position))
        for (const auto& line : *description) lines << Q(line);
    infoPanel_->setPlainText(lines.join('\n'));
}

void MainWindow::UpdateStatusBar()
{
    const _engine& work = services_.session.work();
    countsPanel_->setText(QString("Chapters: %1  Characters: %2  Ideas: %3  Locations: %4")
                              .arg(work.chapters.count())
                              .arg(work.characters.count())
                              .arg(work.ideas.count())
                              .arg(work.locations.count()));
    // A null record, when no actual chapter is chosen, shows "none selected".
    if (const ChapterRecord* chapter = ActualChapterRecord(work))
        chapterPanel_->setText(QString("Actual chapter:  [%1] %2").arg(work.actualChapter).arg(Q(chapter->name.view())));
    else
        chapterPanel_->setText("Actual chapter: none selected");
    UpdateWordsPanel();
}

void MainWindow::SetWordCounts(const WordCounts* counts)
{
    // Null turns every count display off, since each reader checks the pointer first.
    wordCounts_ = counts;
    ShowWordCounts();
}

void MainWindow::SetWordsGoalText(const QString& text)
{
    wordsGoalText_ = text;
    UpdateWordsPanel();
}

void MainWindow::ShowWordCounts()
{
    if (ShownTab() == kChaptersTab) {
        // A count wider than the Words column has room for lays the columns out anew.
        const int column = grid_->columnCount() - 1;
        // A count too wide for its column makes the whole grid refill, because the column widths
        // depend on each other. Otherwise only the count cells are rewritten.
        if (column >= 0 && WordsColumnWidth(*grid_, WordsCells()) > grid_->columnWidth(column)) FillGrid();
        else FillWordsColumn();
    }
    // The panel is written again only when its count changed, so it keeps its scroll position.
    if (infoTab_ == kChaptersTab && ActualChapterWords() != shownChapterWords_) ShowItemInfo();
    UpdateWordsPanel();
}

QStringList MainWindow::WordsCells() const
{
    QStringList cells;
    if (wordCounts_ == nullptr) return cells;
    // Walks the chapters through their next links in list order, one cell per chapter; a chapter
    // without a document gives an empty cell.
    for (const ChapterRecord* chapter = services_.session.work().chapters.first(); chapter;
         chapter = chapter->next.get())
        cells << (wordCounts_->HasDocument(*chapter) ? WordCountCell(wordCounts_->ChapterCount(*chapter)) : QString());
    return cells;
}

void MainWindow::FillWordsColumn()
{
    const int column = grid_->columnCount() - 1;
    // The row-count check keeps rows and chapters paired one to one, so that row n is always
    // chapter n+1.
    if (wordCounts_ == nullptr || column < 0 || grid_->rowCount() != services_.session.work().chapters.count()) return;
    int row = 0;
    for (const ChapterRecord* chapter = services_.session.work().chapters.first(); chapter;
         chapter = chapter->next.get(), ++row) {
        QTableWidgetItem* cell = grid_->item(row, column);
        // A missing cell is made and right-aligned once; later calls only change its text and tool
        // tip.
        if (cell == nullptr) {
            cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, column, cell);
        }
        if (!wordCounts_->HasDocument(*chapter)) {
            cell->setText({});
            cell->setToolTip("This chapter has no document to count.");
            continue;
        }
        const std::optional<WordCount> count = wordCounts_->ChapterCount(*chapter);
        cell->setText(WordCountCell(count));
        cell->setToolTip(WordCountReason(count));
    }
}

// "Words: 1234 (snapshot 3)" for the actual chapter; empty without counts.
QString MainWindow::ActualChapterWords() const
{
    const ChapterRecord* chapter = ActualChapterRecord(services_.session.work());
    // Empty when no counts are set, no chapter is actual, or the chapter has no snapshot yet.
    if (wordCounts_ == nullptr || chapter == nullptr || chapter->snapshotCount == 0) return {};
    const std::optional<WordCount> count = wordCounts_->ChapterCount(*chapter);
    // An empty optional from ChapterCount is shown as a count still in progress.
    if (!count) return QString("Words: counting\u2026 (snapshot %1)").arg(chapter->snapshotCount);
    // A count that finished without a number shows its reason.
    if (!count->known())
        return QString("Words: unknown (snapshot %1): %2").arg(chapter->snapshotCount).arg(Q(count->reason));
    return QString("Words: %1 (snapshot %2)").arg(WordsNumber(*count->words)).arg(chapter->snapshotCount);
}

void MainWindow::UpdateWordsPanel()
{
    // A work whose chapters have no documents has no words to tell.
    const WordCounts::Total total = wordCounts_ != nullptr && !noWork ? wordCounts_->WorkTotal() : WordCounts::Total {};
    // The panel is emptied when there are no counts or no work, or when the work has chapters but
    // none of them has a document. A work with no chapters still shows its total.
    if (wordCounts_ == nullptr || noWork || (total.documents == 0 && services_.session.work().chapters.count() > 0)) {
        wordsPanel_->clear();
        wordsPanel_->setToolTip({});
        return;
    }
    QString text;
    // While any chapter is still being counted, the panel shows "counting" instead of a partial
    // total.
    if (total.counting > 0) text = QStringLiteral("Words: counting\u2026");
    else text = QString("Words: %1").arg(WordsNumber(total.words));
    // However narrow the window, the count itself shows whole; what follows it may be cut.
    const QMargins margins = wordsPanel_->contentsMargins();
    // Example: text measuring 80 px with margins of 2 and 2 gives 86. The minimum covers only the
    // count, so only the goal text and the uncounted note can be cut.
    wordsPanel_->setMinimumWidth(
        std::max(50, wordsPanel_->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2));
    if (total.unknown > 0)
        text += QString(total.unknown == 1 ? ", %1 chapter not counted" : ", %1 chapters not counted").arg(total.unknown);
    if (!wordsGoalText_.isEmpty()) text += QStringLiteral("  \u00b7  ") + wordsGoalText_;
    wordsPanel_->setText(text);
    // The tool tip holds the whole text, plus a hint on the "?" cells when some chapters were not
    // counted.
    wordsPanel_->setToolTip(total.unknown > 0 ? text + QStringLiteral("\nA chapter whose document cannot be read has a "
                                                                     "\"?\" in the Words column; its tool tip says why.")
                                              : text);
}

void MainWindow::ShowStatusMessage(const QString& text)
{
    // The chapter panel is reused, so the next UpdateStatusBar replaces the message with the
    // actual chapter.
    chapterPanel_->setText(text);
}

void MainWindow::UpdateTitle()
{
    const WorkSession& session = services_.session;
    if (noWork) {
        setWindowTitle("Quillnest");
    } else {
        // The desktop's usual unsaved mark stands where "[*]" is.
        QString name = Q(session.work().workName.view());
        // A "[*]" inside the work's name is turned into "[**]", which Qt shows as a literal "[*]".
        // The placeholder after the name is then the only one Qt replaces with the modified mark.
        setWindowTitle(name.replace("[*]", "[**]") + "[*] \u2014 Quillnest");
    }
    // The modified mark follows the session's unsaved state.
    setWindowModified(session.IsModified());
}

// Every command's state follows from what is open: a command that cannot act now is off.
void MainWindow::UpdateControls()
{
    const _engine& work = services_.session.work();
    const bool open = !noWork;
    // These commands need an open work; the others in the Work and Editor menus are always on.
    for (const char* name : {"MenuItem4", "MenuItem5", "MenuItem9", "MenuItem40", "MenuItem39", "GoalsItem"})
        Action(name)->setEnabled(open);

    const int tab = ShownTab();
    const bool filled = open && ListCount(tab) != 0;
    // Chapters of a managed work live in its data folder, which a work gets when it is named.
    const bool canAdd = open && (tab != kChaptersTab || CanAddChapters(work, services_.settings));
    addNewButton_->setEnabled(canAdd);
    // With no work the plain hint stays; the longer hint appears only when a chapter cannot be
    // added to an open work.
    addNewButton_->setToolTip(canAdd || !open ? "Add new"
                                              : "Add new: give the work its names in Work \u2192 Properties first");
    for (QToolButton* button : {editButton_, removeButton_, duplicateButton_}) button->setEnabled(filled);
    // Set after the loop and replaces its value: a copy counts as an addition, so it also needs
    // canAdd.
    duplicateButton_->setEnabled(filled && canAdd);
    // Both follow the work, never each other: a button is off too while the window is.
    const bool chaptersWithFolders = open && work.editingManagement && work.chapters.count() != 0;
    writeChapterButton_->setEnabled(chaptersWithFolders);
    manageChaptersButton_->setEnabled(chaptersWithFolders);

    // A restore needs no open work; the other actions act on it.
    actionCenterButton_->setEnabled(open);
    // MenuItem22, Restore work, is not in this list and stays on.
    for (const char* name : {"MenuItem19", "MenuItem20", "MenuItem21", "MenuItem23"}) Action(name)->setEnabled(open);
}

// ---------------------------------------------------------------------------------------
// Work menu

bool MainWindow::SaveTo(const std::string& fileName)
{
    try {
        // An empty name saves to the work's own file; any other name saves there and becomes the
        // work's file.
        if (fileName.empty())
            services_.session.Save();
        else
            services_.session.SaveAs(fileName);
    } catch (const FileError& error) {
        services_.dialogs.ShowError(std::string("The work was not saved. ") + error.what());
        return false;
    }
    ShowStatusMessage("Work successfully saved.");
    // Only a save that succeeded adds the file to the recent works.
    RememberRecentWork();
    return true;
}

// Saves to the work's own file; only a work that has never been saved asks for a name.
bool MainWindow::SaveWork()
{
    // A work with no file name goes to Save As, so that a cancelled dialog also returns false.
    if (!services_.session.hasFileName()) return SaveWorkAs();
    return SaveTo({});
}

bool MainWindow::SaveWorkAs()
{
    const WorkSession& session = services_.session;
    const auto chosen = services_.dialogs.SaveFileName({"Save work to file", services_.settings.worksPath + "/",
                                                        session.workFilePath(), "Quillnest (*.qnd);;All files (*)",
                                                        "qnd"});
    if (!chosen) return false;
    // Compared before saving, because SaveAs makes the chosen path the work's file path.
    const bool differs = *chosen != session.workFilePath();
    if (!SaveTo(*chosen)) return false;
    // Saving under another name moves nothing: the data folder stays where it was, and the message
    // says so.
    if (differs)
        services_.dialogs.ShowMessage("Work was saved with new name, but data folder remains \"" +
                                      session.work().dataFolder.str() + "\" !");
    return true;
}

void MainWindow::SaveCommand()
{
    SaveWork();
}

void MainWindow::SaveAsCommand()
{
    SaveWorkAs();
}

void MainWindow::NewWork()
{
    // The person confirms first, then is offered a save; declining either one leaves the open work
    // as it is.
    if (!services_.dialogs.AskYesNo("Start new work?")) return;
    if (!OfferToSave()) return;
    services_.session.NewWork();
    // The new work receives its name, folder and file there.
    Q_EMIT workPropertiesRequested();
}

void MainWindow::NewWorkWithWizard()
{
    // The wizard is only requested once the open work may be replaced.
    if (!OfferToSave()) return;
    Q_EMIT wizardRequested();
}

void MainWindow::OpenWork()
{
    // The save is offered before the file dialog, so a cancelled dialog leaves a saved work open.
    if (!OfferToSave()) return;
    const auto chosen = services_.dialogs.OpenFileName(
        {"Open work from file", services_.settings.worksPath + "/", "", "Quillnest (*.qnd);;All files (*)", "qnd"});
    if (!chosen) return;
    OpenWorkFile(*chosen);
}

void MainWindow::OpenWorkFile(const std::string& fileName)
{
    // Asked before anything of the open work changes; No, the default, leaves it open.
    const auto openAnyway = [&](const WorkLockHolder& holder) {
        // OpenWork is given this to ask with the lock's holder; a No answer ends the open as
        // declined.
        return services_.dialogs.AskYesNo(OpenAnywayQuestion(fileName, holder));
    };
    try {
        // Another kind of file would open as an empty work bound to its name, and the
        // next Save would overwrite it: it is refused instead.
        switch (services_.session.OpenWork(fileName, services_.settings, services_.dialogs, openAnyway)) {
        // Only a work that really opened is added to the recent works.
        case WorkSession::OpenResult::kOpened: RememberRecentWork(); break;
        case WorkSession::OpenResult::kNotAWorkFile:
            services_.dialogs.ShowError("\"" + fileName + "\" is not a Quillnest work file of a version this program reads.");
            break;
        case WorkSession::OpenResult::kDeclined: break;
        }
    } catch (const FileError& error) {
        // A FileError is shown as it is; what the session holds then depends on OpenWork.
        services_.dialogs.ShowError(error.what());
    }
}

void MainWindow::FillRecentMenu()
{
    // The list is read again from the user folder each time, so this run's menu shows works other
    // runs added.
    const std::vector<std::string> works = RecentWorks::InUserFolder(services_.settings.userPath).List();
    const QList<QAction*> entries = recentMenu_->actions();
    // The entries are fixed; when the list is longer than the entries, the extra works are not
    // shown.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QAction* entry = entries[i];
        const bool listed = i < static_cast<qsizetype>(works.size());
        entry->setVisible(listed);
        if (!listed) continue;
        // An & in a file name is shown, not taken for a shortcut letter.
        entry->setText(Q(LastPathComponent(works[i])).replace('&', "&&"));
        entry->setToolTip(Q(works[i]));
        // The full path, which the entry's triggered handler reads.
        entry->setData(Q(works[i]));
    }
    // An empty list disables the submenu instead of showing it empty.
    recentMenu_->setEnabled(!works.empty());
}

void MainWindow::OpenRecentWork(const std::string& fileName)
{
    // A missing file is dropped from the list before any save is offered, so the open work is not
    // touched.
    if (!FileExists(fileName)) {
        RecentWorks::InUserFolder(services_.settings.userPath).Remove(fileName);
        FillRecentMenu();
        services_.dialogs.ShowMessage("\"" + fileName + "\" no longer exists. It was removed from the recent works.");
        return;
    }
    if (!OfferToSave()) return;
    OpenWorkFile(fileName);
}

void MainWindow::RememberRecentWork()
{
    try {
        // Records the session's file path, which after SaveAs or an open is the new one.
        RecentWorks::InUserFolder(services_.settings.userPath).Add(services_.session.workFilePath());
        FillRecentMenu();
    } catch (const FileError& error) {
        // A failed update does not fail the save or the open; it is only reported in the status
        // bar.
        ShowStatusMessage(QString("The recent works were not updated: ") + Q(error.what()));
    }
}

void MainWindow::CloseWork()
{
    // The work is only closed once it may be given up.
    if (!OfferToSave()) return;
    services_.session.CloseWork();
}

void MainWindow::OpenWorkProperties()
{
    Q_EMIT workPropertiesRequested();
}

// ---------------------------------------------------------------------------------------
// Editor and Help menus

void MainWindow::OpenGraphicsManager()
{
    Q_EMIT graphicsManagerRequested();
}

void MainWindow::OpenPreferences()
{
    Q_EMIT preferencesRequested();
}

void MainWindow::OpenWebPage()
{
    QDesktopServices::openUrl(QUrl(kWebPageAddress));
}

void MainWindow::OpenOnlineManual()
{
    QDesktopServices::openUrl(QUrl(kOnlineManualAddress));
}

void MainWindow::ShowAbout()
{
    // The readme is read again on each showing, so the text follows the file on disk.
    const std::string text = ReadWholeFile(services_.settings.docsPath + "/readme.txt");
    aboutWindow_->SetReadmeText(Q(text));
    aboutWindow_->show();
    aboutWindow_->raise();
}

// ---------------------------------------------------------------------------------------
// Grid

void MainWindow::TabChanged(int tab)
{
    // The information panel follows the newly shown tab.
    infoTab_ = tab;
    Refresh();
}

void MainWindow::GridRowChosen()
{
    const int tab = ShownTab();
    infoTab_ = tab;
    // A chapter row makes that chapter actual instead of only showing its information.
    if (tab == kChaptersTab && GridRow() != 0) {
        MakeChapterActual(GridRow());
        return;
    }
    ShowItemInfo();
}

void MainWindow::MakeChapterActual(int position)
{
    // Position is 1-based; ChooseActualChapter applies it to the session's work.
    ChooseActualChapter(services_.session, position);
}

void MainWindow::ShowGridPopup(const QPoint& position)
{
    if (noWork) return;
    const _engine& work = services_.session.work();
    const int tab = ShownTab();
    const bool filled = ListCount(tab) != 0;
    // Add new follows the button, which already folds in the chapter folder rule.
    Action("MenuItem7")->setEnabled(addNewButton_->isEnabled());
    // Write needs the Chapters tab, a chapter to write and editing management.
    Action("MenuItem12")->setEnabled(tab == kChaptersTab && filled && work.editingManagement);
    for (const char* name : {"MenuItem8", "MenuItem35", "MenuItem11", "MenuItem36", "MenuItem37"})
        Action(name)->setEnabled(filled);
    // Duplicate follows its button, which also needs room for an addition; this replaces the
    // loop's value.
    Action("MenuItem35")->setEnabled(duplicateButton_->isEnabled());
    // Moving entries up and down is only offered for chapters.
    if (tab != kChaptersTab) {
        Action("MenuItem36")->setEnabled(false);
        Action("MenuItem37")->setEnabled(false);
    }
    gridPopup_->popup(position);
}

// What the shown tab's list says when it refuses another entry; empty while it takes one.
std::string_view MainWindow::FullListRefusal(int tab) const
{
    const _engine& work = services_.session.work();
    constexpr AddResult full = AddResult::kListFull;
    switch (tab) {
    // Each list's refusal text for a full list; an empty view means it still takes an entry.
    case kChaptersTab: return work.chapters.IsFull() ? cChapter::RefusalText(full) : std::string_view();
    case kCharactersTab: return work.characters.IsFull() ? cCharacter::RefusalText(full) : std::string_view();
    case kIdeasTab: return work.ideas.IsFull() ? cIdea::RefusalText(full) : std::string_view();
    case kLocationsTab: return work.locations.IsFull() ? cLocation::RefusalText(full) : std::string_view();
    default: return {};
    }
}

// Asks for the editor of the shown tab's list, on the entry at `position` or a new one (0).
void MainWindow::RequestEditor(int position)
{
    switch (ShownTab()) {
    // Position 0 opens the editor for a new entry; any other position edits that entry.
    case kChaptersTab: Q_EMIT chapterEditorRequested(position); break;
    case kCharactersTab: Q_EMIT characterEditorRequested(position); break;
    case kIdeasTab: Q_EMIT ideasEditorRequested(position); break;
    case kLocationsTab: Q_EMIT locationEditorRequested(position); break;
    }
}

void MainWindow::AddItem()
{
    // Re-checked because the Insert key and the popup reach here too, not only the enabled button.
    if (noWork || !addNewButton_->isEnabled()) return;
    // A full list is refused before an editor opens, so nothing typed is lost.
    if (const std::string_view refusal = FullListRefusal(ShownTab()); !refusal.empty()) {
        services_.dialogs.ShowMessage(std::string(refusal));
        return;
    }
    RequestEditor(0);
}

void MainWindow::EditItem()
{
    const int row = GridRow();
    if (noWork || row == 0) return;
    // Editing a chapter first makes it the actual one.
    if (ShownTab() == kChaptersTab) MakeChapterActual(row);
    RequestEditor(row);
}

void MainWindow::TellRefusal(AddResult result, std::string_view refusal)
{
    // Nothing is said when the entry was added, or when the record did not exist; every other
    // result shows its refusal text.
    if (result != AddResult::kAdded && result != AddResult::kNoRecord) services_.dialogs.ShowMessage(std::string(refusal));
}

void MainWindow::DuplicateChapter(int position)
{
    const _qnSettings& settings = services_.settings;
    const Clock& clock = services_.clock;
    // The chapter copy goes through qn::DuplicateChapter with the settings and the clock; the
    // member of the same name only reports its result.
    const AddResult result = qn::DuplicateChapter(services_.session, settings, clock, position);
    TellRefusal(result, cChapter::RefusalText(result));
}

void MainWindow::DuplicateItem()
{
    const int row = GridRow();
    if (noWork || row == 0) return;
    // The copy of a character, idea or location comes last in its list.
    const auto duplicate = [&](auto _engine::*list) {
        using List = std::remove_reference_t<decltype(services_.session.work().*list)>;
        // The list is chosen by a member pointer, and its type supplies the matching refusal text;
        // the copy is made inside the session's Edit.
        const AddResult result = services_.session.Edit([&](_engine& work) { return (work.*list).Duplicate(row); });
        TellRefusal(result, List::RefusalText(result));
    };
    switch (ShownTab()) {
    case kChaptersTab: DuplicateChapter(row); break;
    case kCharactersTab: duplicate(&_engine::characters); break;
    case kIdeasTab: duplicate(&_engine::ideas); break;
    case kLocationsTab: duplicate(&_engine::locations); break;
    }
}

void MainWindow::RemoveItem()
{
    const int row = GridRow();
    if (noWork || row == 0) return;
    WorkSession& session = services_.session;
    switch (ShownTab()) {
    // Chapters go through RemoveChapter; the other lists remove the entry directly inside the
    // session's Edit.
    case kChaptersTab: RemoveChapter(row); break;
    case kCharactersTab: session.Edit([&](_engine& work) { RemoveCharacter(work, row); }); break;
    case kIdeasTab: session.Edit([&](_engine& work) { RemoveIdea(work, row); }); break;
    case kLocationsTab: session.Edit([&](_engine& work) { RemoveLocation(work, row); }); break;
    }
}

// The Delete key: a character, idea or location goes only after a question naming it,
// since a key is pressed by mistake more easily than a button.
void MainWindow::RemoveItemAsked()
{
    const int tab = ShownTab();
    const int row = GridRow();
    if (noWork || row == 0) return;
    if (tab != kChaptersTab) {
        // Example question: "Really remove idea 2 "<name>"?" — No keeps the entry.
        const std::string name = EntryName(services_.session.work(), tab, row);
        if (!services_.dialogs.AskYesNo(std::string("Really remove ") + kEntryKinds[tab] + " " + std::to_string(row) +
                                        " \"" + name + "\"?"))
            return;
    }
    RemoveItem();
}

void MainWindow::MoveUpInGrid()
{
    MoveInGrid(true);
}

void MainWindow::MoveDownInGrid()
{
    MoveInGrid(false);
}

void MainWindow::MoveInGrid(bool up)
{
    const int row = GridRow();
    const int target = up ? row - 1 : row + 1;
    // Only chapters move. Example: row 1 moving up has target 0 and row 5 of 5 moving down has
    // target 6, so both do nothing.
    if (noWork || ShownTab() != kChaptersTab || row == 0 || target < 1 || target > ListCount(kChaptersTab)) return;
    // The moved chapter stays chosen, so that it can be moved again at once.
    services_.session.Edit([&](_engine& work) {
        // Made actual before the move, so the actual chapter goes with it to its new place.
        SetActualChapter(work, row);
        qn::MoveChapter(work, row, up);
    });
}

// ---------------------------------------------------------------------------------------
// Chapters

void MainWindow::RemoveChapter(int position)
{
    // Declined, nothing changed and nothing is saved: edits not yet saved stay unsaved.
    qn::RemoveChapter(services_.session, services_.settings, services_.dialogs, position);
}

void MainWindow::WriteActualChapter()
{
    const _engine& work = services_.session.work();
    const ChapterRecord* chapter = ActualChapterRecord(work);
    if (chapter == nullptr) {
        services_.dialogs.ShowMessage("No chapter is chosen: choose the chapter to write in the list or the tree.");
        return;
    }
    const std::string editor = EditorCommand(work, services_.settings);
    // With no editor command no status message is written; WriteChapter still runs and handles
    // that case.
    if (!editor.empty()) {
        ShowStatusMessage(QString("Writing chapter %1 \u201c%2\u201d in %3; Quillnest waits until it is closed.")
                              .arg(work.actualChapter)
                              .arg(Q(chapter->name.view()))
                              .arg(Q(editor)));
        // Painted at once, because the program waits until the editor is closed and the panel
        // would not repaint before then.
        chapterPanel_->repaint();
    }
    // The panel shows the actual chapter again however the editor ends.
    struct RestoreStatus {
        MainWindow* window;
        // The destructor runs on a normal return and when WriteChapter throws, so the actual
        // chapter is always shown again.
        ~RestoreStatus() { window->UpdateStatusBar(); }
    } restore {this};
    // The latest snapshot's date changes on disk before the editor starts: whoever shows
    // it refreshes, also when the editor cannot be started.
    WriteChapter(services_.session, services_.settings, services_.clock, services_.dialogs, services_.processes);
}

void MainWindow::ManageChapters()
{
    Q_EMIT manageChaptersRequested();
}

// ---------------------------------------------------------------------------------------
// Actions menu and printer set-up

void MainWindow::OpenActionCenter()
{
    // Export, Print, Backup, Restore and Completize all open the one action centre, each at its
    // own page.
    Q_EMIT actionCenterRequested(ActionCenterWindow::kExport);
}

void MainWindow::OpenPrintLibrary()
{
    Q_EMIT actionCenterRequested(ActionCenterWindow::kPrint);
}

void MainWindow::OpenBackupWork()
{
    Q_EMIT actionCenterRequested(ActionCenterWindow::kBackup);
}

void MainWindow::OpenRestoreWork()
{
    Q_EMIT actionCenterRequested(ActionCenterWindow::kRestore);
}

void MainWindow::OpenAutomaticBackups()
{
    Q_EMIT automaticBackupsRequested();
}

void MainWindow::OpenGoals()
{
    Q_EMIT goalsRequested();
}

void MainWindow::OpenCompletizeWork()
{
    Q_EMIT actionCenterRequested(ActionCenterWindow::kCompletize);
}

void MainWindow::PrintSetup()
{
    Q_EMIT printSetupRequested();
}

// ---------------------------------------------------------------------------------------
// Tree

TNodeInfo MainWindow::SelectedNode() const
{
    // An index outside nodeMap_, such as one left from a larger tree, gives a default node.
    return nodeIndex_ < nodeMap_.size() ? nodeMap_[nodeIndex_] : TNodeInfo {};
}

void MainWindow::TreeNodeChosen()
{
    QTreeWidgetItem* selected = tree_->currentItem();
    if (noWork || selected == nullptr) return;
    const int index = AbsoluteIndex(*tree_, selected);
    // Only a position that nodeMap_ covers is kept as nodeIndex_.
    if (index < 0 || static_cast<std::size_t>(index) >= nodeMap_.size()) return;
    nodeIndex_ = static_cast<std::uint16_t>(index);
    const TNodeInfo node = SelectedNode();
    // A chapter, or a scene's chapter, becomes the actual chapter and is shown.
    int chapter = 0;
    if (node.kind == TreeNodeKind::kChapter) chapter = node.pos;
    // A scene's chapter is found by its id, so that the scene's position in the list is not
    // needed.
    if (node.kind == TreeNodeKind::kScene) chapter = services_.session.work().chapters.PositionOfId(node.chapterId);
    // The work's own node, or a chapter id not found, changes nothing.
    if (chapter == 0) return;
    infoTab_ = kChaptersTab;
    MakeChapterActual(chapter);
}

void MainWindow::ShowTreePopup(const QPoint& position)
{
    if (noWork || tree_->currentItem() == nullptr) return;
    // The node under the popup is chosen first, so that every entry acts on it.
    TreeNodeChosen();
    const TNodeInfo node = SelectedNode();
    const bool entry = node.kind != TreeNodeKind::kWork;
    // Edit is always on; on the work node it opens the work's properties.
    Action("MenuItem29")->setEnabled(true);
    // Copy, Delete and the moves act on chapters and scenes, not on the work node.
    for (const char* name : {"MenuItem30", "MenuItem31", "MenuItem33", "MenuItem34"}) Action(name)->setEnabled(entry);
    // A copied chapter needs a folder, as an added one does.
    if (node.kind == TreeNodeKind::kChapter)
        Action("MenuItem30")->setEnabled(CanAddChapters(services_.session.work(), services_.settings));
    Action("MenuItem27")->setEnabled(node.kind == TreeNodeKind::kChapter && services_.session.work().editingManagement);
    treePopup_->popup(position);
}

void MainWindow::TreeWrite()
{
    const TNodeInfo node = SelectedNode();
    if (node.kind != TreeNodeKind::kChapter) return;
    MakeChapterActual(node.pos);
    WriteActualChapter();
}

void MainWindow::TreeEdit()
{
    const TNodeInfo node = SelectedNode();
    switch (node.kind) {
    case TreeNodeKind::kWork: Q_EMIT workPropertiesRequested(); break;
    case TreeNodeKind::kChapter:
        MakeChapterActual(node.pos);
        Q_EMIT chapterEditorRequested(node.pos);
        break;
    case TreeNodeKind::kScene:
        // The scene's chapter becomes actual before its scene editor is asked for.
        MakeChapterActual(services_.session.work().chapters.PositionOfId(node.chapterId));
        Q_EMIT sceneEditorRequested(node.pos);
        break;
    }
}

void MainWindow::TreeCopy()
{
    const TNodeInfo node = SelectedNode();
    if (node.kind == TreeNodeKind::kChapter) {
        DuplicateChapter(node.pos);
    } else if (node.kind == TreeNodeKind::kScene) {
        const AddResult result = services_.session.Edit([&](_engine& work) {
            // The scene's chapter is found by id; a chapter that is gone gives kNoRecord, which is
            // not reported.
            ChapterRecord* chapter = work.chapters.Item(work.chapters.PositionOfId(node.chapterId));
            return chapter != nullptr ? DuplicateScene(work, *chapter, node.order) : AddResult::kNoRecord;
        });
        const bool workFull = services_.session.work().scenes.IsFull();
        // A full list while the work's scene list still has room means the chapter is full, so the
        // chapter's limit is named instead of the work's.
        TellRefusal(result, result == AddResult::kListFull && !workFull ? std::string_view(kChapterFullText)
                                                                        : cScene::RefusalText(result));
    }
}

void MainWindow::TreeDelete()
{
    const TNodeInfo node = SelectedNode();
    if (node.kind == TreeNodeKind::kChapter) {
        RemoveChapter(node.pos);
    } else if (node.kind == TreeNodeKind::kScene) {
        services_.session.Edit([&](_engine& work) {
            if (ChapterRecord* chapter = work.chapters.Item(work.chapters.PositionOfId(node.chapterId)))
                DeleteScene(work, *chapter, node.order);
        });
    }
}

void MainWindow::TreeMoveUp()
{
    TreeMove(true);
}

void MainWindow::TreeMoveDown()
{
    TreeMove(false);
}

void MainWindow::TreeMove(bool up)
{
    TNodeInfo moved = SelectedNode();
    if (moved.kind == TreeNodeKind::kChapter) {
        const int target = up ? moved.pos - 1 : moved.pos + 1;
        // Example: chapter 1 moving up has target 0 and chapter 5 of 5 moving down has target 6,
        // so neither moves.
        if (target < 1 || target > services_.session.work().chapters.count()) return;
        services_.session.Edit([&](_engine& work) {
            SetActualChapter(work, moved.pos);
            // MoveChapter returns the new position, which is kept so that the moved chapter can be
            // selected again.
            moved.pos = static_cast<std::uint16_t>(qn::MoveChapter(work, moved.pos, up));
        });
    } else if (moved.kind == TreeNodeKind::kScene) {
        const _engine& work = services_.session.work();
        const ChapterRecord* chapter = work.chapters.Item(work.chapters.PositionOfId(moved.chapterId));
        const int target = up ? moved.order - 1 : moved.order + 1;
        // A target order with no scene gives position 0, so a scene already at either end of its
        // chapter stays put.
        if (chapter == nullptr || ScenePosition(work, *chapter, static_cast<std::uint16_t>(target)) == 0) return;
        services_.session.Edit([&](_engine& changed) { moved.order = MoveScene(changed, *chapter, moved.order, up); });
        // The scene's position is recomputed from its new order, so that `moved` matches its entry
        // in nodeMap_.
        moved.pos = static_cast<std::uint16_t>(ScenePosition(work, *chapter, moved.order));
    }
    // Selecting the moved node lets the next Ctrl+Up or Ctrl+Down move it again.
    SelectTreeNode(moved);
}

// Selects the node that stands for `wanted`, so that it can be moved again at once.
void MainWindow::SelectTreeNode(const TNodeInfo& wanted)
{
    // The node is found by comparing whole TNodeInfo values; when none matches, the selection
    // stays as it is.
    const auto found = std::find(nodeMap_.begin(), nodeMap_.end(), wanted);
    if (found == nodeMap_.end()) return;
    // Signals are blocked so that selecting the node does not run TreeNodeChosen again.
    const QSignalBlocker blocker(tree_);
    nodeIndex_ = static_cast<std::uint16_t>(found - nodeMap_.begin());
    tree_->setCurrentItem(ItemAtIndex(*tree_, nodeIndex_));
}

// ---------------------------------------------------------------------------------------
// Mouse and keyboard on the grid and the tree

// The popup opened from the keyboard stands at the chosen entry.
void MainWindow::ShowPopupAtChoice(bool onTree)
{
    if (onTree) {
        const QTreeWidgetItem* item = tree_->currentItem();
        if (item != nullptr) ShowTreePopup(tree_->viewport()->mapToGlobal(tree_->visualItemRect(item).center()));
        return;
    }
    // With no current row the popup stands at the first row; an invalid rectangle puts it at the
    // viewport's top-left corner.
    const int row = std::max(grid_->currentRow(), 0);
    const QRect cell = grid_->visualRect(grid_->model()->index(row, 0));
    ShowGridPopup(grid_->viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(0, 0)));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    // Mouse events come from the viewports and key events from the widgets themselves; both lists
    // are filtered.
    if (watched == tree_->viewport() || watched == grid_->viewport())
        handled = MouseOnList(watched == tree_->viewport(), *event);
    else if ((watched == tree_ || watched == grid_) && event->type() == QEvent::KeyPress)
        handled = KeyOnList(watched == tree_, static_cast<const QKeyEvent&>(*event));
    // Events not handled here go on to the usual processing.
    return handled || QMainWindow::eventFilter(watched, event);
}

bool MainWindow::MouseOnList(bool onTree, const QEvent& event)
{
    const auto type = event.type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    // The right button's press, double click and release are all consumed, so it never changes the
    // selection; only the release opens the popup.
    if (mouse.button() == Qt::RightButton) {
        // The right button opens a popup for the chosen entry; it never chooses one.
        if (type == QEvent::MouseButtonRelease) {
            const QPoint global = mouse.globalPosition().toPoint();
            RunGuarded(services_.dialogs, [&] {
                if (onTree)
                    ShowTreePopup(global);
                else
                    ShowGridPopup(global);
            });
        }
        return true;
    }
    // A click on the selected node chooses it again.
    if (onTree && type == QEvent::MouseButtonRelease) Run(&MainWindow::TreeNodeChosen);
    return false;
}

bool MainWindow::KeyOnList(bool onTree, const QKeyEvent& key)
{
    // The Menu key and Shift+F10 open the popup at the chosen entry, as a right click would.
    if (key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier)) {
        RunGuarded(services_.dialogs, [&] { ShowPopupAtChoice(onTree); });
        return true;
    }
    // Ctrl+Up and Ctrl+Down move the chosen chapter or scene and are not passed on for moving the
    // selection.
    if (key.modifiers().testFlag(Qt::ControlModifier) && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down)) {
        const bool up = key.key() == Qt::Key_Up;
        RunGuarded(services_.dialogs, [&] {
            if (onTree)
                TreeMove(up);
            else
                MoveInGrid(up);
        });
        return true;
    }
    // The tree keeps all other keys, such as the arrow keys.
    if (onTree) return false;
    switch (key.key()) {
    case Qt::Key_Delete:
        // Delete is consumed even while removing is off, so the grid does nothing with it.
        if (removeButton_->isEnabled()) Run(&MainWindow::RemoveItemAsked);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        // Return, Enter and F2 edit the current entry when editing is on.
        if (editButton_->isEnabled()) Run(&MainWindow::EditItem);
        return true;
    case Qt::Key_Insert:
        // Insert adds an entry to the shown list when adding is on.
        if (addNewButton_->isEnabled()) Run(&MainWindow::AddItem);
        return true;
    default: return false;
    }
}

}  // namespace qn
