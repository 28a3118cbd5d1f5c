/*
 * Builds the character editor's form and moves one character record between the form and the
 * engine's character list. The main window fills the form with PrepareCharacterEditor or
 * LoadCharacter. Ok runs OkClicked, which refuses an empty name and otherwise calls SaveCharacter.
 * SaveCharacter uses StoreFields to write the fields into the record at the engine's editIndex, or
 * into a new record handed to the list's Add. pictureFile_ is the state the picture operations
 * share: ShowPicture sets it, ClearPicture empties it, and StoreFields copies it into the record.
 */
#include "ui/character_editor.h"

#include "graphics/graphics_manager.h"
#include "graphics/picture_frame.h"
#include "graphics/picture_loader.h"
#include "model/character_list.h"
#include "model/work_engine.h"
#include "platform/guard.h"
#include "platform/user_dialogs.h"
#include "ui/main_window.h"
#include "ui/memo_lines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace qn {

namespace {

// Default face for a new character: PrepareCharacterEditor loads it into pictureFile_, so a new
// character saved without choosing a picture keeps this name.
constexpr const char* kDefaultFace = "default1.bmp";

// Builds the QString from the view's UTF-8 bytes and its length, so the view need not end in a
// null character.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Puts a caption above a new line edit. As the label's buddy, the edit takes the focus when the
// caption's mnemonic is pressed, e.g. Alt+N for "Character &name".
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

CharacterEditor::CharacterEditor(AppServices& services, AppWindows& windows, QWidget* parent)
    : QDialog(parent), services_(services), windows_(windows)
{
    setObjectName("Form3");
    setWindowTitle("Character editor");
    setFixedSize(563, 522);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(3);
    nameEdit_ = AddField(fields, this, "Label1", "Character &name", "Edit1");
    fields->addSpacing(6);
    nicknameEdit_ = AddField(fields, this, "Label2", "Nic&kname", "Edit2");
    fields->addSpacing(6);
    professionEdit_ = AddField(fields, this, "Label3", "&Profession", "Edit3");
    fields->addSpacing(6);

    auto* typeLabel = new QLabel("&Type", this);
    typeLabel->setObjectName("Label4");
    typeCombo_ = new QComboBox(this);
    typeCombo_->setObjectName("ComboBox1");
    // The row index is what StoreFields saves as characterType and what LoadCharacter selects, so
    // moving an entry changes the meaning of types already stored.
    typeCombo_->addItems({"Protagonist [main character]", "Antagonist", "Support character", "Stock [archetypal]",
                          "Foil character", "Deuteragonist", "Tritagonist", "Narrator"});
    typeLabel->setBuddy(typeCombo_);
    femaleCheck_ = new QCheckBox("&Female", this);
    femaleCheck_->setObjectName("CheckBox1");
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(typeCombo_, 1);
    typeRow->addSpacing(12);
    typeRow->addWidget(femaleCheck_);
    fields->addWidget(typeLabel);
    fields->addLayout(typeRow);
    fields->addStretch(1);

    picture_ = new PictureFrame(QSize(200, 200), this);
    picture_->Image().setCursor(Qt::PointingHandCursor);
    choosePictureButton_ = new QToolButton(this);
    choosePictureButton_->setObjectName("SpeedButton1");
    choosePictureButton_->setToolTip("Open graph manager");
    choosePictureButton_->setIcon(QIcon::fromTheme("folder-pictures", style()->standardIcon(QStyle::SP_DirOpenIcon)));
    clearPictureButton_ = new QToolButton(this);
    clearPictureButton_->setObjectName("SpeedButton2");
    clearPictureButton_->setToolTip("Clear image");
    clearPictureButton_->setIcon(QIcon::fromTheme("edit-clear", style()->standardIcon(QStyle::SP_DialogResetButton)));
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addStretch(1);
    pictureButtons->addWidget(choosePictureButton_);
    pictureButtons->addWidget(clearPictureButton_);
    pictureButtons->addStretch(1);
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(picture_);
    pictureColumn->addLayout(pictureButtons);

    shortDescriptionEdit_ = new QLineEdit(this);
    shortDescriptionEdit_->setObjectName("Edit4");
    auto* shortLabel = new QLabel("&Short description", this);
    shortLabel->setObjectName("Label5");
    shortLabel->setBuddy(shortDescriptionEdit_);

    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName("Memo1");
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* descriptionLabel = new QLabel("&Description", this);
    descriptionLabel->setObjectName("Label6");
    descriptionLabel->setBuddy(descriptionMemo_);

    okButton_ = new QPushButton("&Ok", this);
    okButton_->setObjectName("Button2");
    okButton_->setDefault(true);
    closeButton_ = new QPushButton("&Close", this);
    closeButton_->setObjectName("Button1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(closeButton_);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    layout->addLayout(fields, 0, 0);
    layout->addLayout(pictureColumn, 0, 1);
    layout->addWidget(shortLabel, 1, 0, 1, 2);
    layout->addWidget(shortDescriptionEdit_, 2, 0, 1, 2);
    layout->addWidget(descriptionLabel, 3, 0, 1, 2);
    layout->addWidget(descriptionMemo_, 4, 0, 1, 2);
    layout->addLayout(buttons, 5, 0, 1, 2);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 1);

    setTabOrder(nameEdit_, nicknameEdit_);
    setTabOrder(nicknameEdit_, professionEdit_);
    setTabOrder(professionEdit_, typeCombo_);
    setTabOrder(typeCombo_, femaleCheck_);
    setTabOrder(femaleCheck_, choosePictureButton_);
    setTabOrder(choosePictureButton_, clearPictureButton_);
    setTabOrder(clearPictureButton_, shortDescriptionEdit_);
    setTabOrder(shortDescriptionEdit_, descriptionMemo_);
    setTabOrder(descriptionMemo_, okButton_);
    setTabOrder(okButton_, closeButton_);

    // Wraps a member handler in a lambda that runs it inside RunGuarded, so an error it raises is
    // shown through services_.dialogs and does not leave the slot.
    const auto guarded = [this](void (CharacterEditor::*handler)()) {
        return [this, handler] { RunGuarded(services_.dialogs, [&] { (this->*handler)(); }); };
    };
    connect(picture_, &PictureFrame::clicked, this, guarded(&CharacterEditor::PickPicture));
    connect(choosePictureButton_, &QToolButton::clicked, this, guarded(&CharacterEditor::PickPicture));
    connect(clearPictureButton_, &QToolButton::clicked, this, guarded(&CharacterEditor::ClearPicture));
    connect(okButton_, &QPushButton::clicked, this, guarded(&CharacterEditor::OkClicked));
    // Close only rejects and is not guarded: nothing is stored, and the fields keep their text
    // until the form is next prepared or loaded.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    ClearPicture();
}

void CharacterEditor::ClearPicture()
{
    picture_->FillWhite();
    pictureFile_.clear();
}

void CharacterEditor::ShowPicture(const std::string& name)
{
    // pictureFile_ takes the name before the load is tried, so it holds the name even if
    // LoadPicture raises an error.
    pictureFile_ = name;
    LoadPicture(services_.engine, services_.settings, services_.dialogs, name, picture_->Image());
}

void CharacterEditor::PickPicture()
{
    // Without a Graphics manager window nothing happens, and an empty choice leaves both the
    // picture and pictureFile_ unchanged.
    if (windows_.graphicsManager == nullptr) return;
    if (const auto chosen = windows_.graphicsManager->ChoosePicture()) ShowPicture(*chosen);
}

void CharacterEditor::PrepareCharacterEditor()
{
    for (QLineEdit* edit : {nameEdit_, nicknameEdit_, professionEdit_, shortDescriptionEdit_}) edit->clear();
    typeCombo_->setCurrentIndex(0);
    femaleCheck_->setChecked(false);
    descriptionMemo_->clear();
    // The frame is whitened first; then the default face is loaded and becomes pictureFile_.
    ClearPicture();
    ShowPicture(kDefaultFace);
    nameEdit_->setFocus();
}

void CharacterEditor::LoadCharacter(int position)
{
    const CharacterRecord* character = services_.engine.characters.Item(position);
    // Nothing is cleared before this point, so a position without a character leaves whatever the
    // fields held before.
    if (character == nullptr) return;
    nameEdit_->setText(Q(character->name));
    nicknameEdit_->setText(Q(character->nickname));
    professionEdit_->setText(Q(character->profession));
    shortDescriptionEdit_->setText(Q(character->shortDescription));
    // A type outside the list (a damaged file) selects nothing, and saving keeps it.
    typeCombo_->setCurrentIndex(character->characterType < typeCombo_->count() ? character->characterType : -1);
    femaleCheck_->setChecked(character->female);
    ShowLines(*descriptionMemo_, character->description);
    // A record without a picture gets the white area and an empty pictureFile_, so saving it again
    // stores no picture.
    if (!character->picture.empty()) {
        ShowPicture(character->picture.str());
    } else {
        ClearPicture();
    }
    nameEdit_->setFocus();
}

void CharacterEditor::OkClicked()
{
    // Only an empty name is refused; a name of spaces passes. The window stays open and nothing is
    // stored.
    if (nameEdit_->text().isEmpty()) {
        services_.dialogs.ShowMessage("Please, enter any for this character!");
        return;
    }
    SaveCharacter();
}

void CharacterEditor::SaveCharacter()
{
    _engine& engine = services_.engine;
    // The record is looked up again by editIndex at save time rather than kept from LoadCharacter.
    // If that index no longer holds a character, an error is shown and the window stays open.
    if (engine.editExisting) {
        CharacterRecord* character = engine.characters.Item(engine.editIndex);
        if (character == nullptr) {
            services_.dialogs.ShowError("The character being edited is no longer in the list.");
            return;
        }
        StoreFields(*character);
    } else {
        auto character = std::make_unique<CharacterRecord>();
        StoreFields(*character);
        // The new record's fields are filled before it goes to the list. When Add refuses it, the
        // reason is shown and the window stays open with its fields.
        if (const AddResult result = engine.characters.Add(std::move(character)); result != AddResult::kAdded) {
            services_.dialogs.ShowMessage(std::string(cCharacter::RefusalText(result)));
            return;
        }
    }
    // accept ends the modal run before the characters grid is refilled; the refill is skipped when
    // there is no main window.
    accept();
    if (windows_.main != nullptr) windows_.main->FillGrid(MainWindow::kCharactersTab);
}

void CharacterEditor::StoreFields(CharacterRecord& character) const
{
    character.name = nameEdit_->text().toStdString();
    character.nickname = nicknameEdit_->text().toStdString();
    character.profession = professionEdit_->text().toStdString();
    character.shortDescription = shortDescriptionEdit_->text().toStdString();
    // With no row selected, the record's own characterType is left as it was. Otherwise the row
    // index, 0 to 7 for the eight entries, fits the uint8_t.
    if (typeCombo_->currentIndex() >= 0) character.characterType = static_cast<std::uint8_t>(typeCombo_->currentIndex());
    character.female = femaleCheck_->isChecked();
    character.picture = pictureFile_;
    // The description is read back with MemoLines, as LoadCharacter shows it with ShowLines.
    character.description = MemoLines(*descriptionMemo_);
}

}  // namespace qn
