/*
 * Shows the work's chapters, the actual chapter's snapshots and the actual snapshot's dates and
 * description, and offers commands on them: create, clone, delete, compare with the previous
 * snapshot, and back up or restore the chapter. The constructor makes only an empty client area;
 * BuildControls fills it with the lists and then the menu the first time EnsureBuilt runs, which
 * RefreshManageChapters calls. Each refresh reads the session's work, fills both lists with their
 * signals blocked, then shows the actual snapshot and turns commands on or off. Choosing in a list
 * goes to the session through ChooseActualChapter or ChooseActualSnapshot, and WorkChanged
 * refreshes the window only while it is visible. An optional WordCounts object is told which
 * snapshot files to count while the window is shown, and is told to count none once it is hidden.
 */
#include "ui/writing/manage_chapters_window.h"

#include "model/settings.h"
#include "model/chapter_changes.h"
#include "model/work_folder.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/bundled_icons.h"
#include "ui/common/guarded_slot.h"
#include "ui/common/memo_lines.h"
#include "ui/common/object_names.h"
#include "ui/common/readable_colours.h"
#include "ui/common/user_folder_waiting.h"
#include "ui/writing/compare_window.h"
#include "ui/common/word_counts.h"
#include "words/chapter_documents.h"
#include "output/chapter_backup.h"
#include "model/snapshot_description.h"
#include "writing/snapshot_store.h"

#include <QScopeGuard>
#include <QCoreApplication>
#include <QAction>
#include <QGroupBox>
#include <QHideEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <string>

namespace qn {

namespace {

// The fixed size of the client area that the controls are placed on; the window adds the menu
// bar's height to it once the menu exists.
constexpr int kClientWidth = 723;
constexpr int kClientHeight = 413;
// Only marked for translation here; the backup and restore commands translate it with tr each time
// they ask for a file.
const char* const kBackupFilter =
    QT_TRANSLATE_NOOP("qn::ManageChaptersWindow", "Backup file [*.bck] (*.bck);;All files [*.*] (*)");

QLabel* MakeLabel(QWidget* parent, const char* objectName, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    return label;
}

// The values beside the date captions are maroon (lighter on a dark desktop, so they read).
QLabel* MakeDateLabel(QWidget* parent, const char* objectName, const QRect& geometry)
{
    QLabel* label = MakeLabel(parent, objectName, QString(), geometry);
    SetReadableTextColour(*label, QColor(0x80, 0, 0));
    return label;
}

// Shows `items`, leaving the list alone when it shows them already: a refresh while the
// person clicks in the list must not pull the items from under the click.
void ShowItems(QListWidget& list, const QStringList& items)
{
    // The list counts as the same only when it has as many rows as `items` and every row's text
    // matches in order. For example, three equal rows return at once, keeping the current row and
    // the scroll position.
    bool same = list.count() == items.size();
    for (int row = 0; same && row < list.count(); ++row) same = list.item(row)->text() == items[row];
    if (same) return;
    list.clear();
    list.addItems(items);
}

}  // namespace

// Only the empty client area is made here; the lists, buttons and menu wait for the first
// EnsureBuilt.
ManageChaptersWindow::ManageChaptersWindow(AppServices& services, QWidget* parent)
    : BuiltOnFirstUse(parent), services_(services)
{
    setObjectName(object_names::manage_chapters::kWindow);
    setWindowTitle(tr("Manage chapters"));
    BuildClientArea();
}

// ---------------------------------------------------------------------------------------
// Building the window

void ManageChaptersWindow::BuildClientArea()
{
    // With zero margins and spacing, the client fills the window exactly. BuildMenu later hands
    // its menu bar to this layout, so this layout must exist before BuildControls runs.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    layout->addWidget(client);
    // Kept so that BuildLists, which runs later on first use, can place its controls on this
    // widget.
    client_ = client;
}

void ManageChaptersWindow::BuildControls()
{
    // The lists come first: MakeToolButton places its buttons on the chapter list's parent, so
    // chapterList_ must exist before them.
    BuildLists();
    BuildMenu();
}

void ManageChaptersWindow::BuildLists()
{
    QWidget* client = client_;
    MakeLabel(client, object_names::manage_chapters::kChaptersLabel, tr("Chapters"), {8, 8, 180, 18});
    chapterList_ = new QListWidget(client);
    chapterList_->setObjectName(object_names::manage_chapters::kChapterList);
    chapterList_->setAccessibleName(tr("Chapters"));
    chapterList_->setGeometry(8, 28, 180, 304);
    MakeLabel(client, object_names::manage_chapters::kChapterCountCaption, tr("Total count:"), {8, 338, 90, 18});
    // A placeholder until RefreshManageChapters writes the real count.
    chapterCount_ = MakeLabel(client, object_names::manage_chapters::kChapterCountLabel, "00", {100, 338, 88, 18});
    // Fires for key presses and clicks that move the selection, but not while
    // RefreshManageChapters holds its QSignalBlocker.
    connect(chapterList_, &QListWidget::currentRowChanged, this,
            [this](int row) { RunGuarded(services_.dialogs, [&] { ChapterChosen(row); }); });
    // A click on the chapter already chosen comes back to its latest snapshot too.
    connect(chapterList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // itemClicked fires even when the row does not change, which currentRowChanged would not
        // report.
        RunGuarded(services_.dialogs, [&] { ChapterChosen(chapterList_->row(item)); });
    });

    MakeLabel(client, object_names::manage_chapters::kSnapshotsLabel, tr("Snapshots"), {200, 8, 180, 18});
    snapshotList_ = new QListWidget(client);
    snapshotList_->setObjectName(object_names::manage_chapters::kSnapshotList);
    snapshotList_->setAccessibleName(tr("Snapshots"));
    snapshotList_->setAccessibleDescription(tr("The chosen chapter's snapshots, the latest last"));
    snapshotList_->setGeometry(200, 28, 180, 304);
    MakeLabel(client, object_names::manage_chapters::kSnapshotCountCaption, tr("Total count:"), {200, 338, 90, 18});
    snapshotCount_ = MakeLabel(client, object_names::manage_chapters::kSnapshotCountLabel, "00", {292, 338, 88, 18});
    connect(snapshotList_, &QListWidget::currentRowChanged, this,
            [this](int row) { RunGuarded(services_.dialogs, [&] { SnapshotChosen(row); }); });

    // The tops 28, 64 and 100 stack the three buttons 36 pixels apart. They sit in the gap at x
    // 390, between the snapshot list, which ends at 380, and the column at 430.
    createButton_ = MakeToolButton(object_names::manage_chapters::kCreateButton, tr("Create snapshot"),
                                   ThemedIcon("document-new", "add-new", IconSize::Small), 28,
                                   &ManageChaptersWindow::CreateSnapshotCommand);
    cloneButton_ = MakeToolButton(object_names::manage_chapters::kCloneButton, tr("Clone snapshot"),
                                  ThemedIcon("edit-copy", "duplicate", IconSize::Small), 64,
                                  &ManageChaptersWindow::CloneSnapshotCommand);
    deleteButton_ = MakeToolButton(object_names::manage_chapters::kDeleteButton, tr("Delete snapshot"),
                                   ThemedIcon("edit-delete", "remove", IconSize::Small), 100,
                                   &ManageChaptersWindow::DeleteSnapshotCommand);

    MakeLabel(client, object_names::manage_chapters::kActualChapterLabel, tr("Actual chapter"), {430, 8, 285, 18});
    actualChapterEdit_ = new QLineEdit(client);
    actualChapterEdit_->setObjectName(object_names::manage_chapters::kActualChapterEdit);
    actualChapterEdit_->setGeometry(430, 28, 285, 26);
    // The field only shows the actual chapter's name; a chapter is chosen in the list to the left.
    actualChapterEdit_->setEnabled(false);
    actualChapterEdit_->setAccessibleName(tr("Actual chapter"));
    // Light yellow, and readable although it cannot be edited.
    SetFieldColour(*actualChapterEdit_, QColor(0xff, 0xff, 0x80));

    actualSnapshotBox_ = new QGroupBox(tr("Actual snapshot"), client);
    actualSnapshotBox_->setObjectName(object_names::manage_chapters::kActualSnapshotGroup);
    actualSnapshotBox_->setGeometry(430, 62, 285, 302);
    MakeLabel(actualSnapshotBox_, object_names::manage_chapters::kCreationDateCaption,
              tr("Creation date:"), {10, 26, 120, 18});
    creationDate_ =
        MakeDateLabel(actualSnapshotBox_, object_names::manage_chapters::kCreationDateLabel, {134, 26, 141, 18});
    MakeLabel(actualSnapshotBox_, object_names::manage_chapters::kLastUpdateCaption,
              tr("Last update date:"), {10, 48, 120, 18});
    lastModifiedDate_ =
        MakeDateLabel(actualSnapshotBox_, object_names::manage_chapters::kLastUpdateLabel, {134, 48, 141, 18});
    MakeLabel(actualSnapshotBox_, object_names::manage_chapters::kDescriptionLabel, tr("Description"),
              {10, 76, 265, 18});
    descriptionMemo_ = new QPlainTextEdit(actualSnapshotBox_);
    descriptionMemo_->setObjectName(object_names::manage_chapters::kDescriptionMemo);
    descriptionMemo_->setAccessibleName(tr("Description"));
    descriptionMemo_->setGeometry(10, 96, 265, 196);
    // A snapshot's description is given when it is made; typing here would be lost.
    descriptionMemo_->setReadOnly(true);
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Which snapshot Write chapter in the main window opens is not obvious from here.
    MakeLabel(client, object_names::own::manage_chapters::kHintLabel,
              tr("Write chapter opens the latest snapshot. To write on from an older one, clone it."),
              {8, 381, 610, 18});

    auto* close = new QPushButton(tr("Close"), client);
    close->setObjectName(object_names::manage_chapters::kCloseButton);
    close->setGeometry(629, 375, 86, 30);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

QToolButton* ManageChaptersWindow::MakeToolButton(const char* objectName, const QString& hint, const QIcon& icon,
                                                  int top, void (ManageChaptersWindow::*handler)())
{
    // The chapter list's parent is client_, so the buttons share the lists' coordinates.
    auto* button = new QToolButton(chapterList_->parentWidget());
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setGeometry(390, top, 32, 32);
    // The handler runs inside GuardedSlot together with the dialogs service, as the menu items
    // below do.
    connect(button, &QToolButton::clicked, this, GuardedSlot(services_.dialogs, this, handler));
    return button;
}

void ManageChaptersWindow::BuildMenu()
{
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(object_names::manage_chapters::kMenuBar);
    layout()->setMenuBar(menuBar);

    // Makes one menu action. A null handler leaves the action unconnected, as the disabled "View
    // actual" item is.
    const auto item = [this](QMenu* menu, const char* objectName, const QString& caption,
                             void (ManageChaptersWindow::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(objectName);
        if (handler != nullptr)
            connect(action, &QAction::triggered, this, GuardedSlot(services_.dialogs, this, handler));
        return action;
    };
    QMenu* snapshot = menuBar->addMenu(tr("Snapshot"));
    snapshot->menuAction()->setObjectName(object_names::manage_chapters::kSnapshotMenu);
    createItem_ = item(snapshot, object_names::manage_chapters::kCreateItem, tr("Create new"),
                       &ManageChaptersWindow::CreateSnapshotCommand);
    // Viewing a snapshot's text is not offered: only the latest is ever opened.
    item(snapshot, object_names::manage_chapters::kViewActualItem, tr("View actual"), nullptr)->setEnabled(false);
    cloneItem_ = item(snapshot, object_names::manage_chapters::kCloneItem, tr("Clone as actual"),
                      &ManageChaptersWindow::CloneSnapshotCommand);
    deleteItem_ = item(snapshot, object_names::manage_chapters::kDeleteItem, tr("Delete"),
                       &ManageChaptersWindow::DeleteSnapshotCommand);
    snapshot->addSeparator();
    compareItem_ = item(snapshot, object_names::own::manage_chapters::kCompareItem, tr("Compare with previous"),
                        &ManageChaptersWindow::CompareWithPreviousCommand);
    // Ctrl+D runs the same handler as the menu item, so it is off whenever the item is off.
    compareItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));

    QMenu* chapter = menuBar->addMenu(tr("Chapter"));
    chapter->menuAction()->setObjectName(object_names::manage_chapters::kChapterMenu);
    backupItem_ = item(chapter, object_names::manage_chapters::kBackupItem, tr("Backup"),
                       &ManageChaptersWindow::BackupChapterCommand);
    restoreItem_ = item(chapter, object_names::manage_chapters::kRestoreItem, tr("Restore"),
                        &ManageChaptersWindow::RestoreChapterCommand);

    // The menu bar is set on the layout above the client, so the window grows by the bar's own
    // height to keep the client at 723 by 413.
    setFixedSize(kClientWidth, kClientHeight + menuBar->sizeHint().height());
}

// ---------------------------------------------------------------------------------------
// Showing the work

void ManageChaptersWindow::ManageChapters()
{
    WorkSession& session = services_.session;
    // With no work open, the window is neither refreshed nor shown.
    if (!session.HasWork()) return;
    // Opened on the actual chapter's latest snapshot.
    ChooseActualChapter(session, session.work().actualChapter);
    RefreshManageChapters();
    show();
    raise();
    activateWindow();
}

void ManageChaptersWindow::WorkChanged()
{
    // A hidden window is skipped; the next ManageChapters refreshes it before it is shown.
    if (!isVisible()) return;
    RefreshManageChapters();
}

void ManageChaptersWindow::WorkReplaced()
{
    // The window shows the previous work's chapters and snapshots, so it closes instead of
    // refreshing.
    close();
}

void ManageChaptersWindow::RefreshManageChapters()
{
    EnsureBuilt();
    const _engine& work = services_.session.work();
    const ChapterRecord* actual = ActualChapterRecord(work);
    // With no actual chapter the snapshot list stays empty.
    const int snapshots = actual ? actual->snapshotCount : 0;

    // Filling the lists must not read as the person choosing an item.
    const QSignalBlocker chapterSignals(chapterList_);
    const QSignalBlocker snapshotSignals(snapshotList_);
    chapterCount_->setText(QString::number(work.chapters.count()));
    snapshotCount_->setText(QString::number(snapshots));
    QStringList chapters;
    int position = 1;
    // The chapters form a linked list walked from first(); positions start at 1, so the second
    // chapter reads as "[2] " followed by its name.
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get(), ++position)
        chapters << QString("[%1] %2").arg(position).arg(ToQString(chapter->name.view()));
    ShowItems(*chapterList_, chapters);
    // One path per snapshot of the actual chapter, read from the same record as `snapshots`, so
    // `paths[number - 1]` stays within range for every number up to `snapshots`.
    const std::vector<std::string> paths = SnapshotPaths();
    // Tells the counter to count these files too, so counts can arrive for the items shown below.
    if (wordCounts_ != nullptr) wordCounts_->CountAlso(paths);
    QStringList snapshotItems;
    for (int number = 1; number <= snapshots; ++number)
        snapshotItems << SnapshotItemText(number, paths[static_cast<std::size_t>(number - 1)]);
    ShowItems(*snapshotList_, snapshotItems);
    ShowWordCounts();
    actualChapterEdit_->setText(actual ? ToQString(actual->name.view()) : QString());
    // Chapter numbers start at 1 and rows at 0: actual chapter 3 selects row 2. Row -1 clears the
    // selection when there is no actual chapter.
    chapterList_->setCurrentRow(actual ? work.actualChapter - 1 : -1);
    const bool validSnapshot = work.actualSnapshot >= 1 && work.actualSnapshot <= snapshots;
    // An actual snapshot outside 1 … snapshots leaves no row selected, rather than selecting a row
    // that does not exist.
    snapshotList_->setCurrentRow(validSnapshot ? work.actualSnapshot - 1 : -1);
    ShowActualSnapshot();
    UpdateCommands();
}

void ManageChaptersWindow::SetWordCounts(WordCounts* counts)
{
    // May be null; each user of wordCounts_ then skips counting, and items read just "Snapshot N".
    wordCounts_ = counts;
}

std::vector<std::string> ManageChaptersWindow::SnapshotPaths() const
{
    std::vector<std::string> paths;
    const _engine& work = services_.session.work();
    if (const ChapterRecord* actual = ActualChapterRecord(work))
        for (int number = 1; number <= actual->snapshotCount; ++number)
            paths.push_back(SnapshotDocumentPath(work, services_.settings, actual->id, number));
    return paths;
}

// "Snapshot 3 — 1234 words"; just "Snapshot 3" without counts.
QString ManageChaptersWindow::SnapshotItemText(int number, const std::string& path) const
{
    // Plain "Snapshot N" when there is no counter or the snapshot has no path.
    if (wordCounts_ == nullptr || path.empty()) return tr("Snapshot %1").arg(number);
    const std::optional<WordCount> count = wordCounts_->Find(path);
    // Find gives nothing while the file has not been counted yet.
    if (!count) return tr("Snapshot %1 \u2014 counting\u2026").arg(number);
    // Counted but without a number of words: the tooltip set in ShowWordCounts gives the reason.
    if (!count->known()) return tr("Snapshot %1 \u2014 ? words").arg(number);
    // Exactly 1 takes the singular text, and any other number the plural, so 0 reads "0 words".
    return (*count->words == 1 ? tr("Snapshot %1 \u2014 %2 word") : tr("Snapshot %1 \u2014 %2 words"))
        .arg(number)
        .arg(WordsNumber(*count->words));
}

// The counts change the items' texts in place: the list keeps its selection and scroll position.
void ManageChaptersWindow::ShowWordCounts()
{
    // Counts that arrive while the window is hidden change nothing until the next refresh.
    if (wordCounts_ == nullptr || !isVisible()) return;
    const std::vector<std::string> paths = SnapshotPaths();
    // A list that no longer matches the chapter's snapshots is left alone until
    // RefreshManageChapters rebuilds it.
    if (static_cast<int>(paths.size()) != snapshotList_->count()) return;
    for (int row = 0; row < snapshotList_->count(); ++row) {
        const std::string& path = paths[static_cast<std::size_t>(row)];
        QListWidgetItem* item = snapshotList_->item(row);
        item->setText(SnapshotItemText(row + 1, path));
        item->setToolTip(WordCountReason(wordCounts_->Find(path)));
    }
}

void ManageChaptersWindow::showEvent(QShowEvent* event)
{
    // Counting is asked for before the window appears, so counts can start arriving as soon as it
    // is shown.
    if (wordCounts_ != nullptr) wordCounts_->CountAlso(SnapshotPaths());
    QDialog::showEvent(event);
}

void ManageChaptersWindow::hideEvent(QHideEvent* event)
{
    // Snapshots nobody sees are not counted.
    if (wordCounts_ != nullptr) wordCounts_->CountAlso({});
    QDialog::hideEvent(event);
}

// The dates and description of the actual snapshot. A description file that is missing
// or cannot be read leaves them empty and says so in the description box, so the window
// stays usable on a chapter folder that lost files.
void ManageChaptersWindow::ShowActualSnapshot()
{
    const _engine& work = services_.session.work();
    const ChapterRecord* actual = ActualChapterRecord(work);
    // Cleared first, so every early return below leaves the dates and the description empty, with
    // only its placeholder.
    descriptionMemo_->clear();
    creationDate_->clear();
    lastModifiedDate_->clear();
    if (actual == nullptr) {
        descriptionMemo_->setPlaceholderText(tr("No chapter is chosen: choose one in the list of chapters."));
        return;
    }
    if (actual->snapshotCount == 0) {
        descriptionMemo_->setPlaceholderText(
            tr("This chapter has no snapshots: it was made while chapter management was off."));
        return;
    }
    // A snapshot number outside 1 … snapshotCount has no description to read.
    if (work.actualSnapshot < 1 || work.actualSnapshot > actual->snapshotCount) {
        descriptionMemo_->setPlaceholderText(tr("No snapshot is chosen: choose one in the list of snapshots."));
        return;
    }
    const WorkFolder folder(work, services_.settings);
    std::optional<_snap_data> read;
    try {
        // A read that throws is shown with the error's own text; a missing file is reported
        // separately below with its expected path.
        read = folder.ReadSnapshotDescription(work.actualChapterId, work.actualSnapshot);
    } catch (const std::exception& error) {
        descriptionMemo_->setPlaceholderText(
            tr("The description of snapshot %1 cannot be read: %2").arg(work.actualSnapshot).arg(ToQString(error.what())));
        return;
    }
    if (!read) {
        descriptionMemo_->setPlaceholderText(
            tr("The description file of snapshot %1 is missing: %2")
                .arg(work.actualSnapshot)
                .arg(ToQString(folder.SnapshotDescription(work.actualChapterId, work.actualSnapshot))));
        return;
    }
    const _snap_data& snapshot = *read;
    // Cleared so a message from an earlier snapshot does not stay behind the description.
    descriptionMemo_->setPlaceholderText(QString());
    ShowLines(*descriptionMemo_, snapshot.description);
    creationDate_->setText(ToQString(snapshot.creationDate));
    lastModifiedDate_->setText(ToQString(snapshot.lastModifiedDate));
}

// A command that cannot act on what is shown is off.
void ManageChaptersWindow::UpdateCommands()
{
    const _engine& work = services_.session.work();
    const ChapterRecord* actual = ActualChapterRecord(work);
    // A chapter made without management has no folder to keep snapshots in.
    const bool hasFolder = actual != nullptr && actual->snapshotCount >= 1;
    const bool validSnapshot = hasFolder && work.actualSnapshot >= 1 && work.actualSnapshot <= actual->snapshotCount;
    createButton_->setEnabled(hasFolder);
    createItem_->setEnabled(hasFolder);
    cloneButton_->setEnabled(validSnapshot);
    cloneItem_->setEnabled(validSnapshot);
    deleteButton_->setEnabled(validSnapshot);
    deleteItem_->setEnabled(validSnapshot);
    // Comparing needs a snapshot before the actual one, so snapshot 1 leaves the item off;
    // snapshot 3 of 5 leaves it on.
    compareItem_->setEnabled(validSnapshot && services_.session.work().actualSnapshot > 1);
    backupItem_->setEnabled(hasFolder);
    restoreItem_->setEnabled(hasFolder);
}

// ---------------------------------------------------------------------------------------
// Choosing

void ManageChaptersWindow::ChapterChosen(int row)
{
    // Row -1 comes when the list is cleared or loses its current row; no chapter is chosen then.
    if (row < 0) return;
    // Chosen already, at its latest snapshot: nothing changes, the window is shown again.
    if (!ChooseActualChapter(services_.session, row + 1)) RefreshManageChapters();
}

void ManageChaptersWindow::SnapshotChosen(int row)
{
    if (row < 0) return;
    // Row 0 is snapshot 1, the first and oldest in the list.
    ChooseActualSnapshot(services_.session, row + 1);
}

// ---------------------------------------------------------------------------------------
// Snapshot commands

bool ManageChaptersWindow::HasWorkFile()
{
    // Without a file name there is nowhere to keep the snapshot count, so each snapshot command
    // stops here after the message.
    if (services_.session.hasFileName()) return true;
    services_.dialogs.ShowMessage(ToStdString(
        tr("Save the work first (Work \u2192 Save as): the number of a chapter's snapshots is kept in the work "
           "file.")));
    return false;
}

void ManageChaptersWindow::CreateSnapshotCommand()
{
    // Shown again whether a snapshot was added or not.
    const auto refresh = qScopeGuard([this] { RefreshManageChapters(); });
    if (!HasWorkFile()) return;
    // The window only asks for the new snapshot; whatever is connected to this signal makes it.
    Q_EMIT newSnapshotRequested();
}

void ManageChaptersWindow::CloneSnapshotCommand()
{
    // The session tells every view of the change, this window included, which shows it again.
    if (!HasWorkFile()) return;
    // `held` lives until the end of the command, so whatever HoldForSnapshotChangeFromWindow put
    // in it stays for the whole clone. The clone runs only when the hold is granted.
    std::optional<WholeWorkRun> held;
    if (HoldForSnapshotChangeFromWindow(held, services_.settings, this))
        CloneSnapshot(services_.session, services_.settings);
}

void ManageChaptersWindow::DeleteSnapshotCommand()
{
    // A chapter keeps at least one snapshot: say so rather than ask and then do nothing.
    if (const auto refusal = SnapshotDeletionRefusal(services_.session.work())) {
        services_.dialogs.ShowMessage(*refusal);
        return;
    }
    if (!HasWorkFile()) return;
    std::optional<WholeWorkRun> held;
    if (HoldForSnapshotChangeFromWindow(held, services_.settings, this))
        DeleteSnapshot(services_.session, services_.settings, services_.dialogs);
}

void ManageChaptersWindow::CompareWithPreviousCommand()
{
    const int actual = services_.session.work().actualSnapshot;
    const ChapterRecord* chapter = ActualChapterRecord(services_.session.work());
    // The same bounds as UpdateCommands, checked again because the shortcut can run this handler
    // too.
    if (chapter == nullptr || actual < 2 || actual > chapter->snapshotCount) return;
    // For example, actual snapshot 3 compares 2 with 3. The window is a temporary that Compare
    // keeps open until it is closed.
    CompareWindow(services_, this).Compare(actual - 1, actual);
}

// ---------------------------------------------------------------------------------------
// Chapter commands

void ManageChaptersWindow::BackupChapterCommand()
{
    const _engine& work = services_.session.work();
    if (ActualChapterRecord(work) == nullptr) return;
    // Taken before the file dialog, so the backup is of the chapter that was actual when the
    // command began.
    const std::uint16_t chapterId = work.actualChapterId;
    UserDialogs::FileRequest request;
    request.title = ToStdString(tr("Save chapter to backup file"));
    request.folder = services_.settings.worksPath;
    // The suggested name is the chapter's folder name plus ".bck".
    request.fileName = WorkFolder::ChapterFolderName(chapterId) + ".bck";
    request.filter = ToStdString(tr(kBackupFilter));
    request.defaultSuffix = "bck";
    const std::optional<std::string> archive = services_.dialogs.SaveFileName(request);
    // A cancelled dialog gives no file name, and nothing is written.
    if (!archive) return;
    BackupChapter(work, services_.settings, chapterId, *archive);
}

namespace {

QString Tr(const char* text)
{
    // Translates in the window's own context, the one the QT_TRANSLATE_NOOP texts below were
    // marked in.
    return QCoreApplication::translate("qn::ManageChaptersWindow", text);
}

// The question before a chapter restore: which chapter, and what is replaced by what. One
// whole text for each case of one snapshot or more: [replaced one/many][restored one/many].
std::string RestoreQuestion(int position, const std::string& archive, const ChapterRestorePlan& plan)
{
    // The first index is the number of snapshots replaced and the second the number restored, 0
    // for one and 1 for more.
    static const char* const kQuestions[2][2] = {
        {QT_TRANSLATE_NOOP("qn::ManageChaptersWindow",
                           "Restore chapter %1 \"%2\" from \"%3\"?\n\nIts %4 snapshot will be replaced by the %5 "
                           "snapshot of the backup.\n\nThe chapter's present folder is kept as a backup first."),
         QT_TRANSLATE_NOOP("qn::ManageChaptersWindow",
                           "Restore chapter %1 \"%2\" from \"%3\"?\n\nIts %4 snapshot will be replaced by the %5 "
                           "snapshots of the backup.\n\nThe chapter's present folder is kept as a backup first.")},
        {QT_TRANSLATE_NOOP("qn::ManageChaptersWindow",
                           "Restore chapter %1 \"%2\" from \"%3\"?\n\nIts %4 snapshots will be replaced by the %5 "
                           "snapshot of the backup.\n\nThe chapter's present folder is kept as a backup first."),
         QT_TRANSLATE_NOOP("qn::ManageChaptersWindow",
                           "Restore chapter %1 \"%2\" from \"%3\"?\n\nIts %4 snapshots will be replaced by the %5 "
                           "snapshots of the backup.\n\nThe chapter's present folder is kept as a backup first.")},
    };
    // For example, replacing 1 snapshot with 3 restored ones picks [0][1], "Its 1 snapshot … by
    // the 3 snapshots".
    const QString question = Tr(kQuestions[plan.replacedSnapshots == 1 ? 0 : 1][plan.restoredSnapshots == 1 ? 0 : 1]);
    // In one pass, so that a "%" in a name is never taken for a place of the text.
    return ToStdString(question.arg(QString::number(position), ToQString(plan.chapterName), ToQString(LastPathComponent(archive)),
                          QString::number(plan.replacedSnapshots), QString::number(plan.restoredSnapshots)));
}

}  // namespace

void ManageChaptersWindow::RestoreChapterCommand()
{
    // Restoring needs an actual chapter to replace and a saved work file to record the new
    // snapshot count in.
    if (ActualChapterRecord(services_.session.work()) == nullptr || !HasWorkFile()) return;
    UserDialogs::FileRequest request;
    request.title = ToStdString(tr("Restore chapter from backup file"));
    request.folder = services_.settings.worksPath;
    request.filter = ToStdString(tr(kBackupFilter));
    request.defaultSuffix = "bck";
    const std::optional<std::string> archive = services_.dialogs.OpenFileName(request);
    if (!archive) return;
    // The restored snapshots replace the chapter's once the person agrees; the latest
    // restored one is actual.
    const int position = services_.session.work().actualChapter;
    // RestoreActualChapter calls this with its plan before anything is replaced; a No answer
    // returns false from AskYesNo.
    const auto ask = [&](const ChapterRestorePlan& plan) {
        return services_.dialogs.AskYesNo(RestoreQuestion(position, *archive, plan));
    };
    // Told once the restore is saved: where the replaced folder went.
    const auto tellKept = [&](const ChapterRestored& restored) {
        // One restored snapshot takes the singular text, and any other number the plural.
        const QString told = restored.snapshots == 1
                                 ? tr("Chapter %1 now holds the %2 snapshot of the backup. Its folder as it was "
                                      "before is kept in \"%3\".")
                                 : tr("Chapter %1 now holds the %2 snapshots of the backup. Its folder as it was "
                                      "before is kept in \"%3\".");
        services_.dialogs.ShowMessage(
            ToStdString(told.arg(QString::number(position), QString::number(restored.snapshots), ToQString(restored.keptAt))));
    };
    std::optional<WholeWorkRun> held;
    // As with clone and delete, the restore runs only while the hold in `held` is granted, and it
    // stays held until the command returns.
    if (HoldForSnapshotChangeFromWindow(held, services_.settings, this))
        RestoreActualChapter(services_.session, services_.settings, *archive, ask, tellKept);
}

}  // namespace qn
