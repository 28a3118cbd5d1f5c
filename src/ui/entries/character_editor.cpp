/*
 * Builds and runs the modal character editor, for a new character or for the one at a list
 * position. EditCharacter builds the controls on first use, fills them from the character, its
 * birth date and its aliases, or clears them for a new one, then calls RememberFields and runs
 * exec. Ok checks the name, the birth date and the aliases. SaveEntry then gathers the widgets
 * through StoreFields and saves them with the birth day and aliases through qn::SaveCharacter. The
 * window closes only when that save succeeds. The birth and alias fields are disabled while their
 * files have a problem.
 */
#include "ui/entries/character_editor.h"

#include "model/character_list.h"
#include "model/entry_changes.h"
#include "model/story_time.h"
#include "model/story_time_file.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/memo_lines.h"
#include "ui/common/object_names.h"
#include "ui/entries/aliases_fields.h"
#include "ui/entries/save_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qn {

namespace {

// The picture shown for a new character before one is chosen.
constexpr const char* kDefaultFace = "default1.bmp";
constexpr const char* kBirthHint = QT_TRANSLATE_NOOP(
    "qn::CharacterEditor",
    "The character's birth date, so that the Scene editor and the Timeline can show their age. Empty: not known.");

// Adds a label over a line edit to `column`, makes the label the edit's buddy so its mnemonic
// focuses the edit, and returns the edit.
QLineEdit* AddField(QVBoxLayout* column, QWidget* parent, const char* labelName, const QString& caption,
                    const char* editName)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(labelName);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(editName);
    label->setBuddy(edit);
    column->addWidget(label);
    column->addWidget(edit);
    return edit;
}

}  // namespace

// EntryEditorDialog gets the question used to offer saving unsaved changes, and the dialogs to ask
// it with.
CharacterEditor::CharacterEditor(AppServices& services, QWidget* parent)
    : EntryEditorDialog(services.dialogs, tr("Save the changes to this character?"), parent), services_(services)
{
    setObjectName(object_names::character_editor::kWindow);
    setWindowTitle(tr("Character editor"));
    setFixedSize(563, 522);
}

void CharacterEditor::BuildControls()
{

    // The left column: name, nickname, profession, type with the Female box, and birth date, with
    // a stretch at the bottom.
    auto* fields = new QVBoxLayout;
    fields->setSpacing(3);
    nameEdit_ = AddField(fields, this, object_names::character_editor::kNameLabel, tr("Character &name"),
                         object_names::character_editor::kNameEdit);
    fields->addSpacing(6);
    nicknameEdit_ = AddField(fields, this, object_names::character_editor::kNicknameLabel, tr("Nic&kname"),
                             object_names::character_editor::kNicknameEdit);
    fields->addSpacing(6);
    professionEdit_ = AddField(fields, this, object_names::character_editor::kProfessionLabel, tr("&Profession"),
                               object_names::character_editor::kProfessionEdit);
    fields->addSpacing(6);

    auto* typeLabel = new QLabel(tr("&Type"), this);
    typeLabel->setObjectName(object_names::character_editor::kTypeLabel);
    typeCombo_ = new QComboBox(this);
    typeCombo_->setObjectName(object_names::character_editor::kTypeList);
    // The type is stored as the item's index, so the order of these items is the meaning of the
    // saved numbers: 0 is Protagonist and 7 is Narrator.
    typeCombo_->addItems({tr("Protagonist [main character]"), tr("Antagonist"), tr("Support character"),
                          tr("Stock [archetypal]"), tr("Foil character"), tr("Deuteragonist"), tr("Tritagonist"),
                          tr("Narrator")});
    typeLabel->setBuddy(typeCombo_);
    femaleCheck_ = new QCheckBox(tr("&Female"), this);
    femaleCheck_->setObjectName(object_names::character_editor::kFemaleCheck);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(typeCombo_, 1);
    typeRow->addSpacing(12);
    typeRow->addWidget(femaleCheck_);
    fields->addWidget(typeLabel);
    fields->addLayout(typeRow);
    fields->addSpacing(6);
    birthEdit_ = AddField(fields, this, object_names::character_editor::kBirthLabel, tr("&Born"),
                          object_names::character_editor::kBirthEdit);
    // The placeholder shows the accepted form; SaveCharacter checks what is typed.
    birthEdit_->setPlaceholderText("1990-02-28");
    fields->addStretch(1);

    // The chooser shows and picks the picture in a 200×200 area, and its column sits right of the
    // fields.
    picture_ = new PictureChooser(services_, QSize(200, 200), this);

    shortDescriptionEdit_ = new QLineEdit(this);
    shortDescriptionEdit_->setObjectName(object_names::character_editor::kShortDescriptionEdit);
    auto* shortLabel = new QLabel(tr("&Short description"), this);
    shortLabel->setObjectName(object_names::character_editor::kShortDescriptionLabel);
    shortLabel->setBuddy(shortDescriptionEdit_);

    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName(object_names::character_editor::kDescriptionMemo);
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* descriptionLabel = new QLabel(tr("&Description"), this);
    descriptionLabel->setObjectName(object_names::character_editor::kDescriptionLabel);
    descriptionLabel->setBuddy(descriptionMemo_);

    // Makes the alias edit, the exact-case box and their label as this window's children, under
    // this editor's object names.
    aliases_ = new AliasesFields(this, object_names::character_editor::kAliasesLabel,
                                 object_names::character_editor::kAliasesEdit,
                                 object_names::character_editor::kExactCaseCheck);

    // Index 0 is Ok, which is the default button, and index 1 is Close, which runs Discard.
    const DialogButtonRow buttons =
        MakeDialogButtons(*this, services_.dialogs,
                          {{object_names::character_editor::kOkButton, tr("&Ok"), [this] { OkClicked(); }, true},
                           {object_names::character_editor::kCloseButton, tr("&Close"), [this] { Discard(); }}});
    okButton_ = buttons.buttons[0];
    closeButton_ = buttons.buttons[1];

    // Two columns: fields and picture on row 0, then full-width rows for the aliases, descriptions
    // and buttons. The description memo (row 6) takes the spare height.
    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    layout->addLayout(fields, 0, 0);
    layout->addLayout(picture_->Column(), 0, 1);
    layout->addWidget(aliases_->Label(), 1, 0, 1, 2);
    layout->addLayout(aliases_->Row(), 2, 0, 1, 2);
    layout->addWidget(shortLabel, 3, 0, 1, 2);
    layout->addWidget(shortDescriptionEdit_, 4, 0, 1, 2);
    layout->addWidget(descriptionLabel, 5, 0, 1, 2);
    layout->addWidget(descriptionMemo_, 6, 0, 1, 2);
    layout->addWidget(buttons.box, 7, 0, 1, 2);
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(0, 1);

    setTabOrder(nameEdit_, nicknameEdit_);
    setTabOrder(nicknameEdit_, professionEdit_);
    setTabOrder(professionEdit_, typeCombo_);
    setTabOrder(typeCombo_, femaleCheck_);
    setTabOrder(femaleCheck_, birthEdit_);
    setTabOrder(birthEdit_, picture_->ChooseButton());
    setTabOrder(picture_->ChooseButton(), picture_->ClearButton());
    setTabOrder(picture_->ClearButton(), aliases_->Edit());
    setTabOrder(aliases_->Edit(), aliases_->Check());
    setTabOrder(aliases_->Check(), shortDescriptionEdit_);
    setTabOrder(shortDescriptionEdit_, descriptionMemo_);
    setTabOrder(descriptionMemo_, okButton_);
    setTabOrder(okButton_, closeButton_);
    // A chooser set by SetPictureChooser before the controls existed is passed on here.
    picture_->SetChooser(chooser_);
}

// The chooser is stored either way. It is passed on at once only if the picture control already
// exists; otherwise BuildControls passes it on.
void CharacterEditor::SetPictureChooser(PictureChooser::Chooser chooser)
{
    chooser_ = std::move(chooser);
    if (picture_ != nullptr) picture_->SetChooser(chooser_);
}

void CharacterEditor::EditCharacter(int position)
{
    // A position with no character returns before anything is built or shown; position 0 means a
    // new character.
    if (position != 0 && services_.session.work().characters.Item(position) == nullptr) return;
    editExisting = position != 0;
    // The position is kept so that SaveCharacter can save to the same place.
    editIndex = position;
    EnsureBuilt();
    if (editExisting)
        LoadCharacter(position);
    else
        PrepareCharacterEditor();
    // Records the field values once they are filled, before exec runs.
    RememberFields();
    exec();
}

void CharacterEditor::PrepareCharacterEditor()
{
    for (QLineEdit* edit : {nameEdit_, nicknameEdit_, professionEdit_, birthEdit_, shortDescriptionEdit_})
        edit->clear();
    // Sets the birth field's enabled state and hint even for a new character, since the story time
    // file may be unreadable.
    KeepBirthIfChangeable();
    typeCombo_->setCurrentIndex(0);
    femaleCheck_->setChecked(false);
    descriptionMemo_->clear();
    picture_->ShowPicture(kDefaultFace);
    // A new character has no aliases; the fields are still disabled if the aliases file has a
    // problem.
    aliases_->Show({}, services_.session.aliasesProblem());
    nameEdit_->setFocus();
}

void CharacterEditor::LoadCharacter(int position)
{
    const CharacterRecord* character = services_.session.work().characters.Item(position);
    // The character may be gone by now; the fields are then left as they were.
    if (character == nullptr) return;
    nameEdit_->setText(ToQString(character->name.view()));
    nicknameEdit_->setText(ToQString(character->nickname.view()));
    professionEdit_->setText(ToQString(character->profession.view()));
    shortDescriptionEdit_->setText(ToQString(character->shortDescription.view()));
    // A type outside the list (a damaged file) selects nothing, and saving keeps it.
    typeCombo_->setCurrentIndex(character->characterType < typeCombo_->count() ? character->characterType : -1);
    femaleCheck_->setChecked(character->female);
    ShowLines(*descriptionMemo_, character->description);
    picture_->ShowPicture(character->picture.str());
    const _engine& work = services_.session.work();
    const CharacterBirth* birth = BirthOf(work.storyTimes, work, static_cast<std::uint16_t>(position));
    // The birth is shown as a calendar date with no time of day. No birth record leaves the field
    // empty.
    birthEdit_->setText(birth != nullptr ? ToQString(StoryMomentText(StoryMoment {true, birth->day, std::nullopt})) : QString());
    // Runs after setText, so a disabled field still shows the kept date.
    KeepBirthIfChangeable();
    // The aliases are looked up by kind and position; a file problem disables the fields.
    aliases_->Show(AlsoKnownAsOf(work.aliases, work, NamedKind::kCharacter, static_cast<std::uint16_t>(position)),
                   services_.session.aliasesProblem());
    nameEdit_->setFocus();
}

void CharacterEditor::KeepBirthIfChangeable()
{
    // A story time file that cannot be read is kept as it is: nothing here may change it.
    const std::string& problem = services_.session.storyTimesProblem();
    // An empty problem enables the field with its hint; any problem disables it and becomes the
    // tool tip.
    birthEdit_->setEnabled(problem.empty());
    birthEdit_->setToolTip(problem.empty() ? tr(kBirthHint) : ToQString(problem));
}

void CharacterEditor::OkClicked()
{
    // Only a fully empty name is refused.
    if (nameEdit_->text().isEmpty()) {
        services_.dialogs.ShowMessage(ToStdString(tr("Please, enter any for this character!")));
        return;
    }
    SaveCharacter();
}

void CharacterEditor::SaveCharacter()
{
    // Stays empty when the field is disabled or left blank.
    std::optional<std::int64_t> birthDay;
    const std::string birth = ToStdString(birthEdit_->text().trimmed());
    if (birthEdit_->isEnabled() && !birth.empty()) {
        const std::optional<StoryMoment> date = ParseStoryMoment(birth);
        // Refused unless the text parses, is a calendar date, and has no minute part. The
        // placeholder form 1990-02-28 passes.
        if (!date || !date->calendar || date->minute) {
            services_.dialogs.ShowMessage(
                ToStdString(tr("\"%1\" is not a birth date: enter a date such as 1990-02-28.").arg(ToQString(birth))));
            return;
        }
        birthDay = date->day;
    }
    std::optional<AlsoKnownAs> aliases;
    QString refusal;
    // A disabled alias field gives no value here; an alias refused by ParseAliases stops the save
    // with its reason.
    if (!aliases_->Read(aliases, refusal)) {
        services_.dialogs.ShowMessage(ToStdString(refusal));
        return;
    }
    // A new character is saved at position 0.
    const int position = editExisting ? editIndex : 0;
    const auto save = [&](WorkSession& session, int at, const CharacterFields& fields) {
        // While the birth dates or the aliases cannot be changed, those kept stay as they are.
        return qn::SaveCharacter(session, at, fields, birthDay, aliases);
    };
    // SaveEntry is given the list member, the message for a character that has vanished, the field
    // filler and the save. The window closes only when it reports success, and otherwise stays
    // open with everything typed.
    if (SaveEntry(
            services_, &_engine::characters, position, tr("The character being edited is no longer in the list."),
            [this](CharacterFields& character) { StoreFields(character); }, save))
        accept();
}

void CharacterEditor::StoreFields(CharacterFields& character) const
{
    character.name = ToStdString(nameEdit_->text());
    character.nickname = ToStdString(nicknameEdit_->text());
    character.profession = ToStdString(professionEdit_->text());
    character.shortDescription = ToStdString(shortDescriptionEdit_->text());
    // With no type selected (-1), characterType keeps the value it already had.
    if (typeCombo_->currentIndex() >= 0) character.characterType = static_cast<std::uint8_t>(typeCombo_->currentIndex());
    character.female = femaleCheck_->isChecked();
    // The file name comes from the picture chooser; it is the default face for a new character
    // until another is chosen.
    character.picture = picture_->PictureFile();
    character.description = MemoLines(*descriptionMemo_);
}

std::string CharacterEditor::HiddenFields() const
{
    // Returns the picture file, the one value kept in the picture chooser and not in a field of
    // this window.
    return picture_->PictureFile();
}

}  // namespace qn
