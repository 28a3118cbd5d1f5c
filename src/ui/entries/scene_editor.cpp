/*
 * A modal dialog that edits one scene's fields and its story time. The controls are made on first
 * use: PrepareSceneEditor calls EnsureBuilt, which runs BuildControls and its Build helpers, then
 * empties every field and refills the character and location lists from the work. EditScene and
 * EditDraftScene first set editMode, scenePos and store_, then load the scene and run exec(). Save
 * goes through onSaveClicked and SaveScene, which hand the fields either to store_ or to
 * ChangeScene. ShowAge recomputes the age line whenever the start text or the point-of-view
 * character changes.
 */
#include "ui/entries/scene_editor.h"

#include "model/chapter_editing.h"
#include "model/story_time_file.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/memo_lines.h"
#include "ui/common/object_names.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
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

namespace qn {

namespace {

// Selects entry `index`; an index the list does not have (a damaged work file) selects
// entry 0, so that Save never stores a reference to nothing.
void SelectEntry(QComboBox& list, int index)
{
    list.setCurrentIndex(index >= 0 && index < list.count() ? index : 0);
}

// Only marked for translation here. tr(kStartHint) in PrepareSceneEditor looks it up later, so the
// context string must stay equal to the class's tr context, "qn::SceneEditor".
constexpr const char* kStartHint = QT_TRANSLATE_NOOP(
    "qn::SceneEditor",
    "A date, or a day number for a story without a calendar, with a time of day if you like. Empty: not set.");
constexpr const char* kDurationHint =
    QT_TRANSLATE_NOOP("qn::SceneEditor", "How long the scene lasts: 90m, 2h, 1d 2h or PT2H30M. Empty: not known.");

// currentIndex() is -1 when nothing is selected; max turns that into 0, which is "None" in the
// character and location lists and "Plot" in the importance list.
std::uint16_t SelectedEntry(const QComboBox& list)
{
    return static_cast<std::uint16_t>(std::max(list.currentIndex(), 0));
}

}  // namespace

// Only window properties are set here; no field exists until PrepareSceneEditor or a showing
// builds them.
SceneEditor::SceneEditor(AppServices& services, QWidget* parent) : BuiltOnFirstUse(parent), services_(services)
{
    setObjectName(object_names::scene_editor::kWindow);
    setWindowTitle(tr("Scene editor"));
    setFixedSize(682, 384);
    setModal(true);
}

void SceneEditor::BuildControls()
{
    QVBoxLayout* text = BuildTextFields();
    QGroupBox* information = BuildInformation();
    const DialogButtonRow buttons =
        MakeDialogButtons(*this, services_.dialogs,
                          {{object_names::scene_editor::kSaveButton, tr("&Save"), [this] { onSaveClicked(); }, true},
                           {object_names::scene_editor::kCloseButton, tr("&Close"), [this] { reject(); }}});
    // The indexes follow the order of the list passed to MakeDialogButtons: Save first, then
    // Close.
    saveButton_ = buttons.buttons[0];
    closeButton_ = buttons.buttons[1];

    auto* body = new QHBoxLayout;
    // The stretch of 1 gives the name and description column all spare width; the information
    // group beside it is fixed at 300 pixels.
    body->addLayout(text, 1);
    body->addSpacing(6);
    body->addWidget(information);

    // Must run after BuildInformation, because BuildStoryTime connects to povCharacterList_, which
    // is still null until BuildInformation makes it.
    QGroupBox* storyTime = BuildStoryTime();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(storyTime);
    layout->addWidget(buttons.box);

    // Runs last, because it needs every field and both buttons to exist.
    OrderTabs();
}

// The scene's name and description, one under the other.
QVBoxLayout* SceneEditor::BuildTextFields()
{
    auto* nameLabel = new QLabel(tr("Scene"), this);
    nameLabel->setObjectName(object_names::scene_editor::kNameLabel);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(object_names::scene_editor::kNameEdit);
    nameLabel->setBuddy(nameEdit_);

    auto* descriptionLabel = new QLabel(tr("Description"), this);
    descriptionLabel->setObjectName(object_names::scene_editor::kDescriptionLabel);
    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName(object_names::scene_editor::kDescriptionMemo);
    // Without this, Tab would insert a tab into the description instead of moving on to the next
    // field.
    descriptionMemo_->setTabChangesFocus(true);
    descriptionLabel->setBuddy(descriptionMemo_);

    auto* text = new QVBoxLayout;
    text->addWidget(nameLabel);
    text->addWidget(nameEdit_);
    text->addSpacing(6);
    text->addWidget(descriptionLabel);
    text->addWidget(descriptionMemo_, 1);
    return text;
}

// The point of view, importance, location and focus.
QGroupBox* SceneEditor::BuildInformation()
{
    auto* information = new QGroupBox(tr("Information"), this);
    information->setObjectName(object_names::scene_editor::kInformationGroup);
    // Drop-down lists without free text: only listed entries can be stored.
    povCharacterList_ = new QComboBox(information);
    povCharacterList_->setObjectName(object_names::scene_editor::kPovCharacterList);
    importanceList_ = new QComboBox(information);
    importanceList_->setObjectName(object_names::scene_editor::kImportanceList);
    // The importance stored is the row's position: 0 Plot, 1 Subplot, 2 Other.
    importanceList_->addItems({tr("Plot"), tr("Subplot"), tr("Other")});
    locationList_ = new QComboBox(information);
    locationList_->setObjectName(object_names::scene_editor::kLocationList);
    for (QComboBox* list : {povCharacterList_, locationList_}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(12);
    }
    focusList_ = new QListWidget(information);
    focusList_->setObjectName(object_names::scene_editor::kFocusList);
    focusList_->setAccessibleName(tr("Focus"));
    // Row i of this list is scene.focus[i] in LoadScene and FieldsShown, so the order of these
    // captions is the order of the stored flags.
    for (const QString& focus : {tr("Action"), tr("Dialog"), tr("Description"), tr("Fun"), tr("Storyteling")}) {
        auto* item = new QListWidgetItem(focus, focusList_);
        // Checkable but not selectable, so Space and a click only toggle the check mark.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    const std::pair<const char*, QString> captions[] = {
        {object_names::scene_editor::kPovCharacterLabel, tr("POV character")},
        {object_names::scene_editor::kImportanceLabel, tr("Importance")},
        {object_names::scene_editor::kLocationLabel, tr("Location")},
        {object_names::scene_editor::kFocusLabel, tr("Focus")}};
    QWidget* const fields[] = {povCharacterList_, importanceList_, locationList_, focusList_};
    auto* informationLayout = new QFormLayout(information);
    // captions[i] labels fields[i]; both arrays must keep the same length and order.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(captions[i].second, information);
        label->setObjectName(captions[i].first);
        label->setBuddy(fields[i]);
        informationLayout->addRow(label, fields[i]);
    }
    information->setFixedWidth(300);
    return information;
}

// Where the scene starts in the story's time, how long it lasts, and the point-of-view
// character's age then.
QGroupBox* SceneEditor::BuildStoryTime()
{
    auto* storyTime = new QGroupBox(tr("Story time"), this);
    storyTime->setObjectName(object_names::scene_editor::kStoryTimeGroup);
    auto* startLabel = new QLabel(tr("S&tarts"), storyTime);
    startLabel->setObjectName(object_names::scene_editor::kStoryStartLabel);
    startEdit_ = new QLineEdit(storyTime);
    startEdit_->setObjectName(object_names::scene_editor::kStoryStartEdit);
    startEdit_->setPlaceholderText(tr("2024-03-01 14:00, or day 3"));
    startLabel->setBuddy(startEdit_);
    auto* durationLabel = new QLabel(tr("&Lasts"), storyTime);
    durationLabel->setObjectName(object_names::scene_editor::kStoryDurationLabel);
    durationEdit_ = new QLineEdit(storyTime);
    durationEdit_->setObjectName(object_names::scene_editor::kStoryDurationEdit);
    durationEdit_->setPlaceholderText("2h 30m");
    durationLabel->setBuddy(durationEdit_);
    ageLabel_ = new QLabel(storyTime);
    ageLabel_->setObjectName(object_names::scene_editor::kStoryAgeLabel);
    auto* storyTimeRow = new QHBoxLayout(storyTime);
    storyTimeRow->addWidget(startLabel);
    storyTimeRow->addWidget(startEdit_, 3);
    storyTimeRow->addSpacing(8);
    storyTimeRow->addWidget(durationLabel);
    storyTimeRow->addWidget(durationEdit_, 2);
    storyTimeRow->addSpacing(8);
    storyTimeRow->addWidget(ageLabel_, 4);
    // Both the typed start and the chosen character feed the age line, so a change to either
    // redraws it.
    connect(startEdit_, &QLineEdit::textChanged, this, [this] { ShowAge(); });
    connect(povCharacterList_, &QComboBox::currentIndexChanged, this, [this] { ShowAge(); });
    return storyTime;
}

void SceneEditor::OrderTabs()
{
    setTabOrder(nameEdit_, descriptionMemo_);
    setTabOrder(descriptionMemo_, povCharacterList_);
    setTabOrder(povCharacterList_, importanceList_);
    setTabOrder(importanceList_, locationList_);
    setTabOrder(locationList_, focusList_);
    setTabOrder(focusList_, startEdit_);
    setTabOrder(startEdit_, durationEdit_);
    setTabOrder(durationEdit_, saveButton_);
    setTabOrder(saveButton_, closeButton_);
}

void SceneEditor::EditScene(int scenePosition)
{
    const SceneRecord* scene = services_.session.work().scenes.Item(scenePosition);
    // A position with no scene leaves every field and member as it was and shows nothing.
    if (scene == nullptr) return;
    editMode = true;
    scenePos = static_cast<std::uint16_t>(scenePosition);
    // An empty store_ sends SaveScene through ChangeScene with scenePos.
    store_ = nullptr;
    PrepareSceneEditor();
    const _engine& work = services_.session.work();
    // The story time is found by the scene's chapter and order within it, not by its position in
    // the scene list.
    LoadScene(SceneFields(*scene), StoryTimingOf(work.storyTimes, work, scene->chapterId, scene->order));
    exec();
}

void SceneEditor::EditDraftScene(const SceneEdit& edit)
{
    // Without a store the scene would have nowhere to go, so the window is not shown.
    if (!edit.store) return;
    editMode = !edit.isNew;
    scenePos = 0;
    store_ = edit.store;
    PrepareSceneEditor();
    // A new scene keeps the empty fields that PrepareSceneEditor left.
    if (editMode) LoadScene(edit.scene, edit.timing);
    exec();
    // Drops the callback once the window has closed, so it is not kept between runs.
    store_ = nullptr;
}

void SceneEditor::PrepareSceneEditor()
{
    // Every field pointer stays null until the controls are built, so this must come first.
    EnsureBuilt();
    const _engine& work = services_.session.work();
    nameEdit_->clear();
    descriptionMemo_->clear();

    povCharacterList_->clear();
    // "None" sits at index 0, so the n-th character of the chain is at index n. That index is what
    // FieldsShown stores and what ShowAge passes to characters.Item.
    povCharacterList_->addItem(tr("None"));
    for (const CharacterRecord* character = work.characters.first(); character != nullptr;
         character = character->next.get())
        povCharacterList_->addItem(ToQString(character->name.view()));
    locationList_->clear();
    locationList_->addItem(tr("None"));
    for (const LocationRecord* location = work.locations.first(); location != nullptr; location = location->next.get())
        locationList_->addItem(ToQString(location->name.view()));

    // clear() and addItem() may leave the importance list on its old row, so all three lists are
    // reset to row 0.
    for (QComboBox* list : {povCharacterList_, importanceList_, locationList_}) list->setCurrentIndex(0);
    for (int i = 0; i < focusList_->count(); ++i) focusList_->item(i)->setCheckState(Qt::Unchecked);
    startEdit_->clear();
    durationEdit_->clear();
    // A story time file that cannot be read is kept as it is: nothing here may change it.
    const std::string& problem = services_.session.storyTimesProblem();
    // While the problem text is set, both edits stay disabled, so SaveScene skips ReadTiming and
    // timing stays empty.
    startEdit_->setEnabled(problem.empty());
    durationEdit_->setEnabled(problem.empty());
    startEdit_->setToolTip(problem.empty() ? tr(kStartHint) : ToQString(problem));
    durationEdit_->setToolTip(problem.empty() ? tr(kDurationHint) : ToQString(problem));
    ageLabel_->setToolTip(problem.empty() ? QString() : ToQString(problem));
    // Refreshes the age line for the emptied start, so nothing from the previous scene stays
    // shown.
    ShowAge();
    nameEdit_->setFocus();
}

void SceneEditor::LoadScene(const SceneFields& scene, const std::optional<StoryTiming>& timing)
{
    // Each setText here, and each selection below, fires textChanged or currentIndexChanged, so
    // ShowAge runs again with the loaded values.
    startEdit_->setText(timing ? ToQString(ShortStoryMomentText(timing->start)) : QString());
    durationEdit_->setText(timing && timing->duration ? ToQString(ShortStoryDurationText(*timing->duration)) : QString());
    nameEdit_->setText(ToQString(scene.name.view()));
    nameEdit_->setCursorPosition(0);  // a long name is read from its beginning
    SelectEntry(*povCharacterList_, scene.povCharacter);
    SelectEntry(*importanceList_, scene.importance);
    SelectEntry(*locationList_, scene.location);
    for (int i = 0; i < focusList_->count(); ++i)
        focusList_->item(i)->setCheckState(scene.focus[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    ShowLines(*descriptionMemo_, scene.description);
}

void SceneEditor::onSaveClicked()
{
    // Only a fully empty name is refused: a name of spaces passes, because the text is not trimmed
    // here.
    if (nameEdit_->text().isEmpty()) {
        services_.dialogs.ShowMessage(ToStdString(tr("Please, enter any name for this scene!")));
        return;
    }
    SaveScene();
}

SceneFields SceneEditor::FieldsShown() const
{
    SceneFields scene;
    scene.name = ToStdString(nameEdit_->text());
    scene.povCharacter = SelectedEntry(*povCharacterList_);
    scene.importance = SelectedEntry(*importanceList_);
    scene.location = SelectedEntry(*locationList_);
    scene.description = MemoLines(*descriptionMemo_);
    for (int i = 0; i < focusList_->count(); ++i)
        scene.focus[static_cast<std::size_t>(i)] = focusList_->item(i)->checkState() == Qt::Checked;
    return scene;
}

bool SceneEditor::ReadTiming(std::optional<StoryTiming>& timing) const
{
    // Surrounding spaces are dropped, so a field holding only spaces counts as empty.
    const std::string start = ToStdString(startEdit_->text().trimmed());
    const std::string duration = ToStdString(durationEdit_->text().trimmed());
    timing.reset();
    // Both empty: no story time, and Save goes ahead. A duration without a start is refused,
    // because it would have nothing to be measured from.
    if (start.empty()) {
        if (duration.empty()) return true;
        services_.dialogs.ShowMessage(
            ToStdString(tr("A scene's duration needs its story start: enter when the scene starts, or "
                 "empty the duration.")));
        return false;
    }
    const std::optional<StoryMoment> moment = ParseShownStoryMoment(start);
    if (!moment) {
        services_.dialogs.ShowMessage(ToStdString(tr("\"%1\" is not a story start: enter a date such as 2024-03-01 or "
                                           "2024-03-01 14:00, or a day such as day 3 or day 3 14:00.")
                                            .arg(ToQString(start))));
        return false;
    }
    // For example, "day 3" and "2h" give a start of day 3, and the duration is filled in from "2h"
    // below.
    timing = StoryTiming {*moment, std::nullopt};
    if (duration.empty()) return true;
    timing->duration = ParseStoryDuration(duration);
    if (!timing->duration) {
        services_.dialogs.ShowMessage(
            ToStdString(tr("\"%1\" is not a duration: enter one such as 90m, 2h, 1d 2h or PT2H30M.").arg(ToQString(duration))));
        return false;
    }
    return true;
}

void SceneEditor::ShowAge()
{
    const _engine& work = services_.session.work();
    // currentIndex() of -1 becomes 0, the "None" row.
    const auto character = static_cast<std::uint16_t>(std::max(povCharacterList_->currentIndex(), 0));
    const CharacterRecord* record = work.characters.Item(character);
    const std::optional<StoryMoment> start = ParseShownStoryMoment(ToStdString(startEdit_->text().trimmed()));
    const CharacterBirth* birth = BirthOf(work.storyTimes, work, character);
    QString text;
    // A story time file that cannot be read overrides every other case, so the age line says the
    // times are locked.
    if (!services_.session.storyTimesProblem().empty()) {
        text = tr("Story times cannot be changed now.");
    } else if (record != nullptr && start && start->calendar) {
        const QString name = ToQString(record->name.view());
        if (birth == nullptr)
            text = tr("%1's birth date is not set.").arg(name);
        else if (const std::optional<int> age = AgeOn(birth->day, start->day))
            text = (*age == 1 ? tr("%1 is %2 year old.") : tr("%1 is %2 years old.")).arg(name, QString::number(*age));
        else
            text = tr("%1 is not born yet.").arg(name);
    }
    ageLabel_->setText(text);
}

void SceneEditor::SaveScene()
{
    std::optional<StoryTiming> timing;
    // A disabled start field means story times may not change; timing then stays empty and
    // ReadTiming is never asked.
    if (startEdit_->isEnabled() && !ReadTiming(timing)) return;
    if (store_) {
        // Refused before anything changes; the window keeps what was typed.
        if (const std::string refusal = store_(FieldsShown(), timing); !refusal.empty()) {
            services_.dialogs.ShowMessage(refusal);
            return;
        }
    } else if (!ChangeScene(services_.session, scenePos, FieldsShown(), timing)) {
        // The scene is gone: nothing to store it in.
        reject();
        return;
    }
    // accept() ends exec() before sceneSaved() is emitted, so whoever listens finds the window
    // already closed.
    accept();
    Q_EMIT sceneSaved();
}

}  // namespace qn
