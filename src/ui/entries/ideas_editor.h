#pragma once

#include "ui/common/app_services.h"

#include "ui/entries/entry_editor_dialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qn {

struct IdeaFields;

// "Ideas editor": adds an idea or edits one in place. EditIdea runs it modally; "Ok"
// stores the fields, "Close" stores nothing,
// and Escape asks first when a field was changed.
class IdeasEditor : public EntryEditorDialog {
    Q_OBJECT
public:
    IdeasEditor(AppServices& services, QWidget* parent);

public Q_SLOTS:
    // Edits the idea at `position`, or a new one when it is 0; returns when the window
    // has closed. A position without an idea does nothing.
    void EditIdea(int position);

private:
    void BuildControls() override;
    void ClearIdeaEditor();
    void LoadIdea(int position);
    // Stores the fields into the idea edited or a new one and closes the window.
    void SaveIdea();
    void OkClicked() override;
    void StoreFields(IdeaFields& idea) const;

    AppServices& services_;
    // Whether "Ok" changes the idea at editIndex rather than adding one.
    bool editExisting = false;
    int editIndex = 0;

    QLineEdit* nameEdit_ = nullptr;
    QPlainTextEdit* descriptionMemo_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace qn
