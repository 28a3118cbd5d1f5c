#pragma once

#include "ui/common/app_services.h"
#include "ui/entries/picture_chooser.h"

#include "ui/entries/entry_editor_dialog.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qn {

class AliasesFields;

struct CharacterFields;

// "Character editor": adds a character or edits one in place. EditCharacter runs it
// modally; "Ok" stores the fields, "Close" stores nothing,
// and Escape asks first when a field was changed.
class CharacterEditor : public EntryEditorDialog {
    Q_OBJECT
public:
    CharacterEditor(AppServices& services, QWidget* parent);

    // What "Open graph manager" and a click on the picture ask for a picture.
    void SetPictureChooser(PictureChooser::Chooser chooser);

public Q_SLOTS:
    // Edits the character at `position`, or a new one when it is 0; returns when the
    // window has closed. A position without a character does nothing.
    void EditCharacter(int position);

private:
    void BuildControls() override;
    // Empty fields and the default face "default1.bmp".
    void PrepareCharacterEditor();
    // Shows the character at `position`.
    void LoadCharacter(int position);
    // Stores the fields, the birth date and the aliases into the character edited or a new
    // one and closes the window.
    void SaveCharacter();
    // The birth date can be changed only while the story times can.
    void KeepBirthIfChangeable();
    void OkClicked() override;
    std::string HiddenFields() const override;
    // Copies the fields into `character`, cut to the record's capacities.
    void StoreFields(CharacterFields& character) const;

    AppServices& services_;
    // Whether "Ok" changes the character at editIndex rather than adding one.
    bool editExisting = false;
    int editIndex = 0;
    // Handed to the picture's controls when they are made.
    PictureChooser::Chooser chooser_;

    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* nicknameEdit_ = nullptr;
    QLineEdit* professionEdit_ = nullptr;
    QComboBox* typeCombo_ = nullptr;
    QCheckBox* femaleCheck_ = nullptr;
    QLineEdit* birthEdit_ = nullptr;
    AliasesFields* aliases_ = nullptr;
    QLineEdit* shortDescriptionEdit_ = nullptr;
    QPlainTextEdit* descriptionMemo_ = nullptr;
    PictureChooser* picture_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace qn
