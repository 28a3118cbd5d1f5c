#pragma once

#include "ui/common/app_services.h"
#include "ui/entries/picture_chooser.h"

#include "ui/entries/entry_editor_dialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qn {

class AliasesFields;
struct LocationFields;

// "Location editor": adds a location or edits one in place. EditLocation runs it modally;
// "Ok" stores the fields, "Close" stores nothing,
// and Escape asks first when a field was changed.
class LocationEditor : public EntryEditorDialog {
    Q_OBJECT
public:
    LocationEditor(AppServices& services, QWidget* parent);

    // What "Open graph manager" and a click on the picture ask for a picture.
    void SetPictureChooser(PictureChooser::Chooser chooser);

public Q_SLOTS:
    // Edits the location at `position`, or a new one when it is 0; returns when the
    // window has closed. A position without a location does nothing.
    void EditLocation(int position);

private:
    void BuildControls() override;
    // Empty fields and no picture.
    void ClearLocationEditor();
    void LoadLocation(int position);
    // Stores the fields and the aliases into the location edited or a new one and closes
    // the window.
    void SaveLocation();
    void OkClicked() override;
    std::string HiddenFields() const override;
    void StoreFields(LocationFields& location) const;

    AppServices& services_;
    // Whether "Ok" changes the location at editIndex rather than adding one.
    bool editExisting = false;
    int editIndex = 0;
    // Handed to the picture's controls when they are made.
    PictureChooser::Chooser chooser_;

    QLineEdit* nameEdit_ = nullptr;
    AliasesFields* aliases_ = nullptr;
    QPlainTextEdit* descriptionMemo_ = nullptr;
    PictureChooser* picture_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace qn
