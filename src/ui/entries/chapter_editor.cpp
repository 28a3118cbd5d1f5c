/*
 * Builds and runs the modal chapter editor. EditChapter prepares a ChapterDraft, either a new one
 * or a copy of the chapter at a list position, runs exec, and drops any draft still held once the
 * window closes. The controls are made on first use, when EnsureBuilt calls BuildControls, and
 * every later step assumes they exist. The scene buttons, popup items and grid call scene
 * operations that change only the draft, then refill the grid. Save writes the typed fields into
 * the draft and hands it to CommitChapterDraft, while Close and Escape release it. The handlers
 * connected here run through RunGuarded or GuardedSlot with the shared dialogs.
 */
#include "ui/entries/chapter_editor.h"

#include "model/settings.h"
#include "model/chapter_editing.h"
#include "model/work_folder.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/bundled_icons.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/guarded_slot.h"
#include "ui/common/list_grid.h"
#include "ui/common/memo_lines.h"
#include "ui/common/object_names.h"
#include "ui/common/readable_colours.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qn {

namespace {

// Gives the grid's Importance text for a scene. 0, 1 and 2 map to Main plot, Subplot and Other,
// and any other value gives an empty cell.
QString ImportanceText(std::uint16_t importance)
{
    switch (importance) {
    case 0: return QCoreApplication::translate("qn::ChapterEditor", "Main plot");
    case 1: return QCoreApplication::translate("qn::ChapterEditor", "Subplot");
    case 2: return QCoreApplication::translate("qn::ChapterEditor", "Other");
    default: return {};
    }
}

}  // namespace

// Only the window's own properties are set here. No child widget exists until EnsureBuilt runs
// BuildControls.
ChapterEditor::ChapterEditor(AppServices& services, QWidget* parent) : BuiltOnFirstUse(parent), services_(services)
{
    setObjectName(object_names::chapter_editor::kWindow);
    setWindowTitle(tr("Chapter editor"));
    setFixedSize(827, 482);
    setModal(true);
}

ChapterEditor::~ChapterEditor() = default;

// The buttons show only an icon, so the hint serves both as tool tip and as accessible name for
// screen readers. Auto-raise draws them flat until the pointer is over them.
QToolButton* ChapterEditor::MakeSceneButton(const char* objectName, const QString& hint, const QIcon& icon)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(22, 22));
    button->setAutoRaise(true);
    return button;
}

// Adds an item at the end of scenePopup_, so BuildScenePopup has to create the menu before it
// calls this. The operation runs through GuardedSlot, like the matching tool buttons.
QAction* ChapterEditor::AddPopupItem(const char* objectName, const QString& caption, void (ChapterEditor::*operation)())
{
    QAction* item = scenePopup_->addAction(caption);
    item->setObjectName(objectName);
    connect(item, &QAction::triggered, this, GuardedSlot(services_.dialogs, this, operation));
    return item;
}

// The order matters. BuildScenesGroup makes the scene buttons and the grid, and the button row
// makes Close and Save; OrderTabs needs all of them to exist.
void ChapterEditor::BuildControls()
{
    QVBoxLayout* fields = BuildFields();
    QGroupBox* scenesGroup = BuildScenesGroup();
    BuildScenePopup();
    // The spec order fixes the indexes read below: 0 is Close and 1 is Save. The trailing true
    // makes Save the default button, so Enter saves.
    const DialogButtonRow buttons = MakeDialogButtons(
        *this, services_.dialogs,
        {{object_names::chapter_editor::kCloseButton, tr("&Close"), [this] { onCloseClicked(); }},
         {object_names::chapter_editor::kSaveButton, tr("&Save"), [this] { onSaveClicked(); }, true}});
    closeButton_ = buttons.buttons[0];
    saveButton_ = buttons.buttons[1];

    // The fields column takes the spare width (stretch 1), and the scenes group keeps its fixed
    // 430 pixels.
    auto* body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addSpacing(6);
    body->addWidget(scenesGroup);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons.box);

    // Tab runs through the fields, then the scene buttons from New to Delete all, the grid, Close
    // and Save.
    OrderTabs();
}

// The name and the descriptions, one under the other.
QVBoxLayout* ChapterEditor::BuildFields()
{
    // Each label is the buddy of its field, so clicking the label or using its mnemonic moves
    // focus to that field.
    auto* nameLabel = new QLabel(tr("Chapter name"), this);
    nameLabel->setObjectName(object_names::chapter_editor::kNameLabel);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(object_names::chapter_editor::kNameEdit);
    nameLabel->setBuddy(nameEdit_);

    auto* shortDescriptionLabel = new QLabel(tr("Short description"), this);
    shortDescriptionLabel->setObjectName(object_names::chapter_editor::kShortDescriptionLabel);
    shortDescriptionEdit_ = new QLineEdit(this);
    shortDescriptionEdit_->setObjectName(object_names::chapter_editor::kShortDescriptionEdit);
    shortDescriptionLabel->setBuddy(shortDescriptionEdit_);

    auto* descriptionLabel = new QLabel(tr("Description:"), this);
    descriptionLabel->setObjectName(object_names::chapter_editor::kDescriptionLabel);
    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName(object_names::chapter_editor::kDescriptionMemo);
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With setTabChangesFocus, Tab leaves the description for the next control instead of typing a
    // tab character.
    descriptionMemo_->setTabChangesFocus(true);
    descriptionLabel->setBuddy(descriptionMemo_);

    auto* fields = new QVBoxLayout;
    fields->addWidget(nameLabel);
    fields->addWidget(nameEdit_);
    fields->addSpacing(6);
    fields->addWidget(shortDescriptionLabel);
    fields->addWidget(shortDescriptionEdit_);
    fields->addSpacing(6);
    fields->addWidget(descriptionLabel);
    // The description takes all the spare height of the column.
    fields->addWidget(descriptionMemo_, 1);
    return fields;
}

// The scene count, the scene buttons and the scenes' grid.
QGroupBox* ChapterEditor::BuildScenesGroup()
{
    auto* scenesGroup = new QGroupBox(tr("Scenes"), this);
    scenesGroup->setObjectName(object_names::chapter_editor::kScenesGroup);
    auto* countCaption = new QLabel(tr("Scene count:"), scenesGroup);
    countCaption->setObjectName(object_names::chapter_editor::kSceneCountCaption);
    // Starts at "0"; FillScenes sets it to the draft's scene count each time it runs.
    sceneCountLabel_ = new QLabel("0", scenesGroup);
    sceneCountLabel_->setObjectName(object_names::chapter_editor::kSceneCountLabel);
    QFont countFont = sceneCountLabel_->font();
    // The count is drawn half again as large and bold. SetReadableTextColour is asked for a dark
    // green on the label.
    countFont.setPointSizeF(countFont.pointSizeF() * 1.5);
    countFont.setBold(true);
    sceneCountLabel_->setFont(countFont);
    SetReadableTextColour(*sceneCountLabel_, QColor(0, 128, 0));

    // Must run before the loop below, which adds the buttons it creates to the tool row.
    MakeSceneButtons();

    sceneGrid_ = new QTableWidget(scenesGroup);
    sceneGrid_->setObjectName(object_names::chapter_editor::kSceneGrid);
    sceneGrid_->setAccessibleName(tr("Scenes"));
    sceneGrid_->setAccessibleDescription(
        tr("The chapter's scenes in their order; the buttons above and the menu key act on the chosen scene"));
    SetUpListGrid(*sceneGrid_);
    // CustomContextMenu makes the grid emit customContextMenuRequested with a position in its
    // viewport. onGridContextMenu maps that position to the screen.
    sceneGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The row and column sent by the signal are not used. EditScene acts on the grid's current
    // row.
    connect(sceneGrid_, &QTableWidget::cellDoubleClicked, this,
            GuardedSlot(services_.dialogs, this, &ChapterEditor::EditScene));
    // `position` is captured by reference inside RunGuarded. That is safe only because the call
    // runs before the lambda returns.
    connect(sceneGrid_, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { RunGuarded(services_.dialogs, [&] { onGridContextMenu(position); }); });

    auto* sceneTools = new QHBoxLayout;
    sceneTools->addWidget(countCaption);
    sceneTools->addWidget(sceneCountLabel_);
    sceneTools->addStretch(1);
    // The buttons sit right of the stretch, in the same order as the tab chain in OrderTabs.
    for (QToolButton* button : {newSceneButton_, editSceneButton_, deleteSceneButton_, duplicateSceneButton_,
                                moveUpButton_, moveDownButton_, deleteAllButton_})
        sceneTools->addWidget(button);
    auto* scenesLayout = new QVBoxLayout(scenesGroup);
    scenesLayout->addLayout(sceneTools);
    scenesLayout->addWidget(sceneGrid_, 1);
    // Room for the grid's three columns (30 + 235 + 120) with its frame and scroll bar.
    scenesGroup->setFixedWidth(430);
    return scenesGroup;
}

void ChapterEditor::MakeSceneButtons()
{
    // The theme's icons where the desktop has them; the bundled set or the style's own
    // arrows and bin otherwise, so no button is ever blank.
    newSceneButton_ = MakeSceneButton(object_names::chapter_editor::kNewSceneButton, tr("New scene"),
                                      ThemedIcon("list-add", "add-new", IconSize::Small));
    editSceneButton_ = MakeSceneButton(object_names::chapter_editor::kEditSceneButton, tr("Edit scene"),
                                       ThemedIcon("document-edit", "edit", IconSize::Small));
    deleteSceneButton_ = MakeSceneButton(object_names::chapter_editor::kDeleteSceneButton, tr("Delete scene"),
                                         ThemedIcon("list-remove", "remove", IconSize::Small));
    duplicateSceneButton_ = MakeSceneButton(object_names::chapter_editor::kDuplicateSceneButton, tr("Duplicate"),
                                            ThemedIcon("edit-copy", "duplicate", IconSize::Small));
    moveUpButton_ = MakeSceneButton(object_names::chapter_editor::kMoveUpButton, tr("Move up"),
                                    ThemedStyleIcon("go-up", QStyle::SP_ArrowUp));
    moveDownButton_ = MakeSceneButton(object_names::chapter_editor::kMoveDownButton, tr("Move down"),
                                      ThemedStyleIcon("go-down", QStyle::SP_ArrowDown));
    deleteAllButton_ = MakeSceneButton(object_names::chapter_editor::kDeleteAllScenesButton, tr("Delete all scenes"),
                                       ThemedStyleIcon("edit-delete", QStyle::SP_TrashIcon));
    // Pairs each tool button with the member function it runs, so a single loop connects them all.
    const std::pair<QToolButton*, void (ChapterEditor::*)()> buttonOperations[] = {
        {newSceneButton_, &ChapterEditor::AddScene},         {editSceneButton_, &ChapterEditor::EditScene},
        {deleteSceneButton_, &ChapterEditor::DeleteScene},   {duplicateSceneButton_, &ChapterEditor::DuplicateScene},
        {moveUpButton_, &ChapterEditor::MoveSceneUp},        {moveDownButton_, &ChapterEditor::MoveSceneDown},
        {deleteAllButton_, &ChapterEditor::DeleteAllScenes},
    };
    for (const auto& [button, operation] : buttonOperations)
        connect(button, &QToolButton::clicked, this, GuardedSlot(services_.dialogs, this, operation));
}

void ChapterEditor::BuildScenePopup()
{
    // The menu is a child of the window and is reused for every right-click. Its items are enabled
    // anew each time it opens.
    scenePopup_ = new QMenu(this);
    scenePopup_->setObjectName(object_names::chapter_editor::kScenePopup);
    // The popup offers Add, Edit, Remove and Remove all, then a separator, then Move up and Move
    // down. Duplicate is reached only through its tool button.
    popupAdd_ = AddPopupItem(object_names::chapter_editor::kPopupAddItem, tr("Add"), &ChapterEditor::AddScene);
    popupEdit_ = AddPopupItem(object_names::chapter_editor::kPopupEditItem, tr("Edit"), &ChapterEditor::EditScene);
    popupRemove_ =
        AddPopupItem(object_names::chapter_editor::kPopupRemoveItem, tr("Remove"), &ChapterEditor::DeleteScene);
    popupRemoveAll_ = AddPopupItem(object_names::chapter_editor::kPopupRemoveAllItem, tr("Remove all"),
                                   &ChapterEditor::DeleteAllScenes);
    scenePopup_->addSeparator();
    popupMoveUp_ =
        AddPopupItem(object_names::chapter_editor::kPopupMoveUpItem, tr("Move up"), &ChapterEditor::MoveSceneUp);
    popupMoveDown_ =
        AddPopupItem(object_names::chapter_editor::kPopupMoveDownItem, tr("Move down"), &ChapterEditor::MoveSceneDown);
}

void ChapterEditor::OrderTabs()
{
    // Each call chains one widget to the next. Adding a control means inserting it between two
    // links here, or Tab skips it.
    setTabOrder(nameEdit_, shortDescriptionEdit_);
    setTabOrder(shortDescriptionEdit_, descriptionMemo_);
    setTabOrder(descriptionMemo_, newSceneButton_);
    setTabOrder(newSceneButton_, editSceneButton_);
    setTabOrder(editSceneButton_, deleteSceneButton_);
    setTabOrder(deleteSceneButton_, duplicateSceneButton_);
    setTabOrder(duplicateSceneButton_, moveUpButton_);
    setTabOrder(moveUpButton_, moveDownButton_);
    setTabOrder(moveDownButton_, deleteAllButton_);
    setTabOrder(deleteAllButton_, sceneGrid_);
    setTabOrder(sceneGrid_, closeButton_);
    setTabOrder(closeButton_, saveButton_);
}

// PrepareChapterEditor runs under RunGuarded; if it fails, the window is not shown. A position
// with no chapter leaves draft_ empty, and that also ends the call before exec.
void ChapterEditor::EditChapter(int position)
{
    if (!RunGuarded(services_.dialogs, [&] { PrepareChapterEditor(position); })) return;
    if (!draft_) return;
    exec();
    // However the window closed, it no longer edits the chapter; a draft still here was
    // not saved.
    ReleaseChapter();
}

// Builds the controls if needed and loads the chapter at `position` into a draft, or starts a new
// empty draft when it is 0.
void ChapterEditor::PrepareChapterEditor(int position)
{
    EnsureBuilt();
    // The old draft is dropped first, so a chapter that fails to load leaves no draft and
    // EditChapter returns.
    draft_.reset();
    editExisting = position != 0;
    // A fresh grid starts at its first row.
    sceneGrid_->setRowCount(0);
    if (editExisting) {
        LoadChapter(position);
    } else {
        draft_ = ChapterDraft::NewChapter();
        nameEdit_->clear();
        shortDescriptionEdit_->clear();
        descriptionMemo_->clear();
        // A new draft still goes through FillScenes, which shows count 0 and disables every scene
        // button except New.
        FillScenes();
    }
    // Both flags are reset for each opening, so a window left without Save cannot carry a disabled
    // Close into the next chapter.
    sceneChanged = false;
    // Close can only have been left disabled by a window that was not closed through Save.
    closeButton_->setEnabled(true);
    nameEdit_->setFocus();
}

void ChapterEditor::LoadChapter(int position)
{
    const _engine& work = services_.session.work();
    // The list position is turned into the chapter's id, and the draft copies that chapter. No
    // draft means nothing is filled, and EditChapter returns without showing the window.
    draft_ = ChapterDraft::OfChapter(work, work.chapters.IdAt(position));
    if (!draft_) return;
    nameEdit_->setText(ToQString(draft_->name.view()));
    shortDescriptionEdit_->setText(ToQString(draft_->shortDescription.view()));
    // Long texts are read from their beginning.
    nameEdit_->setCursorPosition(0);
    shortDescriptionEdit_->setCursorPosition(0);
    // ShowLines fills the memo from the draft's description lines; SaveChapter reads them back
    // with MemoLines.
    ShowLines(*descriptionMemo_, draft_->description);
    FillScenes();
}

int ChapterEditor::SceneCount() const
{
    // 0 without a draft, so the buttons and popup treat an idle window as having no scenes.
    return draft_ ? draft_->sceneCount() : 0;
}

void ChapterEditor::FillScenes()
{
    // The count comes from the draft, and the grid gets exactly that many rows.
    const int sceneCount = SceneCount();
    sceneCountLabel_->setText(QString::number(sceneCount));

    // The current row is read before clearContents and setRowCount can move it.
    const int keptRow = sceneGrid_->currentRow();
    sceneGrid_->clearContents();
    // The columns, headers and widths are set on every fill. The widths 30, 235 and 120 match the
    // room kept in BuildScenesGroup.
    sceneGrid_->setColumnCount(3);
    sceneGrid_->setRowCount(sceneCount);
    sceneGrid_->setHorizontalHeaderLabels({tr("No"), tr("Name"), tr("Importance")});
    sceneGrid_->setColumnWidth(0, 30);
    sceneGrid_->setColumnWidth(1, 235);
    sceneGrid_->setColumnWidth(2, 120);
    // Scene orders are 1-based and rows 0-based, so order 3 goes in row 2.
    for (int order = 1; order <= sceneCount; ++order) {
        // An order without a scene leaves its row empty.
        const SceneFields* scene = draft_->Scene(order);
        if (scene == nullptr) continue;
        sceneGrid_->setItem(order - 1, 0, new QTableWidgetItem(QString::number(order)));
        sceneGrid_->setItem(order - 1, 1, new QTableWidgetItem(ToQString(scene->name.view())));
        sceneGrid_->setItem(order - 1, 2, new QTableWidgetItem(ImportanceText(scene->importance)));
    }
    // The current row stays where it was, as far as the grid still reaches.
    if (sceneCount > 0) sceneGrid_->setCurrentCell(std::clamp(keptRow, 0, sceneCount - 1), 0);
    // Refreshes the buttons' enabled state after every fill.
    UpdateSceneButtons();
}

void ChapterEditor::UpdateSceneButtons()
{
    // Edit, Delete, Duplicate, Move and Delete all need at least one scene. New stays enabled even
    // with none.
    const bool hasScenes = SceneCount() != 0;
    for (QToolButton* button :
         {editSceneButton_, deleteSceneButton_, duplicateSceneButton_, moveUpButton_, moveDownButton_, deleteAllButton_})
        button->setEnabled(hasScenes);
    newSceneButton_->setEnabled(true);
}

int ChapterEditor::CurrentOrder() const
{
    const int row = sceneGrid_->currentRow();
    // Row 0 is order 1, and no current row (-1) is order 0, which callers treat as no scene.
    return row >= 0 ? row + 1 : 0;
}

const SceneFields* ChapterEditor::CurrentScene() const
{
    // A row with no scene, or order 0, gives null from the draft, and callers return early on
    // null.
    return draft_ ? draft_->Scene(CurrentOrder()) : nullptr;
}

// draft_ must be set. AddScene checks it directly, and DuplicateScene checks it through
// CurrentScene.
bool ChapterEditor::CanTakeAnotherScene()
{
    // An empty refusal means the chapter may take one more scene. Otherwise the refusal is shown
    // and false is returned.
    const std::string refusal = draft_->SceneRefusal(services_.session.work());
    if (refusal.empty()) return true;
    services_.dialogs.ShowMessage(refusal);
    return false;
}

// Marks the chapter as changed, refills the grid and disables Close. Because reject honours Close,
// Escape then does nothing either, and the window can be left only through Save.
void ChapterEditor::ScenesChanged()
{
    sceneChanged = true;
    FillScenes();
    closeButton_->setEnabled(false);
}

void ChapterEditor::AddScene()
{
    // Checks the limit before the Scene editor opens, so the person is not asked for a scene the
    // draft would refuse.
    if (!draft_ || !CanTakeAnotherScene()) return;
    SceneEdit edit;
    edit.isNew = true;
    // store runs later, when the Scene editor saves. It returns an empty string when the scene was
    // kept, or the refusal text for that editor to show.
    edit.store = [this](const SceneFields& scene, const std::optional<StoryTiming>& timing) {
        // The refusal is checked again here, because the work may have changed while the Scene
        // editor was open.
        const std::string refusal = draft_->SceneRefusal(services_.session.work());
        if (!refusal.empty()) return refusal;
        // A new scene is always the last of its chapter.
        (void)draft_->AddScene(services_.session.work(), scene, timing);
        ScenesChanged();
        return std::string();
    };
    // The signal sends a SceneEdit with isNew set and no existing scene. The draft changes only if
    // the receiver calls edit.store.
    Q_EMIT sceneEditRequested(edit);
    // Refills the grid once the signal's receivers have returned, whether or not a scene was
    // stored.
    FillScenes();
}

void ChapterEditor::EditScene()
{
    // A row without a scene has nothing to edit.
    const SceneFields* scene = CurrentScene();
    if (scene == nullptr) return;
    SceneEdit edit;
    // The Scene editor gets a copy of the scene and its timing, not a pointer into the draft.
    edit.scene = *scene;
    edit.timing = draft_->Timing(CurrentOrder());
    // The order is captured at request time, so store changes the scene that was current when the
    // edit began. It never refuses, so it always returns an empty string.
    edit.store = [this, order = CurrentOrder()](const SceneFields& changed, const std::optional<StoryTiming>& timing) {
        draft_->ChangeScene(order, changed, timing);
        ScenesChanged();
        return std::string();
    };
    Q_EMIT sceneEditRequested(edit);
    FillScenes();
}

void ChapterEditor::DeleteScene()
{
    // Only a deletion the draft reports as done marks the chapter changed and disables Close.
    if (draft_ && draft_->DeleteScene(CurrentOrder())) ScenesChanged();
}

void ChapterEditor::DeleteAllScenes()
{
    // With no scenes, or no draft, there is nothing to delete and Close stays as it was.
    if (SceneCount() == 0) return;
    draft_->DeleteAllScenes();
    ScenesChanged();
}

void ChapterEditor::DuplicateScene()
{
    // Needs a scene in the current row and room for one more before the draft is asked.
    if (CurrentScene() == nullptr || !CanTakeAnotherScene()) return;
    const AddResult result = draft_->DuplicateScene(services_.session.work(), CurrentOrder());
    if (result != AddResult::kAdded) {
        // Any result other than kAdded is turned into the scene refusal text and shown, and the
        // draft is left as it was.
        services_.dialogs.ShowMessage(std::string(cScene::RefusalText(result)));
        return;
    }
    ScenesChanged();
}

void ChapterEditor::MoveScene(bool up)
{
    // Moving does not call ScenesChanged: Close stays enabled and sceneChanged is not set.
    if (CurrentScene() == nullptr) return;
    draft_->MoveScene(CurrentOrder(), up);
    // The current row stays where it was.
    FillScenes();
}

void ChapterEditor::MoveSceneUp()
{
    MoveScene(true);
}

void ChapterEditor::MoveSceneDown()
{
    MoveScene(false);
}

// Enables the items that fit the current scene count, then opens the popup at the click. popup()
// does not block, so the chosen item runs later through its own guarded slot.
void ChapterEditor::onGridContextMenu(const QPoint& position)
{
    const bool hasScenes = SceneCount() != 0;
    // Add is always offered; it checks draft_ and the scene limit itself.
    popupAdd_->setEnabled(true);
    for (QAction* item : {popupEdit_, popupRemove_, popupMoveUp_, popupMoveDown_, popupRemoveAll_})
        item->setEnabled(hasScenes);
    scenePopup_->popup(sceneGrid_->viewport()->mapToGlobal(position));
}

void ChapterEditor::onSaveClicked()
{
    // Only a completely empty name is refused here; everything else goes to SaveChapter.
    if (nameEdit_->text().isEmpty()) {
        services_.dialogs.ShowMessage(ToStdString(tr("Please, enter any name for this chapter!")));
        return;
    }
    SaveChapter();
}

void ChapterEditor::SaveChapter()
{
    // With no draft there is nothing to commit, and the window just closes.
    if (!draft_) {
        accept();
        return;
    }
    // The typed fields go into the draft before the commit, so the draft holds them even if the
    // commit is refused and the window stays open.
    draft_->name = ToStdString(nameEdit_->text());
    draft_->shortDescription = ToStdString(shortDescriptionEdit_->text());
    draft_->description = MemoLines(*descriptionMemo_);

    // A draft refused, or a new chapter whose folder cannot be prepared, changes nothing:
    // the person is told why, and the window keeps everything typed, with Close as the
    // way out. A new chapter that was added is saved with its folder; a save that fails
    // is reported, and the chapter stays in the work, which Save can still write.
    std::string refusal;
    // movedAside is filled by CommitChapterDraft; when it is not empty, something stood in the new
    // chapter's folder's way.
    std::string movedAside;
    const bool ran = RunGuarded(services_.dialogs, [&] {
        refusal = CommitChapterDraft(services_.session, services_.settings, services_.clock, draft_, &movedAside);
    });
    // The refusal is shown only when the guarded call ran; if it failed, the refusal text was
    // never set.
    if (ran && !refusal.empty()) services_.dialogs.ShowMessage(refusal);
    // The new chapter is the last one; what stood in its folder's way was kept, and where.
    if (!movedAside.empty() && services_.session.work().chapters.last() != nullptr)
        RunGuarded(services_.dialogs, [&] {
            const _engine& work = services_.session.work();
            services_.dialogs.ShowMessage(
                WorkFolder(work, services_.settings).MovedAsideChapterMessage(work.chapters.last()->id, movedAside));
        });
    // The draft is let go only when it was committed.
    if (draft_) {
        // The commit did not take the draft, so the window stays open with Close enabled as the
        // way out.
        closeButton_->setEnabled(true);
        return;
    }
    // Reached only after a commit: the changed flag is cleared and Close re-enabled, ready for the
    // next opening, before accept closes the window.
    sceneChanged = false;
    closeButton_->setEnabled(true);
    accept();
}

// Called by onCloseClicked and after exec in EditChapter. Calling it twice does no harm, since
// resetting an empty optional does nothing.
void ChapterEditor::ReleaseChapter()
{
    // The work never saw the draft: letting it go is all.
    draft_.reset();
}

void ChapterEditor::onCloseClicked()
{
    ReleaseChapter();
    // Calls QDialog::reject directly, past the override below, so the Close button closes even
    // though the override checks it.
    QDialog::reject();
}

void ChapterEditor::reject()
{
    // A window never shown has no controls, and nothing to keep it open.
    if (!built()) {
        QDialog::reject();
        return;
    }
    // A disabled Close means the scenes were changed, so Escape and the window's close button do
    // nothing until Save.
    if (closeButton_->isEnabled()) RunGuarded(services_.dialogs, [&] { onCloseClicked(); });
}

}  // namespace qn
