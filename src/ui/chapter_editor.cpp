#include "model/work_session.h"
#include "ui/chapter_editor.h"

#include "app/settings.h"
#include "model/data_folder.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/guard.h"
#include "platform/user_dialogs.h"
#include "ui/bundled_icons.h"
#include "ui/main_window.h"
#include "ui/memo_lines.h"
#include "ui/scene_editor.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include <limits>

namespace qn {

namespace {

constexpr int kMaxScenesInChapter = std::numeric_limits<std::uint8_t>::max();

QString ImportanceText(std::uint16_t importance)
{
    switch (importance) {
    case 0: return "Main plot";
    case 1: return "Subplot";
    case 2: return "Other";
    default: return {};
    }
}

// Why the chapter list would refuse one more chapter with a new ID; kAdded when it takes it.
// Asked before the record is handed over, because a refused record is gone.
AddResult ChapterRefusal(const cChapter& chapters)
{
    if (chapters.IsFull()) return AddResult::kListFull;
    if (chapters.LastId() == std::numeric_limits<std::uint16_t>::max()) return AddResult::kIdsUsedUp;
    return AddResult::kAdded;
}

}  // namespace

ChapterEditor::ChapterEditor(AppServices& services, AppWindows& windows, QWidget* parent)
    : QDialog(parent), services_(services), windows_(windows)
{
    setObjectName("Form2");
    setWindowTitle("Chapter editor");
    setFixedSize(827, 482);
    setModal(true);
    BuildControls();
}

ChapterEditor::~ChapterEditor() = default;

template <typename Body>
void ChapterEditor::Guarded(Body body)
{
    RunGuarded(services_.dialogs, body);
}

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

QAction* ChapterEditor::AddPopupItem(const char* objectName, const QString& caption, void (ChapterEditor::*operation)())
{
    QAction* item = scenePopup_->addAction(caption);
    item->setObjectName(objectName);
    connect(item, &QAction::triggered, this, [this, operation] { Guarded([&] { (this->*operation)(); }); });
    return item;
}

void ChapterEditor::BuildControls()
{
    auto* nameLabel = new QLabel("Chapter name", this);
    nameLabel->setObjectName("Label1");
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName("Edit1");
    nameLabel->setBuddy(nameEdit_);

    auto* shortDescriptionLabel = new QLabel("Short description", this);
    shortDescriptionLabel->setObjectName("Label2");
    shortDescriptionEdit_ = new QLineEdit(this);
    shortDescriptionEdit_->setObjectName("Edit2");
    shortDescriptionLabel->setBuddy(shortDescriptionEdit_);

    auto* descriptionLabel = new QLabel("Description:", this);
    descriptionLabel->setObjectName("Label6");
    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName("Memo1");
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionMemo_->setTabChangesFocus(true);
    descriptionLabel->setBuddy(descriptionMemo_);

    auto* scenesGroup = new QGroupBox("Scenes", this);
    scenesGroup->setObjectName("GroupBox1");
    auto* countCaption = new QLabel("Scene count:", scenesGroup);
    countCaption->setObjectName("Label4");
    sceneCountLabel_ = new QLabel("0", scenesGroup);
    sceneCountLabel_->setObjectName("Label5");
    QFont countFont = sceneCountLabel_->font();
    countFont.setPointSizeF(countFont.pointSizeF() * 1.5);
    countFont.setBold(true);
    sceneCountLabel_->setFont(countFont);
    QPalette countPalette = sceneCountLabel_->palette();
    countPalette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    sceneCountLabel_->setPalette(countPalette);

    // The theme's icons where the desktop has them; the bundled set or the style's own
    // arrows and bin otherwise, so no button is ever blank.
    newSceneButton_ = MakeSceneButton("SpeedButton1", "New scene", ThemedIcon("list-add", "add-new", IconSize::Small));
    editSceneButton_ = MakeSceneButton("SpeedButton2", "Edit scene", ThemedIcon("document-edit", "edit", IconSize::Small));
    deleteSceneButton_ =
        MakeSceneButton("SpeedButton3", "Delete scene", ThemedIcon("list-remove", "remove", IconSize::Small));
    duplicateSceneButton_ =
        MakeSceneButton("SpeedButton4", "Duplicate", ThemedIcon("edit-copy", "duplicate", IconSize::Small));
    moveUpButton_ = MakeSceneButton("SpeedButton5", "Move up",
                                    ThemedStyleIcon("go-up", QStyle::SP_ArrowUp));
    moveDownButton_ = MakeSceneButton("SpeedButton6", "Move down",
                                      ThemedStyleIcon("go-down", QStyle::SP_ArrowDown));
    deleteAllButton_ = MakeSceneButton("SpeedButton7", "Delete all scenes",
                                       ThemedStyleIcon("edit-delete", QStyle::SP_TrashIcon));
    const std::pair<QToolButton*, void (ChapterEditor::*)()> buttonOperations[] = {
        {newSceneButton_, &ChapterEditor::AddScene},         {editSceneButton_, &ChapterEditor::EditScene},
        {deleteSceneButton_, &ChapterEditor::DeleteScene},   {duplicateSceneButton_, &ChapterEditor::DuplicateScene},
        {moveUpButton_, &ChapterEditor::MoveSceneUp},        {moveDownButton_, &ChapterEditor::MoveSceneDown},
        {deleteAllButton_, &ChapterEditor::DeleteAllScenes},
    };
    for (const auto& [button, operation] : buttonOperations)
        connect(button, &QToolButton::clicked, this, [this, operation] { Guarded([&] { (this->*operation)(); }); });

    sceneGrid_ = new QTableWidget(scenesGroup);
    sceneGrid_->setObjectName("StringGrid1");
    sceneGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sceneGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sceneGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    sceneGrid_->verticalHeader()->hide();  // the title row only, no fixed column
    sceneGrid_->verticalHeader()->setDefaultSectionSize(sceneGrid_->fontMetrics().height() + 8);
    sceneGrid_->horizontalHeader()->setHighlightSections(false);
    sceneGrid_->setWordWrap(false);
    sceneGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sceneGrid_, &QTableWidget::cellDoubleClicked, this, [this] { Guarded([&] { EditScene(); }); });
    connect(sceneGrid_, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { Guarded([&] { onGridContextMenu(position); }); });

    scenePopup_ = new QMenu(this);
    scenePopup_->setObjectName("PopupMenu1");
    popupAdd_ = AddPopupItem("MenuItem1", "Add", &ChapterEditor::AddScene);
    popupEdit_ = AddPopupItem("MenuItem2", "Edit", &ChapterEditor::EditScene);
    popupRemove_ = AddPopupItem("MenuItem3", "Remove", &ChapterEditor::DeleteScene);
    popupRemoveAll_ = AddPopupItem("MenuItem7", "Remove all", &ChapterEditor::DeleteAllScenes);
    scenePopup_->addSeparator();
    popupMoveUp_ = AddPopupItem("MenuItem5", "Move up", &ChapterEditor::MoveSceneUp);
    popupMoveDown_ = AddPopupItem("MenuItem6", "Move down", &ChapterEditor::MoveSceneDown);

    closeButton_ = new QPushButton("&Close", this);
    closeButton_->setObjectName("Button1");
    closeButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, [this] { Guarded([&] { onCloseClicked(); }); });
    saveButton_ = new QPushButton("&Save", this);
    saveButton_->setObjectName("Button2");
    saveButton_->setDefault(true);
    connect(saveButton_, &QPushButton::clicked, this, [this] { Guarded([&] { onSaveClicked(); }); });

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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    buttons->addWidget(saveButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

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

void ChapterEditor::PrepareChapterEditor()
{
    _engine& engine = services_.session.MutableWork();
    newChapter_.reset();
    editedChapter_ = nullptr;
    // A fresh grid starts at its first row.
    sceneGrid_->setRowCount(0);
    if (engine.editExisting) {
        // LoadChapter, which follows, shows the fields.
        editedChapter_ = engine.chapters.Item(engine.editIndex);
    } else {
        newChapter_ = std::make_unique<ChapterRecord>();
        editedChapter_ = newChapter_.get();
        nameEdit_->clear();
        shortDescriptionEdit_->clear();
        descriptionMemo_->clear();
        FillScenes();
    }
    engine.sceneChanged = false;
    // Close can only have been left disabled by a window that was not closed through Save.
    closeButton_->setEnabled(true);
    nameEdit_->setFocus();
}

void ChapterEditor::LoadChapter(int position)
{
    editedChapter_ = services_.session.MutableWork().chapters.Item(position);
    sceneGrid_->setRowCount(0);
    if (editedChapter_ == nullptr) return;
    nameEdit_->setText(QString::fromUtf8(editedChapter_->name.view()));
    shortDescriptionEdit_->setText(QString::fromUtf8(editedChapter_->shortDescription.view()));
    // Long texts are read from their beginning.
    nameEdit_->setCursorPosition(0);
    shortDescriptionEdit_->setCursorPosition(0);
    ShowLines(*descriptionMemo_, editedChapter_->description);
    FillScenes();
}

std::uint8_t ChapterEditor::SceneCount() const
{
    return editedChapter_ != nullptr ? editedChapter_->sceneCount : 0;
}

void ChapterEditor::FillScenes()
{
    const _engine& engine = services_.session.MutableWork();
    const std::uint8_t sceneCount = SceneCount();
    sceneCountLabel_->setText(QString::number(sceneCount));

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
            engine.scenes.Item(engine.scenes.PositionOf(engine.actualChapterId, static_cast<std::uint16_t>(order)));
        if (scene == nullptr) continue;
        sceneGrid_->setItem(order - 1, 0, new QTableWidgetItem(QString::number(order)));
        sceneGrid_->setItem(order - 1, 1, new QTableWidgetItem(QString::fromUtf8(scene->name.view())));
        sceneGrid_->setItem(order - 1, 2, new QTableWidgetItem(ImportanceText(scene->importance)));
    }
    // The current row stays where it was, as far as the grid still reaches.
    if (sceneCount > 0) sceneGrid_->setCurrentCell(std::clamp(keptRow, 0, sceneCount - 1), 0);
    UpdateSceneButtons();
}

void ChapterEditor::UpdateSceneButtons()
{
    const bool hasScenes = SceneCount() != 0;
    for (QToolButton* button :
         {editSceneButton_, deleteSceneButton_, duplicateSceneButton_, moveUpButton_, moveDownButton_, deleteAllButton_})
        button->setEnabled(hasScenes);
    newSceneButton_->setEnabled(true);
}

std::uint16_t ChapterEditor::CurrentOrder() const
{
    const int row = sceneGrid_->currentRow();
    return row >= 0 ? static_cast<std::uint16_t>(row + 1) : 0;
}

int ChapterEditor::CurrentScenePosition() const
{
    const _engine& engine = services_.session.MutableWork();
    const std::uint16_t order = CurrentOrder();
    return order != 0 ? engine.scenes.PositionOf(engine.actualChapterId, order) : 0;
}

bool ChapterEditor::CanTakeAnotherScene()
{
    const cScene& scenes = services_.session.MutableWork().scenes;
    if (scenes.IsFull()) {
        services_.dialogs.ShowMessage(std::string(cScene::RefusalText(AddResult::kListFull)));
        return false;
    }
    if (SceneCount() >= kMaxScenesInChapter) {
        services_.dialogs.ShowMessage("A chapter can hold at most 255 scenes.");
        return false;
    }
    return true;
}

void ChapterEditor::OpenSceneEditor(bool editMode, int scenePosition)
{
    SceneEditor* sceneEditor = windows_.sceneEditor;
    if (sceneEditor == nullptr) return;
    sceneEditor->editMode = editMode;
    sceneEditor->scenePos = static_cast<std::uint16_t>(scenePosition);
    sceneEditor->PrepareSceneEditor();
    if (editMode) sceneEditor->LoadScene(scenePosition);
    sceneEditor->exec();
    FillScenes();
    if (services_.session.MutableWork().sceneChanged) closeButton_->setEnabled(false);
}

void ChapterEditor::AddScene()
{
    if (editedChapter_ == nullptr || !CanTakeAnotherScene()) return;
    OpenSceneEditor(false, 0);
}

void ChapterEditor::EditScene()
{
    if (SceneCount() == 0) return;
    // A row without a scene has nothing to edit.
    const int position = CurrentScenePosition();
    if (position == 0) return;
    OpenSceneEditor(true, position);
}

void ChapterEditor::DeleteScene()
{
    if (SceneCount() == 0) return;
    _engine& engine = services_.session.MutableWork();
    const int position = CurrentScenePosition();
    // Lowering the count without removing a scene would hide the chapter's last scene.
    if (position == 0) return;
    engine.scenes.CloseGap(engine.actualChapterId, editedChapter_->sceneCount, CurrentOrder());
    engine.scenes.Delete(position);
    --editedChapter_->sceneCount;
    FillScenes();
    closeButton_->setEnabled(false);
}

void ChapterEditor::DeleteAllScenes()
{
    if (SceneCount() == 0) return;
    _engine& engine = services_.session.MutableWork();
    for (int position = engine.scenes.count(); position >= 1; --position)
        if (engine.scenes.ChapterOf(position) == engine.actualChapterId) engine.scenes.Delete(position);
    editedChapter_->sceneCount = 0;
    FillScenes();
    closeButton_->setEnabled(false);
}

void ChapterEditor::DuplicateScene()
{
    if (SceneCount() == 0 || !CanTakeAnotherScene()) return;
    const AddResult result = services_.session.MutableWork().scenes.Duplicate(CurrentScenePosition());
    // Only a copy that is really there counts as a scene of the chapter.
    if (result != AddResult::kAdded) return;
    ++editedChapter_->sceneCount;
    FillScenes();
    closeButton_->setEnabled(false);
}

void ChapterEditor::MoveScene(bool up)
{
    if (SceneCount() == 0) return;
    _engine& engine = services_.session.MutableWork();
    if (up) engine.scenes.OrderUp(engine.actualChapterId, CurrentOrder());
    else engine.scenes.OrderDown(engine.actualChapterId, CurrentOrder());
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

void ChapterEditor::CountScene()
{
    if (editedChapter_ != nullptr && editedChapter_->sceneCount < kMaxScenesInChapter) ++editedChapter_->sceneCount;
}

void ChapterEditor::onGridContextMenu(const QPoint& position)
{
    const bool hasScenes = SceneCount() != 0;
    popupAdd_->setEnabled(true);
    for (QAction* item : {popupEdit_, popupRemove_, popupMoveUp_, popupMoveDown_, popupRemoveAll_})
        item->setEnabled(hasScenes);
    scenePopup_->popup(sceneGrid_->viewport()->mapToGlobal(position));
}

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
    _engine& engine = services_.session.MutableWork();
    if (editedChapter_ == nullptr) {
        accept();
        return;
    }
    ChapterRecord& chapter = *editedChapter_;
    chapter.name = nameEdit_->text().toStdString();
    chapter.shortDescription = shortDescriptionEdit_->text().toStdString();
    chapter.description = MemoLines(*descriptionMemo_);

    if (!engine.editExisting) {
        const AddResult refusal = ChapterRefusal(engine.chapters);
        if (refusal != AddResult::kAdded) {
            // The window stays open with everything typed, and Close, which discards the
            // chapter with any scenes given to it, is the way out.
            services_.dialogs.ShowMessage(std::string(cChapter::RefusalText(refusal)));
            closeButton_->setEnabled(true);
            return;
        }
        chapter.snapshotCount = engine.editingManagement ? 1 : 0;
        // Receives the next ID, the actualChapterId the main window prepared.
        const AddResult added = engine.chapters.Add(std::move(newChapter_), true);
        if (added != AddResult::kAdded) {
            editedChapter_ = nullptr;  // the list has freed the record
            services_.dialogs.ShowMessage(std::string(cChapter::RefusalText(added)));
            ReleaseChapter();
            QDialog::reject();
            return;
        }
        if (engine.editingManagement) {
            // Each failure is reported on its own; the chapter is in the work either way.
            RunGuarded(services_.dialogs,
                       [&] { PrepareChapterFolder(engine, services_.settings, services_.clock, chapter.id); });
            // A work that has never been given a file name has no file to keep in step
            // yet; Save asks for one.
            if (engine.hasFileName)
                RunGuarded(services_.dialogs, [&] { qn::SaveWork(engine, engine.workFilePath); });
        }
    }

    editedChapter_ = nullptr;
    engine.sceneChanged = false;
    closeButton_->setEnabled(true);
    accept();

    if (MainWindow* main = windows_.main) {
        if (main->ShownTab() == MainWindow::kChaptersTab) main->FillGrid(MainWindow::kChaptersTab);
        main->FillTree();
        main->UpdateManagementControls();
    }
}

void ChapterEditor::ReleaseChapter()
{
    _engine& engine = services_.session.MutableWork();
    if (!engine.editExisting) {
        newChapter_.reset();
        // Scenes given to a chapter that never entered the list would belong to no chapter,
        // and later to whichever chapter receives that ID next.
        if (engine.chapters.PositionOfId(engine.actualChapterId) == 0) {
            for (int position = engine.scenes.count(); position >= 1; --position)
                if (engine.scenes.ChapterOf(position) == engine.actualChapterId) engine.scenes.Delete(position);
        }
    }
    editedChapter_ = nullptr;
}

void ChapterEditor::onCloseClicked()
{
    ReleaseChapter();
    QDialog::reject();
}

void ChapterEditor::reject()
{
    if (closeButton_->isEnabled()) Guarded([&] { onCloseClicked(); });
}

}  // namespace qn
