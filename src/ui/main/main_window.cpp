#include "ui/main/main_window.h"

#include "model/settings.h"
#include "model/chapter_changes.h"
#include "model/work_folder.h"
#include "model/entry_changes.h"
#include "model/scene_changes.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/file_error.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/main/about_window.h"
#include "ui/common/bundled_icons.h"
#include "ui/common/guarded_slot.h"
#include "ui/main/main_tree.h"
#include "ui/main/main_window_layout.h"
#include "ui/common/object_names.h"
#include "ui/common/word_counts.h"
#include "writing/chapter_writer.h"

#include <QScopeGuard>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QLayout>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <type_traits>

namespace qn {

namespace {

void Place(QWidget* widget, const ControlRect& rect)
{
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

// The first line of the information panel, per tab: the entry's position and name.
const char* const kInfoTitles[] = {
    QT_TRANSLATE_NOOP("qn::MainWindow", "[ chapter %1 : %2 ]"),
    QT_TRANSLATE_NOOP("qn::MainWindow", "[ character %1 : %2 ]"),
    QT_TRANSLATE_NOOP("qn::MainWindow", "[ idea %1 : %2 ]"),
    QT_TRANSLATE_NOOP("qn::MainWindow", "[ location %1 : %2 ]"),
};
// The question before the Delete key removes an entry, per tab; chapters are asked elsewhere.
const char* const kRemoveQuestions[] = {
    nullptr,
    QT_TRANSLATE_NOOP("qn::MainWindow", "Really remove character %1 \"%2\"?"),
    QT_TRANSLATE_NOOP("qn::MainWindow", "Really remove idea %1 \"%2\"?"),
    QT_TRANSLATE_NOOP("qn::MainWindow", "Really remove location %1 \"%2\"?"),
};
constexpr const char* kChapterFullText = QT_TRANSLATE_NOOP("qn::MainWindow", "A chapter can hold at most 255 scenes.");

QString CountsText(int chapters, int characters, int ideas, int locations)
{
    return QCoreApplication::translate("qn::MainWindow", "Chapters: %1  Characters: %2  Ideas: %3  Locations: %4")
        .arg(chapters)
        .arg(characters)
        .arg(ideas)
        .arg(locations);
}

// The name of the entry at `position` of a tab's list; empty when there is none.
std::string EntryName(const _engine& work, int tab, int position)
{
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
    auto description = [](const auto* record) { return record != nullptr ? &record->description : nullptr; };
    switch (tab) {
    case MainWindow::kChaptersTab: return description(work.chapters.Item(position));
    case MainWindow::kCharactersTab: return description(work.characters.Item(position));
    case MainWindow::kIdeasTab: return description(work.ideas.Item(position));
    case MainWindow::kLocationsTab: return description(work.locations.Item(position));
    default: return nullptr;
    }
}

EntryKind EntryKindOfTab(int tab)
{
    return tab == MainWindow::kCharactersTab ? EntryKind::kCharacter
           : tab == MainWindow::kIdeasTab    ? EntryKind::kIdea
                                             : EntryKind::kLocation;
}

std::string_view EntryRefusal(int tab, AddResult result)
{
    switch (tab) {
    case MainWindow::kCharactersTab: return cCharacter::RefusalText(result);
    case MainWindow::kIdeasTab: return cIdea::RefusalText(result);
    default: return cLocation::RefusalText(result);
    }
}

}  // namespace

MainWindow::MainWindow(AppServices& services, QWidget* parent) : QMainWindow(parent), services_(services)
{
    setObjectName(object_names::main_window::kWindow);
    setWindowTitle("Quillnest");
    // Below this the tree, the lists and the information panel would overlap.
    setMinimumSize(640, 420);
    BuildControls();
    BuildMenus();
    BuildShortcuts();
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
    writeChapterButton_ = MakeSpeedButton(object_names::main_window::kWriteChapterButton, tr("Write chapter"),
                                          ThemedIcon("accessories-text-editor", "write-chapter", IconSize::Big), big,
                                          &MainWindow::WriteActualChapter);
    manageChaptersButton_ = MakeSpeedButton(object_names::main_window::kManageChaptersButton, tr("Manage chapters"),
                                            ThemedIcon("document-multiple", "manage-chapters", IconSize::Big), big,
                                            &MainWindow::ManageChapters);
    actionCenterButton_ =
        MakeSpeedButton(object_names::main_window::kActionCenterButton, tr("Action center"),
                        ThemedIcon("system-run", "action-center", IconSize::Big), big, &MainWindow::OpenActionCenter);
    addNewButton_ = MakeSpeedButton(object_names::main_window::kAddNewButton, tr("Add new"),
                                    ThemedIcon("list-add", "add-new", IconSize::Small), small, &MainWindow::AddItem);
    editButton_ = MakeSpeedButton(object_names::main_window::kEditButton, tr("Edit"),
                                  ThemedIcon("document-edit", "edit", IconSize::Small), small, &MainWindow::EditItem);
    duplicateButton_ =
        MakeSpeedButton(object_names::main_window::kDuplicateButton, tr("Duplicate"),
                        ThemedIcon("edit-copy", "duplicate", IconSize::Small), small, &MainWindow::DuplicateItem);
    removeButton_ =
        MakeSpeedButton(object_names::main_window::kRemoveButton, tr("Remove"),
                        ThemedIcon("list-remove", "remove", IconSize::Small), small, &MainWindow::RemoveItem);

    grid_ = new MainGrid(services_, client);
    ConnectGrid();
    tree_ = new MainTree(services_, client);
    ConnectTree();

    infoPanel_ = new QPlainTextEdit(client);
    infoPanel_->setObjectName(object_names::main_window::kInformationMemo);
    infoPanel_->setAccessibleName(tr("Information"));
    infoPanel_->setAccessibleDescription(
        tr("The name and description of the chosen chapter, character, idea or location"));
    infoPanel_->setReadOnly(true);
    infoPanel_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Tab goes through the window as it reads: the big buttons down the left, the tree
    // beside them, then the buttons above the lists, the tabs, the list and the
    // information under it.
    QWidget* const order[] = {writeChapterButton_,
                              manageChaptersButton_,
                              actionCenterButton_,
                              tree_,
                              addNewButton_,
                              editButton_,
                              duplicateButton_,
                              removeButton_,
                              grid_->findChild<QTabBar*>(object_names::own::main_window::kGridTabs),
                              grid_->findChild<QTableWidget*>(object_names::main_window::kGrid),
                              infoPanel_};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    countsPanel_ = new QLabel(this);
    countsPanel_->setObjectName(object_names::own::main_window::kCountsPanel);
    // At least the classic 280 pixels, wider when the font needs it to show the largest counts whole.
    const int countsWidth = countsPanel_->fontMetrics().horizontalAdvance(CountsText(255, 255, 255, 255)) + 16;
    countsPanel_->setFixedWidth(std::max(280, countsWidth));
    chapterPanel_ = new QLabel(this);
    chapterPanel_->setObjectName(object_names::own::main_window::kChapterPanel);
    chapterPanel_->setMinimumWidth(50);
    // A long message (an automatic backup refused, with the way to the setting) is broken
    // into the lines it needs rather than cut at the window's edge (ShowStatusMessage).
    statusBar()->setObjectName(object_names::main_window::kStatusBar);
    statusBar()->addWidget(countsPanel_);
    statusBar()->addWidget(chapterPanel_, 1);
    wordsPanel_ = new QLabel(this);
    wordsPanel_->setObjectName(object_names::own::main_window::kWordsPanel);
    // A long goal text never widens the window: it is cut, and its tool tip has it whole.
    // The count before it always shows whole (see UpdateWordsPanel).
    wordsPanel_->setMinimumWidth(50);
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
    button->setIconSize(size == kBigButtonSize ? QSize(40, 40) : QSize(20, 20));
    button->resize(size, size);
    if (handler != nullptr) connect(button, &QToolButton::clicked, this, GuardedSlot(services_.dialogs, this, handler));
    return button;
}

void MainWindow::ConnectGrid()
{
    const auto guarded = [this](void (MainWindow::*handler)()) { return GuardedSlot(services_.dialogs, this, handler); };
    connect(grid_, &MainGrid::tabChanged, this,
            [this](int tab) { RunGuarded(services_.dialogs, [&] { TabChanged(tab); }); });
    connect(grid_, &MainGrid::rowChosen, this, guarded(&MainWindow::GridRowChosen));
    connect(grid_, &MainGrid::addRequested, this, guarded(&MainWindow::AddItem));
    connect(grid_, &MainGrid::editRequested, this, guarded(&MainWindow::EditItem));
    connect(grid_, &MainGrid::duplicateRequested, this, guarded(&MainWindow::DuplicateItem));
    connect(grid_, &MainGrid::removeRequested, this, guarded(&MainWindow::RemoveItem));
    connect(grid_, &MainGrid::removeAskedRequested, this, guarded(&MainWindow::RemoveItemAsked));
    connect(grid_, &MainGrid::moveRequested, this,
            [this](bool up) { RunGuarded(services_.dialogs, [&] { MoveInGrid(up); }); });
    connect(grid_, &MainGrid::writeRequested, this, guarded(&MainWindow::WriteActualChapter));
}

void MainWindow::ConnectTree()
{
    const auto guarded = [this](void (MainWindow::*handler)()) { return GuardedSlot(services_.dialogs, this, handler); };
    connect(tree_, &MainTree::chapterChosen, this,
            [this](int position) { RunGuarded(services_.dialogs, [&] { TreeChapterChosen(position); }); });
    connect(tree_, &MainTree::writeRequested, this, guarded(&MainWindow::TreeWrite));
    connect(tree_, &MainTree::editRequested, this, guarded(&MainWindow::TreeEdit));
    connect(tree_, &MainTree::copyRequested, this, guarded(&MainWindow::TreeCopy));
    connect(tree_, &MainTree::deleteRequested, this, guarded(&MainWindow::TreeDelete));
    connect(tree_, &MainTree::moveRequested, this,
            [this](bool up) { RunGuarded(services_.dialogs, [&] { TreeMove(up); }); });
}

// ---------------------------------------------------------------------------------------
// Creation, closing

bool MainWindow::Initialise()
{
    bool configured = false;
    RunGuarded(services_.dialogs, [&] { configured = services_.settings.ReadConfig(); });
    if (!configured) {
        services_.dialogs.ShowError(ToStdString(tr("Error: unable to load configuration from \"qnest.cfg\" file!")));
        return false;
    }
    ArrangeControls();
    Refresh();
    RunGuarded(services_.dialogs, [this] { FillRecentMenu(); });
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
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
    if (!services_.settings.askWhenNotSaved || !session.IsModified()) return true;
    switch (services_.dialogs.AskYesNoCancel(ToStdString(tr("Work  not saved. Save?")))) {
    case UserDialogs::Answer::kYes: return SaveWork();
    case UserDialogs::Answer::kNo: return true;
    case UserDialogs::Answer::kCancel: return false;
    }
    return false;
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
    Place(tree_, layout.tree);
    Place(infoPanel_, layout.infoPanel);
    grid_->Arrange(layout.tabControl, layout.grid);
}

void MainWindow::Refresh()
{
    noWork = !services_.session.HasWork();
    grid_->Fill();
    tree_->Fill();
    ShowItemInfo();
    UpdateStatusBar();
    UpdateTitle();
    UpdateControls();
}

void MainWindow::WorkReplaced()
{
    infoTab_ = kChaptersTab;
    grid_->ShowChaptersFromTop();
    Refresh();
}

int MainWindow::ShownTab() const
{
    return grid_->ShownTab();
}

int MainWindow::GridRow() const
{
    return grid_->Row();
}

std::uint16_t MainWindow::ListCount(int tab) const
{
    const _engine& work = services_.session.work();
    switch (tab) {
    case kChaptersTab: return work.chapters.count();
    case kCharactersTab: return work.characters.count();
    case kIdeasTab: return work.ideas.count();
    case kLocationsTab: return work.locations.count();
    default: return 0;
    }
}

void MainWindow::ShowItemInfo()
{
    const _engine& work = services_.session.work();
    const int tab = infoTab_;
    const int position = tab == kChaptersTab ? work.actualChapter : (tab == ShownTab() ? GridRow() : 0);
    infoPanel_->clear();
    if (noWork || ListCount(tab) == 0 || position == 0) return;
    QStringList lines;
    lines << tr(kInfoTitles[tab]).arg(position).arg(ToQString(EntryName(work, tab, position)));
    if (tab == kChaptersTab) {
        shownChapterWords_ = ActualChapterWords();
        if (!shownChapterWords_.isEmpty()) lines << shownChapterWords_;
    }
    lines << QString();
    if (const Description* description = EntryDescription(work, tab, position))
        for (const auto& line : *description) lines << ToQString(line);
    infoPanel_->setPlainText(lines.join('\n'));
}

void MainWindow::UpdateStatusBar()
{
    const _engine& work = services_.session.work();
    countsPanel_->setText(
        CountsText(work.chapters.count(), work.characters.count(), work.ideas.count(), work.locations.count()));
    if (const ChapterRecord* chapter = ActualChapterRecord(work))
        chapterPanel_->setText(tr("Actual chapter:  [%1] %2").arg(work.actualChapter).arg(ToQString(chapter->name.view())));
    else
        chapterPanel_->setText(tr("Actual chapter: none selected"));
    UpdateWordsPanel();
}

void MainWindow::SetWordCounts(const WordCounts* counts)
{
    wordCounts_ = counts;
    grid_->SetWordCounts(counts);
    ShowWordCounts();
}

void MainWindow::SetWordsGoalText(const QString& text)
{
    wordsGoalText_ = text;
    UpdateWordsPanel();
}

void MainWindow::ShowWordCounts()
{
    grid_->ShowWordCounts();
    // The panel is written again only when its count changed, so it keeps its scroll position.
    if (infoTab_ == kChaptersTab && ActualChapterWords() != shownChapterWords_) ShowItemInfo();
    UpdateWordsPanel();
}

// "Words: 1234 (snapshot 3)" for the actual chapter; empty without counts.
QString MainWindow::ActualChapterWords() const
{
    const ChapterRecord* chapter = ActualChapterRecord(services_.session.work());
    if (wordCounts_ == nullptr || chapter == nullptr || chapter->snapshotCount == 0) return {};
    const std::optional<WordCount> count = wordCounts_->ChapterCount(*chapter);
    if (!count) return tr("Words: counting\u2026 (snapshot %1)").arg(chapter->snapshotCount);
    if (!count->known())
        return tr("Words: unknown (snapshot %1): %2").arg(chapter->snapshotCount).arg(ToQString(count->reason));
    return tr("Words: %1 (snapshot %2)").arg(WordsNumber(*count->words)).arg(chapter->snapshotCount);
}

void MainWindow::UpdateWordsPanel()
{
    // A work whose chapters have no documents has no words to tell.
    const WordCounts::Total total = wordCounts_ != nullptr && !noWork ? wordCounts_->WorkTotal() : WordCounts::Total {};
    if (wordCounts_ == nullptr || noWork || (total.documents == 0 && services_.session.work().chapters.count() > 0)) {
        wordsPanel_->clear();
        wordsPanel_->setToolTip({});
        return;
    }
    QString text;
    if (total.counting > 0) text = tr("Words: counting\u2026");
    else text = tr("Words: %1").arg(WordsNumber(total.words));
    // However narrow the window, the count itself shows whole; what follows it may be cut.
    const QMargins margins = wordsPanel_->contentsMargins();
    wordsPanel_->setMinimumWidth(
        std::max(50, wordsPanel_->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2));
    if (total.unknown > 0)
        text +=
            (total.unknown == 1 ? tr(", %1 chapter not counted") : tr(", %1 chapters not counted")).arg(total.unknown);
    if (!wordsGoalText_.isEmpty()) text += QStringLiteral("  \u00b7  ") + wordsGoalText_;
    wordsPanel_->setText(text);
    wordsPanel_->setToolTip(total.unknown > 0 ? text + tr("\nA chapter whose document cannot be read has a "
                                                          "\"?\" in the Words column; its tool tip says why.")
                                              : text);
}

void MainWindow::ShowStatusMessage(const QString& text)
{
    // Broken by hand: a word-wrapped label, whose height follows its width, asks the
    // status bar for the height of its narrowest form.
    const auto wrapped = [this, &text] {
        const int room = std::max(50, chapterPanel_->contentsRect().width());
        const QFontMetrics metrics = chapterPanel_->fontMetrics();
        QStringList lines;
        for (const QString& word : text.split(' ')) {
            if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + ' ' + word) <= room)
                lines.last() += ' ' + word;
            else
                lines << word;
        }
        return lines.join('\n');
    };
    // Not laid out yet, the panel has no width of its own to break for.
    if (!chapterPanel_->isVisible()) {
        chapterPanel_->setText(text);
        return;
    }
    chapterPanel_->setText(wrapped());
    // A taller status bar may leave the panel narrower: broken again for that width.
    statusBar()->layout()->activate();
    chapterPanel_->setText(wrapped());
}

void MainWindow::UpdateTitle()
{
    const WorkSession& session = services_.session;
    if (noWork) {
        setWindowTitle("Quillnest");
    } else {
        // The desktop's usual unsaved mark stands where "[*]" is.
        QString name = ToQString(session.work().workName.view());
        setWindowTitle(name.replace("[*]", "[**]") + "[*] \u2014 Quillnest");
    }
    setWindowModified(session.IsModified());
}

// Every command's state follows from what is open: a command that cannot act now is off.
void MainWindow::UpdateControls()
{
    const _engine& work = services_.session.work();
    const bool open = !noWork;
    for (QAction* action : {saveAction_, saveAsAction_, workPropertiesAction_, closeAction_, graphicsManagerAction_,
                            goalsAction_, searchAction_, compileAction_, timelineAction_, appearancesAction_})
        action->setEnabled(open);
    searchShortcut_->setEnabled(open);

    const int tab = ShownTab();
    const bool filled = open && ListCount(tab) != 0;
    // Chapters of a managed work live in its data folder, which a work gets when it is named.
    const bool canAdd = open && (tab != kChaptersTab || CanAddChapters(work, services_.settings));
    addNewButton_->setEnabled(canAdd);
    addNewButton_->setToolTip(canAdd || !open ? tr("Add new")
                                              : tr("Add new: give the work its names in Work \u2192 Properties first"));
    for (QToolButton* button : {editButton_, removeButton_, duplicateButton_}) button->setEnabled(filled);
    duplicateButton_->setEnabled(filled && canAdd);
    grid_->SetCommandStates(canAdd, filled && canAdd);
    // Both follow the work, never each other: a button is off too while the window is.
    const bool chaptersWithFolders = open && work.editingManagement && work.chapters.count() != 0;
    writeChapterButton_->setEnabled(chaptersWithFolders);
    manageChaptersButton_->setEnabled(chaptersWithFolders);

    // A restore needs no open work; the other actions act on it.
    actionCenterButton_->setEnabled(open);
    for (QAction* action : {exportAction_, printLibraryAction_, backupAction_, completizeAction_}) action->setEnabled(open);
}

// ---------------------------------------------------------------------------------------
// Grid

void MainWindow::TabChanged(int tab)
{
    infoTab_ = tab;
    Refresh();
}

void MainWindow::GridRowChosen()
{
    const int tab = ShownTab();
    infoTab_ = tab;
    if (tab == kChaptersTab && GridRow() != 0) {
        MakeChapterActual(GridRow());
        return;
    }
    ShowItemInfo();
}

void MainWindow::MakeChapterActual(int position)
{
    ChooseActualChapter(services_.session, position);
}

// What the shown tab's list says when it refuses another entry; empty while it takes one.
std::string_view MainWindow::FullListRefusal(int tab) const
{
    const _engine& work = services_.session.work();
    constexpr AddResult full = AddResult::kListFull;
    switch (tab) {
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
    case kChaptersTab: Q_EMIT chapterEditorRequested(position); break;
    case kCharactersTab: Q_EMIT characterEditorRequested(position); break;
    case kIdeasTab: Q_EMIT ideasEditorRequested(position); break;
    case kLocationsTab: Q_EMIT locationEditorRequested(position); break;
    }
}

void MainWindow::AddItem()
{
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
    if (ShownTab() == kChaptersTab) MakeChapterActual(row);
    RequestEditor(row);
}

void MainWindow::TellRefusal(AddResult result, std::string_view refusal)
{
    if (result != AddResult::kAdded && result != AddResult::kNoRecord) services_.dialogs.ShowMessage(std::string(refusal));
}

void MainWindow::DuplicateChapter(int position)
{
    const _qnSettings& settings = services_.settings;
    const Clock& clock = services_.clock;
    std::string movedAside;
    // The copy is the last chapter; what stood in its folder's way was kept, and where,
    // which is told even when the save after the copy fails.
    const auto tellMovedAside = [&] {
        const _engine& work = services_.session.work();
        if (movedAside.empty() || work.chapters.last() == nullptr) return;
        services_.dialogs.ShowMessage(WorkFolder(work, settings).MovedAsideChapterMessage(work.chapters.last()->id, movedAside));
    };
    AddResult result = AddResult::kNoRecord;
    try {
        result = qn::DuplicateChapter(services_.session, settings, clock, position, &movedAside);
    } catch (const std::exception&) {
        tellMovedAside();
        throw;
    }
    TellRefusal(result, cChapter::RefusalText(result));
    tellMovedAside();
}

void MainWindow::DuplicateItem()
{
    const int row = GridRow();
    if (noWork || row == 0) return;
    const int tab = ShownTab();
    if (tab == kChaptersTab) {
        DuplicateChapter(row);
        return;
    }
    // The copy of a character, idea or location comes last in its list.
    const AddResult result = DuplicateEntry(services_.session, EntryKindOfTab(tab), row);
    TellRefusal(result, EntryRefusal(tab, result));
}

void MainWindow::RemoveItem()
{
    const int row = GridRow();
    if (noWork || row == 0) return;
    const int tab = ShownTab();
    if (tab == kChaptersTab) RemoveChapter(row);
    else RemoveEntry(services_.session, EntryKindOfTab(tab), row);
}

// The Delete key: a character, idea or location goes only after a question naming it,
// since a key is pressed by mistake more easily than a button.
void MainWindow::RemoveItemAsked()
{
    const int tab = ShownTab();
    const int row = GridRow();
    if (noWork || row == 0) return;
    if (tab != kChaptersTab) {
        const std::string name = EntryName(services_.session.work(), tab, row);
        if (!services_.dialogs.AskYesNo(ToStdString(tr(kRemoveQuestions[tab]).arg(row).arg(ToQString(name))))) return;
    }
    RemoveItem();
}

void MainWindow::MoveInGrid(bool up)
{
    const int row = GridRow();
    const int target = up ? row - 1 : row + 1;
    if (noWork || ShownTab() != kChaptersTab || row == 0 || target < 1 || target > ListCount(kChaptersTab)) return;
    // The moved chapter stays chosen, so that it can be moved again at once.
    qn::MoveChapter(services_.session, row, up);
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
        services_.dialogs.ShowMessage(
            ToStdString(tr("No chapter is chosen: choose the chapter to write in the list or the tree.")));
        return;
    }
    const std::string editor = EditorCommand(work, services_.settings);
    if (!editor.empty()) {
        ShowStatusMessage(tr("Writing chapter %1 \u201c%2\u201d in %3; Quillnest waits until it is closed.")
                              .arg(QString::number(work.actualChapter), ToQString(chapter->name.view()), ToQString(editor)));
        chapterPanel_->repaint();
    }
    // The panel shows the actual chapter again however the editor ends.
    const auto restoreStatus = qScopeGuard([this] { UpdateStatusBar(); });
    // The latest snapshot's date changes on disk before the editor starts: whoever shows
    // it refreshes, also when the editor cannot be started.
    WriteChapter(services_.session, services_.settings, services_.clock, services_.dialogs, services_.processes);
}

void MainWindow::ManageChapters()
{
    Q_EMIT manageChaptersRequested();
}

// ---------------------------------------------------------------------------------------
// Tree

TNodeInfo MainWindow::SelectedNode() const
{
    return tree_->SelectedNode();
}

void MainWindow::TreeChapterChosen(int position)
{
    infoTab_ = kChaptersTab;
    MakeChapterActual(position);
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
        const AddResult result = DuplicateScene(services_.session, node.chapterId, node.order);
        const bool workFull = services_.session.work().scenes.IsFull();
        const std::string chapterFull = ToStdString(tr(kChapterFullText));
        TellRefusal(result, result == AddResult::kListFull && !workFull ? std::string_view(chapterFull)
                                                                        : cScene::RefusalText(result));
    }
}

void MainWindow::TreeDelete()
{
    const TNodeInfo node = SelectedNode();
    if (node.kind == TreeNodeKind::kChapter) {
        RemoveChapter(node.pos);
    } else if (node.kind == TreeNodeKind::kScene) {
        DeleteScene(services_.session, node.chapterId, node.order);
    }
}

void MainWindow::TreeMove(bool up)
{
    TNodeInfo moved = SelectedNode();
    if (moved.kind == TreeNodeKind::kChapter) {
        const int target = up ? moved.pos - 1 : moved.pos + 1;
        if (target < 1 || target > services_.session.work().chapters.count()) return;
        moved.pos = static_cast<std::uint16_t>(qn::MoveChapter(services_.session, moved.pos, up));
    } else if (moved.kind == TreeNodeKind::kScene) {
        const _engine& work = services_.session.work();
        const ChapterRecord* chapter = work.chapters.Item(work.chapters.PositionOfId(moved.chapterId));
        const int target = up ? moved.order - 1 : moved.order + 1;
        if (chapter == nullptr || ScenePosition(work, *chapter, static_cast<std::uint16_t>(target)) == 0) return;
        moved.order = MoveScene(services_.session, moved.chapterId, moved.order, up);
        moved.pos = static_cast<std::uint16_t>(ScenePosition(work, *chapter, moved.order));
    }
    SelectTreeNode(moved);
}

// Selects the node that stands for `wanted`, so that it can be moved again at once.
void MainWindow::SelectTreeNode(const TNodeInfo& wanted)
{
    tree_->SelectNode(wanted);
}

}  // namespace qn
