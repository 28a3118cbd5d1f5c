/*
 * A modal dialog for editing one chapter's name, short description, description and scenes, or for
 * drafting a new chapter. EditChapter drives each run: PrepareChapterEditor loads an existing
 * chapter or makes a draft, exec shows the window, and ReleaseChapter afterwards lets the chapter
 * go and, for a draft never added, deletes any scenes given to it. Scene operations change the
 * work through services_.session.Edit and then refill the grid. Deleting, duplicating or a saved
 * scene disables Close, and reject then does nothing, so Save becomes the way out. SaveChapter
 * stores the fields into an existing chapter, or hands the draft to AddChapter.
 */
#include "ui/chapter_editor.h"

#include "model/settings.h"
#include "model/chapter_changes.h"
#include "model/chapter_editing.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/bundled_icons.h"
#include "ui/dialog_buttons.h"
#include "ui/guarded_slot.h"
#include "ui/list_grid.h"
#include "ui/memo_lines.h"
#include "ui/object_names.h"

#include <QAction>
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

// Maps a scene's importance code to the grid's third-column text; 0, 1 and 2 have names, and any
// other value shows as an empty cell.
QString ImportanceText(std::uint16_t importance)
{
    switch (importance) {
    case 0: return "Main plot";
    case 1: return "Subplot";
    case 2: return "Other";
    default: return {};
    }
}

}  // namespace

ChapterEditor::ChapterEditor(AppServices& services, QWidget* parent) : QDialog(parent), services_(services)
{
    setObjectName(object_names::chapter_editor::kWindow);
    setWindowTitle("Chapter editor");
    setFixedSize(827, 482);
    setModal(true);
    BuildControls();
}

ChapterEditor::~ChapterEditor() = default;

// Each tool button carries its hint as both tooltip and accessible name, since it shows only an
// icon.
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

// Adds a context-menu entry wired through GuardedSlot, the same wrapper the tool buttons use, so
// both reach the same operation.
QAction* ChapterEditor::AddPopupItem(const char* objectName, const QString& caption, void (ChapterEditor::*operation)())
{
    QAction* item = scenePopup_->addAction(caption);
    item->setObjectName(objectName);
    connect(item, &QAction::triggered, this, GuardedSlot(services_.dialogs, this, operation));
    return item;
}

void ChapterEditor::BuildControls()
{
    auto* nameLabel = new QLabel("Chapter name", this);
    nameLabel->setObjectName(object_names::chapter_editor::kNameLabel);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(object_names::chapter_editor::kNameEdit);
    nameLabel->setBuddy(nameEdit_);

    auto* shortDescriptionLabel = new QLabel("Short description", this);
    shortDescriptionLabel->setObjectName(object_names::chapter_editor::kShortDescriptionLabel);
    shortDescriptionEdit_ = new QLineEdit(this);
    shortDescriptionEdit_->setObjectName(object_names::chapter_editor::kShortDescriptionEdit);
    shortDescriptionLabel->setBuddy(shortDescriptionEdit_);

    auto* descriptionLabel = new QLabel("Description:", this);
    descriptionLabel->setObjectName(object_names::chapter_editor::kDescriptionLabel);
    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName(object_names::chapter_editor::kDescriptionMemo);
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the scene buttons instead of being typed into the description.
    descriptionMemo_->setTabChangesFocus(true);
    descriptionLabel->setBuddy(descriptionMemo_);

    auto* scenesGroup = new QGroupBox("Scenes", this);
    scenesGroup->setObjectName(object_names::chapter_editor::kScenesGroup);
    auto* countCaption = new QLabel("Scene count:", scenesGroup);
    countCaption->setObjectName(object_names::chapter_editor::kSceneCountCaption);
    sceneCountLabel_ = new QLabel("0", scenesGroup);
    sceneCountLabel_->setObjectName(object_names::chapter_editor::kSceneCountLabel);
    QFont countFont = sceneCountLabel_->font();
    countFont.setPointSizeF(countFont.pointSizeF() * 1.5);
    countFont.setBold(true);
    sceneCountLabel_->setFont(countFont);
    QPalette countPalette = sceneCountLabel_->palette();
    countPalette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    sceneCountLabel_->setPalette(countPalette);

    // The theme's icons where the desktop has them; the bundled set or the style's own
    // arrows and bin otherwise, so no button is ever blank.
    newSceneButton_ = MakeSceneButton(object_names::chapter_editor::kNewSceneButton, "New scene", ThemedIcon("list-add", "add-new", IconSize::Small));
    editSceneButton_ = MakeSceneButton(object_names::chapter_editor::kEditSceneButton, "Edit scene", ThemedIcon("document-edit", "edit", IconSize::Small));
    deleteSceneButton_ =
        MakeSceneButton(object_names::chapter_editor::kDeleteSceneButton, "Delete scene", ThemedIcon("list-remove", "remove", IconSize::Small));
    duplicateSceneButton_ =
        MakeSceneButton(object_names::chapter_editor::kDuplicateSceneButton, "Duplicate", ThemedIcon("edit-copy", "duplicate", IconSize::Small));
    moveUpButton_ = MakeSceneButton(object_names::chapter_editor::kMoveUpButton, "Move up", ThemedStyleIcon("go-up", QStyle::SP_ArrowUp));
    moveDownButton_ = MakeSceneButton(object_names::chapter_editor::kMoveDownButton, "Move down", ThemedStyleIcon("go-down", QStyle::SP_ArrowDown));
    deleteAllButton_ = MakeSceneButton(object_names::chapter_editor::kDeleteAllScenesButton, "Delete all scenes",
                                       ThemedStyleIcon("edit-delete", QStyle::SP_TrashIcon));
    // Each tool button paired with its operation and connected in one loop; the popup entries
    // below reach the same operations.
    const std::pair<QToolButton*, void (ChapterEditor::*)()> buttonOperations[] = {
        {newSceneButton_, &ChapterEditor::AddScene},         {editSceneButton_, &ChapterEditor::EditScene},
        {deleteSceneButton_, &ChapterEditor::DeleteScene},   {duplicateSceneButton_, &ChapterEditor::DuplicateScene},
        {moveUpButton_, &ChapterEditor::MoveSceneUp},        {moveDownButton_, &ChapterEditor::MoveSceneDown},
        {deleteAllButton_, &ChapterEditor::DeleteAllScenes},
    };
    for (const auto& [button, operation] : buttonOperations)
        connect(button, &QToolButton::clicked, this, GuardedSlot(services_.dialogs, this, operation));

    sceneGrid_ = new QTableWidget(scenesGroup);
    sceneGrid_->setObjectName(object_names::chapter_editor::kSceneGrid);
    SetUpListGrid(*sceneGrid_);
    // The grid's menu is shown by onGridContextMenu, which sets which entries are enabled each
    // time before showing it.
    sceneGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sceneGrid_, &QTableWidget::cellDoubleClicked, this,
            GuardedSlot(services_.dialogs, this, &ChapterEditor::EditScene));
    connect(sceneGrid_, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { RunGuarded(services_.dialogs, [&] { onGridContextMenu(position); }); });

    scenePopup_ = new QMenu(this);
    scenePopup_->setObjectName(object_names::chapter_editor::kScenePopup);
    popupAdd_ = AddPopupItem(object_names::chapter_editor::kPopupAddItem, "Add", &ChapterEditor::AddScene);
    popupEdit_ = AddPopupItem(object_names::chapter_editor::kPopupEditItem, "Edit", &ChapterEditor::EditScene);
    popupRemove_ = AddPopupItem(object_names::chapter_editor::kPopupRemoveItem, "Remove", &ChapterEditor::DeleteScene);
    popupRemoveAll_ = AddPopupItem(object_names::chapter_editor::kPopupRemoveAllItem, "Remove all", &ChapterEditor::DeleteAllScenes);
    scenePopup_->addSeparator();
    popupMoveUp_ = AddPopupItem(object_names::chapter_editor::kPopupMoveUpItem, "Move up", &ChapterEditor::MoveSceneUp);
    popupMoveDown_ = AddPopupItem(object_names::chapter_editor::kPopupMoveDownItem, "Move down", &ChapterEditor::MoveSceneDown);

    // The buttons come back in the order listed here, so Close is buttons[0] and Save buttons[1];
    // the two lines below depend on that order.
    const DialogButtonRow buttons = MakeDialogButtons(
        *this, services_.dialogs,
        {{object_names::chapter_editor::kCloseButton, "&Close", [this] { onCloseClicked(); }}, {object_names::chapter_editor::kSaveButton, "&Save", [this] { onSaveClicked(); }, true}});
    closeButton_ = buttons.buttons[0];
    saveButton_ = buttons.buttons[1];

    auto* fields = new QVBoxLayout;
    fields->addWidget(nameLabel);
    fields->addWidget(nameEdit_);
    fields->addSpacing(6);
    fields->addWidget(shortDescriptionLabel);
    fields->addWidget(shortDescriptionEdit_);
    fields->addSpacing(6);
    fields->addWidget(descriptionLabel);
    fields->addWidget(descriptionMemo_, 1);

    auto* sceneTools = new QHBoxLayout;
    sceneTools->addWidget(countCaption);
    sceneTools->addWidget(sceneCountLabel_);
    sceneTools->addStretch(1);
    for (QToolButton* button : {newSceneButton_, editSceneButton_, deleteSceneButton_, duplicateSceneButton_,
                                moveUpButton_, moveDownButton_, deleteAllButton_})
        sceneTools->addWidget(button);
    auto* scenesLayout = new QVBoxLayout(scenesGroup);
    scenesLayout->addLayout(sceneTools);
    scenesLayout->addWidget(sceneGrid_, 1);
    // Room for the grid's three columns (30 + 235 + 120) with its frame and scroll bar.
    scenesGroup->setFixedWidth(430);

    auto* body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addSpacing(6);
    body->addWidget(scenesGroup);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons.box);

    // Tab runs down the fields, along the scene tools from left to right, through the grid, and
    // ends on Save and then Close.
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
    setTabOrder(sceneGrid_, saveButton_);
    setTabOrder(saveButton_, closeButton_);
}

// A failure while preparing, which RunGuarded reports, or a position with no chapter ends the run
// before the window is shown.
void ChapterEditor::EditChapter(int position)
{
    if (!RunGuarded(services_.dialogs, [&] { PrepareChapterEditor(position); })) return;
    if (editedChapter_ == nullptr) return;
    exec();
    // However the window closed, it no longer edits the chapter; a draft still here was
    // not saved.
    RunGuarded(services_.dialogs, [&] { ReleaseChapter(); });
}

void ChapterEditor::PrepareChapterEditor(int position)
{
    editedChapter_ = nullptr;
    draft_.reset();
    // Position 0 means a new chapter; any other value is looked up in the work's chapter list, and
    // a position without a chapter leaves editedChapter_ null.
    editExisting = position != 0;
    // A fresh grid starts at its first row.
    sceneGrid_->setRowCount(0);
    if (editExisting) {
        LoadChapter(position);
    } else {
        // The draft is owned by draft_ and edited through editedChapter_ like an existing chapter,
        // but it is not yet in the chapter list.
        draft_ = NewChapterDraft(services_.session.work());
        editedChapter_ = draft_.get();
        nameEdit_->clear();
        shortDescriptionEdit_->clear();
        descriptionMemo_->clear();
        FillScenes();
    }
    sceneChanged = false;
    // Close can only have been left disabled by a window that was not closed through Save.
    closeButton_->setEnabled(true);
    nameEdit_->setFocus();
}

void ChapterEditor::LoadChapter(int position)
{
    editedChapter_ = services_.session.work().chapters.Item(position);
    if (editedChapter_ == nullptr) return;
    nameEdit_->setText(Q(editedChapter_->name.view()));
    shortDescriptionEdit_->setText(Q(editedChapter_->shortDescription.view()));
    // Long texts are read from their beginning.
    nameEdit_->setCursorPosition(0);
    shortDescriptionEdit_->setCursorPosition(0);
    ShowLines(*descriptionMemo_, editedChapter_->description);
    FillScenes();
}

// The count comes from the chapter record, not from the scenes list; with no chapter being edited
// it is 0, which disables the scene buttons.
std::uint8_t ChapterEditor::SceneCount() const
{
    return editedChapter_ != nullptr ? editedChapter_->sceneCount : 0;
}

// Rebuilds the grid from scratch on every change: one row for each order from 1 to sceneCount,
// each resolved to a scene through ScenePosition.
void ChapterEditor::FillScenes()
{
    const _engine& work = services_.session.work();
    const std::uint8_t sceneCount = SceneCount();
    sceneCountLabel_->setText(QString::number(sceneCount));

    // Taken before the grid is cleared and resized, so that it can be put back below.
    const int keptRow = sceneGrid_->currentRow();
    sceneGrid_->clearContents();
    sceneGrid_->setColumnCount(3);
    sceneGrid_->setRowCount(sceneCount);
    sceneGrid_->setHorizontalHeaderLabels({"No", "Name", "Importance"});
    sceneGrid_->setColumnWidth(0, 30);
    sceneGrid_->setColumnWidth(1, 235);
    sceneGrid_->setColumnWidth(2, 120);
    for (int order = 1; order <= sceneCount; ++order) {
        // An order without a scene leaves its row empty.
        const SceneRecord* scene =
            work.scenes.Item(ScenePosition(work, *editedChapter_, static_cast<std::uint16_t>(order)));
        if (scene == nullptr) continue;
        sceneGrid_->setItem(order - 1, 0, new QTableWidgetItem(QString::number(order)));
        sceneGrid_->setItem(order - 1, 1, new QTableWidgetItem(Q(scene->name.view())));
        sceneGrid_->setItem(order - 1, 2, new QTableWidgetItem(ImportanceText(scene->importance)));
    }
    // The current row stays where it was, as far as the grid still reaches.
    if (sceneCount > 0) sceneGrid_->setCurrentCell(std::clamp(keptRow, 0, sceneCount - 1), 0);
    UpdateSceneButtons();
}

// New is always enabled, since adding needs no selected scene; CanTakeAnotherScene refuses
// afterwards when SceneRefusal objects.
void ChapterEditor::UpdateSceneButtons()
{
    const bool hasScenes = SceneCount() != 0;
    for (QToolButton* button :
         {editSceneButton_, deleteSceneButton_, duplicateSceneButton_, moveUpButton_, moveDownButton_, deleteAllButton_})
        button->setEnabled(hasScenes);
    newSceneButton_->setEnabled(true);
}

// Orders count from 1, so row 0 is order 1, and no current row gives 0.
std::uint16_t ChapterEditor::CurrentOrder() const
{
    const int row = sceneGrid_->currentRow();
    return row >= 0 ? static_cast<std::uint16_t>(row + 1) : 0;
}

// Gives 0 when no chapter is being edited; callers treat 0 from ScenePosition in the same way, as
// no scene at that order.
int ChapterEditor::CurrentScenePosition() const
{
    if (editedChapter_ == nullptr) return 0;
    return ScenePosition(services_.session.work(), *editedChapter_, CurrentOrder());
}

// Shows SceneRefusal's text and returns false when the chapter may not take another scene; an
// empty refusal means yes. editedChapter_ must be non-null.
bool ChapterEditor::CanTakeAnotherScene()
{
    const std::string refusal = SceneRefusal(services_.session.work(), *editedChapter_);
    if (refusal.empty()) return true;
    services_.dialogs.ShowMessage(refusal);
    return false;
}

// Records that the work's scenes were changed, refills the grid and disables Close, so from then
// on the window is left through Save.
void ChapterEditor::ScenesChanged()
{
    sceneChanged = true;
    FillScenes();
    closeButton_->setEnabled(false);
}

// Ignored when no chapter is being edited, so a scene saved while the window is idle changes
// nothing here.
void ChapterEditor::SceneSaved()
{
    if (editedChapter_ == nullptr) return;
    ScenesChanged();
}

// The scene itself is made by the receiver of newSceneRequested; the grid is refilled once the
// emit returns.
void ChapterEditor::AddScene()
{
    if (editedChapter_ == nullptr || !CanTakeAnotherScene()) return;
    Q_EMIT newSceneRequested(editedChapter_);
    FillScenes();
}

void ChapterEditor::EditScene()
{
    if (SceneCount() == 0) return;
    // A row without a scene has nothing to edit.
    const int position = CurrentScenePosition();
    if (position == 0) return;
    Q_EMIT sceneEditRequested(position);
    FillScenes();
}

// The order is read before the edit, then ScenesChanged refills the grid and disables Close.
void ChapterEditor::DeleteScene()
{
    if (SceneCount() == 0 || CurrentScenePosition() == 0) return;
    const std::uint16_t order = CurrentOrder();
    services_.session.Edit([&](_engine& work) { qn::DeleteScene(work, *editedChapter_, order); });
    ScenesChanged();
}

void ChapterEditor::DeleteAllScenes()
{
    if (SceneCount() == 0) return;
    services_.session.Edit([&](_engine& work) { qn::DeleteAllScenes(work, *editedChapter_); });
    ScenesChanged();
}

// Checked twice: CanTakeAnotherScene refuses before any change, and a result other than kAdded
// from qn::DuplicateScene is shown as cScene's refusal text, with the grid left as it was.
void ChapterEditor::DuplicateScene()
{
    if (SceneCount() == 0 || CurrentScenePosition() == 0 || !CanTakeAnotherScene()) return;
    const std::uint16_t order = CurrentOrder();
    const AddResult result =
        services_.session.Edit([&](_engine& work) { return qn::DuplicateScene(work, *editedChapter_, order); });
    if (result != AddResult::kAdded) {
        services_.dialogs.ShowMessage(std::string(cScene::RefusalText(result)));
        return;
    }
    ScenesChanged();
}

// Unlike deleting and duplicating, a move does not call ScenesChanged, so sceneChanged is left as
// it was and Close stays enabled.
void ChapterEditor::MoveScene(bool up)
{
    if (SceneCount() == 0 || CurrentScenePosition() == 0) return;
    const std::uint16_t order = CurrentOrder();
    services_.session.Edit([&](_engine& work) { qn::MoveScene(work, *editedChapter_, order, up); });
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

// Enables entries the same way as UpdateSceneButtons, with Add always on and the rest only when
// there are scenes, and maps the viewport position to screen coordinates for the popup.
void ChapterEditor::onGridContextMenu(const QPoint& position)
{
    const bool hasScenes = SceneCount() != 0;
    popupAdd_->setEnabled(true);
    for (QAction* item : {popupEdit_, popupRemove_, popupMoveUp_, popupMoveDown_, popupRemoveAll_})
        item->setEnabled(hasScenes);
    scenePopup_->popup(sceneGrid_->viewport()->mapToGlobal(position));
}

// Only an empty name is refused; SaveChapter is not reached and the window stays open.
void ChapterEditor::onSaveClicked()
{
    if (nameEdit_->text().isEmpty()) {
        services_.dialogs.ShowMessage("Please, enter any name for this chapter!");
        return;
    }
    SaveChapter();
}

void ChapterEditor::SaveChapter()
{
    // With no chapter being edited there is nothing to store, and the window just closes.
    if (editedChapter_ == nullptr) {
        accept();
        return;
    }
    ChapterRecord& chapter = *editedChapter_;
    // Shared by both paths: an existing chapter is written inside session.Edit, while a draft is
    // filled before AddChapter takes it.
    const auto storeFields = [&] {
        chapter.name = S(nameEdit_->text());
        chapter.shortDescription = S(shortDescriptionEdit_->text());
        chapter.description = MemoLines(*descriptionMemo_);
    };

    if (editExisting) {
        services_.session.Edit([&](_engine&) { storeFields(); });
    } else {
        storeFields();
        // kAdded is only the starting value: when AddChapter throws, RunGuarded has already
        // reported it and ran is false, so no second refusal message is shown.
        AddResult result = AddResult::kAdded;
        // A chapter whose folder cannot be prepared is not added: the person is told
        // why, and the window keeps everything typed. Close, which lets the chapter go
        // with any scenes given to it, is the way out. Once added, the chapter and its
        // folder are saved together; a save that fails is reported, and the chapter stays
        // in the work, which Save can still write.
        const bool ran = RunGuarded(services_.dialogs, [&] {
            result = qn::AddChapter(services_.session, services_.settings, services_.clock, draft_);
        });
        // The draft is let go only when its chapter was added.
        const bool added = draft_ == nullptr;
        if (ran && result != AddResult::kAdded)
            services_.dialogs.ShowMessage(std::string(cChapter::RefusalText(result)));
        // Example: a refused add leaves draft_ set, so added is false; the window stays open with
        // Close enabled again, even if scene changes had disabled it.
        if (!added) {
            closeButton_->setEnabled(true);
            return;
        }
    }

    // After a successful save the run holds no chapter, so the ReleaseChapter that follows exec in
    // EditChapter finds nothing to delete.
    editedChapter_ = nullptr;
    draft_.reset();
    sceneChanged = false;
    closeButton_->setEnabled(true);
    accept();
}

void ChapterEditor::ReleaseChapter()
{
    // Only a new chapter still held as a draft can have scenes that belong to no chapter; an
    // existing chapter, or a draft that AddChapter took, is only let go.
    if (!editExisting && draft_) {
        // Scenes given to a chapter that never entered the list would belong to no chapter,
        // and later to whichever chapter receives that ID next.
        const std::uint16_t id = draft_->id;
        if (services_.session.work().scenes.CountInChapter(id) != 0)
            services_.session.Edit([&](_engine& work) { DeleteScenesOf(work, id); });
    }
    draft_.reset();
    editedChapter_ = nullptr;
}

void ChapterEditor::onCloseClicked()
{
    // Drops the draft and its scenes before the dialog closes; EditChapter's own ReleaseChapter
    // then finds nothing left.
    ReleaseChapter();
    QDialog::reject();
}

// Overrides QDialog::reject, which Escape and closing the window reach, so both follow the Close
// button: ignored while Close is disabled after a scene change, and otherwise the same as clicking
// it.
void ChapterEditor::reject()
{
    if (closeButton_->isEnabled()) RunGuarded(services_.dialogs, [&] { onCloseClicked(); });
}

}  // namespace qn
