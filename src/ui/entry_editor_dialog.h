#pragma once

#include <QDialog>
#include <QStringList>

#include <string>

namespace qn {

class UserDialogs;

// The window of an editor of one entry (a character, idea or location). Escape and the
// window's close button never drop typed changes unasked: they ask to save them, discard
// them or stay (the default). "Close" discards, as it always has.
class EntryEditorDialog : public QDialog {
    Q_OBJECT
public:
    // `question` asks whether to save the changes, for example "Save the changes to this idea?".
    EntryEditorDialog(UserDialogs& dialogs, const char* question, QWidget* parent);

    // Escape and the window's close button.
    void reject() override;
    // Every showing (show, exec) makes the controls first.
    void setVisible(bool visible) override;

protected:
    // Makes the fields and buttons unless they are made already: the editing operation
    // calls it before it fills them. Most runs never open an editor, so its controls are
    // made on first use rather than with the window.
    void EnsureBuilt();
    // The fields, the buttons and the layout; runs once.
    virtual void BuildControls() = 0;
    // What the fields hold now is what they were loaded with: call it once an entry (or an
    // empty one) is shown.
    void RememberFields();
    // Closes the window and keeps nothing.
    void Discard();
    // "Ok": stores the fields and closes the window, or keeps it open after saying why.
    virtual void OkClicked() = 0;
    // The part of the entry no field shows (the picture's name); empty by default.
    virtual std::string HiddenFields() const { return {}; }

private:
    // Every value the person can change, in the order the widgets were made.
    QStringList FieldValues() const;

    UserDialogs& dialogs_;
    const char* question_;
    QStringList remembered_;
    bool built_ = false;
};

}  // namespace qn
