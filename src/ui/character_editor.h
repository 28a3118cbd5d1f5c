#pragma once

#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qn {

class PictureChooser;
struct CharacterRecord;

// "Character editor": adds a character or edits one in place. The main window prepares
// it (PrepareCharacterEditor for a new character, LoadCharacter for an existing one),
// sets the engine's editExisting and editIndex, and shows it modally; "Ok" stores the
// fields and refreshes the main window's grid, "Close" stores nothing.
class CharacterEditor : public QDialog {
    Q_OBJECT
public:
    CharacterEditor(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);

    // Empty fields and the default face "default1.bmp".
    void PrepareCharacterEditor();
    // Shows the character at `position`; a position without a character changes nothing.
    void LoadCharacter(int position);
    // Stores the fields into the character at editIndex (editExisting) or a new one,
    // closes the window and refreshes the main window's grid.
    void SaveCharacter();

    // A white picture area and no picture.
    void ClearPicture();
    // Lets the person choose the picture in the Graphics manager; "Close" there keeps
    // the current one.
    void PickPicture();

    // The bare file name of the picture shown; empty when none.
    const std::string& PictureFile() const;

private:
    void OkClicked();
    // Copies the fields into `character`, cut to the record's capacities.
    void StoreFields(CharacterRecord& character) const;

    AppServices& services_;
    AppWindows& windows_;

    QLineEdit* nameEdit_;
    QLineEdit* nicknameEdit_;
    QLineEdit* professionEdit_;
    QComboBox* typeCombo_;
    QCheckBox* femaleCheck_;
    QLineEdit* shortDescriptionEdit_;
    QPlainTextEdit* descriptionMemo_;
    PictureChooser* picture_;
    QPushButton* okButton_;
    QPushButton* closeButton_;
};

}  // namespace qn
