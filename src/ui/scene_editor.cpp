/*
 * A modal, fixed-size dialog for a scene's name, description, point-of-view character, importance,
 * location and focus. PrepareSceneEditor empties the fields and rebuilds the character and
 * location lists with "None" at index 0, followed by the work's entries in list order, so a list
 * index is the number stored in the scene. LoadScene then shows an existing scene. Save checks the
 * name, and SaveScene writes the fields into that scene or into a new last scene of the actual
 * chapter. It then marks the scenes changed and accepts. PrepareSceneEditor must come before
 * LoadScene, or the stored indexes find no entries to select.
 */
#include "model/work_session.h"
#include "ui/scene_editor.h"

#include "model/work_engine.h"
#include "platform/guard.h"
#include "platform/user_dialogs.h"
#include "ui/chapter_editor.h"
#include "ui/memo_lines.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace qn {

namespace {

// Selects entry `index`; an index the list does not have (a damaged work file) selects
// entry 0, so that Save never stores a reference to nothing.
void SelectEntry(QComboBox& list, int index)
{
    // For example, with "None" and two characters listed, a stored 5 or a negative index selects
    // entry 0, "None".
    list.setCurrentIndex(index >= 0 && index < list.count() ? index : 0);
}

std::uint16_t SelectedEntry(const QComboBox& list)
{
    // currentIndex is -1 when nothing is selected, and that is stored as 0.
    return static_cast<std::uint16_t>(std::max(list.currentIndex(), 0));
}

}  // namespace

SceneEditor::SceneEditor(AppServices& services, AppWindows& windows, QWidget* parent)
    : QDialog(parent), services_(services), windows_(windows)
{
    setObjectName("Form13");
    setWindowTitle("Scene editor");
    setFixedSize(682, 384);
    setModal(true);
    BuildControls();
}

void SceneEditor::BuildControls()
{
    auto* nameLabel = new QLabel("Scene", this);
    nameLabel->setObjectName("Label1");
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName("Edit1");
    nameLabel->setBuddy(nameEdit_);

    auto* descriptionLabel = new QLabel("Description", this);
    descriptionLabel->setObjectName("Label2");
    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName("Memo1");
    // Tab leaves the memo instead of typing a tab, so the tab order set below passes through it.
    descriptionMemo_->setTabChangesFocus(true);
    descriptionLabel->setBuddy(descriptionMemo_);

    auto* information = new QGroupBox("Information", this);
    information->setObjectName("GroupBox1");
    // Drop-down lists without free text: only listed entries can be stored.
    povCharacterList_ = new QComboBox(information);
    povCharacterList_->setObjectName("ComboBox1");
    importanceList_ = new QComboBox(information);
    importanceList_->setObjectName("ComboBox2");
    // The index is what the scene stores: 0 Plot, 1 Subplot, 2 Other.
    importanceList_->addItems({"Plot", "Subplot", "Other"});
    locationList_ = new QComboBox(information);
    locationList_->setObjectName("ComboBox3");
    for (QComboBox* list : {povCharacterList_, locationList_}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(12);
    }
    focusList_ = new QListWidget(information);
    focusList_->setObjectName("CheckListBox1");
    // Item i is scene->focus[i]. LoadScene and SaveScene index focus by item position, so the
    // array needs at least as many elements as there are items here.
    for (const char* focus : {"Action", "Dialog", "Description", "Fun", "Storyteling"}) {
        auto* item = new QListWidgetItem(focus, focusList_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    const std::pair<const char*, const char*> captions[] = {
        {"Label3", "POV character"}, {"Label4", "Importance"}, {"Label5", "Location"}, {"Label6", "Focus"}};
    QWidget* const fields[] = {povCharacterList_, importanceList_, locationList_, focusList_};
    auto* informationLayout = new QFormLayout(information);
    // Captions and fields pair up by index, and both arrays have four entries.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(captions[i].second, information);
        label->setObjectName(captions[i].first);
        label->setBuddy(fields[i]);
        informationLayout->addRow(label, fields[i]);
    }
    information->setFixedWidth(300);

    saveButton_ = new QPushButton("&Save", this);
    saveButton_->setObjectName("Button1");
    // Enter in a field triggers Save. Close is kept from being the default.
    saveButton_->setDefault(true);
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { RunGuarded(services_.dialogs, [&] { onSaveClicked(); }); });
    closeButton_ = new QPushButton("&Close", this);
    closeButton_->setObjectName("Button2");
    closeButton_->setAutoDefault(false);
    // Close stores nothing.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* text = new QVBoxLayout;
    text->addWidget(nameLabel);
    text->addWidget(nameEdit_);
    text->addSpacing(6);
    text->addWidget(descriptionLabel);
    text->addWidget(descriptionMemo_, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(text, 1);
    body->addSpacing(6);
    body->addWidget(information);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton_);
    buttons->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    setTabOrder(nameEdit_, descriptionMemo_);
    setTabOrder(descriptionMemo_, povCharacterList_);
    setTabOrder(povCharacterList_, importanceList_);
    setTabOrder(importanceList_, locationList_);
    setTabOrder(locationList_, focusList_);
    setTabOrder(focusList_, saveButton_);
    setTabOrder(saveButton_, closeButton_);
}

void SceneEditor::PrepareSceneEditor()
{
    const _engine& engine = services_.session.MutableWork();
    nameEdit_->clear();
    descriptionMemo_->clear();

    povCharacterList_->clear();
    // With "None" first, index k from 1 up is the k-th character of the list.
    povCharacterList_->addItem("None");
    for (const CharacterRecord* character = engine.characters.first(); character != nullptr;
         character = character->next.get())
        povCharacterList_->addItem(QString::fromUtf8(character->name.view()));
    locationList_->clear();
    locationList_->addItem("None");
    for (const LocationRecord* location = engine.locations.first(); location != nullptr;
         location = location->next.get())
        locationList_->addItem(QString::fromUtf8(location->name.view()));

    // The dialog is reused, so the choices of the last scene are reset.
    for (QComboBox* list : {povCharacterList_, importanceList_, locationList_}) list->setCurrentIndex(0);
    for (int i = 0; i < focusList_->count(); ++i) focusList_->item(i)->setCheckState(Qt::Unchecked);
    nameEdit_->setFocus();
}

void SceneEditor::LoadScene(int position)
{
    const SceneRecord* scene = services_.session.MutableWork().scenes.Item(position);
    // A missing scene leaves the empty fields PrepareSceneEditor made.
    if (scene == nullptr) return;
    nameEdit_->setText(QString::fromUtf8(scene->name.view()));
    nameEdit_->setCursorPosition(0);  // a long name is read from its beginning
    SelectEntry(*povCharacterList_, scene->povCharacter);
    SelectEntry(*importanceList_, scene->importance);
    SelectEntry(*locationList_, scene->location);
    for (int i = 0; i < focusList_->count(); ++i)
        focusList_->item(i)->setCheckState(scene->focus[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    ShowLines(*descriptionMemo_, scene->description);
}

void SceneEditor::onSaveClicked()
{
    // The window stays open for a name to be typed. A name of spaces only passes.
    if (nameEdit_->text().isEmpty()) {
        services_.dialogs.ShowMessage("Please, enter any name for this scene!");
        return;
    }
    SaveScene();
}

void SceneEditor::SaveScene()
{
    _engine& engine = services_.session.MutableWork();
    std::unique_ptr<SceneRecord> added;
    SceneRecord* scene = nullptr;
    if (editMode) {
        scene = engine.scenes.Item(scenePos);
        // The scene is gone: nothing to store it in.
        if (scene == nullptr) {
            // Closes without storing, as Close would.
            reject();
            return;
        }
    } else {
        // Refused before anything changes; the window keeps what was typed.
        if (engine.scenes.IsFull()) {
            services_.dialogs.ShowMessage(std::string(cScene::RefusalText(AddResult::kListFull)));
            return;
        }
        added = std::make_unique<SceneRecord>();
        scene = added.get();
    }

    // A new scene is filled while still outside the list, so a refused Add leaves the work's list
    // unchanged.
    scene->name = nameEdit_->text().toStdString();
    scene->povCharacter = SelectedEntry(*povCharacterList_);
    scene->importance = SelectedEntry(*importanceList_);
    scene->location = SelectedEntry(*locationList_);
    scene->description = MemoLines(*descriptionMemo_);
    for (int i = 0; i < focusList_->count(); ++i)
        scene->focus[static_cast<std::size_t>(i)] = focusList_->item(i)->checkState() == Qt::Checked;

    if (added) {
        // A new scene is always the last of its chapter.
        scene->chapterId = engine.actualChapterId;
        // For example, a chapter with 3 scenes gives the new one order 4, and an empty chapter
        // gives order 1.
        scene->order = static_cast<std::uint16_t>(engine.scenes.CountInChapter(engine.actualChapterId) + 1);
        // When the add is refused, the window stays open and sceneChanged is not set.
        if (engine.scenes.Add(std::move(added)) != AddResult::kAdded) return;
        // An open chapter editor counts the added scene.
        if (ChapterEditor* chapterEditor = windows_.chapterEditor) chapterEditor->CountScene();
    }
    // Set for edits and adds alike. accept closes the window as Accepted.
    engine.sceneChanged = true;
    accept();
}

}  // namespace qn
